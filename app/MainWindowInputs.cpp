// The input panel: one digital and one analog input at a time, each with
// two event sections (switch, delay, thresholds, event table).

#include "app/UZivezovuradFirmWare.h"

#include "app/WindowBuild.h"

#include "app/ULanguage.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

using namespace platform;
using namespace build;

namespace {

// The longest event message allowed, in characters, so a 65-character message is refused.
constexpr int kMaxMessage = 64;
// Upper bound, in milliseconds, for each delay box.
constexpr int kMaxTime = 60000;
// Upper bound, in volts, for thresholds and hysteresis. The lower bound is 0.
constexpr double kMaxVolt = 10.0;

// Both bounds are inclusive: 0 and 60000 pass, 60001 fails.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

// Accepts text made only of digits and '+', in any place and any count. An empty number passes,
// "+39 123" fails on its space, and "+39123" passes.
bool TFZivezovuradFirmWare::Is_Phone_Number(const QString &Number)
{
    for (QChar c : Number)
        if (c != u'+' && (c < u'0' || c > u'9'))
            return false;
    return true;
}

// ------------------------------------------------------------------ tables

namespace {

// Writes an event list into its table, one event a row.
void Write_Input_Events(TExtColumnGrid *acg, const TEvent_Input_List &events)
{
    // Prepare_Table sizes the table for this many events. Data rows start at 1, the row
    // Check_Input_Events also starts from.
    TFZivezovuradFirmWare::Prepare_Table(acg, static_cast<int>(events.size()));
    int row = 1;
    for (const auto &event : events) {
        // The first column shows the event type as text, and Read_Input_Events turns it back with
        // Get_Event_Type.
        acg->SetCells(0, row, TFZivezovuradFirmWare::Get_Event_Type_String(event->EventType()));
        // Every event shows its own message and number, whatever its type,
        // so no row ever shows what the previous channel left there.
        acg->SetCells(1, row, event->SMS_Message());
        acg->SetCells(2, row, event->SMS_Number());
        acg->SetCells(3, row, event->Description());
        ++row;
    }
}

// Rebuilds an event list from the table's rows that hold an event type.
void Read_Input_Events(const TExtColumnGrid *acg, TEvent_Input_List &events)
{
    // The list is emptied first, so the table fully replaces it. A table with no event rows leaves
    // the list empty.
    TDigInp::Cancel_Events(events);
    // Table_Rows gives the rows that hold an event type, so rows without one are dropped here.
    // This is why the check refuses such rows when they hold text.
    for (int row : TFZivezovuradFirmWare::Table_Rows(acg)) {
        auto event = std::make_unique<TEvent_Input>();
        event->SetEventType(TFZivezovuradFirmWare::Get_Event_Type(acg->Cells(0, row)));
        event->SetSMS_Message(acg->Cells(1, row));
        event->SetSMS_Number(acg->Cells(2, row));
        event->SetDescription(acg->Cells(3, row));
        events.push_back(std::move(event));
    }
}

// Checks the rows of an event table, top down. A row holding text but no
// event is refused (the commit keeps only rows with an event, so its text
// would be lost); a wholly empty row is skipped. With full set (the
// section's switch ticked) a row with an event has its message length
// checked, then its number. head is the message's start (panel text and
// channel number).
bool Check_Input_Events(const TExtColumnGrid *acg, const QString &head, int tooLong, int badNumber, int noEvent,
                        bool full)
{
    // A cell holding only spaces counts as empty.
    const auto blank = [acg](int col, int row) { return acg->Cells(col, row).trimmed().isEmpty(); };
    // Every row from 1 is examined, including wholly empty ones.
    for (int row = 1; row < acg->RowCount(); ++row) {
        // Example: row 3 with a number but no event shows head, T(noEvent) and "3", and stops the
        // check.
        if (blank(0, row)) {
            for (int col = 1; col < acg->ColCount(); ++col)
                if (!blank(col, row)) {
                    TFZivezovuradFirmWare::Show_Check_Error(head + T(noEvent) + QString::number(row));
                    return false;
                }
            continue;
        }
        // With the switch off, rows that have an event are accepted whatever their text.
        if (!full)
            continue;
        // The message is measured untrimmed, so 64 characters pass and 65 fail.
        if (acg->Cells(1, row).size() > kMaxMessage) {
            TFZivezovuradFirmWare::Show_Check_Error(head + T(tooLong) + QString::number(row));
            return false;
        }
        // The number is checked only after the length, so a row with both problems reports the
        // length.
        if (!TFZivezovuradFirmWare::Is_Phone_Number(acg->Cells(2, row))) {
            TFZivezovuradFirmWare::Show_Check_Error(head + T(badNumber) + QString::number(row));
            return false;
        }
    }
    return true;
}

} // namespace

// -------------------------------------------------------------- load, check, commit

bool TFZivezovuradFirmWare::Load_Class_Input()
{
    // Shows the channel of the active tab on each page. Last_DI and Last_AI record which channel
    // the boxes now hold, or -1 when the tab index is outside the channel range, such as when no
    // tab is chosen.
    const int d = CT_InSet_Digital->ActiveTabIndex();
    if (d >= 0 && d < TSMS_Alarm::MaxDigIn) {
        const TDigInp &di = *SMS_Alarm->DI_List[static_cast<std::size_t>(d)];
        CB_InSet_Dig_SendEvents_01->SetChecked(di.SendEvent_From0To1());
        E_InSet_Dig_TimeMajor_01->SetText(di.Time_From0To1());
        Write_Input_Events(ACG_InSet_Dig_SendEvents_01, di.List_Event_From0To1);
        CB_InSet_Dig_SendEvents_10->SetChecked(di.SendEvent_From1To0());
        E_InSet_Dig_TimeMajor_10->SetText(di.Time_From1To0());
        Write_Input_Events(ACG_InSet_Dig_SendEvents_10, di.List_Event_From1To0);
        Last_DI = d;
    } else {
        Last_DI = -1;
    }

    const int a = CT_InSet_Analog->ActiveTabIndex();
    if (a >= 0 && a < TSMS_Alarm::MaxAnaIn) {
        const TAnaInp &ai = *SMS_Alarm->AI_List[static_cast<std::size_t>(a)];
        CB_InSet_Ana_SendEvents_High->SetChecked(ai.SendEvent_High());
        E_InSet_Ana_SendEvents_High->SetText(ai.High_Volt());
        E_InSet_Ana_SendEvents_High_RNT->SetText(ai.High_RTN_Volt());
        E_InSet_Ana_SendEvents_High_Time->SetText(ai.Time_High());
        Write_Input_Events(ACG_InSet_Ana_SendEvents_High, ai.List_Event_High);
        CB_InSet_Ana_SendEvents_Low->SetChecked(ai.SendEvent_Low());
        E_InSet_Ana_SendEvents_Low->SetText(ai.Low_Volt());
        E_InSet_Ana_SendEvents_Low_RNT->SetText(ai.Low_RTN_Volt());
        E_InSet_Ana_SendEvents_Low_Time->SetText(ai.Time_Low());
        Write_Input_Events(ACG_InSet_Ana_SendEvents_Low, ai.List_Event_Low);
        Last_AI = a;
    } else {
        Last_AI = -1;
    }
    return true;
}

// Checks only the given channels, and an index outside its range, such as -1, skips that page. The
// first problem shows its text and ends the check with false.
bool TFZivezovuradFirmWare::Check_Input(int Active_DI, int Active_AI)
{
    auto fail = [](const QString &message) {
        Show_Check_Error(message);
        return false;
    };
    // Delay boxes take 0 to 60000 after Text_To_Int.
    auto timeOk = [](const TEdit *edit) { return InRange(Text_To_Int(edit->Text()), 0, kMaxTime); };
    auto voltOk = [](const TEdit *edit) {
        // Thresholds take 0.0 to 10.0 volts after Text_To_Decimal.
        const double volt = Text_To_Decimal(edit->Text());
        return volt >= 0.0 && volt <= kMaxVolt;
    };

    if (Active_DI >= 0 && Active_DI < TSMS_Alarm::MaxDigIn) {
        // Messages start with the page text and the channel counted from 1, so index 2 gives
        // channel 3.
        const QString head = T(451) + QString::number(Active_DI + 1);
        // A section whose switch is off has only its rows without an event
        // refused: everything else of it is committed as it stands.
        const bool rising = CB_InSet_Dig_SendEvents_01->Checked();
        // The delay is checked before the table, so a bad delay is reported first.
        if (rising && !timeOk(E_InSet_Dig_TimeMajor_01))
            return fail(head + T(452));
        if (!Check_Input_Events(ACG_InSet_Dig_SendEvents_01, head, 453, 454, 470, rising))
            return false;
        const bool falling = CB_InSet_Dig_SendEvents_10->Checked();
        if (falling && !timeOk(E_InSet_Dig_TimeMajor_10))
            return fail(head + T(455));
        if (!Check_Input_Events(ACG_InSet_Dig_SendEvents_10, head, 456, 457, 471, falling))
            return false;
    }

    if (Active_AI >= 0 && Active_AI < TSMS_Alarm::MaxAnaIn) {
        const QString head = T(458) + QString::number(Active_AI + 1);
        const bool high = CB_InSet_Ana_SendEvents_High->Checked();
        // A switched-on analog section checks the threshold, then the hysteresis, then the delay,
        // before its table.
        if (high) {
            if (!voltOk(E_InSet_Ana_SendEvents_High))
                return fail(head + T(459));
            if (!voltOk(E_InSet_Ana_SendEvents_High_RNT))
                return fail(head + T(460));
            if (!timeOk(E_InSet_Ana_SendEvents_High_Time))
                return fail(head + T(461));
        }
        // The table is checked whether or not the switch is on; the switch only decides whether
        // the full checks apply.
        if (!Check_Input_Events(ACG_InSet_Ana_SendEvents_High, head, 462, 463, 472, high))
            return false;
        const bool low = CB_InSet_Ana_SendEvents_Low->Checked();
        if (low) {
            if (!voltOk(E_InSet_Ana_SendEvents_Low))
                return fail(head + T(464));
            if (!voltOk(E_InSet_Ana_SendEvents_Low_RNT))
                return fail(head + T(465));
            if (!timeOk(E_InSet_Ana_SendEvents_Low_Time))
                return fail(head + T(466));
        }
        if (!Check_Input_Events(ACG_InSet_Ana_SendEvents_Low, head, 467, 468, 473, low))
            return false;
    }
    return true;
}

bool TFZivezovuradFirmWare::Save_Class_Input(int Active_DI, int Active_AI)
{
    // Sections whose switch is off are committed as they stand too.
    if (Active_DI >= 0 && Active_DI < TSMS_Alarm::MaxDigIn) {
        // Nothing is checked here, and the text goes into the model as typed.
        TDigInp &di = *SMS_Alarm->DI_List[static_cast<std::size_t>(Active_DI)];
        di.SetSendEvent_From0To1(CB_InSet_Dig_SendEvents_01->Checked());
        di.SetTime_From0To1(E_InSet_Dig_TimeMajor_01->Text());
        // Replaces the whole rising list from its table.
        Read_Input_Events(ACG_InSet_Dig_SendEvents_01, di.List_Event_From0To1);
        di.SetSendEvent_From1To0(CB_InSet_Dig_SendEvents_10->Checked());
        di.SetTime_From1To0(E_InSet_Dig_TimeMajor_10->Text());
        Read_Input_Events(ACG_InSet_Dig_SendEvents_10, di.List_Event_From1To0);
    }
    if (Active_AI >= 0 && Active_AI < TSMS_Alarm::MaxAnaIn) {
        TAnaInp &ai = *SMS_Alarm->AI_List[static_cast<std::size_t>(Active_AI)];
        ai.SetSendEvent_High(CB_InSet_Ana_SendEvents_High->Checked());
        ai.SetHigh_Volt(E_InSet_Ana_SendEvents_High->Text());
        ai.SetHigh_RTN_Volt(E_InSet_Ana_SendEvents_High_RNT->Text());
        ai.SetTime_High(E_InSet_Ana_SendEvents_High_Time->Text());
        Read_Input_Events(ACG_InSet_Ana_SendEvents_High, ai.List_Event_High);
        ai.SetSendEvent_Low(CB_InSet_Ana_SendEvents_Low->Checked());
        ai.SetLow_Volt(E_InSet_Ana_SendEvents_Low->Text());
        ai.SetLow_RTN_Volt(E_InSet_Ana_SendEvents_Low_RNT->Text());
        ai.SetTime_Low(E_InSet_Ana_SendEvents_Low_Time->Text());
        Read_Input_Events(ACG_InSet_Ana_SendEvents_Low, ai.List_Event_Low);
    }
    return true;
}

// ------------------------------------------------------------------- pages

void TFZivezovuradFirmWare::SetInput_Show_Panel(int index)
{
    // Both pages are one panel: switching commits nothing.
    TPanel *shown = index == 0 ? P_InSet_Digital : P_InSet_Analog;
    // Index 0 shows the digital page, and every other index, not only 1, shows the analog page.
    TPanel *hidden = index == 0 ? P_InSet_Analog : P_InSet_Digital;
    hidden->SetVisible(false);
    shown->SetAlign(alClient);
    shown->SetVisible(true);
}

void TFZivezovuradFirmWare::CT_Dig_Ana_InputActiveTabChanged(TObject *, TSleekTab *ATab)
{
    // A null tab counts as the digital page.
    SetInput_Show_Panel(ATab ? ATab->Index() : 0);
}

// ---------------------------------------------------------- building the panel

namespace {

// One event section of the input panel: switch, labels and boxes in the
// first rows, then the table with its three buttons beside it.
// Keeps a table's last column within the room its client leaves, never
// wider than its own width: when more rows than fit bring the vertical
// scroll bar, the column gives up the bar's width instead of the table
// growing a horizontal bar that scrolls a few pixels, and takes it back
// once the rows fit again. Owned by the table.
class TLastColumnFit : public QObject {
public:
    // The column's width at creation is remembered as the most it may take. The filter goes on the
    // viewport, whose width shrinks when the vertical scroll bar appears.
    explicit TLastColumnFit(TExtColumnGrid *grid) : QObject(grid), m_grid(grid)
    {
        const int last = grid->ColCount() - 1;
        m_width = last >= 0 ? grid->ColWidths(last) : 0;
        grid->viewport()->installEventFilter(this);
    }

protected:
    // Passes every event on, so the grid still handles its own resizes.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            Fit(static_cast<QResizeEvent *>(event)->size().width());
        return QObject::eventFilter(watched, event);
    }

private:
    // client is the viewport's new width, and the last column gets what the other columns and
    // every grid line leave. For example, with lines of 1 and columns of 100, 200 and 100 before
    // it, used is 1 + 101 + 201 + 101 = 404. A 624-pixel client then gives 220, and a 607-pixel
    // one gives 203.
    void Fit(int client)
    {
        const int last = m_grid->ColCount() - 1;
        if (last < 0)
            return;
        const int line = m_grid->GridLineWidth();
        int used = line; // the last column's own line
        for (int c = 0; c < last; ++c)
            used += m_grid->ColWidths(c) + line;
        // Never below 0 and never wider than the starting width, so a wider client leaves spare
        // room instead of stretching the column.
        const int width = std::clamp(client - used, 0, m_width);
        // Writes only on a change, so a resize that changes nothing leaves the grid alone.
        if (m_grid->ColWidths(last) != width)
            m_grid->SetColWidths(last, width);
    }

