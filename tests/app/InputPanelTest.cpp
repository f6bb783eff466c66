// The input panel driven as a user would: menu entries, tabs, boxes, check
// boxes and table cells; the messages shown, the model and the project file.

#include "platform/core/Files.h"
#include "tests/app/PanelsTestSupport.h"

using namespace panels;

namespace {

// The fixture adds Open and Leave to PanelTest; the tests drive the window that PanelTest holds in
// window.
class InputPanel : public PanelTest {
protected:
    // Starts the program, opens the input panel through its menu entry and returns the window,
    // after checking that the panel is on view and that the window records it as panel 6. Tests
    // that loop call it once per pass, after TearDown has ended the previous pass.
    TFZivezovuradFirmWare &Open()
    {
        Start();
        Menu(window->P_AS_InputSetting);
        EXPECT_TRUE(window->P_Input_Set->Visible());
        EXPECT_EQ(window->Last_Panel_Open, 6);
        return *window;
    }
    // Leaves the panel for the device panel: true when it was left.
    bool Leave()
    {
        // Leaving runs the input panel's checks: when one fails, its message is shown and the
        // input panel stays, so whether the device panel is visible tells the result.
        Menu(window->P_AS_PhoneSetting);
        return window->P_Device_Setting->Visible();
    }
};

// The four event tables of the panel, with the start of their messages.
struct EventTable {
    // Pointers to members of the window, so one list drives the same steps on each table of
    // whichever window is open; they are applied with window.get()->*.
    TExtColumnGrid *TFZivezovuradFirmWare::*grid;
    TFxButton *TFZivezovuradFirmWare::*add;
    TCheckBox *TFZivezovuradFirmWare::*check;
    // The page of CT_Dig_Ana_Input that holds the table: 0 for digital, 1 for analog.
    int page;
    // The start of every error message for this table; the tests append the rest, such as "Event
    // not selected. Row 2".
    const char *head;
};
// The order matters: one test maps each entry to the model's event list by its index in this
// array, so the lists there follow this same order.
const EventTable kEventTables[] = {
    {&TFZivezovuradFirmWare::ACG_InSet_Dig_SendEvents_01, &TFZivezovuradFirmWare::Btn_InSet_Dig_01_Add,
     &TFZivezovuradFirmWare::CB_InSet_Dig_SendEvents_01, 0, "Error Digital Input 1! From 0 to 1, "},
    {&TFZivezovuradFirmWare::ACG_InSet_Dig_SendEvents_10, &TFZivezovuradFirmWare::Btn_InSet_Dig_10_Add,
     &TFZivezovuradFirmWare::CB_InSet_Dig_SendEvents_10, 0, "Error Digital Input 1! From 1 to 0, "},
    {&TFZivezovuradFirmWare::ACG_InSet_Ana_SendEvents_High, &TFZivezovuradFirmWare::Btn_InSet_Ana_High_Add,
     &TFZivezovuradFirmWare::CB_InSet_Ana_SendEvents_High, 1, "Error Analog Input 1! High, "},
    {&TFZivezovuradFirmWare::ACG_InSet_Ana_SendEvents_Low, &TFZivezovuradFirmWare::Btn_InSet_Ana_Low_Add,
     &TFZivezovuradFirmWare::CB_InSet_Ana_SendEvents_Low, 1, "Error Analog Input 1! Low, "},
};

// 64 letters, the longest message the checks accept; k65 is one letter over and is refused with
// "Maximun 64 characters".
const QString k64 = QString(64, QLatin1Char('m'));
const QString k65 = QString(65, QLatin1Char('m'));

} // namespace

TEST_F(InputPanel, TimesOfBothEdges)
{
    struct Case {
        const char *text;
        bool ok;
    };
    // 0 and 60000 are the ends of the range and pass, and 60001 is one over; a negative, an empty
    // text, a decimal, a trailing space and a letter are each refused.
    const Case cases[] = {{"0", true}, {"60000", true}, {"60001", false}, {"-5", false},
                          {"", false}, {"1.5", false},  {"12 ", false},   {"1a", false}};
    for (const Case &c : cases) {
        // Edge 0 is the rising section (0 to 1) and edge 1 the falling one (1 to 0); each case
        // runs on both, with a new window each time.
        for (int edge = 0; edge < 2; ++edge) {
            SCOPED_TRACE(std::string(c.text) + (edge ? " falling" : " rising"));
            calls.clear();
            Open();
            // The second input, so the message shows its number.
            ClickTab(window->CT_InSet_Digital, 1);
            ASSERT_EQ(window->Last_DI, 1);
            TCheckBox *box = edge ? window->CB_InSet_Dig_SendEvents_10 : window->CB_InSet_Dig_SendEvents_01;
            TEdit *time = edge ? window->E_InSet_Dig_TimeMajor_10 : window->E_InSet_Dig_TimeMajor_01;
            Tick(box);
            Fill(time, QString::fromLatin1(c.text));
            // Typing alone sets the change flag, before any check has run.
            EXPECT_TRUE(window->Conf_Change);
            EXPECT_EQ(Leave(), c.ok);
            if (c.ok) {
                EXPECT_TRUE(calls.empty());
                // On success the model holds the text as typed, with the section switched on.
                const TDigInp &di = *window->SMS_Alarm->DI_List[1];
                EXPECT_EQ(edge ? di.Time_From1To0() : di.Time_From0To1(), QString::fromLatin1(c.text));
                EXPECT_EQ(edge ? di.SendEvent_From1To0() : di.SendEvent_From0To1(), true);
            } else {
                // The message names the input and the edge, with the same wording for every kind
                // of bad text.
                ExpectOneError(QStringLiteral("Error Digital Input 2! From %1, Time must be between 0 and 60000 ms")
                                   .arg(edge ? QStringLiteral("1 to 0") : QStringLiteral("0 to 1")));
                EXPECT_TRUE(window->P_Input_Set->Visible());
                EXPECT_TRUE(window->Conf_Change);
                // The model keeps the factory value.
                EXPECT_EQ(window->SMS_Alarm->DI_List[1]->Time_From0To1(), QStringLiteral("100"));
            }
            // Each pass ends here, so every case starts with its own Open.
            TearDown();
        }
    }
}

