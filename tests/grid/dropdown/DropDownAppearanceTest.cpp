/*
 * Tests the dropdown appearance classes: their defaults, which setters raise change events, and
 * what Assign copies between them. A setter raises OnChange (with the appearance as sender) only
 * when the value really changes. Assign goes through those setters, so the number of events counts
 * the fields that changed. The button appearance throws EConvertError when given a foreign class.
 * Header and footer appearances ignore a foreign class without an error, and their button items
 * report through OnButtonsChanged instead of OnChange.
 */
#include "grid/dropdown/DropDownAppearance.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace grid;
using platform::clNone;

TEST(ButtonAppearance, Defaults)
{
    const TExtButtonAppearance a;
    // The plain border, fill and gradient-end colours default to clNone; only the hot, down,
    // disabled and checked states get their own colours.
    EXPECT_EQ(a.BorderColor(), clNone);
    EXPECT_EQ(a.BorderColorHot(), 0x808080);
    EXPECT_EQ(a.BorderColorDown(), 0x800000);
    EXPECT_EQ(a.BorderColorDisabled(), 0x808080);
    EXPECT_EQ(a.BorderColorChecked(), 0xFF0000);
    EXPECT_EQ(a.Color(), clNone);
    EXPECT_EQ(a.ColorTo(), clNone);
    EXPECT_EQ(a.ColorDisabled(), 0xF2F2F2);
    EXPECT_EQ(a.ColorDisabledTo(), clNone);
    EXPECT_EQ(a.ColorDown(), 0xF5D8CA);
    EXPECT_EQ(a.ColorDownTo(), 0xF9BDA0);
    EXPECT_EQ(a.ColorHot(), 0xF5F0E1);
    EXPECT_EQ(a.ColorHotTo(), 0xF9D2B2);
    EXPECT_EQ(a.ColorChecked(), 0xF5D8CA);
    EXPECT_EQ(a.ColorCheckedTo(), 0xF9BDA0);
    EXPECT_EQ(a.Gradient(), gdVertical);
    EXPECT_EQ(a.Font().Name(), "Tahoma");
}

TEST(ButtonAppearance, ColourSettersReportChangesTheFontDoesNot)
{
    TExtButtonAppearance a;
    QList<platform::TObject *> senders;
    a.OnChange = [&](platform::TObject *sender) { senders << sender; };
    // This value equals the default, so it sends nothing. The four reports come from ColorHot,
    // ColorChecked, BorderColorChecked and the switch to gdHorizontal; gdVertical is already the
    // default, and SetFont changes the font without a report.
    a.SetColorHot(0xF5F0E1); // unchanged
    a.SetColorHot(0x123456);
    a.SetColorChecked(0x654321);
    a.SetBorderColorChecked(0x111111);
    a.SetGradient(gdVertical);
    a.SetGradient(gdHorizontal);
    a.SetFont(platform::TFont("DejaVu Sans", 12));
    EXPECT_EQ(senders.size(), 4);
    EXPECT_EQ(senders.first(), &a);
    EXPECT_EQ(a.Font().Name(), "DejaVu Sans");
}

TEST(ButtonAppearance, AssignCopiesColoursNotTheFontAndRefusesForeignClasses)
{
    TExtButtonAppearance source;
    source.SetColor(0x010203);
    source.SetColorCheckedTo(0x040506);
    source.SetBorderColorDisabled(0x070809);
    source.SetGradient(gdHorizontal);
    source.SetFont(platform::TFont("DejaVu Sans", 12));
    TExtButtonAppearance target;
    int reports = 0;
    target.OnChange = [&](platform::TObject *) { ++reports; };
    // Four values differ from the target's defaults (Color, ColorCheckedTo, BorderColorDisabled,
    // Gradient), giving four reports. The font is left out, so it stays Tahoma.
    target.Assign(&source);
    EXPECT_EQ(target.Color(), 0x010203);
    EXPECT_EQ(target.ColorCheckedTo(), 0x040506);
    EXPECT_EQ(target.BorderColorDisabled(), 0x070809);
    EXPECT_EQ(target.Gradient(), gdHorizontal);
    EXPECT_EQ(target.Font().Name(), "Tahoma");
    EXPECT_EQ(reports, 4); // through the setters: one report per changed value

    THeaderAppearance header;
    // A try/catch is used instead of EXPECT_THROW so the message, which names both classes, can be
    // checked too.
    try {
        target.Assign(&header);
        FAIL() << "no error";
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), "Cannot assign a THeaderAppearance to a TExtButtonAppearance");
    }
}