    TExtColumnGrid *m_grid;
    int m_width;
};

// Holds the controls BuildEventSection makes, handed back so each caller stores them in its own
// fields.
struct EventSection {
    TCheckBox *check;
    TExtColumnGrid *grid;
    TFxButton *add, *del, *clear;
};

// tableTop leaves room above the table for the section's own rows: 60 on the digital page, and 90
// on the analog page with its three boxes.
EventSection BuildEventSection(TPanel *p, const char *check, const char *grid, const char *add, const char *del,
                               const char *clear, int tableTop)
{
    EventSection s{};
    // The switch's caption is left empty here.
    s.check = MakeCheck(p, check, QString(), 8, 8, 620);
    // The table holds its columns (620 pixels and their lines) without a
    // scroll bar; table and buttons fit the window's own width.
    s.grid = MakeGrid(p, grid, 8, tableTop, 630, 130, EventColumns());
    // Parented to the grid, so it lives and dies with it.
    new TLastColumnFit(s.grid);
    // The buttons stand at x 650, right of the 630-pixel table that starts at x 8, and are stacked
    // 34 pixels apart.
    s.add = MakeButton(p, add, QStringLiteral("Add Row"), 650, tableTop, 110);
    s.del = MakeButton(p, del, QStringLiteral("Delete Row"), 650, tableTop + 34, 110);
    s.clear = MakeButton(p, clear, QStringLiteral("Clear Table"), 650, tableTop + 68, 110);
    return s;
}

} // namespace

