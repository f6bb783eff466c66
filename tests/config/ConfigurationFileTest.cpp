/*
 * Tests that a TSMS_Alarm model saves to and loads from its XML configuration file as expected.
 * The fixture gives each test a temporary folder and one shared TXMLDocument. saveBytes writes
 * through SaveConfiguration and reads the file back, so most checks compare raw bytes. A typical
 * test builds a model, saves it or writes hand-made XML, loads the file into a fresh model, and
 * then checks getters or saves again and compares bytes. The cases cover byte-exact factory
 * output, round trips, malformed, special and huge files, defaults for missing elements, value
 * decoding, channel counts, positional reading and failed saves.
 */
#include "config/UComon.h"

#include "config/ConfigSchema.h"

#include "platform/core/Files.h"
#include "platform/xml/XMLDoc.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include "tests/support/NoFileOverride.h"

using platform::TXMLDocument;

namespace {

// Each test gets a new temporary folder, removed with the fixture by QTemporaryDir's default
// auto-removal, and one TXMLDocument that every save and load in that test passes to the model.
class ConfigurationFile : public testing::Test {
protected:
    // Resolves a name inside the temporary folder. With no argument it names the Configuration.xml
    // that saveBytes writes and most loads read, so a later save in a test overwrites an earlier
    // one.
    QString path(const QString &name = QStringLiteral("Configuration.xml")) const { return m_dir.filePath(name); }

    // Saves the model and returns the file's bytes, read with a cap of 1 << 24 = 16777216 bytes.
    // It expects the save to succeed and to set the changed flag, so every caller that saves also
    // checks both.
    QByteArray saveBytes(TSMS_Alarm &model)
    {
        // Starts false so that a save which leaves the flag alone fails the EXPECT_TRUE below.
        bool changed = false;
        EXPECT_TRUE(model.SaveConfiguration(path(), m_doc, changed));
        EXPECT_TRUE(changed);
        return platform::ReadFileBytes(path(), 1 << 24);
    }

    // Writes raw bytes, well-formed XML or not, replacing any earlier content because WriteOnly on
    // a QFile truncates. ASSERT_TRUE in a void helper only returns from the helper, so a failed
    // open skips the write but does not stop the calling test.
    void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("Configuration.xml"))
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Loads a file made of the given body wrapped in <Configuration>.
    void loadConfiguration(TSMS_Alarm &model, const QByteArray &inner)
    {
        // Always targets the default Configuration.xml, so it replaces whatever an earlier save in
        // the same test wrote there.
        writeFile("<Configuration>" + inner + "</Configuration>");
        model.LoadConfiguration(path(), m_doc);
    }

    QTemporaryDir m_dir;
    // Shared by all loads and saves of a test. MissingFileChangesNothing relies on a load of an
    // absent file leaving its content in place.
    TXMLDocument m_doc;
};

// Concatenates n copies of piece. An n of zero or less gives an empty array.
QByteArray repeat(const QByteArray &piece, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

// Hand-built bytes that a Default_Values model must save, with no whitespace between tags. It
// holds two digital inputs, one analog input and two digital outputs, the counts saved for device
// type 0, then three weekly and three daily profiles. Analog values such as 7,5 stay text with a
// decimal comma.
QByteArray factoryDefaultsXml()
{
    const QByteArray digitalInput = "<Digital_Input><En_Event_F0T1>0</En_Event_F0T1><Time_Delay_F0T1>100</Time_Delay_F0T1>"
                                    "<List_Event_F0T1/><En_Event_F1T0>0</En_Event_F1T0><Time_Delay_F1T0>100</Time_Delay_F1T0>"
                                    "<List_Event_F1T0/></Digital_Input>";
    // n is the output's 1-based number as it appears in the default SMS command texts, so
    // digitalOutput(1) yields Turn On DO1 and digitalOutput(2) yields Turn Off DO2.
    const auto digitalOutput = [](int n) {
        const QByteArray d = QByteArray::number(n);
        return "<Digital_Output><SMS><Enable_from_SMS>0</Enable_from_SMS><Set_from_SMS>0</Set_from_SMS>"
               "<Set_from_SMS_text>Turn On DO" + d + "</Set_from_SMS_text><Reset_from_SMS>0</Reset_from_SMS>"
               "<Reset_from_SMS_text>Turn Off DO" + d + "</Reset_from_SMS_text><Impulse_from_SMS>0</Impulse_from_SMS>"
               "<Impulse_from_SMS_text>Impulse DO" + d + "</Impulse_from_SMS_text>"
               "<Delay_Impulse_from_SMS>100</Delay_Impulse_from_SMS>"
               "<Check_Phone_Number_from_SMS>0</Check_Phone_Number_from_SMS>"
               "<Check_Password_from_SMS>0</Check_Password_from_SMS><Password_from_SMS_Text/>"
               "<Send_Back_SMS_from_SMS>0</Send_Back_SMS_from_SMS><List_SMS/></SMS>"
               "<CALL><Enable_from_CALL>0</Enable_from_CALL><Ring_Number_from_CALL>3</Ring_Number_from_CALL>"
               "<Hang_Up_Ring_from_CALL>1</Hang_Up_Ring_from_CALL><Enable_Hang_Up_from_CALL>0</Enable_Hang_Up_from_CALL>"
               "<Operation_Hang_Up_from_CALL>0</Operation_Hang_Up_from_CALL>"
               "<Delay_Time_Imp_Hang_from_CALL>100</Delay_Time_Imp_Hang_from_CALL>"
               "<Enable_Under_Ring_from_CALL>0</Enable_Under_Ring_from_CALL>"
               "<Operation_Under_Ring_from_CALL>0</Operation_Under_Ring_from_CALL>"
               "<Delay_Time_Imp_Under_from_CALL>100</Delay_Time_Imp_Under_from_CALL>"
               "<Enable_Above_Ring_from_CALL>0</Enable_Above_Ring_from_CALL>"
               "<Operation_Above_Ring_from_CALL>0</Operation_Above_Ring_from_CALL>"
               "<Delay_Time_Imp_Above_from_CALL>100</Delay_Time_Imp_Above_from_CALL><List_CALL/></CALL>"
               "</Digital_Output>";
    };
    // Forty-eight Time_Slot children, all 0, reused for every weekday and for each daily profile.
    const QByteArray slots48 = repeat("<Time_Slot>0</Time_Slot>", 48);
    QByteArray week = "<Week><Enable_Week>0</Enable_Week><Time_Slots>";
    // Days are emitted Monday to Sunday, and the byte comparison requires the save to use the same
    // order.
    for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        week += QByteArray("<") + day + ">" + slots48 + "</" + day + ">";
    week += "</Time_Slots></Week>";
    const QByteArray day = "<Day><Enable_Day>0</Enable_Day><Time_Slots>" + slots48 + "</Time_Slots></Day>";

    // Device type 0 with its default address, mask and gateway octets, an empty PIN, Max_SMS 3,
    // and empty EMail_Server and Server_Setting groups. The digitalInput string appears twice,
    // once per saved input.
    return "<Configuration><Device_Setting><Device_Type><Device_Type>0</Device_Type>"
           "<IP1>192</IP1><IP2>168</IP2><IP3>0</IP3><IP4>10</IP4>"
           "<SM1>255</SM1><SM2>255</SM2><SM3>255</SM3><SM4>0</SM4>"
           "<GAT1>192</GAT1><GAT2>168</GAT2><GAT3>0</GAT3><GAT4>1</GAT4>"
           "<EN_GATEWAY>0</EN_GATEWAY></Device_Type>"
           "<Phone_Setting><PIN/><DST>0</DST><Max_SMS>3</Max_SMS><Disable_UCS2>0</Disable_UCS2></Phone_Setting>"
           "<EMail_Server/><Server_Setting/></Device_Setting>"
           "<Input><Digital>" + digitalInput + digitalInput + "</Digital>"
           "<Analog><Analog_Input><En_Event_High>0</En_Event_High><Value_High>7,5</Value_High>"
           "<Time_Delay_High>100</Time_Delay_High><Value_High_Hys>6,5</Value_High_Hys><List_Event_High/>"
           "<En_Event_Low>0</En_Event_Low><Value_Low>7,5</Value_Low><Time_Delay_Low>100</Time_Delay_Low>"
           "<Value_Low_Hys>6,5</Value_Low_Hys><List_Event_Low/></Analog_Input></Analog></Input>"
           "<Output><Digital>" + digitalOutput(1) + digitalOutput(2) + "</Digital></Output>"
           "<Profile><Weekly>" + repeat(week, 3) + "</Weekly><Daily>" + repeat(day, 3) + "</Daily></Profile>"
           "</Configuration>";
}

} // namespace

