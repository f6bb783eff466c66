#pragma once
// The grid suite's picture of the desktop and its style vocabulary: the
// system and common-controls generation, the default interface font, the
// installed Office release and its colour theme, the component styles and
// colour tones pushed into components, and the theme notifier that tells
// registered windows when the Office theme setting changes.
//
// Everything that varies comes from a TStyleEnvironment: the platform
// profile, the registry file and the theme library. StyleEnvironment() is
// the program's; tests pass their own. On Linux no Office keys exist
// unless someone writes them, so the notifier normally stays quiet.

#include "platform/controls/Controls.h"
#include "platform/controls/ThemeProvider.h"
#include "platform/core/PlatformProfile.h"
#include "platform/core/Registry.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace grid {

enum TQLXStyle {
    tsOffice2003Blue,
    tsOffice2003Silver,
    tsOffice2003Olive,
    tsOffice2003Classic,
    tsOffice2007Luna,
    tsOffice2007Obsidian,
    tsWindowsXP,
    tsWhidbey,
    tsCustom,
    tsOffice2007Silver,
    tsWindowsVista,
    tsWindows7,
    tsTerminal,
    tsOffice2010Blue,
    tsOffice2010Silver,
    tsOffice2010Black,
};

enum TOfficeTheme {
    ot2003Blue,
    ot2003Silver,
    ot2003Olive,
    ot2003Classic,
    ot2007Blue,
    ot2007Silver,
    ot2007Black,
    ot2010Blue,
    ot2010Silver,
    ot2010Black,
    otUnknown,
};

struct TColorTone {
    platform::TColor BrushColor = platform::clNone;
    platform::TColor BorderColor = platform::clNone;
    platform::TColor TextColor = platform::clNone;
    bool operator==(const TColorTone &) const = default;
};

struct TColorTones {
    TColorTone Background;
    TColorTone Foreground;
    TColorTone Selected;
    TColorTone Hover;
    TColorTone Disabled;
    bool operator==(const TColorTones &) const = default;
};

// A component that follows the suite-wide style.
class IQLXStyle {
public:
    virtual ~IQLXStyle() = default;
    virtual void SetComponentStyle(TQLXStyle style) = 0;
};

// A component that takes a set of colour tones.
class IQLXTones {
public:
    virtual ~IQLXTones() = default;
    virtual void SetColorTones(const TColorTones &tones) = 0;
};

struct TStyleEnvironment {
    const platform::TPlatformProfile *Profile = nullptr; // null: the default profile
    QString RegistryFile;                               // empty: the default registry file
    platform::TThemeProvider *Provider = nullptr;       // null: the program's library

    const platform::TPlatformProfile &ProfileOrDefault() const;
    QString RegistryFileOrDefault() const;
    platform::TThemeProvider &ProviderOrDefault() const;
};

// The program's environment.
const TStyleEnvironment &StyleEnvironment();

// The newer locale call exists (Vista and later).
bool IsVistaOrLater(const TStyleEnvironment &env = StyleEnvironment());
// System version above 5, or 5 with a minor version other than 0.
bool IsWinXPOrLater(const TStyleEnvironment &env = StyleEnvironment());
// The common-controls major version (its low 8 bits) is above 5.
bool IsComCtlVersion6(const TStyleEnvironment &env = StyleEnvironment());
// "Segoe UI" from Vista on, else "Tahoma".
QString GetDefaultFontName(const TStyleEnvironment &env = StyleEnvironment());
// 2 for Office 2010, 1 for 2007, 0 for none or older (the newest key found).
int DetectOfficeVersion(const TStyleEnvironment &env = StyleEnvironment());
// Colour scheme of the active visual style: 1 blue, 2 olive, 3 silver, 0
// none or unknown. Loads the theme library on its own and frees it again.
int GetXPColorScheme(const TStyleEnvironment &env = StyleEnvironment());
// The integer value "Theme" of the key, or -1 when key or value is missing
// (or the value is no integer).
int ReadOfficeThemeValue(platform::TRegistry &registry, const QString &key);
// The current Office colour theme; never otUnknown (no Office means the
// system's own scheme decides).
TOfficeTheme GetOfficeThemeStyle(const TStyleEnvironment &env = StyleEnvironment());

