/*
 * Serves the visual-styles entry points from a table keyed by name, filled once at construction,
 * and counts loads so that lookups succeed only while at least one load is outstanding. Open
 * records a theme handle tied to a recognised class name and a window. DrawBackground looks that
 * record up and maps the class, part and state onto QStyle bevels, indicators, arrows, header
 * sections or progress elements. Close forgets the handle. A caller loads, looks up an entry,
 * opens a theme and then draws with it; a theme handle stays valid until Close, whatever the load
 * count.
 */
#include "platform/controls/ThemeProvider.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace platform {

namespace {

// Handle answered by a normal load; FreeLibrary and GetProcAddress treat any value of 32 or more
// as a loaded module.
constexpr HMODULE kLibraryHandle = 0x10000;

// Generic lambdas accept any arguments, so one object can fill std::function slots of differing
// signatures with the "not supported" answer.
const auto kNotImplemented = [](auto &&...) { return E_NOTIMPL; };
const auto kFalse = [](auto &&...) { return false; };

// For example, 3 gives Raised|Enabled|Sunken and 4 gives Raised alone, so the part draws disabled;
// any number other than 2, 3 or 4 gets Raised|Enabled, the same as normal.
QStyle::State ButtonState(int state)
{
    // 1 normal, 2 hot, 3 pressed, 4 disabled (5 default: normal).
    QStyle::State s = QStyle::State_Raised;
    if (state != 4)
        s |= QStyle::State_Enabled;
    if (state == 2)
        s |= QStyle::State_MouseOver;
    if (state == 3)
        s |= QStyle::State_Sunken;
    return s;
}

} // namespace

// The entries are filled here, so GetProcAddress finds them as soon as a load is counted.
TThemeProvider::TThemeProvider(QStyle *style, const TPlatformProfile &profile) : m_style(style), m_profile(profile)
{
    FillEntries();
}

TThemeProvider::~TThemeProvider() = default;

TThemeProvider &TThemeProvider::Default()
{
    // Built on first use with the application's style and the default profile, then shared by
    // every caller for the rest of the run.
    static TThemeProvider provider;
    return provider;
}

const QStringList &TThemeProvider::EntryNames()
{
    // FillEntries asserts that its table holds as many entries as this list has names.
    static const QStringList names = {
        "OpenThemeData",         "CloseThemeData",
        "DrawThemeBackground",   "DrawThemeText",
        "GetThemeBackgroundContentRect", "GetThemeBackgroundExtent",
        "GetThemeTextExtent",    "GetThemeTextMetrics",
        "GetThemeBackgroundRegion", "HitTestThemeBackground",
        "DrawThemeEdge",         "DrawThemeIcon",
        "IsThemePartDefined",    "IsThemeBackgroundPartiallyTransparent",
        "GetThemeColor",         "GetThemeMetric",
        "GetThemeString",        "GetThemeBool",
        "GetThemeInt",           "GetThemeEnumValue",
        "GetThemePosition",      "GetThemeFont",
        "GetThemeRect",          "GetThemeMargins",
        "GetThemeIntList",       "SetWindowTheme",
        "GetThemeFilename",      "GetThemeSysColor",
        "GetThemeSysColorBrush", "GetThemeSysBool",
        "GetThemeSysSize",       "GetThemeSysFont",
        "GetThemeSysString",     "GetThemeSysInt",
        "IsThemeActive",         "IsAppThemed",
        "GetWindowTheme",        "EnableThemeDialogTexture",
        "IsThemeDialogTextureEnabled", "GetThemeAppProperties",
        "SetThemeAppProperties", "GetCurrentThemeName",
        "GetThemeDocumentationProperty", "DrawThemeParentBackground",
        "EnableTheming",
    };
    return names;
}