// Pins element names, order, empty-element form and number text in one comparison, since any
// difference in the saved file fails it.
TEST_F(ConfigurationFile, FactoryDefaultsAreSavedByteForByte)
{
    TSMS_Alarm model;
    model.Default_Values();
    EXPECT_EQ(saveBytes(model), factoryDefaultsXml());
}

namespace {

// A model whose every value differs from both the factory values and the
// loader's missing defaults, so a test sees which one a load produced.
void fillDistinct(TSMS_Alarm &m)
{
    // Starting from factory values gives every member not set below a defined value. Device type 1
    // makes six digital inputs saved (NumDigIn reports 6), unlike the two of type 0.
    m.Default_Values();
    m.SetTypeDevice(1);
    m.SetIP1("10"), m.SetIP2("11"), m.SetIP3("12"), m.SetIP4("13");
    m.SetSM1("20"), m.SetSM2("21"), m.SetSM3("22"), m.SetSM4("23");
    m.SetGAT1("30"), m.SetGAT2("31"), m.SetGAT3("32"), m.SetGAT4("33");
    m.SetEnGat(true);
    m.SetPhonePins("4321");
    m.SetEnDayLightSave(true);
    m.SetMaxSMS("17");
    m.SetDisableUCS2(true);
    // Fills all eight entries of each channel list, including those beyond what the device type
    // saves, so tests can tell whether a load touched them. The channel digit is appended, e.g.
    // channel 5 gets 0-to-1 delay "21"+"5" = "215".
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        TDigInp &di = *m.DI_List[i];
        di.SetSendEvent_From0To1(true);
        di.SetTime_From0To1("21" + n);
        di.SetSendEvent_From1To0(true);
        di.SetTime_From1To0("22" + n);
        // One fully populated input event goes on the 0-to-1 list and one default event on the
        // 1-to-0 list, so both a filled and an empty event are saved.
        auto ev = std::make_unique<TEvent_Input>();
        ev->SetEventType(3);
        ev->SetSMS_Message("msg" + n);
        ev->SetSMS_Number("+39" + n);
        ev->SetEMAIL_Object("obj");
        ev->SetEMAIL_Body("body");
        ev->SetEMAIL_TO("to@x");
        ev->SetEMAIL_CC("cc@x");
        ev->SetEMAIL_CCN("ccn@x");
        ev->SetDescription("desc" + n);
        di.List_Event_From0To1.push_back(std::move(ev));
        di.List_Event_From1To0.push_back(std::make_unique<TEvent_Input>());
        TAnaInp &ai = *m.AI_List[i];
        ai.SetSendEvent_High(true);
        ai.SetHigh_Volt("9,1");
        ai.SetHigh_RTN_Volt("8,1");
        ai.SetTime_High("31" + n);
        ai.SetSendEvent_Low(true);
        ai.SetLow_Volt("2,1");
        ai.SetLow_RTN_Volt("3,1");
        ai.SetTime_Low("32" + n);
        ai.List_Event_High.push_back(std::make_unique<TEvent_Input>());
        ai.List_Event_Low.push_back(std::make_unique<TEvent_Input>());
        TDigOut &d = *m.DO_List[i];
        // Every SMS switch is turned on, the opposite of the factory and missing values, which are
        // false.
        d.SetSMS_Enable(true), d.SetSMS_Set(true), d.SetSMS_Reset(true), d.SetSMS_Impulse(true);
        d.SetSMS_Set_Text("on" + n), d.SetSMS_ReSet_Text("off" + n), d.SetSMS_Impulse_Text("pulse" + n);
        d.SetSMS_Impulse_Duration("41" + n);
        d.SetSMS_En_PhoneNum(true), d.SetSMS_En_PW(true), d.SetSMS_EchoSMS(true);
        d.SetSMS_Password("pw" + n);
        d.SetCALL_Enable(true);
        d.SetCALL_RingNum("5"), d.SetCALL_HangUp_Ring("6");
        d.SetCALL_AutoHangUp_En(true), d.SetCALL_UnderRing_En(true), d.SetCALL_AboveRing_En(true);
        // Operation 2 differs from both the factory value 0 and the value 1 that a missing element
        // yields.
        d.SetCALL_AutoHangUp_Op(2), d.SetCALL_UnderRing_Op(2), d.SetCALL_AboveRing_Op(2);
        d.SetCALL_AutoHangUp_Op_Pulse("51" + n), d.SetCALL_UnderRing_Op_Pulse("52" + n);
        d.SetCALL_AboveRing_Op_Pulse("53" + n);
        // One output event per list, with profiles 4 and 6, so both phone lists are saved
        // non-empty.
        auto sms = std::make_unique<TEvent_Output>();
        sms->SetPhone_Num("+40" + n);
        sms->SetProfile(4);
        sms->SetDescription("sms row");
        d.List_Event_SMS.push_back(std::move(sms));
        auto call = std::make_unique<TEvent_Output>();
        call->SetPhone_Num("+41" + n);
        call->SetProfile(6);
        d.List_Event_CALL.push_back(std::move(call));
    }
    // Enables all three weekly profiles and sets all 48 slots of each of their seven days.
    for (auto &w : m.Weekly_List) {
        w->SetEnable_Profile(true);
        for (TTimeSlots *day : {&w->Mon_TimeSlot, &w->Tue_TimeSlot, &w->Wed_TimeSlot, &w->Thu_TimeSlot,
                                &w->Fri_TimeSlot, &w->Sat_TimeSlot, &w->Sun_TimeSlot})
            day->fill(true);
    }
    // The same for the daily profiles, whose single slot array is all set.
    for (auto &p : m.Daily_List) {
        p->SetEnable_Profile(true);
        p->TimeSlot.fill(true);
    }
}

