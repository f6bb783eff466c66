/*
 * Works out which themed look to use from the platform profile, the registry and the theme
 * library, and tells windows when the watched theme key changes. Each probe takes a
 * TStyleEnvironment whose unset profile, registry file or provider falls back to the platform
 * default. GetOfficeThemeStyle tries the version-14 theme value, then the version-12 one, then the
 * XP color scheme. GetThemeNotifier makes one TThemeNotifier, which wires a TRegMonitor on one key
 * to a hidden TThemeNotifierWindow and to windows kept in the monitor's THandleList. On each
 * change, every live one of them is sent a TOfficeThemeChangeEvent.
 */
#include "grid/markup/draw/StyleServices.h"

#include "platform/controls/Forms.h"

#include <QCoreApplication>

namespace grid {

namespace {

const QString kOffice11 = QStringLiteral("Software\\Microsoft\\Office\\11.0\\Common\\General");
const QString kOffice12 = QStringLiteral("Software\\Microsoft\\Office\\12.0\\Common\\General");
const QString kOffice14 = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common\\General");
const QString kTheme12 = QStringLiteral("Software\\Microsoft\\Office\\12.0\\Common");
const QString kTheme14 = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common");

QPointer<TThemeNotifier> &TheNotifier()
{
    // A QPointer, so a deleted notifier reads as null and GetThemeNotifier builds a new one.
    static QPointer<TThemeNotifier> notifier;
    return notifier;
}

} // namespace

const platform::TPlatformProfile &TStyleEnvironment::ProfileOrDefault() const
{
    return Profile ? *Profile : platform::TPlatformProfile::Default();
}

QString TStyleEnvironment::RegistryFileOrDefault() const
{
    return RegistryFile.isEmpty() ? platform::DefaultRegistryFile() : RegistryFile;
}

platform::TThemeProvider &TStyleEnvironment::ProviderOrDefault() const
{
    return Provider ? *Provider : platform::TThemeProvider::Default();
}

const TStyleEnvironment &StyleEnvironment()
{
    static const TStyleEnvironment env;
    return env;
}

bool IsVistaOrLater(const TStyleEnvironment &env) { return env.ProfileOrDefault().HasGetLocaleInfoEx; }

bool IsWinXPOrLater(const TStyleEnvironment &env)
{
    const platform::TPlatformProfile &p = env.ProfileOrDefault();
    // Version 5.0 gives false, 5.1 and 6.0 give true.
    return p.OsMajor > 5 || (p.OsMajor == 5 && p.OsMinor != 0);
}

// Only the low byte counts: 6 gives true, 5 false.
bool IsComCtlVersion6(const TStyleEnvironment &env) { return (env.ProfileOrDefault().ComCtlMajor & 0xFF) > 5; }

QString GetDefaultFontName(const TStyleEnvironment &env)
{
    return IsVistaOrLater(env) ? QStringLiteral("Segoe UI") : QStringLiteral("Tahoma");
}

int DetectOfficeVersion(const TStyleEnvironment &env)
{
    platform::TRegistry registry(env.RegistryFileOrDefault());
    registry.SetRootKey(platform::HKEY_CURRENT_USER);
    int version = 0;
    // Later checks overwrite earlier ones, so the highest key present wins; finding no key and
    // finding only version 11 both give 0.
    if (registry.KeyExists(kOffice11))
        version = 0;
    if (registry.KeyExists(kOffice12))
        version = 1;
    if (registry.KeyExists(kOffice14))
        version = 2;
    return version;
}

int GetXPColorScheme(const TStyleEnvironment &env)
{
    if (!IsWinXPOrLater(env))
        return 0;
    platform::TThemeProvider &provider = env.ProviderOrDefault();
    const platform::HMODULE module = provider.LoadLibrary(QStringLiteral("uxtheme.dll"));
    // A handle value below 32 counts as a failed load and returns 0 without FreeLibrary.
    if (module < 32)
        return 0;
    int scheme = 0;
    const std::any *active = provider.GetProcAddress(module, QStringLiteral("IsThemeActive"));
    // A missing entry, or one holding another type, gives null and leaves scheme 0.
    const auto *isActive = active ? std::any_cast<platform::TIsThemeActive>(active) : nullptr;
    const std::any *nameEntry = provider.GetProcAddress(module, QStringLiteral("GetCurrentThemeName"));
    const auto *themeName = nameEntry ? std::any_cast<platform::TGetCurrentThemeName>(nameEntry) : nullptr;
    if (isActive && (*isActive)() && IsComCtlVersion6(env) && themeName) {
        QString file, color, size;
        if ((*themeName)(file, color, size) == platform::S_OK) {
            // Tests whether the reported color is a substring of the literal: color "Metallic"
            // gives 3; an empty color never matches.
            auto partOf = [&color](const char *name) {
                return !color.isEmpty() && QString::fromLatin1(name).contains(color);
            };
            scheme = partOf("NormalColor") ? 1 : partOf("HomeStead") ? 2 : partOf("Metallic") ? 3 : 0;
        }
    }
    // Freed on every path once the library loaded.
    provider.FreeLibrary(module);
    return scheme;
}

int ReadOfficeThemeValue(platform::TRegistry &registry, const QString &key)
{
    // -1 covers a missing key, one that cannot be opened, a missing Theme value and a non-integer
    // one; CloseKey runs only after a successful open.
    if (!registry.KeyExists(key))
        return -1;
    if (!registry.OpenKeyReadOnly(key))
        return -1;
    int value = -1;
    if (registry.ValueExists(QStringLiteral("Theme"))) {
        try {
            value = registry.ReadInteger(QStringLiteral("Theme"));
        } catch (const platform::ERegistryException &) {
            value = -1; // a value that is no integer counts as missing
        }
    }
    registry.CloseKey();
    return value;
}

TOfficeTheme GetOfficeThemeStyle(const TStyleEnvironment &env)
{
    platform::TRegistry registry(env.RegistryFileOrDefault());
    registry.SetRootKey(platform::HKEY_CURRENT_USER);
    // The newer key wins; a value present but outside 1–3, such as 0, picks ot2003Blue without
    // looking further.
    switch (ReadOfficeThemeValue(registry, kTheme14)) {
    case -1:
        break;
    case 1:
        return ot2010Blue;
    case 2:
        return ot2010Silver;
    case 3:
        return ot2010Black;
    default:
        return ot2003Blue;
    }
    switch (ReadOfficeThemeValue(registry, kTheme12)) {
    case -1:
        break;
    case 1:
        return ot2007Blue;
    case 2:
        return ot2007Silver;
    case 3:
        return ot2007Black;
    default:
        return ot2003Blue;
    }
    // Without either key, the XP scheme decides; 0, which a pre-XP system also gives, maps to
    // ot2003Classic.
    switch (GetXPColorScheme(env)) {
    case 1:
        return ot2003Blue;
    case 2:
        return ot2003Olive;
    case 3:
        return ot2003Silver;
    default:
        return ot2003Classic;
    }
}

QEvent::Type OfficeThemeChangeEventType()
{
    // Registered once per process; registerEventType takes the hint if free and another number
    // otherwise, so senders and receivers must all go through this function.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType(QEvent::User + WM_OFFICETHEMECHANGED));
    return type;
}

void THandleList::Insert(int index, QWidget *window)
{
    // Indexes are clamped: -3 inserts at the front, anything past Count appends.
    index = std::clamp(index, 0, Count());
    // Stored as QPointer so a destroyed window reads as null instead of dangling.
    m_items.insert(m_items.begin() + index, QPointer<QWidget>(window));
}

void THandleList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

void THandleList::DeleteValue(QWidget *window)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->data() == window) {
            m_items.erase(it);
            return;
        }
}

