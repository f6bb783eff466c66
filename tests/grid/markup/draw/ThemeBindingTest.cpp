/*
 * Tests TThemeBinding, which loads a theme library through a TThemeProvider and exposes the
 * library's entry points as callable members such as OpenThemeData and DrawThemeBackground. Each
 * test builds a provider over the Fusion style from drawtest, binds and unbinds, and reads
 * provider.LoadCount() to see how many loads are still held. A second bind on an already bound
 * binding does not load again, but two bindings on one provider each hold their own load. The last
 * test checks that a TThemeBindings object keeps the global ExtXPVS and ATXPVS bindings bound for
 * exactly its lifetime.
 */
#include "grid/markup/draw/ThemeBinding.h"

#include "DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::TThemeProvider;

TEST(ThemeBinding, BindingTwiceLoadsOnceAndUnbindingUnboundDoesNothing)
{
    TThemeProvider provider(drawtest::Fusion());
    TThemeBinding binding("ExtXPVS", &provider);
    // Unbinding before any bind must not reach the provider, so the load count stays at zero.
    binding.UnbindThemeLibrary();
    EXPECT_EQ(provider.LoadCount(), 0);
    binding.BindThemeLibrary();
    // The second bind finds the library already loaded and leaves the count at 1.
    binding.BindThemeLibrary();
    EXPECT_TRUE(binding.Loaded());
    EXPECT_EQ(provider.LoadCount(), 1);
    binding.UnbindThemeLibrary();
    EXPECT_FALSE(binding.Loaded());
    EXPECT_EQ(provider.LoadCount(), 0);
    // Unbinding also empties the entry-point members, so testing one as a boolean gives false.
    EXPECT_FALSE(binding.OpenThemeData); // emptied
}

TEST(ThemeBinding, TwoBindingsLoadTwiceAndStayIndependent)
{
    TThemeProvider provider(drawtest::Fusion());
    TThemeBinding grid("ExtXPVS", &provider);
    // The two bindings share one provider under different names and each takes its own load.
    TThemeBinding dropDowns("ATXPVS", &provider);
    grid.BindThemeLibrary();
    dropDowns.BindThemeLibrary();
    EXPECT_EQ(provider.LoadCount(), 2);
    // Unbinding one binding releases only its own load; the other keeps working entry points.
    grid.UnbindThemeLibrary();
    EXPECT_EQ(provider.LoadCount(), 1);
    ASSERT_TRUE(dropDowns.Loaded());
    EXPECT_TRUE(dropDowns.IsThemeActive());
    const platform::HTHEME theme = dropDowns.OpenThemeData(nullptr, "button");
    // A handle of 0 would mean no theme was opened.
    EXPECT_NE(theme, 0);
    EXPECT_EQ(dropDowns.CloseThemeData(theme), platform::S_OK);
    dropDowns.UnbindThemeLibrary();
    EXPECT_EQ(provider.LoadCount(), 0);
}

TEST(ThemeBinding, AMissingOrFailedLoadLeavesTheBindingUnboundQuietly)
{
    TThemeProvider provider(drawtest::Fusion());
    TThemeBinding binding("ExtXPVS", &provider);
    // With the library absent, binding stays quiet and simply leaves the binding unloaded.
    provider.SetAbsent(true);
    EXPECT_NO_THROW(binding.BindThemeLibrary());
    EXPECT_FALSE(binding.Loaded());
    provider.SetAbsent(false);
    // The final bind with 32 succeeds, so 32 is the first handle value accepted as a load.
    provider.SetLoadHandle(31); // below 32: a failed load
    binding.BindThemeLibrary();
    EXPECT_FALSE(binding.Loaded());
    // A failed load leaves no load for the binding to hold.
    EXPECT_EQ(provider.LoadCount(), 0);
    provider.SetLoadHandle(32);
    binding.BindThemeLibrary();
    EXPECT_TRUE(binding.Loaded());
}