// The node at a path of names and positions ("Input/Digital/#0/List").
platform::TXMLNode *nodeAt(TXMLDocument &doc, const QString &path)
{
    // Starts at the root element, so a path never names Configuration itself.
    platform::TXMLNode *node = doc.DocumentElement();
    // A part such as #2 takes the child at index 2, counting every child. Any other part takes the
    // child found by that name.
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        // Stops once a step finds nothing. A null from the final step is returned for the caller's
        // ASSERT_NE.
        if (!node)
            return nullptr;
        node = part.startsWith(u'#') ? node->ChildNodes()[part.mid(1).toInt()]
                                     : node->ChildNodes().FindNode(part);
    }
    return node;
}

} // namespace

TEST_F(ConfigurationFile, SaveLoadSaveGivesIdenticalBytesAndValues)
{
    TSMS_Alarm model;
    fillDistinct(model);
    const QByteArray first = saveBytes(model);

    // Reset first, so any part the file does not mention holds known values.
    TSMS_Alarm loaded;
    loaded.Default_Values();
    loaded.LoadConfiguration(path(), m_doc);
    // Saving the loaded model must reproduce the first file byte for byte, which checks every
    // saved value at once.
    EXPECT_EQ(saveBytes(loaded), first);
    // A few values checked directly as well.
    EXPECT_EQ(loaded.NumDigIn(), 6);
    EXPECT_EQ(loaded.DI_List[5]->List_Event_From0To1.size(), 1u);
    EXPECT_EQ(loaded.DI_List[5]->List_Event_From0To1[0]->EMAIL_CCN(), "ccn@x");
    EXPECT_EQ(loaded.DI_List[5]->List_Event_From0To1[0]->EventType(), 3);
    EXPECT_EQ(loaded.DO_List[5]->List_Event_CALL[0]->Profile(), 6);
    EXPECT_EQ(loaded.DO_List[5]->CALL_AboveRing_Op(), 2);
    // Slot 47 is the last of the 48 on the last day of the third weekly profile.
    EXPECT_TRUE(loaded.Weekly_List[2]->Sun_TimeSlot[47]);
    EXPECT_TRUE(loaded.DisableUCS2());
    EXPECT_EQ(loaded.MaxSMS(), "17");
    // Channels beyond the counts were not saved, so they kept their values.
    EXPECT_EQ(loaded.DI_List[6]->Time_From0To1(), "100");
}

// The texts cover leading and trailing blanks, CRLF, a lone CR, the five XML special characters,
// accented letters, a character outside the Basic Multilingual Plane, a lone tab and a null
// QString. Each must come back unchanged through four text fields and one input event.
TEST_F(ConfigurationFile, SpecialTextsSurviveARoundTrip)
{
    const QString texts[] = {
        QStringLiteral("  blanks  "), QStringLiteral("two\r\nlines"), QStringLiteral("cr\ronly"),
        QStringLiteral("<&>\"'"),     QStringLiteral("Ærø café über"), QString::fromUtf8("fire \xF0\x9F\x94\xA5"),
        QStringLiteral("\t"),         QString(),
    };
    for (const QString &text : texts) {
        // Labels any failure with the text being tried, since the loop runs one model per text.
        SCOPED_TRACE(text.toStdString());
        TSMS_Alarm model;
        model.Default_Values();
        model.SetPhonePins(text);
        model.DO_List[1]->SetSMS_Password(text);
        // High_Volt is stored as text, so even non-numeric strings must survive.
        model.AI_List[0]->SetHigh_Volt(text);
        auto ev = std::make_unique<TEvent_Input>();
        ev->SetSMS_Message(text);
        ev->SetDescription(text);
        model.DI_List[1]->List_Event_From1To0.push_back(std::move(ev));
        const QByteArray bytes = saveBytes(model);

        // Not reset with Default_Values. Every value checked here is expected from the file.
        TSMS_Alarm loaded;
        loaded.LoadConfiguration(path(), m_doc);
        EXPECT_EQ(loaded.PhonePins(), text);
        EXPECT_EQ(loaded.DO_List[1]->SMS_Password(), text);
        EXPECT_EQ(loaded.AI_List[0]->High_Volt(), text);
        ASSERT_EQ(loaded.DI_List[1]->List_Event_From1To0.size(), 1u);
        EXPECT_EQ(loaded.DI_List[1]->List_Event_From1To0[0]->SMS_Message(), text);
        EXPECT_EQ(loaded.DI_List[1]->List_Event_From1To0[0]->Description(), text);
        // A second save must match the first, so nothing in the text is altered between load and
        // save.
        EXPECT_EQ(saveBytes(loaded), bytes);
    }
}

