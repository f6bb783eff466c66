/*
 * Loads the visual-styles library through a provider and fills a binding's entry-point table by
 * looking up names, in the provider's name order. Unbinding frees the library and empties the
 * table. The two program-wide bindings are function statics made on first use, and TThemeBindings
 * binds them and later unbinds them in reverse order.
 */
#include "grid/markup/draw/ThemeBinding.h"

namespace grid {

TThemeBinding::TThemeBinding(QString name, platform::TThemeProvider *provider)
    : m_name(std::move(name)), m_provider(provider)
{
}

TThemeBinding::~TThemeBinding() = default;

void TThemeBinding::SetProvider(platform::TThemeProvider *provider)
{
    // Ignored while bound because UnbindThemeLibrary frees the module through Provider(), which
    // must stay the library that loaded it.
    if (!m_loaded)
        m_provider = provider;
}

platform::TThemeProvider &TThemeBinding::Provider() const
{
    return m_provider ? *m_provider : platform::TThemeProvider::Default();
}

void TThemeBinding::Clear()
{
    ForEachEntry([](auto &slot) { slot = {}; });
    m_module = 0;
    m_loaded = false;
}

void TThemeBinding::BindThemeLibrary()
{
    if (m_loaded)
        return;
    platform::TThemeProvider &provider = Provider();
    const platform::HMODULE module = provider.LoadLibrary(platform::TThemeProvider::LibraryName());
    // A handle below 32 counts as a failed load: the binding stays unbound and no exception is
    // raised.
    if (module < 32)
        return;
    // Both are set before the lookups so that UnbindThemeLibrary in the failure path below frees
    // the library; it returns at once unless m_loaded is true.
    m_module = module;
    m_loaded = true;
    // Each lookup is checked as it is made: a missing entry point means a
    // broken library, and nothing of it stays bound.
    int index = 0;
    auto take = [&](auto &slot) {
        using Entry = std::remove_reference_t<decltype(slot)>;
        // index follows ForEachEntry's call order, so the nth slot takes the nth name. The two
        // lists must keep the same order.
        const QString &name = platform::TThemeProvider::EntryNames().at(index++);
        const std::any *entry = provider.GetProcAddress(m_module, name);
        // any_cast on a pointer yields null when the stored type differs from the slot's type, so
        // a wrongly typed entry counts as missing.
        const Entry *typed = entry ? std::any_cast<Entry>(entry) : nullptr;
        if (!typed) {
            UnbindThemeLibrary();
            throw EAssertionFailed(QStringLiteral("Assertion failure (%1)").arg(m_name));
        }
        slot = *typed;
    };
    ForEachEntry(take);
    Q_ASSERT(index == platform::TThemeProvider::EntryNames().size());
}

void TThemeBinding::UnbindThemeLibrary()
{
    if (!m_loaded)
        return;
    Provider().FreeLibrary(m_module);
    // Emptied, so a call through a stale entry fails plainly instead of
    // reaching a freed library.
    Clear();
}

TThemeBinding &ExtXPVS()
{
    static TThemeBinding binding(QStringLiteral("ExtXPVS"));
    return binding;
}

TThemeBinding &ATXPVS()
{
    static TThemeBinding binding(QStringLiteral("ATXPVS"));
    return binding;
}

TThemeBindings::TThemeBindings()
{
    ExtXPVS().BindThemeLibrary();
    ATXPVS().BindThemeLibrary();
}

TThemeBindings::~TThemeBindings()
{
    ATXPVS().UnbindThemeLibrary();
    ExtXPVS().UnbindThemeLibrary();
}

} // namespace grid
