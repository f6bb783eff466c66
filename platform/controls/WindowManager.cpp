/*
 * Decides whether an X11 window manager is running by following the _NET_SUPPORTING_WM_CHECK
 * chain: the root window's property must name a window whose own property names that same window.
 * Both helpers make one synchronous round trip to the X server and free their reply. Without an
 * application or an X11 connection the answer is true without asking.
 */
#include "platform/controls/WindowManager.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

xcb_atom_t ExistingAtom(xcb_connection_t *connection, const char *name)
{
    // The only_if_exists flag is set, so no atom is created; XCB_ATOM_NONE comes back when no
    // client ever interned the name, or when the reply is null.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window a window property names, or none (missing, of another type or
// on a window that no longer exists).
xcb_window_t WindowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // Asks for one 32-bit unit of type WINDOW from offset 0; the type, format and length checks
    // keep a property of another shape from being read as a window.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t value = XCB_WINDOW_NONE;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
    std::free(reply);
    return value;
}

} // namespace

bool WindowManagerPresent()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return true;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t check = ExistingAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it)) {
        const xcb_window_t announced = WindowProperty(connection, it.data->root, check);
        // The second read tells a live manager from a stale announcement: the named window must
        // exist and point at itself.
        if (announced != XCB_WINDOW_NONE && WindowProperty(connection, announced, check) == announced)
            return true;
    }
    return false;
}

} // namespace platform