// Each bad file must raise EXMLDocError with a message naming the file and containing the word
// line. The model must keep every value it had.
TEST_F(ConfigurationFile, MalformedOrTruncatedFileRaisesAndLeavesTheModelUnchanged)
{
    TSMS_Alarm reference;
    fillDistinct(reference);
    const QByteArray good = saveBytes(reference);
    // The cases are garbage, an empty file, half of a valid file, all but its final byte (the
    // closing '>' of </Configuration>), and a group opened but never closed.
    const QByteArray cases[] = {"abc", "", good.left(good.size() / 2), good.left(good.size() - 1),
                                "<Configuration><Device_Setting></Configuration>"};
    for (const QByteArray &bad : cases) {
        // Filled like the reference, so comparing its save with good shows that the failed load
        // changed nothing.
        TSMS_Alarm model;
        fillDistinct(model);
        writeFile(bad, "bad.xml");
        try {
            model.LoadConfiguration(path("bad.xml"), m_doc);
            // ADD_FAILURE records the missing error but continues, so the unchanged-model check
            // still runs for this case.
            ADD_FAILURE() << "no error for " << bad.left(40).constData();
        } catch (const platform::EXMLDocError &e) {
            EXPECT_TRUE(e.Message().contains("bad.xml")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("line")) << e.Message().toStdString();
        }
        EXPECT_EQ(saveBytes(model), good);
    }
}

TEST_F(ConfigurationFile, MissingFileChangesNothing)
{
    TSMS_Alarm model;
    fillDistinct(model);
    const QByteArray before = saveBytes(model);
    // Replaces the shared document with a lone Kept root. After the load it must still be there,
    // which shows a missing file neither raises nor touches the document.
    m_doc.ChildNodes().Clear();
    m_doc.AddChild("Kept");
    model.LoadConfiguration(path("nothing-here.xml"), m_doc);
    EXPECT_EQ(m_doc.DocumentElement()->NodeName(), "Kept");
    EXPECT_EQ(saveBytes(model), before);
}

// Only a name with nothing under it is a missing file: a folder, a pipe
// (which must not block), a device, a file larger than any project or one
// of more elements than any project holds is a load error naming why, and
// the model stays as it was.
TEST_F(ConfigurationFile, SpecialOrHugeFilesAreLoadErrors)
{
    TSMS_Alarm reference;
    fillDistinct(reference);
    const QByteArray good = saveBytes(reference);

    // A folder whose name looks like a configuration file.
    QDir().mkpath(path("folder.xml"));
    // A POSIX named pipe. Opening one for reading waits for a writer, hence the rule that the load
    // must not block on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.xml")).constData(), 0600), 0);
    // A symbolic link to /dev/zero, a device that reads as endless zero bytes. It is expected to
    // be reported as not a regular file.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.xml")));
    {
        // Resized to MaxBytes + 1, one byte over the limit, without writing any content.
        QFile sparse(path("huge.xml"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(schema::File_Limits.MaxBytes + 1));
    }
    // MaxElements copies of <a/> plus the Configuration root give MaxElements + 1 elements, one
    // over the limit.
    writeFile("<Configuration>" + repeat("<a/>", int(schema::File_Limits.MaxElements)) + "</Configuration>",
              "many.xml");
    struct Case {
        const char *name;
        QString reason;
    };
    // Each reason must appear in the message together with the file name. The byte and element
    // reasons quote the limit itself.
    const Case cases[] = {
        {"folder.xml", QStringLiteral("folder")},
        {"pipe.xml", QStringLiteral("not a regular file")},
        {"zero.xml", QStringLiteral("not a regular file")},
        {"huge.xml", QString::number(schema::File_Limits.MaxBytes) + QStringLiteral(" bytes")},
        {"many.xml", QString::number(schema::File_Limits.MaxElements) + QStringLiteral(" elements")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSMS_Alarm model;
        fillDistinct(model);
        try {
            model.LoadConfiguration(path(QString::fromLatin1(c.name)), m_doc);
            ADD_FAILURE() << "no error";
        } catch (const platform::EXMLDocError &e) {
            EXPECT_TRUE(e.Message().contains(c.reason)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.name))) << e.Message().toStdString();
        }
        // The save must equal the reference bytes, so no part of the failed load reached the
        // model.
        EXPECT_EQ(saveBytes(model), good);
    }
}