// Either decimal mark passes under either regional mark: the bank compiler
// reads both, so a project made under one locale passes under the other.
TEST_F(InputPanel, VoltagesReadWithEitherDecimalMark)
{
    struct Case {
        QChar separator;
        const char *text;
        bool ok;
    };
    // Under either mark, "7,5" and "7.5" both pass; 10 is the top and passes, while 10,5 and 10.5
    // are over; both marks in one text, a negative, an empty text and a letter are refused.
    const Case cases[] = {{u',', "7,5", true},  {u',', "10", true},   {u',', "10,5", false}, {u',', "7.5", true},
                          {u'.', "7.5", true},  {u'.', "7,5", true},  {u'.', "10.5", false}, {u'.', "7,5.1", false}, {u'.', "0", true},     {u'.', "-0.1", false},
                          {u',', "", false},    {u',', "x", false}};
    // Each box with the message it shows (the lower section's texts too).
    struct Box {
        TEdit *TFZivezovuradFirmWare::*edit;
        TCheckBox *TFZivezovuradFirmWare::*check;
        const char *message;
    };
    // Each message is appended to "Error Analog Input 1", giving for example "Error Analog Input
    // 1! High value must be between 0 and 10 Volt".
    const Box boxes[] = {
        {&TFZivezovuradFirmWare::E_InSet_Ana_SendEvents_High, &TFZivezovuradFirmWare::CB_InSet_Ana_SendEvents_High,
         "! High value must be between 0 and 10 Volt"},
        {&TFZivezovuradFirmWare::E_InSet_Ana_SendEvents_High_RNT, &TFZivezovuradFirmWare::CB_InSet_Ana_SendEvents_High,
         "! High, Hysteresis value must be between 0 and 10 Volt"},
        {&TFZivezovuradFirmWare::E_InSet_Ana_SendEvents_Low, &TFZivezovuradFirmWare::CB_InSet_Ana_SendEvents_Low,
         "! Low value must be between 0 and 10 Volt"},
        {&TFZivezovuradFirmWare::E_InSet_Ana_SendEvents_Low_RNT, &TFZivezovuradFirmWare::CB_InSet_Ana_SendEvents_Low,
         "! Low, Hysteresis value must be between 0 and 10 Volt"},
    };
    // 12 cases by 4 boxes make 48 passes, each with its own window and regional mark.
    for (const Case &c : cases) {
        for (const Box &b : boxes) {
            SCOPED_TRACE(QStringLiteral("%1 '%2' %3").arg(c.separator).arg(QLatin1String(c.text)).arg(QLatin1String(b.message)).toStdString());
            ScopedFormatSettings regional(FormatSettingsWithDecimal(c.separator));
            calls.clear();
            Open();
            // Page 1 shows the analog section and hides the digital one.
            ClickTab(window->CT_Dig_Ana_Input, 1);
            EXPECT_TRUE(window->P_InSet_Analog->Visible());
            EXPECT_FALSE(window->P_InSet_Digital->Visible());
            // Switches on the section that owns the box under test, so its check runs.
            Tick(window.get()->*b.check);
            // Valid values in the other boxes of the section.
            for (TEdit *e : {window->E_InSet_Ana_SendEvents_High, window->E_InSet_Ana_SendEvents_High_RNT,
                             window->E_InSet_Ana_SendEvents_Low, window->E_InSet_Ana_SendEvents_Low_RNT})
                Fill(e, QStringLiteral("5"));
            // The box under test is typed last, over the "5" it has just received.
            Fill(window.get()->*b.edit, QString::fromLatin1(c.text));
            EXPECT_EQ(Leave(), c.ok);
            if (c.ok) {
                EXPECT_TRUE(calls.empty());
                const TAnaInp &ai = *window->SMS_Alarm->AI_List[0];
                const QStringList stored = {ai.High_Volt(), ai.High_RTN_Volt(), ai.Low_Volt(), ai.Low_RTN_Volt()};
                // The text is stored as typed, with no conversion to one mark; it is looked for
                // among all four voltage fields because the box under test varies.
                EXPECT_TRUE(stored.contains(QString::fromLatin1(c.text)));
            } else {
                ExpectOneError(QStringLiteral("Error Analog Input 1") + QString::fromLatin1(b.message));
            }
            TearDown();
        }
    }
}

