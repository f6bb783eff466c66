#pragma once
// The desktop's visual-styles library as the components bind it: loaded
// by name, its entry points looked up by name, counted loads and frees.
// Here the "library" is this provider, and the theme parts are drawn by a
// QStyle (the application's style in production, Fusion in tests).
//
// Entry points have signatures of our own: a window is a QWidget, a device
// context a TCanvas, rectangles are TRect. Five of the 45 work:
// OpenThemeData, CloseThemeData, DrawThemeBackground, IsThemeActive and
// GetCurrentThemeName. Every other answers "not supported" (E_NOTIMPL,
// false, 0 or clNone) and draws nothing.
//
// Classes and parts drawn (part numbers and states as the desktop numbers
// them; state 1 normal, 2 hot, 3 pressed, 4 disabled unless noted):
//   "button"   1 push button (5 default = normal);
//              2 radio button, 3 check box: 1-4 unchecked, 5-8 checked,
//                9-12 mixed (check box only);
//   "combobox" 1 drop-down button;
//   "spin"     1 up button, 2 down button, 3 right button, 4 left button;
//   "header"   1 item, 3 rightmost item (states 1-3);
//   "Progress" 1 bar (groove), 3 chunk (state ignored).
// Tests can make the library absent, make a load answer a given handle, or
// take one entry point away, to drive the binding's failure paths.

#include "platform/core/PlatformProfile.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QStyle;

namespace platform {

using HTHEME = std::intptr_t;  // 0: no theme
using HMODULE = std::intptr_t; // below 32: a failed load
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);

// The entry points' signatures, in binding order.
using TOpenThemeData = std::function<HTHEME(QWidget *window, const QString &classList)>;
using TCloseThemeData = std::function<HRESULT(HTHEME theme)>;
using TDrawThemeBackground =
    std::function<HRESULT(HTHEME theme, TCanvas &dc, int part, int state, const TRect &rect, const TRect *clip)>;
using TDrawThemeText = std::function<HRESULT(HTHEME theme, TCanvas &dc, int part, int state, const QString &text,
                                             unsigned flags, const TRect &rect)>;
using TGetThemeBackgroundContentRect =
    std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, const TRect &bounds, TRect &content)>;
using TGetThemeBackgroundExtent =
    std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, const TRect &content, TRect &extent)>;
using TGetThemeTextExtent = std::function<HRESULT(HTHEME theme, TCanvas &dc, int part, int state, const QString &text,
                                                  unsigned flags, const TRect *bounds, TRect &extent)>;
using TGetThemeTextMetrics = std::function<HRESULT(HTHEME theme, TCanvas &dc, int part, int state, TSize &average)>;
using TGetThemeBackgroundRegion =
    std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, const TRect &rect, std::vector<TRect> &region)>;
using THitTestThemeBackground =
    std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, unsigned options, const TRect &rect,
                          TPoint point, unsigned &hitCode)>;
using TDrawThemeEdge = std::function<HRESULT(HTHEME theme, TCanvas &dc, int part, int state, const TRect &rect,
                                             unsigned edge, unsigned flags, TRect *content)>;
using TDrawThemeIcon = std::function<HRESULT(HTHEME theme, TCanvas &dc, int part, int state, const TRect &rect,
                                             const TCustomImageList &images, int index)>;
using TIsThemePartDefined = std::function<bool(HTHEME theme, int part, int state)>;
using TIsThemeBackgroundPartiallyTransparent = std::function<bool(HTHEME theme, int part, int state)>;
using TGetThemeColor = std::function<HRESULT(HTHEME theme, int part, int state, int property, TColor &color)>;
using TGetThemeMetric = std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, int property, int &value)>;
using TGetThemeString = std::function<HRESULT(HTHEME theme, int part, int state, int property, QString &text)>;
using TGetThemeBool = std::function<HRESULT(HTHEME theme, int part, int state, int property, bool &value)>;
using TGetThemeInt = std::function<HRESULT(HTHEME theme, int part, int state, int property, int &value)>;
using TGetThemeEnumValue = std::function<HRESULT(HTHEME theme, int part, int state, int property, int &value)>;
using TGetThemePosition = std::function<HRESULT(HTHEME theme, int part, int state, int property, TPoint &point)>;
using TGetThemeFont = std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, int property, TFont &font)>;
using TGetThemeRect = std::function<HRESULT(HTHEME theme, int part, int state, int property, TRect &rect)>;
using TGetThemeMargins = std::function<HRESULT(HTHEME theme, TCanvas *dc, int part, int state, int property,
                                               const TRect *rect, TRect &margins)>;