void TThemeProvider::FillEntries()
{
    // Keys are upper-cased so that GetProcAddress and RemoveEntry, which upper-case too, match
    // names in any letter case; adding one name twice would overwrite it and shrink the count the
    // assert checks.
    auto add = [this](const char *name, std::any entry) { m_entries[QString::fromLatin1(name).toUpper()] = std::move(entry); };
    // The working entries capture this and call back into the provider that filled them; because
    // copying is deleted, no copy exists whose entries would reach the original.
    add("OpenThemeData", TOpenThemeData([this](QWidget *w, const QString &c) { return Open(w, c); }));
    add("CloseThemeData", TCloseThemeData([this](HTHEME t) { return Close(t); }));
    add("DrawThemeBackground",
        TDrawThemeBackground([this](HTHEME t, TCanvas &dc, int part, int state, const TRect &r, const TRect *clip) {
            return DrawBackground(t, dc, part, state, r, clip);
        }));
    add("DrawThemeText", TDrawThemeText(kNotImplemented));
    add("GetThemeBackgroundContentRect", TGetThemeBackgroundContentRect(kNotImplemented));
    add("GetThemeBackgroundExtent", TGetThemeBackgroundExtent(kNotImplemented));
    add("GetThemeTextExtent", TGetThemeTextExtent(kNotImplemented));
    add("GetThemeTextMetrics", TGetThemeTextMetrics(kNotImplemented));
    add("GetThemeBackgroundRegion", TGetThemeBackgroundRegion(kNotImplemented));
    add("HitTestThemeBackground", THitTestThemeBackground(kNotImplemented));
    add("DrawThemeEdge", TDrawThemeEdge(kNotImplemented));
    add("DrawThemeIcon", TDrawThemeIcon(kNotImplemented));
    add("IsThemePartDefined", TIsThemePartDefined(kFalse));
    add("IsThemeBackgroundPartiallyTransparent", TIsThemeBackgroundPartiallyTransparent(kFalse));
    add("GetThemeColor", TGetThemeColor(kNotImplemented));
    add("GetThemeMetric", TGetThemeMetric(kNotImplemented));
    add("GetThemeString", TGetThemeString(kNotImplemented));
    add("GetThemeBool", TGetThemeBool(kNotImplemented));
    add("GetThemeInt", TGetThemeInt(kNotImplemented));
    add("GetThemeEnumValue", TGetThemeEnumValue(kNotImplemented));
    add("GetThemePosition", TGetThemePosition(kNotImplemented));
    add("GetThemeFont", TGetThemeFont(kNotImplemented));
    add("GetThemeRect", TGetThemeRect(kNotImplemented));
    add("GetThemeMargins", TGetThemeMargins(kNotImplemented));
    add("GetThemeIntList", TGetThemeIntList(kNotImplemented));
    add("SetWindowTheme", TSetWindowTheme(kNotImplemented));
    add("GetThemeFilename", TGetThemeFilename(kNotImplemented));
    add("GetThemeSysColor", TGetThemeSysColor([](auto &&...) { return clNone; }));
    add("GetThemeSysColorBrush", TGetThemeSysColorBrush([](auto &&...) { return TBrush{clNone, bsClear}; }));
    add("GetThemeSysBool", TGetThemeSysBool(kFalse));
    add("GetThemeSysSize", TGetThemeSysSize([](auto &&...) { return 0; }));
    add("GetThemeSysFont", TGetThemeSysFont(kNotImplemented));
    add("GetThemeSysString", TGetThemeSysString(kNotImplemented));
    add("GetThemeSysInt", TGetThemeSysInt(kNotImplemented));
    // Reads m_profile at each call, so SetProfile after construction changes the answer.
    add("IsThemeActive", TIsThemeActive([this] { return m_profile.ThemesActive; }));
    add("IsAppThemed", TIsAppThemed(kFalse));
    add("GetWindowTheme", TGetWindowTheme([](auto &&...) { return HTHEME(0); }));
    add("EnableThemeDialogTexture", TEnableThemeDialogTexture(kNotImplemented));
    add("IsThemeDialogTextureEnabled", TIsThemeDialogTextureEnabled(kFalse));
    add("GetThemeAppProperties", TGetThemeAppProperties([] { return 0u; }));
    add("SetThemeAppProperties", TSetThemeAppProperties([](unsigned) {}));
    // When themes are off the three outputs are left untouched and E_INVALIDARG is answered.
    add("GetCurrentThemeName", TGetCurrentThemeName([this](QString &file, QString &color, QString &size) {
            if (!m_profile.ThemesActive)
                return E_INVALIDARG;
            file = m_profile.ThemeFileName;
            color = m_profile.ColorScheme;
            size = m_profile.SizeName;
            return S_OK;
        }));
    add("GetThemeDocumentationProperty", TGetThemeDocumentationProperty(kNotImplemented));
    add("DrawThemeParentBackground", TDrawThemeParentBackground(kNotImplemented));
    add("EnableTheming", TEnableTheming(kNotImplemented));
    Q_ASSERT(m_entries.size() == std::size_t(EntryNames().size()));
}