// The factory values ("7,5" and "6,5") pass as they stand under both marks.
TEST_F(InputPanel, FactoryVoltagesPassUnderBothDecimalMarks)
{
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        ScopedFormatSettings regional(FormatSettingsWithDecimal(separator));
        calls.clear();
        Open();
        ClickTab(window->CT_Dig_Ana_Input, 1);
        // The factory texts stay as written whatever the regional mark.
        EXPECT_EQ(window->E_InSet_Ana_SendEvents_High->Text(), QStringLiteral("7,5"));
        EXPECT_EQ(window->E_InSet_Ana_SendEvents_Low_RNT->Text(), QStringLiteral("6,5"));
        Tick(window->CB_InSet_Ana_SendEvents_High);
        Tick(window->CB_InSet_Ana_SendEvents_Low);
        // With both analog sections switched on, leaving runs their checks on the factory values
        // and must show nothing.
        EXPECT_TRUE(Leave());
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(window->SMS_Alarm->AI_List[0]->SendEvent_High());
        EXPECT_TRUE(window->SMS_Alarm->AI_List[0]->SendEvent_Low());
        TearDown();
    }
}

TEST_F(InputPanel, AnalogTimes)
{
    // The factory voltages are written with a comma.
    ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
    Open();
    ClickTab(window->CT_Dig_Ana_Input, 1);
    Tick(window->CB_InSet_Ana_SendEvents_High);
    // One over the upper bound of the high time.
    Fill(window->E_InSet_Ana_SendEvents_High_Time, QStringLiteral("60001"));
    EXPECT_FALSE(Leave());
    ExpectOneError(QStringLiteral("Error Analog Input 1! High, Time must be between 0 and 60000 ms"));
    Fill(window->E_InSet_Ana_SendEvents_High_Time, QStringLiteral("60000"));
    Tick(window->CB_InSet_Ana_SendEvents_Low);
    // An empty low time is refused just like an out-of-range one.
    Fill(window->E_InSet_Ana_SendEvents_Low_Time, QString());
    // Cleared so the message from the second leave is the only one counted.
    calls.clear();
    EXPECT_FALSE(Leave());
    ExpectOneError(QStringLiteral("Error Analog Input 1! Low, Time must be between 0 and 60000 ms"));
}

TEST_F(InputPanel, EventRowsMessageLengthAndNumber)
{
    struct Case {
        QString message, number;
        const char *error; // null: passes
    };
    // 64 letters with a full number pass and 65 do not; an empty number passes; a space, a hyphen
    // or a letter in the number is refused.
    const Case cases[] = {
        {k64, QStringLiteral("+390123456789"), nullptr},
        {k65, QStringLiteral("+39"), "SMS message too long. Maximun 64 characters. Row 2"},
        {QStringLiteral("hi"), QString(), nullptr},
        {QStringLiteral("hi"), QStringLiteral("+39 123"), "Phone Number Wrong. Row 2"},
        {QStringLiteral("hi"), QStringLiteral("0123-4"), "Phone Number Wrong. Row 2"},
        {QStringLiteral("hi"), QStringLiteral("12a"), "Phone Number Wrong. Row 2"},
        // The length is checked before the number.
        {k65, QStringLiteral("abc"), "SMS message too long. Maximun 64 characters. Row 2"},
    };
    // The analog tables are among those tried, and their sections are switched on with the factory
    // voltages, which are written with a comma.
    ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
    for (const EventTable &t : kEventTables) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(QLatin1String(t.head)).arg(c.message.size()).arg(c.number).toStdString());
            calls.clear();
            Open();
            ClickTab(window->CT_Dig_Ana_Input, t.page);
            Tick(window.get()->*t.check);
            TExtColumnGrid *grid = window.get()->*t.grid;
            // Row 1 gets a valid event, so any message names row 2, the row under test.
            EditRow(grid, 1, {QStringLiteral("Send SMS"), QStringLiteral("first"), QStringLiteral("+1")});
            Press(window.get()->*t.add);
            // Row 0 and two event rows.
            ASSERT_EQ(grid->RowCount(), 3);
            EditRow(grid, 2, {QStringLiteral("Send SMS"), c.message, c.number.isEmpty() ? QString() : c.number});
            // Leaving passes exactly when the case has no error.
            EXPECT_EQ(Leave(), c.error == nullptr);
            if (c.error)
                ExpectOneError(QString::fromLatin1(t.head) + QString::fromLatin1(c.error));
            else
                EXPECT_TRUE(calls.empty());
            TearDown();
        }
    }
}