bool THandleList::HasValue(QWidget *window) const
{
    for (const auto &item : m_items)
        if (item.data() == window)
            return true;
    return false;
}

QWidget *THandleList::GetInteger(int index) const
{
    // Null outside the list and for an entry whose widget was destroyed.
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].data() : nullptr;
}

void THandleList::SetInteger(int index, QWidget *window)
{
    if (index >= 0 && index < Count())
        m_items[std::size_t(index)] = window;
}

TRegMonitor::TRegMonitor(QString registryFile, QObject *parent) : QObject(parent), m_registryFile(std::move(registryFile)) {}

TRegMonitor::~TRegMonitor() { Stop(); }

int TRegMonitor::Filter()
{
    // 0 means unset and becomes 15 on first read.
    if (m_filter == 0)
        m_filter = 15;
    return m_filter;
}

bool TRegMonitor::Start()
{
    // Any previous watch is dropped first, so a failed restart leaves none.
    Stop();
    platform::TRegistry registry(m_registryFile);
    registry.SetRootKey(RootKey);
    if (!registry.OpenKeyReadOnly(Key))
        return false;
    m_watch = new platform::TRegistryWatch(m_registryFile, RootKey, Key, this);
    // The watch is the monitor's child; each Changed signal runs Notify.
    connect(m_watch, &platform::TRegistryWatch::Changed, this, [this] { Notify(); });
    return true;
}