// A project folder that cannot be read gives the load error, not the silence
// of a project that has no file yet.
TEST_F(ConfigurationFile, AFolderThatCannotBeReadIsALoadError)
{
    const testsupport::TNoFileOverride obeyPermissions;
    const QString folder = path("locked");
    QDir().mkpath(folder);
    writeFile("<Configuration/>", "locked/Configuration.xml");
    // Leaves only owner write on the folder, removing read and search access, so the file inside
    // exists but cannot be opened.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::WriteOwner));
    // Tries the open directly. A user whose access ignores permissions, such as root, would
    // succeed, and then the test cannot show anything.
    const bool enforced = !QFile(folder + "/Configuration.xml").open(QIODevice::ReadOnly);
    if (!enforced) {
        // Permissions are restored before skipping so the temporary folder can still be removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    TSMS_Alarm model;
    model.Default_Values();
    // The unreadable file must raise instead of being treated like an absent one, which would load
    // silently.
    EXPECT_THROW(model.LoadConfiguration(folder + "/Configuration.xml", m_doc), platform::EXMLDocError);
    // Restored after the check as well, for cleanup, whether or not the expectation held.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Each row deletes one node from a complete file, loads it into a distinct model, and checks the
// value that results.
TEST_F(ConfigurationFile, EveryMissingValueTakesItsDefault)
{
    using Get = std::function<QString(const TSMS_Alarm &)>;
    // b and i turn bools and ints into text so that every row's getter returns one QString.
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto i = [](int v) { return QString::number(v); };
    // Each row holds the path of the node to delete, a getter, and its expected text. Some getters
    // join two values, e.g. a missing Device_Type gives TypeDevice 0 and NumDigIn 2, read as "02".
    // Missing defaults can differ from factory ones: Max_SMS becomes "0", not 3, and Operation
    // elements become 1, not 0.
    const struct {
        const char *path;
        Get get;
        QString expected;
    } rows[] = {
        {"Device_Setting/Device_Type/Device_Type", [&](auto &m) { return i(m.TypeDevice()) + i(m.NumDigIn()); }, "02"},
        {"Device_Setting/Device_Type/IP1", [](auto &m) { return m.IP1(); }, "192"},
        {"Device_Setting/Device_Type/IP2", [](auto &m) { return m.IP2(); }, "168"},
        {"Device_Setting/Device_Type/IP3", [](auto &m) { return m.IP3(); }, "0"},
        {"Device_Setting/Device_Type/IP4", [](auto &m) { return m.IP4(); }, "10"},
        {"Device_Setting/Device_Type/SM1", [](auto &m) { return m.SM1(); }, "255"},
        {"Device_Setting/Device_Type/SM3", [](auto &m) { return m.SM3(); }, "255"},
        {"Device_Setting/Device_Type/SM4", [](auto &m) { return m.SM4(); }, "0"},
        {"Device_Setting/Device_Type/GAT1", [](auto &m) { return m.GAT1(); }, "192"},
        {"Device_Setting/Device_Type/GAT4", [](auto &m) { return m.GAT4(); }, "1"},
        {"Device_Setting/Device_Type/EN_GATEWAY", [&](auto &m) { return b(m.EnGat()); }, "false"},
        {"Device_Setting/Phone_Setting/PIN", [](auto &m) { return m.PhonePins(); }, ""},
        {"Device_Setting/Phone_Setting/DST", [&](auto &m) { return b(m.EnDayLightSave()); }, "false"},
        {"Device_Setting/Phone_Setting/Max_SMS", [](auto &m) { return m.MaxSMS(); }, "0"},
        {"Device_Setting/Phone_Setting/Disable_UCS2", [&](auto &m) { return b(m.DisableUCS2()); }, "false"},
        {"Input/Digital/#1/En_Event_F0T1", [&](auto &m) { return b(m.DI_List[1]->SendEvent_From0To1()); }, "false"},
        {"Input/Digital/#1/Time_Delay_F0T1", [](auto &m) { return m.DI_List[1]->Time_From0To1(); }, "100"},
        {"Input/Digital/#1/En_Event_F1T0", [&](auto &m) { return b(m.DI_List[1]->SendEvent_From1To0()); }, "false"},
        {"Input/Digital/#1/Time_Delay_F1T0", [](auto &m) { return m.DI_List[1]->Time_From1To0(); }, "100"},
        {"Input/Digital/#1/List_Event_F0T1", [&](auto &m) { return i(int(m.DI_List[1]->List_Event_From0To1.size())); }, "0"},
        {"Input/Digital/#1/List_Event_F1T0", [&](auto &m) { return i(int(m.DI_List[1]->List_Event_From1To0.size())); }, "0"},
        {"Input/Analog/#0/En_Event_High", [&](auto &m) { return b(m.AI_List[0]->SendEvent_High()); }, "false"},
        {"Input/Analog/#0/Value_High", [](auto &m) { return m.AI_List[0]->High_Volt(); }, "7,5"},
        {"Input/Analog/#0/Time_Delay_High", [](auto &m) { return m.AI_List[0]->Time_High(); }, "100"},
        {"Input/Analog/#0/Value_High_Hys", [](auto &m) { return m.AI_List[0]->High_RTN_Volt(); }, "6,5"},
        {"Input/Analog/#0/List_Event_High", [&](auto &m) { return i(int(m.AI_List[0]->List_Event_High.size())); }, "0"},
        {"Input/Analog/#0/En_Event_Low", [&](auto &m) { return b(m.AI_List[0]->SendEvent_Low()); }, "false"},
        {"Input/Analog/#0/Value_Low", [](auto &m) { return m.AI_List[0]->Low_Volt(); }, "7,5"},
        {"Input/Analog/#0/Time_Delay_Low", [](auto &m) { return m.AI_List[0]->Time_Low(); }, "100"},
        {"Input/Analog/#0/Value_Low_Hys", [](auto &m) { return m.AI_List[0]->Low_RTN_Volt(); }, "6,5"},
        {"Input/Analog/#0/List_Event_Low", [&](auto &m) { return i(int(m.AI_List[0]->List_Event_Low.size())); }, "0"},
        {"Input/Digital/#0/List_Event_F0T1/#0/Event_Type", [&](auto &m) { return i(m.DI_List[0]->List_Event_From0To1[0]->EventType()); }, "0"},
        {"Input/Digital/#0/List_Event_F0T1/#0/SMS_Message", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->SMS_Message(); }, ""},
        {"Input/Digital/#0/List_Event_F0T1/#0/SMS_Number", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->SMS_Number(); }, ""},
        {"Input/Digital/#0/List_Event_F0T1/#0/EMAIL_Object", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->EMAIL_Object(); }, ""},
        {"Input/Digital/#0/List_Event_F0T1/#0/EMAIL_CCN", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->EMAIL_CCN(); }, ""},
        {"Input/Digital/#0/List_Event_F0T1/#0/Description", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->Description(); }, ""},
        {"Output/Digital/#2/SMS/Enable_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_Enable()); }, "false"},
        {"Output/Digital/#2/SMS/Set_from_SMS_text", [](auto &m) { return m.DO_List[2]->SMS_Set_Text(); }, "Turn On DO3"},
        {"Output/Digital/#2/SMS/Reset_from_SMS_text", [](auto &m) { return m.DO_List[2]->SMS_ReSet_Text(); }, "Turn Off DO3"},
        {"Output/Digital/#2/SMS/Impulse_from_SMS_text", [](auto &m) { return m.DO_List[2]->SMS_Impulse_Text(); }, "Impulse DO3"},
        {"Output/Digital/#2/SMS/Delay_Impulse_from_SMS", [](auto &m) { return m.DO_List[2]->SMS_Impulse_Duration(); }, "100"},
        {"Output/Digital/#2/SMS/Check_Password_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_En_PW()); }, "false"},
        {"Output/Digital/#2/SMS/Password_from_SMS_Text", [](auto &m) { return m.DO_List[2]->SMS_Password(); }, ""},
        {"Output/Digital/#2/SMS/Send_Back_SMS_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_EchoSMS()); }, "false"},
        {"Output/Digital/#2/SMS/List_SMS", [&](auto &m) { return i(int(m.DO_List[2]->List_Event_SMS.size())); }, "0"},
        {"Output/Digital/#2/SMS/List_SMS/#0/Phone_Number", [](auto &m) { return m.DO_List[2]->List_Event_SMS[0]->Phone_Num(); }, ""},
        {"Output/Digital/#2/SMS/List_SMS/#0/Profile", [&](auto &m) { return i(m.DO_List[2]->List_Event_SMS[0]->Profile()); }, "0"},
        {"Output/Digital/#2/SMS/List_SMS/#0/Description", [](auto &m) { return m.DO_List[2]->List_Event_SMS[0]->Description(); }, ""},
        {"Output/Digital/#2/CALL/Enable_from_CALL", [&](auto &m) { return b(m.DO_List[2]->CALL_Enable()); }, "false"},
        {"Output/Digital/#2/CALL/Ring_Number_from_CALL", [](auto &m) { return m.DO_List[2]->CALL_RingNum(); }, "3"},
        {"Output/Digital/#2/CALL/Hang_Up_Ring_from_CALL", [](auto &m) { return m.DO_List[2]->CALL_HangUp_Ring(); }, "1"},
        {"Output/Digital/#2/CALL/Operation_Hang_Up_from_CALL", [&](auto &m) { return i(m.DO_List[2]->CALL_AutoHangUp_Op()); }, "1"},
        {"Output/Digital/#2/CALL/Operation_Under_Ring_from_CALL", [&](auto &m) { return i(m.DO_List[2]->CALL_UnderRing_Op()); }, "1"},
        {"Output/Digital/#2/CALL/Operation_Above_Ring_from_CALL", [&](auto &m) { return i(m.DO_List[2]->CALL_AboveRing_Op()); }, "1"},
        {"Output/Digital/#2/CALL/Delay_Time_Imp_Hang_from_CALL", [](auto &m) { return m.DO_List[2]->CALL_AutoHangUp_Op_Pulse(); }, "100"},
        {"Output/Digital/#2/CALL/Delay_Time_Imp_Under_from_CALL", [](auto &m) { return m.DO_List[2]->CALL_UnderRing_Op_Pulse(); }, "100"},
        {"Output/Digital/#2/CALL/Delay_Time_Imp_Above_from_CALL", [](auto &m) { return m.DO_List[2]->CALL_AboveRing_Op_Pulse(); }, "100"},
        {"Output/Digital/#2/CALL/Enable_Above_Ring_from_CALL", [&](auto &m) { return b(m.DO_List[2]->CALL_AboveRing_En()); }, "false"},
        {"Output/Digital/#2/CALL/List_CALL", [&](auto &m) { return i(int(m.DO_List[2]->List_Event_CALL.size())); }, "0"},
        {"Device_Setting/Device_Type/SM2", [](auto &m) { return m.SM2(); }, "255"},
        {"Device_Setting/Device_Type/GAT2", [](auto &m) { return m.GAT2(); }, "168"},
        {"Device_Setting/Device_Type/GAT3", [](auto &m) { return m.GAT3(); }, "0"},
        {"Input/Digital/#0/List_Event_F0T1/#0/EMAIL_Body", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->EMAIL_Body(); }, ""},
        {"Input/Digital/#0/List_Event_F0T1/#0/EMAIL_TO", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->EMAIL_TO(); }, ""},
        {"Input/Digital/#0/List_Event_F0T1/#0/EMAIL_CC", [](auto &m) { return m.DI_List[0]->List_Event_From0To1[0]->EMAIL_CC(); }, ""},
        {"Output/Digital/#2/SMS/Set_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_Set()); }, "false"},
        {"Output/Digital/#2/SMS/Reset_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_Reset()); }, "false"},
        {"Output/Digital/#2/SMS/Impulse_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_Impulse()); }, "false"},
        {"Output/Digital/#2/SMS/Check_Phone_Number_from_SMS", [&](auto &m) { return b(m.DO_List[2]->SMS_En_PhoneNum()); }, "false"},
        {"Output/Digital/#2/CALL/Enable_Hang_Up_from_CALL", [&](auto &m) { return b(m.DO_List[2]->CALL_AutoHangUp_En()); }, "false"},
        {"Output/Digital/#2/CALL/Enable_Under_Ring_from_CALL", [&](auto &m) { return b(m.DO_List[2]->CALL_UnderRing_En()); }, "false"},
        // Slots go by position: without child 3 the later ones move up one,
        // and slot 47 has no child left, so it keeps its value.
        {"Profile/Daily/#1/Time_Slots/#3", [&](auto &m) { return b(m.Daily_List[1]->TimeSlot[3]) + b(m.Daily_List[1]->TimeSlot[47]); }, "falsetrue"},
        {"Profile/Weekly/#1/Enable_Week", [&](auto &m) { return b(m.Weekly_List[1]->Enable_Profile()); }, "false"},
        {"Profile/Daily/#2/Enable_Day", [&](auto &m) { return b(m.Daily_List[2]->Enable_Profile()); }, "false"},
        // Groups: a missing Device_Type or Phone_Setting group defaults its values.
        {"Device_Setting/Device_Type", [](auto &m) { return m.IP4() + m.SM1() + m.GAT4(); }, "102551"},
        {"Device_Setting/Phone_Setting", [](auto &m) { return m.MaxSMS() + m.PhonePins(); }, "0"},
        // SMS or CALL group missing: values default, the phone list stays.
        {"Output/Digital/#2/SMS", [&](auto &m) { return m.DO_List[2]->SMS_Set_Text() + i(int(m.DO_List[2]->List_Event_SMS.size())); }, "Turn On DO31"},
        {"Output/Digital/#2/CALL", [&](auto &m) { return i(m.DO_List[2]->CALL_UnderRing_Op()) + i(int(m.DO_List[2]->List_Event_CALL.size())); }, "11"},
        // Missing slot groups leave the slots as they were.
        {"Profile/Weekly/#1/Time_Slots", [&](auto &m) { return b(m.Weekly_List[1]->Tue_TimeSlot[5]); }, "true"},
        {"Profile/Weekly/#1/Time_Slots/Tuesday", [&](auto &m) { return b(m.Weekly_List[1]->Tue_TimeSlot[5]) + b(m.Weekly_List[1]->Mon_TimeSlot[5]); }, "truefalse"},
        {"Profile/Daily/#0/Time_Slots", [&](auto &m) { return b(m.Daily_List[0]->TimeSlot[0]); }, "true"},
        {"Profile/Weekly/#0/Time_Slots/Monday/#7", [&](auto &m) { return b(m.Weekly_List[0]->Mon_TimeSlot[7]); }, "false"},
        // Missing channel groups leave the channels as they were.
        {"Input", [](auto &m) { return m.DI_List[0]->Time_From0To1() + m.AI_List[0]->Time_Low(); }, "210320"},
        {"Output/Digital", [](auto &m) { return m.DO_List[0]->SMS_Set_Text(); }, "on0"},
        {"Device_Setting", [](auto &m) { return m.IP1() + m.MaxSMS(); }, "1017"},
        {"Profile/Daily", [&](auto &m) { return b(m.Daily_List[0]->Enable_Profile()); }, "true"},
    };

    // The file holds all-off, all-zero values so that a missing default
    // differs from what the file says.
    TSMS_Alarm source;
    // Source of the complete file. Its values differ from the missing defaults wherever a row must
    // tell them apart.
    source.Default_Values();
    // Type 1 saves six inputs, and its value differs from the default 0 that a missing Device_Type
    // gives.
    source.SetTypeDevice(1);
    // Nine differs from both the factory value 3 and the missing default 0.
    source.SetMaxSMS("9");
    // One event per output list, so the List_SMS/#0 and List_CALL paths exist in the file.
    for (auto &d : source.DO_List) {
        d->List_Event_SMS.push_back(std::make_unique<TEvent_Output>());
        d->List_Event_CALL.push_back(std::make_unique<TEvent_Output>());
    }
    // Event type 2 differs from the missing default 0. It is placed on input 0 so the
    // Input/Digital/#0/List_Event_F0T1/#0 rows find it.
    auto ev = std::make_unique<TEvent_Input>();
    ev->SetEventType(2);
    ev->SetSMS_Message("m");
    source.DI_List[0]->List_Event_From0To1.push_back(std::move(ev));
    source.DO_List[2]->List_Event_SMS[0]->SetPhone_Num("+1");
    source.DO_List[2]->List_Event_SMS[0]->SetProfile(3);
    source.DO_List[2]->List_Event_SMS[0]->SetDescription("d");
    // Only slot 7 of Monday is on. When child 7 is deleted, former child 8 (off) moves into
    // position 7, which is why that row expects false although fillDistinct had set it true.
    source.Weekly_List[0]->Mon_TimeSlot[7] = true;
    // The returned bytes are not needed here; the file is read again on the next line.
    saveBytes(source);
    const QByteArray complete = platform::ReadFileBytes(path(), 1 << 24);

    // Every row parses the complete file afresh, so each edited file lacks exactly one node.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        TXMLDocument doc;
        doc.LoadFromXML(complete);
        platform::TXMLNode *node = nodeAt(doc, QString::fromLatin1(row.path));
        ASSERT_NE(node, nullptr);
        // Finds the node's position among its parent's children and deletes it there. The parent
        // exists because nodeAt starts below the root.
        platform::TXMLNode *parent = node->ParentNode();
        for (int k = 0; k < parent->ChildNodes().Count(); ++k)
            if (parent->ChildNodes()[k] == node) {
                parent->ChildNodes().Delete(k);
                break;
            }
        // Written to a separate file so Configuration.xml stays complete for the remaining rows.
        doc.SaveToFile(path("edited.xml"));

        TSMS_Alarm model;
        // A value the load leaves alone shows fillDistinct's value, while a defaulted one shows
        // the loader's value, so the two outcomes differ.
        fillDistinct(model);
        model.LoadConfiguration(path("edited.xml"), m_doc);
        EXPECT_EQ(row.get(model), row.expected);
    }
}

TEST_F(ConfigurationFile, ValueDecodingEdgeCases)
{
    // Only the exact text 1 reads as true. Integers are parsed, so -3 is kept. Non-numeric text
    // gives 0, and for Device_Type that means two inputs. Content that is an element rather than
    // text gives the missing default (Operation 1, IP1 192). Device type 5 is kept, but two
    // outputs are used.
    const struct {
        QByteArray element, text;
        std::function<QString(const TSMS_Alarm &)> get;
        QString expected;
    } rows[] = {
        {"EN_GATEWAY", "1", [](auto &m) { return m.EnGat() ? "T" : "F"; }, "T"},
        {"EN_GATEWAY", "true", [](auto &m) { return m.EnGat() ? "T" : "F"; }, "F"},
        {"EN_GATEWAY", "01", [](auto &m) { return m.EnGat() ? "T" : "F"; }, "F"},
        {"EN_GATEWAY", "", [](auto &m) { return m.EnGat() ? "T" : "F"; }, "F"},
        {"EN_GATEWAY", " 1", [](auto &m) { return m.EnGat() ? "T" : "F"; }, "F"},
        {"Device_Type", "1", [](auto &m) { return QString::number(m.NumDigIn()); }, "6"},
        {"Device_Type", "x", [](auto &m) { return QString::number(m.TypeDevice()) + QString::number(m.NumDigIn()); }, "02"},
        {"Device_Type", "5", [](auto &m) { return QString::number(m.TypeDevice()) + QString::number(m.NumDigOut()); }, "52"},
        {"Operation_Under_Ring_from_CALL", "x", [](auto &m) { return QString::number(m.DO_List[0]->CALL_UnderRing_Op()); }, "0"},
        {"Operation_Under_Ring_from_CALL", "2", [](auto &m) { return QString::number(m.DO_List[0]->CALL_UnderRing_Op()); }, "2"},
        {"Operation_Under_Ring_from_CALL", "-3", [](auto &m) { return QString::number(m.DO_List[0]->CALL_UnderRing_Op()); }, "-3"},
        {"Operation_Under_Ring_from_CALL", "<a/>", [](auto &m) { return QString::number(m.DO_List[0]->CALL_UnderRing_Op()); }, "1"},
        {"IP1", "<a>1</a>", [](auto &m) { return m.IP1(); }, "192"},
    };
    // A factory file is the base, so only the one replaced value differs from the defaults below.
    TSMS_Alarm source;
    source.Default_Values();
    saveBytes(source);
    const QByteArray complete = platform::ReadFileBytes(path(), 1 << 24);
    for (const auto &row : rows) {
        SCOPED_TRACE((row.element + "=" + row.text).constData());
        QByteArray bytes = complete;
        const QByteArray open = "<" + row.element + ">";
        // The first value element of that name (the innermost, for a group of
        // the same name such as Device_Type).
        const qsizetype to = bytes.indexOf("</" + row.element + ">");
        // Searching backwards from the first closing tag finds the nearest opening one. For
        // Device_Type that is the inner value element, not the group of the same name.
        const qsizetype from = bytes.lastIndexOf(open, to);
        ASSERT_GE(from, 0);
        // Replaces only the text between the tags, e.g. <EN_GATEWAY>0</EN_GATEWAY> becomes
        // <EN_GATEWAY>true</EN_GATEWAY>. Text such as <a/> turns into a child element.
        bytes.replace(from + open.size(), to - from - open.size(), row.text);
        writeFile(bytes, "edited.xml");
        TSMS_Alarm model;
        // Reset first so rows can compare against the factory values the file does not change.
        model.Default_Values();
        model.LoadConfiguration(path("edited.xml"), m_doc);
        EXPECT_EQ(row.get(model), row.expected);
    }
}

// Device type 0 saves two digital inputs, one analog input and two digital outputs. The profile
// groups are saved as three weeks and three days whatever the type.
TEST_F(ConfigurationFile, OnlyChannelsInUseAreSavedAndLoaded)
{
    TSMS_Alarm model;
    fillDistinct(model);
    model.SetTypeDevice(0);
    const QByteArray bytes = saveBytes(model);
    EXPECT_EQ(bytes.count("<Digital_Input>"), 2);
    EXPECT_EQ(bytes.count("<Analog_Input>"), 1);
    EXPECT_EQ(bytes.count("<Digital_Output>"), 2);
    EXPECT_EQ(bytes.count("<Week>"), 3);
    EXPECT_EQ(bytes.count("<Day>"), 3);

    // These channels lie beyond the type 0 counts. The load must leave their values untouched.
    TSMS_Alarm other;
    other.Default_Values();
    other.DI_List[2]->SetTime_From0To1("777");
    other.AI_List[1]->SetHigh_Volt("1,5");
    other.DO_List[7]->SetSMS_Set_Text("keep");
    other.LoadConfiguration(path(), m_doc);
    EXPECT_EQ(other.DI_List[2]->Time_From0To1(), "777");
    EXPECT_EQ(other.AI_List[1]->High_Volt(), "1,5");
    EXPECT_EQ(other.DO_List[7]->SMS_Set_Text(), "keep");
    // Input 1 is within the count and is loaded: fillDistinct gave it "21"+"1" = "211".
    EXPECT_EQ(other.DI_List[1]->Time_From0To1(), "211");
}

TEST_F(ConfigurationFile, RepeatedGroupsAreReadByPositionUpToTheirCapacity)
{
    QByteArray inputs;
    // Ten groups named Any0 to Any9 are read by position, not by name. The first eight fill inputs
    // 0 to 7 with delays 500 to 507, and the last two exceed the eight entries and are ignored.
    for (int k = 0; k < 10; ++k)
        inputs += "<Any" + QByteArray::number(k) + "><Time_Delay_F0T1>" + QByteArray::number(500 + k)
                  + "</Time_Delay_F0T1></Any" + QByteArray::number(k) + ">";
    QByteArray monday;
    // Fifty slots where a day holds 48, so the last two are beyond capacity.
    for (int k = 0; k < 50; ++k)
        monday += "<Time_Slot>1</Time_Slot>";
    QByteArray tuesday;
    // Ten slots under another element name, still read by position into slots 0 to 9.
    for (int k = 0; k < 10; ++k)
        tuesday += "<S>1</S>";

    TSMS_Alarm model;
    model.Default_Values();
    // Set before the load at a position beyond the ten Tuesday children, to show it is kept.
    model.Weekly_List[0]->Tue_TimeSlot[20] = true;
    loadConfiguration(model, "<Input><Digital>" + inputs + "</Digital></Input>"
                             "<Profile><Weekly><W><Enable_Week>1</Enable_Week><Time_Slots><Monday>" + monday
                             + "</Monday><Tuesday>" + tuesday + "</Tuesday></Time_Slots></W></Weekly></Profile>");
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(model.DI_List[k]->Time_From0To1(), QString::number(500 + k));
    for (int s = 0; s < 48; ++s)
        EXPECT_TRUE(model.Weekly_List[0]->Mon_TimeSlot[s]) << s;
    for (int s = 0; s < 10; ++s)
        EXPECT_TRUE(model.Weekly_List[0]->Tue_TimeSlot[s]) << s;
    // Slot 10 had no child in the file and keeps its Default_Values value, false.
    EXPECT_FALSE(model.Weekly_List[0]->Tue_TimeSlot[10]);
    EXPECT_TRUE(model.Weekly_List[0]->Tue_TimeSlot[20]); // beyond the file's children: kept
    EXPECT_TRUE(model.Weekly_List[0]->Enable_Profile());
    // Device_Setting missing: the counts were not touched.
    EXPECT_EQ(model.NumDigIn(), 2);
}

TEST_F(ConfigurationFile, ARootOfAnotherNameReadsNothing)
{
    TSMS_Alarm model;
    fillDistinct(model);
    const QByteArray before = saveBytes(model);
    writeFile("<Settings><Device_Setting><Device_Type><IP1>1</IP1></Device_Type></Device_Setting></Settings>",
              "other.xml");
    // The root is not Configuration, so nothing is read even though the inner names match.
    model.LoadConfiguration(path("other.xml"), m_doc);
    EXPECT_EQ(saveBytes(model), before);
}

TEST_F(ConfigurationFile, AFailedSaveKeepsThePreviousFileAndTheChangeFlag)
{
    TSMS_Alarm model;
    model.Default_Values();
    const QByteArray before = saveBytes(model);

    model.SetPhonePins(QStringLiteral("12") + QChar(0x07)); // a bell: XML cannot hold it
    bool changed = false;
    // Control characters such as 0x07 cannot be written in XML, so the save raises. The changed
    // flag must stay false.
    EXPECT_THROW(model.SaveConfiguration(path(), m_doc, changed), platform::EXMLDocError);
    EXPECT_FALSE(changed);
    // The earlier file is unchanged, and the listing below, including hidden files, shows no other
    // file left in the folder.
    EXPECT_EQ(platform::ReadFileBytes(path(), 1 << 24), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Configuration.xml"});

    model.SetPhonePins("1234");
    // The target folder does not exist, so the save raises a platform::Exception and again leaves
    // the flag false.
    EXPECT_THROW(model.SaveConfiguration(path("missing/Configuration.xml"), m_doc, changed), platform::Exception);
    EXPECT_FALSE(changed);
    // The failed save leaves the model's own value as it was set.
    EXPECT_EQ(model.PhonePins(), "1234");
}