TEST(ThemeBinding, AMissingEntryPointIsAnAssertionFailureNamingTheBinding)
{
    TThemeProvider provider(drawtest::Fusion());
    // Without this entry point the bind raises EAssertionFailed, whose message carries the
    // binding's name.
    provider.RemoveEntry("GetThemeSysFont");
    TThemeBinding binding("ATXPVS", &provider);
    try {
        binding.BindThemeLibrary();
        FAIL() << "no error";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.Message(), "Assertion failure (ATXPVS)");
    }
    // After the failure nothing stays loaded and no entry point is kept.
    EXPECT_FALSE(binding.Loaded());
    EXPECT_EQ(provider.LoadCount(), 0);
    EXPECT_FALSE(binding.OpenThemeData);
}

TEST(ThemeBinding, TheFiveWorkingEntriesAndTheRestSayNotSupported)
{
    TThemeProvider provider(drawtest::Fusion());
    TThemeBinding binding("ExtXPVS", &provider);
    binding.BindThemeLibrary();
    // The provider lists 45 entry names, from OpenThemeData first to EnableTheming last.
    ASSERT_EQ(TThemeProvider::EntryNames().size(), 45);
    EXPECT_EQ(TThemeProvider::EntryNames().first(), "OpenThemeData");
    EXPECT_EQ(TThemeProvider::EntryNames().last(), "EnableTheming");
    QString file, color, size;
    EXPECT_EQ(binding.GetCurrentThemeName(file, color, size), platform::S_OK);
    EXPECT_EQ(color, "NormalColor");
    // An unknown class name opens no theme and yields 0.
    EXPECT_EQ(binding.OpenThemeData(nullptr, "no such class"), 0);

    platform::TBitmap b(30, 20);
    const platform::HTHEME theme = binding.OpenThemeData(nullptr, "Progress");
    EXPECT_EQ(binding.DrawThemeBackground(theme, b.Canvas(), 1, 1, platform::TRect(0, 0, 30, 20), nullptr), platform::S_OK);
    // Part 1 draws, while part 7 is refused with E_INVALIDARG.
    EXPECT_EQ(binding.DrawThemeBackground(theme, b.Canvas(), 7, 1, platform::TRect(0, 0, 30, 20), nullptr),
              platform::E_INVALIDARG);
    binding.CloseThemeData(theme);
    // Once closed the handle is refused with E_HANDLE, and the provider counts no open themes.
    EXPECT_EQ(binding.DrawThemeBackground(theme, b.Canvas(), 1, 1, platform::TRect(0, 0, 30, 20), nullptr),
              platform::E_HANDLE);
    EXPECT_EQ(provider.OpenThemeCount(), 0);

    // Entries beyond the working ones answer E_NOTIMPL, false or clNone.
    EXPECT_EQ(binding.DrawThemeText(0, b.Canvas(), 1, 1, "x", 0, platform::TRect()), platform::E_NOTIMPL);
    int metric = 7;
    EXPECT_EQ(binding.GetThemeMetric(0, nullptr, 1, 1, 1, metric), platform::E_NOTIMPL);
    EXPECT_FALSE(binding.IsAppThemed());
    EXPECT_EQ(binding.GetThemeSysColor(0, 1), platform::clNone);

    // A profile with themes off makes IsThemeActive false and OpenThemeData return 0 even for a
    // known class.
    platform::TPlatformProfile classic;
    classic.ThemesActive = false;
    provider.SetProfile(classic);
    EXPECT_FALSE(binding.IsThemeActive());
    EXPECT_EQ(binding.OpenThemeData(nullptr, "button"), 0);
}

TEST(ThemeBinding, TheProgramBindsBothAtStartAndUnbindsInReverse)
{
    TThemeProvider provider(drawtest::Fusion());
    // The global bindings take this provider for the test and go back to nullptr at its end, so
    // later tests see no provider.
    ExtXPVS().SetProvider(&provider);
    ATXPVS().SetProvider(&provider);
    {
        // Constructing TThemeBindings binds both; leaving the block destroys it and unbinds them,
        // bringing the load count back to 0.
        TThemeBindings bindings;
        EXPECT_TRUE(ExtXPVS().Loaded());
        EXPECT_TRUE(ATXPVS().Loaded());
        EXPECT_EQ(provider.LoadCount(), 2);
    }
    EXPECT_FALSE(ExtXPVS().Loaded());
    EXPECT_FALSE(ATXPVS().Loaded());
    EXPECT_EQ(provider.LoadCount(), 0);
    ExtXPVS().SetProvider(nullptr);
    ATXPVS().SetProvider(nullptr);
}