HMODULE TThemeProvider::LoadLibrary(const QString &name)
{
    // The name is matched without regard to case, so "uxtheme.dll" loads; an absent library or any
    // other name answers 0 and counts nothing.
    if (m_absent || name.compare(LibraryName(), Qt::CaseInsensitive) != 0)
        return 0;
    // Any forced value below 32 other than 0 is answered without counting a load, so FreeLibrary
    // and GetProcAddress with that value fail afterwards.
    if (m_forcedHandle != 0 && m_forcedHandle < 32)
        return m_forcedHandle;
    ++m_loads;
    // Forced values of 32 or more are counted and answered like the normal handle.
    return m_forcedHandle != 0 ? m_forcedHandle : kLibraryHandle;
}

bool TThemeProvider::FreeLibrary(HMODULE module)
{
    // Only the count is checked, not which handle was loaded: any handle of 32 or more frees one
    // load while loads remain.
    if (module < 32 || m_loads == 0)
        return false;
    --m_loads;
    return true;
}

const std::any *TThemeProvider::GetProcAddress(HMODULE module, const QString &name) const
{
    // Lookups fail once every load has been freed, even for a handle that was answered earlier.
    if (module < 32 || m_loads == 0)
        return nullptr;
    const auto it = m_entries.find(name.toUpper());
    return it == m_entries.end() ? nullptr : &it->second;
}

// Upper-cases like FillEntries, so any letter case removes the entry; GetProcAddress then answers
// null for it.
void TThemeProvider::RemoveEntry(const QString &name) { m_entries.erase(name.toUpper()); }

// With no style given, the application's style is read at each call; without a QApplication there
// is none, and DrawBackground then answers E_INVALIDARG.
QStyle *TThemeProvider::Style() const
{
    if (m_style)
        return m_style;
    return qApp ? QApplication::style() : nullptr;
}

HTHEME TThemeProvider::Open(QWidget *window, const QString &classList)
{
    // With themes off no handle is issued at all.
    if (!m_profile.ThemesActive)
        return 0;
    static const QStringList known = {"button", "combobox", "spin", "header", "Progress"};
    // The requested classes are tried in list order, trimmed and compared without regard to case.
    // For example, "Edit; BUTTON" skips Edit and opens "button". The stored name takes the
    // spelling from known, which lets DrawBackground compare exactly, "Progress" included.
    for (const QString &requested : classList.split(u';')) {
        for (const QString &name : known) {
            if (requested.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                // Handles count up from 1 and none is handed out again. Each Open makes a new
                // handle, even for the same window and class.
                const HTHEME handle = m_nextTheme++;
                m_themes[handle] = Theme{name, window};
                return handle;
            }
        }
    }
    return 0;
}

// An unknown or already closed handle answers E_HANDLE.
HRESULT TThemeProvider::Close(HTHEME theme) { return m_themes.erase(theme) ? S_OK : E_HANDLE; }