TEST_F(InputPanel, SwitchedOffSectionIsNotCheckedButCommitted)
{
    Open();
    // Switch off the rising edge (a factory value may have it on).
    Tick(window->CB_InSet_Dig_SendEvents_01, false);
    // A bad time, then a message that is too long with letters as the number; none of it is
    // checked while the section is off, yet all of it is stored in the model as typed.
    Fill(window->E_InSet_Dig_TimeMajor_01, QStringLiteral("bad"));
    EditRow(window->ACG_InSet_Dig_SendEvents_01, 1, {QStringLiteral("Send SMS"), k65, QStringLiteral("no number")});
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(calls.empty());
    const TDigInp &di = *window->SMS_Alarm->DI_List[0];
    EXPECT_FALSE(di.SendEvent_From0To1());
    EXPECT_EQ(di.Time_From0To1(), QStringLiteral("bad"));
    ASSERT_EQ(di.List_Event_From0To1.size(), 1u);
    EXPECT_EQ(di.List_Event_From0To1[0]->SMS_Message(), k65);
    EXPECT_EQ(di.List_Event_From0To1[0]->SMS_Number(), QStringLiteral("no number"));
}

TEST_F(InputPanel, FirstFailureEndsTheChecks)
{
    ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
    Open();
    // Both sections hold a bad value; the digital one is checked first, and its message is the
    // only one shown.
    Tick(window->CB_InSet_Dig_SendEvents_01);
    Fill(window->E_InSet_Dig_TimeMajor_01, QStringLiteral("70000"));
    ClickTab(window->CT_Dig_Ana_Input, 1);
    Tick(window->CB_InSet_Ana_SendEvents_High);
    Fill(window->E_InSet_Ana_SendEvents_High, QStringLiteral("11"));
    EXPECT_FALSE(Leave());
    ExpectOneError(QStringLiteral("Error Digital Input 1! From 0 to 1, Time must be between 0 and 60000 ms"));

    // Corrected digital value, the analog page's error shows while the
    // digital page is on view.
    ClickTab(window->CT_Dig_Ana_Input, 0);
    // Going back to the digital page shows no message; the digital value is then mended.
    EXPECT_TRUE(window->P_InSet_Digital->Visible());
    Fill(window->E_InSet_Dig_TimeMajor_01, QStringLiteral("500"));
    calls.clear();
    // The analog page's error is reported even with the digital page on view, so the checks cover
    // both pages whichever one is shown.
    EXPECT_FALSE(Leave());
    ExpectOneError(QStringLiteral("Error Analog Input 1! High value must be between 0 and 10 Volt"));
    // Switching pages never shows a message.
    calls.clear();
    ClickTab(window->CT_Dig_Ana_Input, 1);
    ClickTab(window->CT_Dig_Ana_Input, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputPanel, TablesCommitLoadAndKeepRowsBelowAnEmptyRow)
{
    Open();
    TExtColumnGrid *grid = window->ACG_InSet_Dig_SendEvents_01;
    // A trailing space, which the model keeps as typed.
    EditRow(grid, 1, {QStringLiteral("Send SMS"), QStringLiteral("Door open "), QStringLiteral("+391"), QStringLiteral("front")});
    // Two Adds give rows 2 and 3; row 2 is left wholly empty and row 3 has no number.
    Press(window->Btn_InSet_Dig_01_Add);
    Press(window->Btn_InSet_Dig_01_Add);
    // Row 2 stays wholly empty: it is dropped, the row below it kept (a
    // row with text but no event is refused, see RowsWithTextButNoEvent...).
    EditRow(grid, 3, {QStringLiteral("Send SMS"), QStringLiteral("Door shut"), QString(), QStringLiteral("back")});
    ASSERT_EQ(grid->RowCount(), 4);

    // Channel 2: its own, empty table.
    ClickTab(window->CT_InSet_Digital, 1);
    EXPECT_TRUE(calls.empty());
    const TDigInp &di = *window->SMS_Alarm->DI_List[0];
    ASSERT_EQ(di.List_Event_From0To1.size(), 2u);
    // The row typed with "Send SMS" is stored with EventType 0.
    EXPECT_EQ(di.List_Event_From0To1[0]->EventType(), 0);
    EXPECT_EQ(di.List_Event_From0To1[0]->SMS_Message(), QStringLiteral("Door open ")); // untrimmed
    EXPECT_EQ(di.List_Event_From0To1[0]->SMS_Number(), QStringLiteral("+391"));
    EXPECT_EQ(di.List_Event_From0To1[0]->Description(), QStringLiteral("front"));
    EXPECT_EQ(di.List_Event_From0To1[1]->SMS_Message(), QStringLiteral("Door shut"));
    EXPECT_EQ(di.List_Event_From0To1[1]->Description(), QStringLiteral("back"));
    // Channel 2 has no events, so the grid shows row 0 and one empty row.
    EXPECT_EQ(grid->RowCount(), 2);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid->Cells(col, 1), QString());

    // Back on channel 1: the two events.
    ClickTab(window->CT_InSet_Digital, 0);
    // The two events come back in rows 1 and 2, without the empty row.
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Send SMS"));
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("Door shut"));
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("back"));
    // A row added now is empty, though the table held more rows before.
    Press(window->Btn_InSet_Dig_01_Add);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid->Cells(col, 3), QString());

    // Clear Table: the next commit stores an empty list.
    Press(window->Btn_InSet_Dig_01_Clear);
    EXPECT_TRUE(Leave());
    EXPECT_TRUE(di.List_Event_From0To1.empty());
}