// Builds both pages. Only the digital one starts visible, as SetInput_Show_Panel(0) leaves it.
void TFZivezovuradFirmWare::Build_Input_Set()
{
    TPanel *client = nullptr;
    P_Input_Set = MakeWorkPanel(this, "P_Input_Set", "L_Title_InSet", QStringLiteral("Digital and Analog Input"),
                                L_Title_InSet, client);
    CT_Dig_Ana_Input = MakeTabs(client, "CT_Dig_Ana_Input",
                                {QStringLiteral("Digital Setting"), QStringLiteral("Analog Setting")});
    P_InSet_Digital = MakeAligned(client, "P_InSet_Digital", alClient, 0);
    P_InSet_Analog = MakeAligned(client, "P_InSet_Analog", alClient, 0);
    P_InSet_Analog->SetVisible(false);

    // Digital page.
    CT_InSet_Digital = MakeTabs(P_InSet_Digital, "CT_InSet_Digital", {});
    // The name bar sits above the sections, and its label caption is left empty here.
    TPanel *nameBar = MakeAligned(P_InSet_Digital, "P_InSet_Dig_Name", alTop, 26);
    L_InSet_Dig_Name = MakeLabel(nameBar, "L_InSet_Dig_Name", QString(), 8, 5);
    L_InSet_Dig_Name->SetFont(TFont(Window_Font_Name, 10, fsBold, Band_Color));
    P_InpSet_DI_0To1 = MakeAligned(P_InSet_Digital, "P_InpSet_DI_0To1", alTop, 200);
    // The splitter is aligned top after the rising section, between it and the falling one.
    Splitter_DI = new TSplitter(P_InSet_Digital);
    Splitter_DI->SetName(QStringLiteral("Splitter_DI"));
    Splitter_DI->SetHeight(4);
    Splitter_DI->SetAlign(alTop);
    P_InpSet_DI_1To0 = MakeAligned(P_InSet_Digital, "P_InpSet_DI_1To0", alNone, 200);
    // Two passes: 0 builds the rising section and 1 the falling one, with the same positions in
    // each and only the names differing.
    for (int edge = 0; edge < 2; ++edge) {
        const bool rising = edge == 0;
        TPanel *p = rising ? P_InpSet_DI_0To1 : P_InpSet_DI_1To0;
        const EventSection s = rising ? BuildEventSection(p, "CB_InSet_Dig_SendEvents_01", "ACG_InSet_Dig_SendEvents_01",
                                                          "Btn_InSet_Dig_01_Add", "Btn_InSet_Dig_01_Del",
                                                          "Btn_InSet_Dig_01_Clear", 60)
                                      : BuildEventSection(p, "CB_InSet_Dig_SendEvents_10", "ACG_InSet_Dig_SendEvents_10",
                                                          "Btn_InSet_Dig_10_Add", "Btn_InSet_Dig_10_Del",
                                                          "Btn_InSet_Dig_10_Clear", 60);
        // The label, box and unit sit on the row under the switch, at y 32 to 36.
        TLabel *time = MakeLabel(p, rising ? "L_InSet_Dig_TimeMajor_01" : "L_InSet_Dig_TimeMajor_10",
                                 QStringLiteral("For a time major of"), 28, 36);
        TEdit *edit = MakeEdit(p, rising ? "E_InSet_Dig_TimeMajor_01" : "E_InSet_Dig_TimeMajor_10", 200, 32, 70);
        TLabel *ms = MakeLabel(p, rising ? "L_InSet_Dig_TimeMajor_ms_01" : "L_InSet_Dig_TimeMajor_ms_10",
                               QStringLiteral("Milliseconds"), 278, 36);
        if (rising) {
            CB_InSet_Dig_SendEvents_01 = s.check;
            ACG_InSet_Dig_SendEvents_01 = s.grid;
            Btn_InSet_Dig_01_Add = s.add;
            Btn_InSet_Dig_01_Del = s.del;
            Btn_InSet_Dig_01_Clear = s.clear;
            L_InSet_Dig_TimeMajor_01 = time;
            E_InSet_Dig_TimeMajor_01 = edit;
            L_InSet_Dig_TimeMajor_ms_01 = ms;
        } else {
            CB_InSet_Dig_SendEvents_10 = s.check;
            ACG_InSet_Dig_SendEvents_10 = s.grid;
            Btn_InSet_Dig_10_Add = s.add;
            Btn_InSet_Dig_10_Del = s.del;
            Btn_InSet_Dig_10_Clear = s.clear;
            L_InSet_Dig_TimeMajor_10 = time;
            E_InSet_Dig_TimeMajor_10 = edit;
            L_InSet_Dig_TimeMajor_ms_10 = ms;
        }
    }

    // Analog page.
    CT_InSet_Analog = MakeTabs(P_InSet_Analog, "CT_InSet_Analog", {});
    nameBar = MakeAligned(P_InSet_Analog, "P_InSet_Ana_Name", alTop, 26);
    L_InSet_Ana_Name = MakeLabel(nameBar, "L_InSet_Ana_Name", QString(), 8, 5);
    L_InSet_Ana_Name->SetFont(TFont(Window_Font_Name, 10, fsBold, Band_Color));
    P_InpSet_AI_LoToHi = MakeAligned(P_InSet_Analog, "P_InpSet_AI_LoToHi", alTop, 230);
    Splitter_AI = new TSplitter(P_InSet_Analog);
    Splitter_AI->SetName(QStringLiteral("Splitter_AI"));
    Splitter_AI->SetHeight(4);
    Splitter_AI->SetAlign(alTop);
    P_InpSet_AI_HiToLo = MakeAligned(P_InSet_Analog, "P_InpSet_AI_HiToLo", alNone, 230);
    for (int side = 0; side < 2; ++side) {
        const bool high = side == 0;
        TPanel *p = high ? P_InpSet_AI_LoToHi : P_InpSet_AI_HiToLo;
        const EventSection s = high ? BuildEventSection(p, "CB_InSet_Ana_SendEvents_High", "ACG_InSet_Ana_SendEvents_High",
                                                        "Btn_InSet_Ana_High_Add", "Btn_InSet_Ana_High_Del",
                                                        "Btn_InSet_Ana_High_Clear", 90)
                                    : BuildEventSection(p, "CB_InSet_Ana_SendEvents_Low", "ACG_InSet_Ana_SendEvents_Low",
                                                        "Btn_InSet_Ana_Low_Add", "Btn_InSet_Ana_Low_Del",
                                                        "Btn_InSet_Ana_Low_Clear", 90);
        // The suffix builds every name of this side, for example E_InSet_Ana_SendEvents_High_RNT
        // or L_InSet_Ana_SendEvents_Low_Time_ms.
        const QByteArray b = high ? "_High" : "_Low";
        // The threshold box shares the switch's row, at x 420.
        TEdit *volt = MakeEdit(p, ("E_InSet_Ana_SendEvents" + b).constData(), 420, 6, 60);
        TLabel *voltL = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_Volt").constData(), QStringLiteral("Volt"), 488, 10);
        TLabel *rnt = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_RNT").constData(), QStringLiteral("Hysteresis"), 28, 38);
        TEdit *rntE = MakeEdit(p, ("E_InSet_Ana_SendEvents" + b + "_RNT").constData(), 200, 34, 70);
        TLabel *rntV = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_RNT_Volt").constData(), QStringLiteral("Volt"), 278, 38);
        TLabel *time = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_Time").constData(), QStringLiteral("For a time major of"), 28, 64);
        TEdit *timeE = MakeEdit(p, ("E_InSet_Ana_SendEvents" + b + "_Time").constData(), 200, 60, 70);
        TLabel *timeMs = MakeLabel(p, ("L_InSet_Ana_SendEvents" + b + "_Time_ms").constData(), QStringLiteral("Milliseconds"), 278, 64);
        // The switch is narrowed from 620 to 400, so starting at x 8 it ends at 408, short of the
        // threshold box at 420.
        s.check->SetWidth(400);
        if (high) {
            CB_InSet_Ana_SendEvents_High = s.check;
            ACG_InSet_Ana_SendEvents_High = s.grid;
            Btn_InSet_Ana_High_Add = s.add;
            Btn_InSet_Ana_High_Del = s.del;
            Btn_InSet_Ana_High_Clear = s.clear;
            E_InSet_Ana_SendEvents_High = volt;
            L_InSet_Ana_SendEvents_High_Volt = voltL;
            L_InSet_Ana_SendEvents_High_RNT = rnt;
            E_InSet_Ana_SendEvents_High_RNT = rntE;
            L_InSet_Ana_SendEvents_High_RNT_Volt = rntV;
            L_InSet_Ana_SendEvents_High_Time = time;
            E_InSet_Ana_SendEvents_High_Time = timeE;
            L_InSet_Ana_SendEvents_High_Time_ms = timeMs;
        } else {
            CB_InSet_Ana_SendEvents_Low = s.check;
            ACG_InSet_Ana_SendEvents_Low = s.grid;
            Btn_InSet_Ana_Low_Add = s.add;
            Btn_InSet_Ana_Low_Del = s.del;
            Btn_InSet_Ana_Low_Clear = s.clear;
            E_InSet_Ana_SendEvents_Low = volt;
            L_InSet_Ana_SendEvents_Low_Volt = voltL;
            L_InSet_Ana_SendEvents_Low_RNT = rnt;
            E_InSet_Ana_SendEvents_Low_RNT = rntE;
            L_InSet_Ana_SendEvents_Low_RNT_Volt = rntV;
            L_InSet_Ana_SendEvents_Low_Time = time;
            E_InSet_Ana_SendEvents_Low_Time = timeE;
            L_InSet_Ana_SendEvents_Low_Time_ms = timeMs;
        }
    }
}
