/*
 * Drives the connection panel and the clock boxes through the free functions that act on them,
 * checking visibility, captions, positions and box texts. The fixture builds every control on one
 * shown form. It hands CB_Type_UpdateChange and Update_ComPort a port lister that reads the
 * fixture's own ports list at call time.
 */
#include "app/DevicePanels.h"
#include "app/ULanguage.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/net/LoopbackGuard.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Listed as a base after ::testing::Test, so its constructor makes the application object before
// any fixture member, the form included, is built.
struct AppFirst {
    AppFirst() { testsupport::App(); }
};

// A panel with the connection controls as the window lays them out.
class PanelFixture : public ::testing::Test, private AppFirst {
protected:
    void SetUp() override
    {
        SetLoopbackGuard(true);
        Load_Default_Texts();
        type = new TComboBox(&form);
        type->SetItems({QStringLiteral("Ethernet"), QStringLiteral("USB")});
        type->SetItemIndex(0);
        panel.Type = type;
        panel.Caption = new TLabel(&form);
        for (auto &box : panel.Octets)
            box = new TEdit(&form);
        for (auto &dot : panel.Dots)
            dot = new TLabel(&form);
        panel.PortList = new TComboBox(&form);
        // Start positions away from the USB layout, so the Left() checks show that the switch
        // moves both controls.
        panel.PortList->SetLeft(300);
        refresh = new TLabel(&form);
        refresh->SetLeft(400);
        panel.Refresh = refresh;
        for (auto &box : clock)
            box = new TEdit(&form);
        form.Show();
    }

    TForm form;
    TComboBox *type = nullptr;
    TLabel *refresh = nullptr;
    TConnectionControls panel;
    TClockBoxes clock{};
    QStringList ports = {QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyUSB0")};
    // Captures this and returns ports on each call, so a test that edits ports changes what the
    // next refill gets.
    TPortLister lister = [this] { return ports; };
};

} // namespace

TEST_F(PanelFixture, SwitchingToUsbShowsTheRefilledPortList)
{
    // A leftover item the refill must drop: afterwards the list must equal ports exactly, with the
    // first entry chosen.
    panel.PortList->AddItem(QStringLiteral("stale"));
    type->SetItemIndex(1);
    CB_Type_UpdateChange(panel, lister);
    EXPECT_EQ(panel.Caption->Caption(), QStringLiteral("COM Port"));
    for (TEdit *box : panel.Octets)
        EXPECT_FALSE(box->Visible());
    for (TLabel *dot : panel.Dots)
        EXPECT_FALSE(dot->Visible());
    EXPECT_TRUE(panel.PortList->Visible());
    EXPECT_EQ(panel.PortList->Left(), 8);
    EXPECT_TRUE(refresh->Visible());
    EXPECT_EQ(refresh->Left(), 158);
    EXPECT_EQ(panel.PortList->Items(), ports);
    EXPECT_EQ(panel.PortList->ItemIndex(), 0);
    EXPECT_TRUE(Is_Usb(panel));

    type->SetItemIndex(0);
    CB_Type_UpdateChange(panel, lister);
    EXPECT_EQ(panel.Caption->Caption(), QStringLiteral("IP Address"));
    for (TEdit *box : panel.Octets)
        EXPECT_TRUE(box->Visible());
    EXPECT_FALSE(panel.PortList->Visible());
    EXPECT_FALSE(refresh->Visible());
    EXPECT_FALSE(Is_Usb(panel));
}

TEST_F(PanelFixture, NoPortsLeaveAnEmptyListWithEmptyText)
{
    ports.clear();
    Update_ComPort(panel.PortList, lister);
    EXPECT_TRUE(panel.PortList->Items().isEmpty());
    EXPECT_EQ(panel.PortList->Text(), QString());
}

TEST_F(PanelFixture, AddressBoxesAndClockBoxes)
{
    // Spaces around the parts are trimmed, and the two missing parts come from the default
    // address.
    Decode_IP_Address(panel, QStringLiteral(" 10 . 1 "));
    EXPECT_EQ(Read_Octets(panel), (std::array<QString, 4>{"10", "1", "2", "10"}));

    // The boxes get unpadded numbers, while Set_DateTime_Text pads the day, month and time parts
    // to two digits when reading them back.
    Update_DataTime_Label(clock, QDateTime(QDate(2025, 3, 3), QTime(9, 5, 7)));
    EXPECT_EQ(Read_Clock(clock), (TClockFields{"3", "3", "2025", "9", "5", "7"}));
    EXPECT_EQ(Set_DateTime_Text(Read_Clock(clock)), QStringLiteral("SET=03/03/2025 09:05:07"));
}