void TRegMonitor::Stop()
{
    delete m_watch;
    m_watch = nullptr;
}

void TRegMonitor::Notify()
{
    // Receivers may register or unregister windows while handling the
    // message: the pass covers the windows counted before it.
    const int count = WinList.Count();
    // Receivers are copied as QPointers before sending, so a window destroyed by an earlier
    // receiver is skipped; Wnd gets the event first.
    std::vector<QPointer<QWidget>> receivers;
    if (Wnd)
        receivers.emplace_back(Wnd);
    for (int i = 0; i < count; ++i)
        receivers.emplace_back(WinList.GetInteger(i));
    for (const QPointer<QWidget> &window : receivers) {
        if (!window)
            continue;
        // A fresh event per window, so state one receiver sets on it never reaches the next.
        TOfficeThemeChangeEvent event(RootKey, Key);
        QCoreApplication::sendEvent(window, &event);
    }
}

TThemeNotifierWindow::TThemeNotifierWindow(QWidget *parent) : QWidget(parent)
{
    setVisible(false);
    setAttribute(Qt::WA_DontShowOnScreen);
}

bool TThemeNotifierWindow::event(QEvent *event)
{
    // The handler is passed to platform::Dispatch rather than run inside event, and the event
    // still reaches QWidget::event.
    if (event->type() == OfficeThemeChangeEventType() && OnOfficeThemeChange)
        platform::Dispatch([this] { OnOfficeThemeChange(this); });
    return QWidget::event(event);
}

TThemeNotifier::TThemeNotifier(QObject *owner, const TStyleEnvironment &env) : QObject(owner)
{
    // Without a version-12 or version-14 key no window or monitor is made, so RegisterWindow and
    // UnRegisterWindow do nothing.
    const int office = DetectOfficeVersion(env);
    if (office == 0)
        return;
    auto *parent = qobject_cast<QWidget *>(owner);
    // The owner must be a widget because the hidden window becomes its child.
    if (!parent)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    m_window = new TThemeNotifierWindow(parent);
    m_window->OnOfficeThemeChange = [this](platform::TObject *) {
        if (OnOfficeThemeChange)
            OnOfficeThemeChange(this);
    };
    m_monitor = new TRegMonitor(env.RegistryFileOrDefault(), this);
    m_monitor->Wnd = m_window;
    m_monitor->SetFilter(4); // value changes
    // Watches the version-14 key when that version was detected, else version 12.
    m_monitor->Key = office == 2 ? kTheme14 : kTheme12;
    m_monitor->RootKey = platform::HKEY_CURRENT_USER;
    m_monitor->WatchSub = true;
    m_monitor->Start();
}

TThemeNotifier::~TThemeNotifier()
{
    // Stopped before the window is deleted, so no change notification targets it meanwhile.
    if (m_monitor)
        m_monitor->Stop();
    // The window belongs to the owner's widget tree; it goes with us.
    delete m_window;
}

void TThemeNotifier::RegisterWindow(QWidget *window)
{
    // Duplicates are kept out, so each window gets one event per change.
    if (m_monitor && !m_monitor->WinList.HasValue(window))
        m_monitor->WinList.Add(window);
}

void TThemeNotifier::UnRegisterWindow(QWidget *window)
{
    if (m_monitor)
        m_monitor->WinList.DeleteValue(window);
}

TThemeNotifier *GetThemeNotifier(QObject *owner, const TStyleEnvironment &env)
{
    QPointer<TThemeNotifier> &notifier = TheNotifier();
    // Created once; later calls return the same notifier and ignore owner and env until it is
    // destroyed.
    if (!notifier) {
        QObject *actualOwner = owner;
        // The main form, once its native window exists, is used as owner instead of the caller's
        // object.
        if (platform::TForm *main = platform::Application().MainForm(); main && main->testAttribute(Qt::WA_WState_Created))
            actualOwner = main;
        notifier = new TThemeNotifier(actualOwner, env);
    }
    return notifier;
}

} // namespace grid