// The message the notifier sends when the watched Office key changes,
// sent synchronously (QCoreApplication::sendEvent) on the UI thread.
constexpr int WM_OFFICETHEMECHANGED = 2993;
QEvent::Type OfficeThemeChangeEventType();

class TOfficeThemeChangeEvent : public QEvent {
public:
    TOfficeThemeChangeEvent(platform::HKEY root, QString key)
        : QEvent(OfficeThemeChangeEventType()), RootKey(root), Key(std::move(key)) {}
    const platform::HKEY RootKey;
    const QString Key;
};

// Window handles (widgets) in order. A window destroyed without being
// unregistered drops out by itself and is skipped.
class THandleList {
public:
    int Count() const { return int(m_items.size()); }
    void Add(QWidget *window) { m_items.emplace_back(window); }
    void Insert(int index, QWidget *window);
    void Delete(int index);
    // Deletes the first entry equal to window; nothing when absent.
    void DeleteValue(QWidget *window);
    bool HasValue(QWidget *window) const;
    QWidget *GetInteger(int index) const;
    void SetInteger(int index, QWidget *window);

private:
    std::vector<QPointer<QWidget>> m_items;
};

// Watches one registry key and sends WM_OFFICETHEMECHANGED to Wnd and then
// to every window of WinList (as counted when the change is seen) when the
// key's values or sub-keys change. Runs on the UI thread: the change
// signal of the registry watch arrives there.
class TRegMonitor : public QObject {
public:
    explicit TRegMonitor(QString registryFile, QObject *parent = nullptr);
    ~TRegMonitor() override;

    QString Key;
    platform::HKEY RootKey = platform::HKEY_CURRENT_USER;
    bool WatchSub = true; // kept; sub-keys are always watched
    // 0 reads as 15 (names, attributes, values, security).
    int Filter();
    void SetFilter(int filter) { m_filter = filter; }
    QWidget *Wnd = nullptr;
    THandleList WinList;

    // Opens Key read-only and starts watching; false (and no watch) when
    // the key cannot be opened.
    bool Start();
    void Stop();
    bool Running() const { return m_watch != nullptr; }
    // Sends the message to Wnd and WinList now (the watch calls it).
    void Notify();

private:
    QString m_registryFile;
    int m_filter = 0;
    platform::TRegistryWatch *m_watch = nullptr;
};

// Invisible window whose only job is to fire OnOfficeThemeChange when it
// receives WM_OFFICETHEMECHANGED. It and the notifier are components
// without an owner (the senders of the event); their parents free them.
class TThemeNotifierWindow : public QWidget, public platform::TComponent {
public:
    explicit TThemeNotifierWindow(QWidget *parent);
    platform::TNotifyEvent OnOfficeThemeChange;

protected:
    bool event(QEvent *event) override;
};

// Tells registered windows when the Office theme changes. Has a window and
// a registry watch only when Office 2007 or 2010 was found at its creation;
// without them RegisterWindow and UnRegisterWindow do nothing.
class TThemeNotifier : public QObject, public platform::TComponent {
public:
    // owner must be a widget when Office is found (else EInvalidCast).
    explicit TThemeNotifier(QObject *owner, const TStyleEnvironment &env = StyleEnvironment());
    ~TThemeNotifier() override;

    platform::TNotifyEvent OnOfficeThemeChange;

    void RegisterWindow(QWidget *window);
    void UnRegisterWindow(QWidget *window);

    TThemeNotifierWindow *NotifierWindow() const { return m_window; }
    TRegMonitor *Monitor() const { return m_monitor; }

private:
    TThemeNotifierWindow *m_window = nullptr;
    TRegMonitor *m_monitor = nullptr;
};

class EInvalidCast : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// The one notifier of the program, created on first use: owned by the
// application's main form when it exists and is shown, else by owner. It
// is forgotten when destroyed (with its owner); a later call makes a new
// one.
TThemeNotifier *GetThemeNotifier(QObject *owner, const TStyleEnvironment &env = StyleEnvironment());

} // namespace grid