using TGetThemeIntList = std::function<HRESULT(HTHEME theme, int part, int state, int property, std::vector<int> &values)>;
using TSetWindowTheme = std::function<HRESULT(QWidget *window, const QString &appName, const QString &idList)>;
using TGetThemeFilename = std::function<HRESULT(HTHEME theme, int part, int state, int property, QString &fileName)>;
using TGetThemeSysColor = std::function<TColor(HTHEME theme, int colorId)>;
using TGetThemeSysColorBrush = std::function<TBrush(HTHEME theme, int colorId)>;
using TGetThemeSysBool = std::function<bool(HTHEME theme, int boolId)>;
using TGetThemeSysSize = std::function<int(HTHEME theme, int sizeId)>;
using TGetThemeSysFont = std::function<HRESULT(HTHEME theme, int fontId, TFont &font)>;
using TGetThemeSysString = std::function<HRESULT(HTHEME theme, int stringId, QString &text)>;
using TGetThemeSysInt = std::function<HRESULT(HTHEME theme, int intId, int &value)>;
using TIsThemeActive = std::function<bool()>;
using TIsAppThemed = std::function<bool()>;
using TGetWindowTheme = std::function<HTHEME(QWidget *window)>;
using TEnableThemeDialogTexture = std::function<HRESULT(QWidget *window, unsigned flags)>;
using TIsThemeDialogTextureEnabled = std::function<bool(QWidget *window)>;
using TGetThemeAppProperties = std::function<unsigned()>;
using TSetThemeAppProperties = std::function<void(unsigned flags)>;
using TGetCurrentThemeName = std::function<HRESULT(QString &fileName, QString &colorName, QString &sizeName)>;
using TGetThemeDocumentationProperty =
    std::function<HRESULT(const QString &themeName, const QString &propertyName, QString &value)>;
using TDrawThemeParentBackground = std::function<HRESULT(QWidget *window, TCanvas &dc, const TRect *rect)>;
using TEnableTheming = std::function<HRESULT(bool enable)>;

class TThemeProvider {
public:
    // style: the QStyle that draws the parts (not owned); null means the
    // application's style at each call. profile: whether a style is active
    // and its names.
    explicit TThemeProvider(QStyle *style = nullptr, const TPlatformProfile &profile = TPlatformProfile::Default());
    ~TThemeProvider();
    TThemeProvider(const TThemeProvider &) = delete;
    TThemeProvider &operator=(const TThemeProvider &) = delete;

    // The provider of the running program.
    static TThemeProvider &Default();

    // The 45 entry-point names in binding order.
    static const QStringList &EntryNames();
    // The library's file name.
    static QString LibraryName() { return QStringLiteral("UXTHEME.DLL"); }

    // Loads the library (its name in any letter case); answers its handle,
    // or 0 when it is absent or another name is asked for.
    HMODULE LoadLibrary(const QString &name);
    // Frees one load of the handle; false for a handle that is not loaded.
    bool FreeLibrary(HMODULE module);
    // Loads not yet freed.
    int LoadCount() const { return m_loads; }
    // The entry point of that name (a std::function of the signature above
    // inside the std::any), or null when the module is not loaded or lacks
    // it.
    const std::any *GetProcAddress(HMODULE module, const QString &name) const;

    void SetAbsent(bool absent) { m_absent = absent; }
    // Makes LoadLibrary answer `handle` (a value below 32 is a failure and
    // loads nothing); 0 returns to normal handles.
    void SetLoadHandle(HMODULE handle) { m_forcedHandle = handle; }
    void RemoveEntry(const QString &name);

    const TPlatformProfile &Profile() const { return m_profile; }
    void SetProfile(const TPlatformProfile &profile) { m_profile = profile; }
    QStyle *Style() const;

    // Open themes, for tests.
    int OpenThemeCount() const { return int(m_themes.size()); }

private:
    struct Theme {
        QString className;
        QPointer<QWidget> window;
    };
    void FillEntries();
    HTHEME Open(QWidget *window, const QString &classList);
    HRESULT Close(HTHEME theme);
    HRESULT DrawBackground(HTHEME theme, TCanvas &dc, int part, int state, const TRect &rect, const TRect *clip);

    QStyle *m_style;
    TPlatformProfile m_profile;
    std::map<QString, std::any> m_entries; // by upper-case name
    std::map<HTHEME, Theme> m_themes;
    HTHEME m_nextTheme = 1;
    int m_loads = 0;
    bool m_absent = false;
    HMODULE m_forcedHandle = 0;
};

} // namespace platform