// A row typed without its event would be dropped by the commit: the check
// refuses it with the row's number, whether the section is switched on or
// not, and the save reports the failure instead of losing the row.
TEST_F(InputPanel, RowsWithTextButNoEventAreRefusedNamingTheRow)
{
    // Which cell of the row holds text: message, number or description.
    const QStringList rows[] = {
        {QString(), QStringLiteral("Gate open"), QStringLiteral("+39")},
        {QString(), QString(), QString(), QStringLiteral("note")},
    };
    ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
    for (const EventTable &t : kEventTables) {
        // Row 2 is named because row 1 holds a whole event and row 3 is empty.
        const QString message = QString::fromLatin1(t.head) + QStringLiteral("Event not selected. Row 2");
        // The refusal holds with the section switched off too, unlike a bad time or number, which
        // is not checked while the section is off.
        for (bool on : {true, false}) {
            for (const QStringList &row : rows) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(message).arg(on).arg(row.join(u'|')).toStdString());
                calls.clear();
                Open();
                ClickTab(window->CT_Dig_Ana_Input, t.page);
                Tick(window.get()->*t.check, on);
                TExtColumnGrid *grid = window.get()->*t.grid;
                // Row 1 is whole, row 2 gets the case's cells and row 3 stays empty: 4 rows, with
                // row 0 included.
                EditRow(grid, 1, {QStringLiteral("Send SMS"), QStringLiteral("first"), QStringLiteral("+1")});
                Press(window.get()->*t.add);
                Press(window.get()->*t.add);
                EditRow(grid, 2, row); // row 3 stays wholly empty
                ASSERT_EQ(grid->RowCount(), 4);
                EXPECT_FALSE(Leave());
                ExpectOneError(message);
                EXPECT_TRUE(window->P_Input_Set->Visible());

                // Choosing the event makes the row a whole one: both rows
                // are committed, the empty one dropped.
                calls.clear();
                // The event is typed into column 0 of row 2.
                EditCell(grid, 0, 2, QStringLiteral("Send SMS"));
                EXPECT_TRUE(Leave());
                EXPECT_TRUE(calls.empty());
                const TAnaInp &ai = *window->SMS_Alarm->AI_List[0];
                const TDigInp &di = *window->SMS_Alarm->DI_List[0];
                const TEvent_Input_List *lists[] = {&di.List_Event_From0To1, &di.List_Event_From1To0,
                                                    &ai.List_Event_High, &ai.List_Event_Low};
                // The model's lists are in the same order as kEventTables, so the table's index in
                // that array picks its list.
                const TEvent_Input_List &list = *lists[&t - kEventTables];
                ASSERT_EQ(list.size(), 2u);
                // QStringList::value gives an empty string past the end, so a case with fewer
                // cells expects empty fields there.
                EXPECT_EQ(list[1]->SMS_Message(), row.value(1));
                EXPECT_EQ(list[1]->SMS_Number(), row.value(2));
                EXPECT_EQ(list[1]->Description(), row.value(3));
                TearDown();
            }
        }
    }
}

// The road of the fault: a row typed without its event, then Save. The save
// does not report success with the row gone: the check's message shows and
// the project file keeps what it held.
TEST_F(InputPanel, SavingARowWithoutItsEventShowsTheCheckAndKeepsTheFile)
{
    Open();
    // The file's bytes before the edit, compared after the failed save.
    const QByteArray before = platform::ReadFileBytes(ConfigurationFile(), 1 << 24);
    // Row 1 has a message and a number but no event, so the message names Row 1.
    EditRow(window->ACG_InSet_Dig_SendEvents_01, 1, {QString(), QStringLiteral("Alarm"), QStringLiteral("+3912")});
    Save();
    ExpectOneError(QStringLiteral("Error Digital Input 1! From 0 to 1, Event not selected. Row 1"));
    EXPECT_EQ(platform::ReadFileBytes(ConfigurationFile(), 1 << 24), before);
    // The failed save leaves the change flag set.
    EXPECT_TRUE(window->Conf_Change);
}