HRESULT TThemeProvider::DrawBackground(HTHEME theme, TCanvas &dc, int part, int state, const TRect &rect,
                                       const TRect *clip)
{
    // Drawing needs only an open theme; the load count is not consulted.
    const auto it = m_themes.find(theme);
    if (it == m_themes.end())
        return E_HANDLE;
    QStyle *style = Style();
    QPainter *painter = dc.Handle();
    if (!style || !painter)
        return E_INVALIDARG;
    const QString &cls = it->second.className;
    QWidget *window = it->second.window;
    const QRect r = ToQRect(rect);
    painter->save();
    // The clip is intersected with any clip already on the painter, so the drawing stays inside
    // both; save and restore keep the clip from outliving this call.
    if (clip)
        painter->setClipRect(ToQRect(*clip), painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    HRESULT result = S_OK;
    // Each option starts from the rectangle, the style's standard palette (not the window's) and
    // the painter's font metrics.
    auto prepare = [&](QStyleOption &opt) {
        opt.rect = r;
        opt.palette = style->standardPalette();
        opt.fontMetrics = painter->fontMetrics();
    };
    if (cls == QLatin1String("button") && part == 1 && state >= 1 && state <= 5) {
        QStyleOptionButton opt;
        prepare(opt);
        // State 5 (default) draws as 1 (normal).
        opt.state = ButtonState(state == 5 ? 1 : state);
        style->drawControl(QStyle::CE_PushButtonBevel, &opt, painter, window);
    } else if (cls == QLatin1String("button") && (part == 2 || part == 3) && state >= 1 &&
               state <= (part == 3 ? 12 : 8)) {
        QStyleOptionButton opt;
        prepare(opt);
        // States come in runs of four, and the radio button stops at 8 because it has no mixed
        // run. For example, state 7 gives group 1 (checked) and sub-state 3 (pressed), so the
        // indicator draws checked and sunken, without Raised.
        const int group = (state - 1) / 4; // unchecked, checked, mixed
        opt.state = ButtonState((state - 1) % 4 + 1) & ~QStyle::State_Raised;
        opt.state |= group == 0 ? QStyle::State_Off : group == 1 ? QStyle::State_On : QStyle::State_NoChange;
        style->drawPrimitive(part == 2 ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt,
                             painter, window);
    } else if ((cls == QLatin1String("combobox") && part == 1 && state >= 1 && state <= 4) ||
               (cls == QLatin1String("spin") && part >= 1 && part <= 4 && state >= 1 && state <= 4)) {
        QStyleOptionButton bevel;
        prepare(bevel);
        bevel.state = ButtonState(state);
        style->drawControl(QStyle::CE_PushButtonBevel, &bevel, painter, window);
        QStyleOption arrow;
        prepare(arrow);
        arrow.state = ButtonState(state);
        // The arrow is inset by a fifth of the shorter side, at least 1: a 20x16 rectangle insets
        // by 3, a 4x4 one by 1.
        const int inset = std::max(1, std::min(r.width(), r.height()) / 5);
        arrow.rect = r.adjusted(inset, inset, -inset, -inset);
        // Spin parts: 1 up, 2 down, 3 right (a horizontal up), 4 left.
        QStyle::PrimitiveElement direction = QStyle::PE_IndicatorArrowDown;
        // A combobox always gets the down arrow, and so does spin part 2.
        if (cls == QLatin1String("spin"))
            direction = part == 1   ? QStyle::PE_IndicatorArrowUp
                        : part == 3 ? QStyle::PE_IndicatorArrowRight
                        : part == 4 ? QStyle::PE_IndicatorArrowLeft
                                    : QStyle::PE_IndicatorArrowDown;
        style->drawPrimitive(direction, &arrow, painter, window);
    } else if (cls == QLatin1String("header") && (part == 1 || part == 3) && state >= 1 && state <= 3) {
        QStyleOptionHeader opt;
        prepare(opt);
        opt.state = ButtonState(state) | QStyle::State_Horizontal;
        opt.orientation = Qt::Horizontal;
        // Part 3 is drawn as the last section and part 1 as a middle one.
        opt.position = part == 3 ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
        // Some styles draw every header section alike, sunken or not; a
        // darker face shows the press in all of them.
        if (state == 3)
            opt.palette.setColor(QPalette::Button, opt.palette.color(QPalette::Button).darker(115));
        style->drawControl(QStyle::CE_HeaderSection, &opt, painter, window);
    } else if (cls == QLatin1String("Progress") && (part == 1 || part == 3)) {
        QStyleOptionProgressBar opt;
        prepare(opt);
        opt.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        opt.minimum = 0;
        opt.maximum = 100;
        // A full bar from 0 to 100, so the chunk fills the whole rectangle; the state number is
        // never read for this class.
        opt.progress = 100;
        style->drawControl(part == 1 ? QStyle::CE_ProgressBarGroove : QStyle::CE_ProgressBarContents, &opt, painter,
                           window);
    } else {
        // Any other class, part or state draws nothing and answers E_INVALIDARG, but still reaches
        // restore.
        result = E_INVALIDARG;
    }
    painter->restore();
    return result;
}

} // namespace platform