TEST(BarAppearances, DefaultsOfHeaderAndFooter)
{
    const THeaderAppearance h;
    const TFooterAppearance f;
    // The one-element loop reads the shared getters through the TBarAppearance<THeaderButtons>
    // base rather than the derived type.
    for (const auto *a : {static_cast<const TBarAppearance<THeaderButtons> *>(&h)}) {
        EXPECT_EQ(a->Color(), 0xC0C0C0);
        EXPECT_EQ(a->ColorTo(), 0xFFFFFF);
        EXPECT_EQ(a->Caption(), QString());
        EXPECT_EQ(a->GradientDirection(), gdVertical);
        EXPECT_TRUE(a->Visible());
        EXPECT_EQ(a->Height(), 22);
        EXPECT_EQ(a->BorderColor(), 0);
        EXPECT_EQ(a->BorderWidth(), 1);
        EXPECT_EQ(a->ImageIndex(), -1);
        EXPECT_EQ(a->ButtonAlignment(), baRight);
        EXPECT_EQ(a->GetButtons().Count(), 0);
    }
    EXPECT_EQ(h.Font().Name(), "Tahoma");
    EXPECT_EQ(f.Color(), 0xC0C0C0);
    EXPECT_EQ(f.Height(), 22);
    EXPECT_TRUE(f.SizeGrip());
    // The footer font is a default-constructed TFont, while the header font is Tahoma.
    EXPECT_EQ(f.Font(), platform::TFont());
}

TEST(BarAppearances, OnlyVisibleReportsAndButtonItemsReportTheirChanges)
{
    THeaderAppearance h;
    QStringList log;
    // Each handler logs "?" for any other sender, so a wrong sender would show up in the expected
    // log.
    h.OnChange = [&](platform::TObject *s) { log << (s == &h ? "change" : "?"); };
    h.OnButtonsChanged = [&](platform::TObject *s) { log << (s == &h ? "buttons" : "?"); };
    // Colour, height and caption change silently. SetVisible(true) matches the default, so only
    // SetVisible(false) logs "change". On the button, the first caption, the disable and the width
    // each log "buttons"; the repeated caption does not.
    h.SetColor(0x123456);
    h.SetHeight(30);
    h.SetCaption("<b>Pick</b>");
    h.SetVisible(true);
    h.SetVisible(false);
    THeaderButton *b = h.GetButtons().Add();
    b->SetCaption("OK");
    b->SetCaption("OK");
    b->SetEnabled(false);
    b->SetWidth(40);
    b->SetHeight(12);    // stored without notice
    b->SetImageIndex(3); // stored without notice
    EXPECT_EQ(log, QStringList({"change", "buttons", "buttons", "buttons"}));

    TFooterAppearance f;
    int footerReports = 0;
    f.OnButtonsChanged = [&](platform::TObject *) { ++footerReports; };
    TFooterButton *fb = f.GetButtons().Add();
    fb->SetModalResult(2); // stored without notice
    fb->SetCaption("Cancel");
    EXPECT_EQ(footerReports, 1);
    // Insert(0) places the new item first and moves the earlier button to index 1 with its
    // ModalResult kept.
    f.GetButtons().Insert(0)->SetCaption("First");
    EXPECT_EQ(f.GetButtons().Items(0)->Caption(), "First");
    EXPECT_EQ(f.GetButtons().Items(1)->ModalResult(), 2);
}

TEST(BarAppearances, AssignFromTheSameClassOnlyAndAssignColors)
{
    THeaderAppearance source;
    source.SetColor(0x111111);
    source.SetColorTo(clNone);
    source.SetCaption("Title");
    source.SetHeight(30);
    source.SetVisible(false);
    source.SetButtonAlignment(baLeft);
    source.SetGradientDirection(gdHorizontal);
    source.GetButtons().Add()->SetCaption("One");
    THeaderAppearance target;
    int changes = 0;
    target.OnChange = [&](platform::TObject *) { ++changes; };
    target.Assign(&source);
    EXPECT_EQ(target.Color(), 0x111111);
    EXPECT_EQ(target.ColorTo(), clNone);
    EXPECT_EQ(target.Caption(), "Title");
    EXPECT_EQ(target.Height(), 30);
    EXPECT_FALSE(target.Visible());
    // Only visibility reaches the target through a setter, so copying several changed fields
    // raises just one OnChange.
    EXPECT_EQ(changes, 1); // visibility changed through its setter
    EXPECT_EQ(target.ButtonAlignment(), baLeft);
    ASSERT_EQ(target.GetButtons().Count(), 1);
    EXPECT_EQ(target.GetButtons().Items(0)->Caption(), "One");

    // A footer appearance is a foreign class: nothing changes, no error.
    TFooterAppearance footer;
    footer.SetColor(0x222222);
    // Between header and footer, Assign leaves the target unchanged in both directions and throws
    // nothing, unlike TExtButtonAppearance.
    EXPECT_NO_THROW(target.Assign(&footer));
    EXPECT_EQ(target.Color(), 0x111111);
    EXPECT_NO_THROW(footer.Assign(&target));
    EXPECT_EQ(footer.Color(), 0x222222);

    THeaderAppearance colours;
    // AssignColors takes the colour and gradient direction but leaves the caption and visibility
    // at their defaults.
    colours.AssignColors(&source);
    EXPECT_EQ(colours.Color(), 0x111111);
    EXPECT_EQ(colours.GradientDirection(), gdHorizontal);
    EXPECT_EQ(colours.Caption(), QString()); // not a colour
    EXPECT_TRUE(colours.Visible());

    TFooterAppearance grip;
    grip.SetSizeGrip(false);
    TFooterAppearance other;
    // A footer-to-footer Assign carries SizeGrip across.
    other.Assign(&grip);
    EXPECT_FALSE(other.SizeGrip());
}