TEST_F(InputPanel, EveryFieldReachesTheProjectFile)
{
    ScopedFormatSettings regional(FormatSettingsWithDecimal(u','));
    Open();
    // The second input, so the saved values must land in DI_List[1] while DI_List[0] stays at its
    // factory values.
    ClickTab(window->CT_InSet_Digital, 1);
    Tick(window->CB_InSet_Dig_SendEvents_01, true);
    Fill(window->E_InSet_Dig_TimeMajor_01, QStringLiteral("250"));
    EditRow(window->ACG_InSet_Dig_SendEvents_01, 1,
            {QStringLiteral("Send SMS"), QStringLiteral("up"), QStringLiteral("+4912"), QStringLiteral("d1")});
    // The falling section is switched off, but its time and row are still saved.
    Tick(window->CB_InSet_Dig_SendEvents_10, false);
    Fill(window->E_InSet_Dig_TimeMajor_10, QStringLiteral("750"));
    EditRow(window->ACG_InSet_Dig_SendEvents_10, 1,
            {QStringLiteral("Send SMS"), QStringLiteral("down"), QStringLiteral("0049"), QStringLiteral("d2")});
    ClickTab(window->CT_Dig_Ana_Input, 1);
    Tick(window->CB_InSet_Ana_SendEvents_High, true);
    Fill(window->E_InSet_Ana_SendEvents_High, QStringLiteral("8,25"));
    Fill(window->E_InSet_Ana_SendEvents_High_RNT, QStringLiteral("7,5"));
    Fill(window->E_InSet_Ana_SendEvents_High_Time, QStringLiteral("1000"));
    EditRow(window->ACG_InSet_Ana_SendEvents_High, 1,
            {QStringLiteral("Send SMS"), QStringLiteral("high"), QStringLiteral("+1"), QStringLiteral("d3")});
    Tick(window->CB_InSet_Ana_SendEvents_Low, true);
    Fill(window->E_InSet_Ana_SendEvents_Low, QStringLiteral("1,5"));
    Fill(window->E_InSet_Ana_SendEvents_Low_RNT, QStringLiteral("2"));
    Fill(window->E_InSet_Ana_SendEvents_Low_Time, QStringLiteral("0"));
    EditRow(window->ACG_InSet_Ana_SendEvents_Low, 1,
            {QStringLiteral("Send SMS"), QStringLiteral("low"), QString(), QStringLiteral("d4")});
    // The save runs the checks; all of them pass, no message shows and the panel stays on view.
    Save();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(window->P_Input_Set->Visible());

    auto saved = Saved();
    const TDigInp &di = *saved->DI_List[1];
    EXPECT_TRUE(di.SendEvent_From0To1());
    EXPECT_EQ(di.Time_From0To1(), QStringLiteral("250"));
    ASSERT_EQ(di.List_Event_From0To1.size(), 1u);
    EXPECT_EQ(di.List_Event_From0To1[0]->SMS_Message(), QStringLiteral("up"));
    EXPECT_EQ(di.List_Event_From0To1[0]->SMS_Number(), QStringLiteral("+4912"));
    EXPECT_EQ(di.List_Event_From0To1[0]->Description(), QStringLiteral("d1"));
    EXPECT_FALSE(di.SendEvent_From1To0());
    EXPECT_EQ(di.Time_From1To0(), QStringLiteral("750"));
    ASSERT_EQ(di.List_Event_From1To0.size(), 1u);
    EXPECT_EQ(di.List_Event_From1To0[0]->SMS_Number(), QStringLiteral("0049"));
    const TAnaInp &ai = *saved->AI_List[0];
    EXPECT_TRUE(ai.SendEvent_High());
    EXPECT_EQ(ai.High_Volt(), QStringLiteral("8,25"));
    EXPECT_EQ(ai.High_RTN_Volt(), QStringLiteral("7,5"));
    EXPECT_EQ(ai.Time_High(), QStringLiteral("1000"));
    ASSERT_EQ(ai.List_Event_High.size(), 1u);
    EXPECT_EQ(ai.List_Event_High[0]->Description(), QStringLiteral("d3"));
    EXPECT_TRUE(ai.SendEvent_Low());
    EXPECT_EQ(ai.Low_Volt(), QStringLiteral("1,5"));
    EXPECT_EQ(ai.Low_RTN_Volt(), QStringLiteral("2"));
    EXPECT_EQ(ai.Time_Low(), QStringLiteral("0"));
    ASSERT_EQ(ai.List_Event_Low.size(), 1u);
    EXPECT_EQ(ai.List_Event_Low[0]->SMS_Message(), QStringLiteral("low"));
    EXPECT_EQ(ai.List_Event_Low[0]->SMS_Number(), QString());
    // The first input stays at its factory values.
    EXPECT_TRUE(saved->DI_List[0]->List_Event_From0To1.empty());
}

