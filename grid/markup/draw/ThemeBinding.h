#pragma once
// The grid suite's run-time binding of the visual-styles library.
//
// Two bindings exist, each with its own library handle, loaded flag and
// table of the 45 entry points: ExtXPVS() for the grid, its editors, the
// markup renderer and the themed drawing operations, ATXPVS() for the
// drop-down controls. Binding one does not bind the other; with both bound
// the library is loaded twice and freed twice.
//
// The program binds both at start and unbinds them at its end, explicitly
// (TThemeBindings does it in that order), never from a static initialiser.
// Without the library (a failed load, or a handle below 32) a binding stays
// unbound without a word and its table stays empty; callers test Loaded()
// or the platform profile first. A library that lacks one entry point is a
// broken installation: binding frees it again, leaves the table empty and
// raises EAssertionFailed "Assertion failure (<binding>)".

#include "platform/controls/ThemeProvider.h"
#include "platform/core/SysUtils.h"

#include <QString>

namespace grid {

class EAssertionFailed : public platform::Exception {
public:
    using platform::Exception::Exception;
};

class TThemeBinding {
public:
    // provider: the library to bind (not owned); null means the program's.
    explicit TThemeBinding(QString name, platform::TThemeProvider *provider = nullptr);
    ~TThemeBinding();
    TThemeBinding(const TThemeBinding &) = delete;
    TThemeBinding &operator=(const TThemeBinding &) = delete;

    const QString &Name() const { return m_name; }
    // Changes the library of an unbound binding (tests); ignored while bound.
    void SetProvider(platform::TThemeProvider *provider);
    platform::TThemeProvider &Provider() const;

    // Loads the library and fills the table; a second call while bound
    // returns at once.
    void BindThemeLibrary();
    // Frees the library and empties the table; nothing when unbound.
    void UnbindThemeLibrary();
    // True exactly while the binding holds the library.
    bool Loaded() const { return m_loaded; }

    // The entry points, in binding order; empty while unbound.
    platform::TOpenThemeData OpenThemeData;
    platform::TCloseThemeData CloseThemeData;
    platform::TDrawThemeBackground DrawThemeBackground;
    platform::TDrawThemeText DrawThemeText;
    platform::TGetThemeBackgroundContentRect GetThemeBackgroundContentRect;
    platform::TGetThemeBackgroundExtent GetThemeBackgroundExtent;
    platform::TGetThemeTextExtent GetThemeTextExtent;
    platform::TGetThemeTextMetrics GetThemeTextMetrics;
    platform::TGetThemeBackgroundRegion GetThemeBackgroundRegion;
    platform::THitTestThemeBackground HitTestThemeBackground;
    platform::TDrawThemeEdge DrawThemeEdge;
    platform::TDrawThemeIcon DrawThemeIcon;
    platform::TIsThemePartDefined IsThemePartDefined;
    platform::TIsThemeBackgroundPartiallyTransparent IsThemeBackgroundPartiallyTransparent;
    platform::TGetThemeColor GetThemeColor;
    platform::TGetThemeMetric GetThemeMetric;
    platform::TGetThemeString GetThemeString;
    platform::TGetThemeBool GetThemeBool;
    platform::TGetThemeInt GetThemeInt;
    platform::TGetThemeEnumValue GetThemeEnumValue;
    platform::TGetThemePosition GetThemePosition;
    platform::TGetThemeFont GetThemeFont;
    platform::TGetThemeRect GetThemeRect;
    platform::TGetThemeMargins GetThemeMargins;
    platform::TGetThemeIntList GetThemeIntList;
    platform::TSetWindowTheme SetWindowTheme;
    platform::TGetThemeFilename GetThemeFilename;
    platform::TGetThemeSysColor GetThemeSysColor;
    platform::TGetThemeSysColorBrush GetThemeSysColorBrush;
    platform::TGetThemeSysBool GetThemeSysBool;
    platform::TGetThemeSysSize GetThemeSysSize;
    platform::TGetThemeSysFont GetThemeSysFont;
    platform::TGetThemeSysString GetThemeSysString;
    platform::TGetThemeSysInt GetThemeSysInt;
    platform::TIsThemeActive IsThemeActive;
    platform::TIsAppThemed IsAppThemed;
    platform::TGetWindowTheme GetWindowTheme;
    platform::TEnableThemeDialogTexture EnableThemeDialogTexture;
    platform::TIsThemeDialogTextureEnabled IsThemeDialogTextureEnabled;
    platform::TGetThemeAppProperties GetThemeAppProperties;
    platform::TSetThemeAppProperties SetThemeAppProperties;
    platform::TGetCurrentThemeName GetCurrentThemeName;
    platform::TGetThemeDocumentationProperty GetThemeDocumentationProperty;
    platform::TDrawThemeParentBackground DrawThemeParentBackground;
    platform::TEnableTheming EnableTheming;

private:
    // Calls f with every entry point, in binding order.
    template <class F> void ForEachEntry(F &&f)
    {
        f(OpenThemeData);
        f(CloseThemeData);
        f(DrawThemeBackground);
        f(DrawThemeText);
        f(GetThemeBackgroundContentRect);
        f(GetThemeBackgroundExtent);
        f(GetThemeTextExtent);
        f(GetThemeTextMetrics);
        f(GetThemeBackgroundRegion);
        f(HitTestThemeBackground);
        f(DrawThemeEdge);
        f(DrawThemeIcon);
        f(IsThemePartDefined);
        f(IsThemeBackgroundPartiallyTransparent);
        f(GetThemeColor);
        f(GetThemeMetric);
        f(GetThemeString);
        f(GetThemeBool);
        f(GetThemeInt);
        f(GetThemeEnumValue);
        f(GetThemePosition);
        f(GetThemeFont);
        f(GetThemeRect);
        f(GetThemeMargins);
        f(GetThemeIntList);
        f(SetWindowTheme);
        f(GetThemeFilename);
        f(GetThemeSysColor);
        f(GetThemeSysColorBrush);
        f(GetThemeSysBool);
        f(GetThemeSysSize);
        f(GetThemeSysFont);
        f(GetThemeSysString);
        f(GetThemeSysInt);
        f(IsThemeActive);
        f(IsAppThemed);
        f(GetWindowTheme);
        f(EnableThemeDialogTexture);
        f(IsThemeDialogTextureEnabled);
        f(GetThemeAppProperties);
        f(SetThemeAppProperties);
        f(GetCurrentThemeName);
        f(GetThemeDocumentationProperty);
        f(DrawThemeParentBackground);
        f(EnableTheming);
    }
    void Clear();

    QString m_name;
    platform::TThemeProvider *m_provider;
    platform::HMODULE m_module = 0;
    bool m_loaded = false;
};

// The grid's binding and the drop-downs' binding.
TThemeBinding &ExtXPVS();
TThemeBinding &ATXPVS();

// Binds ExtXPVS() then ATXPVS() on construction, unbinds them in the
// reverse order on destruction: the program's start and end.
class TThemeBindings {
public:
    TThemeBindings();
    ~TThemeBindings();
    TThemeBindings(const TThemeBindings &) = delete;
    TThemeBindings &operator=(const TThemeBindings &) = delete;
};

} // namespace grid
