#pragma once
// Keyboard and mouse vocabulary of the controls: virtual-key codes, shift
// states and mouse buttons, and their conversion from Qt's.
//
// A virtual-key code names a key, not the character it types: letters are
// their upper-case ASCII code and digits theirs, whatever the shift state;
// the other keys have the toolkit's fixed numbers below. A key without a
// code here converts to 0.

#include "platform/core/Sets.h"

#include <Qt>
#include <QtGlobal>

#include <cstdint>

namespace platform {

enum TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag, std::uint8_t>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// Virtual-key codes.
enum : quint16 {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12, // Alt
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22,  // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_APPS = 0x5D, // the context-menu key
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, // VK_F1 + n for F(n + 1), up to F24
    VK_F2 = 0x71,
    VK_F4 = 0x73,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    // Punctuation, as on a US keyboard.
    VK_OEM_1 = 0xBA,      // ; :
    VK_OEM_PLUS = 0xBB,   // = +
    VK_OEM_COMMA = 0xBC,  // , <
    VK_OEM_MINUS = 0xBD,  // - _
    VK_OEM_PERIOD = 0xBE, // . >
    VK_OEM_2 = 0xBF,      // / ?
    VK_OEM_3 = 0xC0,      // ` ~
    VK_OEM_4 = 0xDB,      // [ {
    VK_OEM_5 = 0xDC,      // \ |
    VK_OEM_6 = 0xDD,      // ] }
    VK_OEM_7 = 0xDE,      // ' "
};

// The virtual-key code of a Qt key; Keypad marks a key of the numeric pad
// (its digits, operators and decimal point have codes of their own).
quint16 VirtualKey(int qtKey, bool keypad = false);

// The Qt key of a virtual-key code (the main keyboard's, for a key that
// has two); Qt::Key_unknown for a code without one.
int QtKey(quint16 virtualKey);

// The shift state of modifiers and held mouse buttons. ssAlt is the left
// Alt key only: the right one (AltGr, which Qt reports as a group switch)
// types characters and never counts as Alt.
TShiftState ShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The modifiers of a shift state (its mouse buttons left out).
Qt::KeyboardModifiers KeyboardModifiers(TShiftState shift);

// mbLeft for every button that is neither right nor middle.
TMouseButton MouseButton(Qt::MouseButton button);

} // namespace platform