TEST_F(InputPanel, LoadingShowsEachChannelsOwnValues)
{
    // A model with factory values and a few changes, handed to MakeProject before the window is
    // opened.
    TSMS_Alarm model;
    model.Default_Values();
    TDigInp &first = *model.DI_List[0];
    first.SetSendEvent_From0To1(true);
    first.SetTime_From0To1(QStringLiteral("123"));
    // Five events on the first input's rising section make a table of row 0 and five event rows.
    for (const char *text : {"one", "two", "three", "four", "five"}) {
        auto e = std::make_unique<TEvent_Input>();
        e->SetSMS_Message(QString::fromLatin1(text));
        e->SetSMS_Number(QStringLiteral("+1"));
        first.List_Event_From0To1.push_back(std::move(e));
    }
    // An event of another type, with its own message and number.
    auto other = std::make_unique<TEvent_Input>();
    // A second kind of event on input 2, with its own message, number and description, each of
    // which must show in row 1.
    other->SetEventType(1);
    other->SetSMS_Message(QStringLiteral("own message"));
    other->SetSMS_Number(QStringLiteral("+222"));
    other->SetDescription(QStringLiteral("mail"));
    model.DI_List[1]->List_Event_From0To1.push_back(std::move(other));
    auto second = std::make_unique<TEvent_Input>();
    second->SetSMS_Message(QStringLiteral("second"));
    model.DI_List[1]->List_Event_From0To1.push_back(std::move(second));
    MakeProject(&model);

    Open();
    TExtColumnGrid *grid = window->ACG_InSet_Dig_SendEvents_01;
    EXPECT_TRUE(window->CB_InSet_Dig_SendEvents_01->Checked());
    EXPECT_EQ(window->E_InSet_Dig_TimeMajor_01->Text(), QStringLiteral("123"));
    ASSERT_EQ(grid->RowCount(), 6);
    // Row 5 holds the fifth event, "five".
    EXPECT_EQ(grid->Cells(1, 5), QStringLiteral("five"));
    EXPECT_FALSE(window->Conf_Change); // a freshly shown panel is unchanged

    // Input 2 replaces the grid's content: row 0 and two event rows, not the six rows of input 1.
    ClickTab(window->CT_InSet_Digital, 1);
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Send SMS"));
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("own message"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("+222"));
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("mail"));
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("second"));
    // The second event has no number, so its cell is empty.
    EXPECT_EQ(grid->Cells(2, 2), QString());
    // Add Row after a longer table: the third row is empty.
    Press(window->Btn_InSet_Dig_01_Add);
    ASSERT_EQ(grid->RowCount(), 4);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid->Cells(col, 3), QString());
}

TEST_F(InputPanel, DeleteRowMovesTheRowsBelowUp)
{
    Open();
    TExtColumnGrid *grid = window->ACG_InSet_Ana_SendEvents_Low;
    ClickTab(window->CT_Dig_Ana_Input, 1);
    // Rows 1 to 4 get the messages m1 to m4, with an Add before each row after the first: 5 rows
    // in all.
    for (int row = 1; row <= 4; ++row) {
        if (row > 1)
            Press(window->Btn_InSet_Ana_Low_Add);
        EditRow(grid, row, {QStringLiteral("Send SMS"), QStringLiteral("m%1").arg(row)});
    }
    // Selecting row 2 and pressing Delete removes m2; m3 and m4 move up to rows 2 and 3, leaving 4
    // rows.
    testsupport::TableGestures::SelectRow(grid, 2);
    Press(window->Btn_InSet_Ana_Low_Del);
    ASSERT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("m1"));
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("m3"));
    EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("m4"));
    // Leaving commits three events, with m3 second among them.
    EXPECT_TRUE(Leave());
    const TEvent_Input_List &events = window->SMS_Alarm->AI_List[0]->List_Event_Low;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]->SMS_Message(), QStringLiteral("m3"));
}

TEST_F(InputPanel, ChannelsWithTheSameSettingsLeaveTheFlagClear)
{
    TSMS_Alarm model;
    model.Default_Values();
    // Device type 1 shows a sixth input tab, and input 3 differs from the factory values in one
    // time.
    model.SetTypeDevice(1);
    model.DI_List[2]->SetTime_From1To0(QStringLiteral("42"));
    MakeProject(&model);
    Open();
    EXPECT_EQ(window->CT_InSet_Digital->Tabs()[5]->Visible(), true);
    // Inputs 1 and 2 hold the factory values: nothing changes on view.
    ClickTab(window->CT_InSet_Digital, 1);
    EXPECT_FALSE(window->Conf_Change);
    // Input 3 differs in one box.
    ClickTab(window->CT_InSet_Digital, 2);
    EXPECT_TRUE(window->Conf_Change);
    EXPECT_EQ(window->E_InSet_Dig_TimeMajor_10->Text(), QStringLiteral("42"));
    EXPECT_EQ(window->Last_DI, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputPanel, FailedCheckKeepsTheChannelOnView)
{
    Open();
    Tick(window->CB_InSet_Dig_SendEvents_01);
    Fill(window->E_InSet_Dig_TimeMajor_01, QStringLiteral("99999"));
    // The refused switch keeps tab 0 and Last_DI 0, keeps the typed text in its box and leaves the
    // model's section switched off.
    ClickTab(window->CT_InSet_Digital, 1);
    ExpectOneError(QStringLiteral("Error Digital Input 1! From 0 to 1, Time must be between 0 and 60000 ms"));
    EXPECT_EQ(window->CT_InSet_Digital->ActiveTabIndex(), 0);
    EXPECT_EQ(window->Last_DI, 0);
    EXPECT_EQ(window->E_InSet_Dig_TimeMajor_01->Text(), QStringLiteral("99999"));
    EXPECT_FALSE(window->SMS_Alarm->DI_List[0]->SendEvent_From0To1());
    EXPECT_TRUE(window->Conf_Change);

    // The mended value lets the next click switch: no second message, the model stores 60000, and
    // the box shows input 2's own value.
    Fill(window->E_InSet_Dig_TimeMajor_01, QStringLiteral("60000"));
    ClickTab(window->CT_InSet_Digital, 1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(window->Last_DI, 1);
    EXPECT_EQ(window->L_InSet_Dig_Name->Caption(), QStringLiteral("Digital Input 2"));
    EXPECT_EQ(window->SMS_Alarm->DI_List[0]->Time_From0To1(), QStringLiteral("60000"));
    EXPECT_EQ(window->E_InSet_Dig_TimeMajor_01->Text(), QStringLiteral("100"));
}

// The channel tabs answer the mouse as a user clicks them: a press and a
// release on the tab's body, with no pointer movement before.
TEST_F(InputPanel, AMouseClickOnAChannelTabSwitchesTheChannel)
{
    Open();
    // The window gets a fixed size and its events are processed, so the tab strip is laid out
    // before a point on it is picked.
    window->resize(1280, 800);
    QCoreApplication::processEvents();
    TSleekTabs *strip = window->CT_InSet_Digital;
    ASSERT_TRUE(strip->isVisible());
    // Tab 1's rectangle as given by ScrollRect, in the coordinates the click is sent in.
    const TRect r = strip->ScrollRect(strip->GetTabControl(1)->ControlRect());
    // A point a third of the way across the tab and halfway down: a tab from 100 to 160 across and
    // from 0 to 30 down gives (120, 15).
    const QPoint p(r.Left + (r.Right - r.Left) / 3, (r.Top + r.Bottom) / 2);
    // QTest::mouseClick sends a press and a release at p, with no move before them.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
    EXPECT_EQ(strip->ActiveTabIndex(), 1);
    EXPECT_EQ(window->Last_DI, 1);
    EXPECT_TRUE(calls.empty());
}

// A channel change refused with its message, taken with the mouse: once the
// cell is mended, one click on the tab changes the channel.
TEST_F(InputPanel, OneClickChangesTheChannelAfterARefusedChange)
{
    Open();
    window->resize(1280, 800);
    QCoreApplication::processEvents();
    TSleekTabs *strip = window->CT_InSet_Digital;
    TExtColumnGrid *grid = window->ACG_InSet_Dig_SendEvents_01;
    Tick(window->CB_InSet_Dig_SendEvents_01);
    // A mail address in the number cell makes the switch fail with "Phone Number Wrong. Row 1".
    EditRow(grid, 1, {QStringLiteral("Send SMS"), QStringLiteral("hi"), QStringLiteral("alarm@example.com")});
    MouseClickTab(strip, 1);
    ExpectOneError(QStringLiteral("Error Digital Input 1! From 0 to 1, Phone Number Wrong. Row 1"));
    EXPECT_EQ(strip->ActiveTabIndex(), 0);
    EXPECT_EQ(window->Last_DI, 0);

    EditCell(grid, 2, 1, QStringLiteral("+39123"));
    MouseClickTab(strip, 1);
    // Still one message: the second click switched the channel without a new one.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(strip->ActiveTabIndex(), 1);
    EXPECT_EQ(window->Last_DI, 1);
    EXPECT_EQ(window->SMS_Alarm->DI_List[0]->List_Event_From0To1.size(), 1u);
}

// An event-type cell opened on an empty row and left with Escape stays
// empty, however it was opened: no event is made of the row.
TEST_F(InputPanel, EscapeOnAnEmptyEventTypeMakesNoEvent)
{
    // Three ways a user opens the cell's editor: the F2 key, a second click on the selected cell,
    // or typing a letter.
    for (const char *how : {"F2", "second click", "letter x"}) {
        SCOPED_TRACE(how);
        Open();
        TExtColumnGrid *grid = window->ACG_InSet_Dig_SendEvents_01;
        ASSERT_EQ(grid->Cells(0, 1), QString());
        // The first click selects the cell, and each way then opens the editor from there.
        testsupport::TableGestures::Click(grid, 0, 1);
        if (how == std::string("F2"))
            QTest::keyClick(grid, Qt::Key_F2);
        else if (how == std::string("second click"))
            testsupport::TableGestures::Click(grid, 0, 1);
        else
            QTest::keyClicks(grid, QStringLiteral("x"));
        // Lets the editor open before it is looked for.
        QCoreApplication::processEvents();
        QWidget *editor = testsupport::TableGestures::OpenEditorOf(grid, 0, 1);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        testsupport::TableGestures::Settle();
        // Escape closes the editor and leaves the cell as it was, empty.
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_EQ(grid->Cells(0, 1), QString());
        // Neither leaving nor saving makes an event of the row, and neither shows a message.
        EXPECT_TRUE(Leave());
        EXPECT_TRUE(window->SMS_Alarm->DI_List[0]->List_Event_From0To1.empty());
        Save();
        EXPECT_TRUE(Saved()->DI_List[0]->List_Event_From0To1.empty());
        EXPECT_TRUE(calls.empty());
        // The flags are cleared before the close, and the window is destroyed so the next pass
        // opens its own.
        window->Conf_Change = false;
        window->Conf_Unsaved = false;
        window->Close();
        window.reset();
    }
}
