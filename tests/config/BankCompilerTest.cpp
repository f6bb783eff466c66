/*
 * Tests for TBankCompiler, which reads a project's Configuration.xml and builds two byte images:
 * bank 1, which holds settings, the addresses of tables in bank 2 (as Bank2_Address plus an
 * offset) and a byte-sum checksum in its last word, and bank 2, which holds those tables.
 * Save_Bank_Files writes the images as bin/bank1.bin and bin/bank2.bin. The fixture binds one
 * compiler to a temporary project folder and an XML document. Its compile step writes a
 * Configuration.xml around the given XML and compiles it, so each test compiles before it reads
 * images or tables. The free helpers build the XML fragments for SMS-driven outputs and
 * digital-input events.
 */
#include "config/USaveBincc.h"

#include "config/UComon.h"
#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"
#include "platform/xml/XMLDoc.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>

using platform::TXMLDocument;

namespace {

// Reads four bytes at offset as a little-endian value; the caller keeps offset + 4 within b.
std::uint32_t u32(const QByteArray &b, int offset)
{
    return qFromLittleEndian<quint32>(b.constData() + offset);
}

std::uint16_t u16(const QByteArray &b, int offset)
{
    return qFromLittleEndian<quint16>(b.constData() + offset);
}

class BankCompiler : public testing::Test {
protected:
    // The compiler is built from m_doc and the folder path, so it relies on m_dir and m_doc being
    // declared, and therefore constructed, before it.
    BankCompiler() : m_compiler(m_doc, m_dir.path()) {}

    QString projectFile(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    void writeConfiguration(const QByteArray &xml)
    {
        // Each call replaces the whole file, so a test can compile several configurations in turn
        // in one folder.
        platform::WriteFileAtomically(projectFile("Configuration.xml"), xml);
    }

    // Compiles <Configuration> + inner + </Configuration>.
    void compile(const QByteArray &inner)
    {
        // Every fragment is wrapped in one root element; an empty fragment gives an empty
        // <Configuration>.
        writeConfiguration("<Configuration>" + inner + "</Configuration>");
        m_compiler.Compile_Configuration();
    }

    // Offset in bank 2 of the table whose address is at bank-1 offset at.
    int tableOffset(int at) const { return int(u32(m_compiler.Bank1_Image(), at) - TBankCompiler::Bank2_Address); }

    QTemporaryDir m_dir;
    TXMLDocument m_doc;
    TBankCompiler m_compiler;
};

// One digital output enabled from SMS, with the sms fragment placed inside its SMS element.
QByteArray outputWithSms(const QByteArray &sms)
{
    return "<Output><Digital><Digital_Output><SMS><Enable_from_SMS>1</Enable_from_SMS>" + sms
           + "</SMS></Digital_Output></Digital></Output>";
}

// One digital input with En_Event_F0T1 set, whose List_Event_F0T1 holds the given events.
QByteArray digitalEvents(const QByteArray &events)
{
    return "<Input><Digital><Digital_Input><En_Event_F0T1>1</En_Event_F0T1><List_Event_F0T1>" + events
           + "</List_Event_F0T1></Digital_Input></Digital></Input>";
}

// An Event_Type 0 event; one test swaps in type 1 to show that such an event adds no table
// entries.
QByteArray event(const QByteArray &message, const QByteArray &number)
{
    return "<Event><Event_Type>0</Event_Type><SMS_Message>" + message + "</SMS_Message><SMS_Number>" + number
           + "</SMS_Number></Event>";
}

} // namespace

TEST(BankThreshold, VoltagesUnderCommaAndPointSeparators)
{
    const struct {
        const char *text;
        double defaultVolts;
        std::uint16_t expected;
    } rows[] = {
        {"7,5", 0, 2165}, {"7.5", 0, 2165}, {"6,5", 0, 1876}, {"10", 0, 2887},  {"1e1", 0, 2887},
        {"0", 1, 0},      {"abc", 0, 0},    {"abc", 1, 289},  {"", 1, 289},     {"7,5 V", 0, 0},
        {"-2.5", 0, 65536 - 722}, {"1,2.3", 0, 0}, {"1e300", 0, 0}, {"1e300", 1, 289},
        // 230 V gives 66390, beyond 16 bits: the low 16 bits are kept.
        {"230", 0, std::uint16_t(66390 - 65536)},
    };
    // Every row must give the same result whichever decimal separator the program's format
    // settings use, so both "7,5" and "7.5" are read under each.
    for (QChar separator : {QChar(u','), QChar(u'.')}) {
        platform::ScopedFormatSettings settings(platform::FormatSettingsWithDecimal(separator));
        for (const auto &row : rows)
            EXPECT_EQ(TBankCompiler::Threshold(row.text, row.defaultVolts), row.expected)
                << row.text << " with separator " << char(separator.unicode());
    }
}

TEST_F(BankCompiler, TablesTrimAndMergeDuplicates)
{
    compile(QByteArray());
    // A text not yet in the table is appended and 0xFFFF is returned. The same text again, after
    // trimming, returns its index, here 0. The comparison is case-sensitive, so "alarm" becomes a
    // second entry at index 1.
    EXPECT_EQ(m_compiler.Find_Add_Message("Alarm"), 0xFFFF);
    EXPECT_EQ(m_compiler.Find_Add_Message("  Alarm\t\r\n"), 0);
    EXPECT_EQ(m_compiler.Find_Add_Message("alarm"), 0xFFFF);
    EXPECT_EQ(m_compiler.Find_Add_Message("alarm"), 1);
    EXPECT_EQ(m_compiler.Find_Add_Message(QString(QChar(0xA0)) + "Alarm"), 0xFFFF); // not a trimmed blank
    EXPECT_EQ(m_compiler.Message_Table(), (QList<QString>{"Alarm", "alarm", QString(QChar(0xA0)) + "Alarm"}));

    // Passwords follow the same rule: " pw " is stored trimmed, so "pw" finds index 0.
    EXPECT_EQ(m_compiler.Find_Add_Password(" pw "), 0xFFFF);
    EXPECT_EQ(m_compiler.Find_Add_Password("pw"), 0);

    // The leading space and the trailing control character are trimmed like blanks, so the plain
    // "€123" that follows finds this entry.
    EXPECT_EQ(m_compiler.Find_Add_Phone(QString::fromUtf8(" €123\x01")), 0xFFFF);
    EXPECT_EQ(m_compiler.Find_Add_Phone(QString::fromUtf8("€123")), 0);
    // Windows-1252: what it cannot hold becomes '?', so these two meet.
    EXPECT_EQ(m_compiler.Find_Add_Phone(QString::fromUtf8("+\xE2\x98\x8E")), 0xFFFF);
    EXPECT_EQ(m_compiler.Find_Add_Phone("+?"), 1);
    // The phone table holds the encoded bytes, with "€" as 0x80 in Windows-1252.
    EXPECT_EQ(m_compiler.Phone_Table(), (QList<QByteArray>{"\x80" "123", "+?"}));
}

TEST_F(BankCompiler, SameTextFromEventsAndCommandsIsStoredOnce)
{
    compile(digitalEvents(event("Gate", "+1") + event(" Gate ", "+2") + event("Text", "+3").replace(
                              "<Event_Type>0</Event_Type>", "<Event_Type>1</Event_Type>"))
            + outputWithSms("<Set_from_SMS>1</Set_from_SMS><Set_from_SMS_text>Gate</Set_from_SMS_text>"));
    // Both Event_Type 0 events store one trimmed "Gate", and the command text reuses it. The
    // Event_Type 1 event contributes neither its text nor its number.
    EXPECT_EQ(m_compiler.Message_Table(), QList<QString>{"Gate"});
    EXPECT_EQ(m_compiler.Phone_Table(), (QList<QByteArray>{"+1", "+2"})); // the text event adds nothing
    const auto &record = m_compiler.Input_Events()[0];
    ASSERT_EQ(record.SMS_List.size(), 2u);
    EXPECT_EQ(record.SMS_List[0].Index_Message, 0);
    EXPECT_EQ(record.SMS_List[1].Index_Message, 0);
    // The second event points at "+2", the second phone entry.
    EXPECT_EQ(record.SMS_List[1].Index_Phone_Nr, 1);
    ASSERT_EQ(m_compiler.SMS_Command_Events().size(), 1u);
    // Nr_SMS of the command is the message index of "Gate".
    EXPECT_EQ(m_compiler.SMS_Command_Events()[0].Nr_SMS, 0);
}

TEST_F(BankCompiler, EchoSmsGivesEachCommandItsOwnSenderEntry)
{
    // The empty first Digital_Output puts the SMS settings on the second output. Set, reset and
    // send-back are all enabled, giving two commands.
    compile(QByteArray("<Output><Digital><Digital_Output/><Digital_Output><SMS>"
                       "<Enable_from_SMS>1</Enable_from_SMS><Set_from_SMS>1</Set_from_SMS>"
                       "<Set_from_SMS_text>on</Set_from_SMS_text><Reset_from_SMS>1</Reset_from_SMS>"
                       "<Reset_from_SMS_text>off</Reset_from_SMS_text>"
                       "<Send_Back_SMS_from_SMS>1</Send_Back_SMS_from_SMS></SMS></Digital_Output></Digital></Output>"));
    const auto &commands = m_compiler.SMS_Command_Events();
    ASSERT_EQ(commands.size(), 2u);
    // The set command comes first, then the reset command, with the operation values written as
    // the sums 65 and 73.
    EXPECT_EQ(commands[0].Operation, 1 + 64);
    EXPECT_EQ(commands[1].Operation, 1 + 72);
    for (size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(commands[k].SMS_List.size(), 1u);
        // With send-back each command has one list entry, whose phone index is 0xFFFE rather than
        // a table index and whose message index is the command's own text.
        EXPECT_EQ(commands[k].SMS_List[0].Index_Phone_Nr, 0xFFFE);
        EXPECT_EQ(commands[k].SMS_List[0].Index_Message, commands[k].Nr_SMS);
    }
    // In the image an SMS list entry is (phone index, message index).
    const QByteArray bank2 = m_compiler.Bank2_Image();
    // The table address at bank-1 offset 1116 leads into bank 2. The word 16 bytes into that table
    // is the address of an SMS list, made relative to bank 2 the same way.
    const int list = int(u32(bank2, tableOffset(1116) + 16) - TBankCompiler::Bank2_Address);
    EXPECT_EQ(u16(bank2, list), 0xFFFE);
    EXPECT_EQ(u16(bank2, list + 2), 0);
    // After the single four-byte entry the next word reads all ones.
    EXPECT_EQ(u32(bank2, list + 4), 0xFFFFFFFFu);
}

TEST_F(BankCompiler, TextEncodingsUcs2And8Bit)
{
    const QByteArray sms = "<Set_from_SMS>1</Set_from_SMS><Set_from_SMS_text>abc</Set_from_SMS_text>"
                           "<Check_Password_from_SMS>1</Check_Password_from_SMS>"
                           "<Password_from_SMS_Text>0123456789</Password_from_SMS_Text>"
                           "<Check_Phone_Number_from_SMS>1</Check_Phone_Number_from_SMS><List_SMS><SMS>"
                           "<Phone_Number>+12345678901234567890</Phone_Number></SMS></List_SMS>";
    for (bool eightBit : {false, true}) {
        SCOPED_TRACE(eightBit);
        // Disable_UCS2 set to 1 selects the 8-bit form. The flag also shows as 2 in bank-1 byte
        // 1084.
        compile("<Device_Setting><Phone_Setting><Disable_UCS2>" + QByteArray(eightBit ? "1" : "0")
                + "</Disable_UCS2></Phone_Setting></Device_Setting>" + outputWithSms(sms));
        const QByteArray bank1 = m_compiler.Bank1_Image();
        const QByteArray bank2 = m_compiler.Bank2_Image();
        EXPECT_EQ(m_compiler.UCS2_Off(), eightBit);
        EXPECT_EQ(std::uint8_t(bank1[1084]), eightBit ? 2 : 0);
        const QByteArray message = bank2.mid(tableOffset(1104), 257);
        const QByteArray password = bank2.mid(tableOffset(1096), 33);
        const QByteArray expectedMessage = eightBit ? QByteArray("abc") : QByteArray("006100620063");
        // In UCS2 each character is four ASCII hex digits. The 33-byte password field keeps 32
        // digits, so only "01234567" fits, while the 8-bit form keeps all ten characters.
        const QByteArray expectedPassword =
            eightBit ? QByteArray("0123456789") : QByteArray("00300031003200330034003500360037");
        // Text fields have fixed widths, 257 bytes for messages and 33 for passwords, and are
        // zero-filled after the text.
        EXPECT_EQ(message, expectedMessage + QByteArray(257 - expectedMessage.size(), '\0'));
        EXPECT_EQ(password, expectedPassword + QByteArray(33 - expectedPassword.size(), '\0'));
        // Phone numbers are always 8-bit, at most 16 characters, zero-ended.
        EXPECT_EQ(bank2.mid(tableOffset(1100), 17), QByteArray("+123456789012345") + QByteArray(1, '\0'));
    }
}

TEST_F(BankCompiler, ChecksumIsTheByteSumOfTheRecord)
{
    compile("<Device_Setting><Device_Type><IP1>10</IP1><EN_GATEWAY>1</EN_GATEWAY></Device_Type>"
            "<Phone_Setting><PIN>0000</PIN><Max_SMS>70000</Max_SMS></Phone_Setting></Device_Setting>");
    const QByteArray bank1 = m_compiler.Bank1_Image();
    ASSERT_EQ(bank1.size(), 2048);
    std::uint32_t sum = 0;
    // The checksum covers bytes 0 to 2043, everything before its own word at 2044, summed as
    // unsigned bytes.
    for (int k = 0; k < 2044; ++k)
        sum += std::uint8_t(bank1[k]);
    EXPECT_EQ(u32(bank1, 2044), sum);
    // Max_SMS 70000 does not fit in 16 bits and is stored whole as a 32-bit value.
    EXPECT_EQ(u32(bank1, 1140), 70000u);
    // The PIN is stored as a text line with a carriage return and line feed, then a zero byte.
    EXPECT_EQ(bank1.mid(532, 11), QByteArray("PIN=0000\r\n", 11));
    EXPECT_EQ(bank1.mid(40, 4), QByteArray("\x0A\xA8\x00\x0A", 4));
    EXPECT_EQ(bank1.mid(48, 4), QByteArray("\xC0\xA8\x00\x01", 4));
}

// (Passwords cannot overflow: eight outputs hold one each.)
TEST_F(BankCompiler, MoreThan255EntriesIsAnErrorAndWritesNothing)
{
    // Concatenates n fragments made by item from their index.
    const auto many = [](int n, const std::function<QByteArray(int)> &item) {
        QByteArray out;
        for (int k = 0; k < n; ++k)
            out += item(k);
        return out;
    };
    // Each row builds n entries for one table. The calling-number row repeats "+1", so its limit
    // counts list entries, not distinct numbers.
    const struct {
        const char *what;
        std::function<QByteArray(int)> config;
    } rows[] = {
        {"SMS texts", [&](int n) { return digitalEvents(many(n, [](int k) { return event("m" + QByteArray::number(k), "+1"); })); }},
        {"phone numbers", [&](int n) { return digitalEvents(many(n, [](int k) { return event("m", "+" + QByteArray::number(k)); })); }},
        {"calling numbers", [&](int n) {
             return "<Output><Digital><Digital_Output><CALL><Enable_from_CALL>1</Enable_from_CALL><List_CALL>"
                    + many(n, [](int) { return QByteArray("<CALL><Phone_Number>+1</Phone_Number></CALL>"); })
                    + "</List_CALL></CALL></Digital_Output></Digital></Output>";
         }},
    };
    platform::ForceDirectories(projectFile("bin"));
    // An old bank 1 in place lets the test see whether a failed run touched it.
    platform::WriteFileAtomically(projectFile("bin/bank1.bin"), "old1");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // 255 entries are accepted and can be saved.
        compile(row.config(255));
        EXPECT_NO_THROW(m_compiler.Save_Bank_Files());
        // The successful save replaced the file, so the old content is put back before the failing
        // run.
        platform::WriteFileAtomically(projectFile("bin/bank1.bin"), "old1");
        try {
            // The 256th entry fails at compile time, with a message naming the table and the limit
            // 255.
            compile(row.config(256));
            ADD_FAILURE() << "no error";
        } catch (const EBankCompileError &e) {
            EXPECT_TRUE(e.Message().contains(row.what)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("255")) << e.Message().toStdString();
        }
        // After a failed compile the compiler has nothing to save, and saving throws instead of
        // writing.
        EXPECT_THROW(m_compiler.Save_Bank_Files(), EBankCompileError);
        EXPECT_EQ(platform::ReadFileBytes(projectFile("bin/bank1.bin"), 1 << 24), QByteArray("old1"));
    }
}

TEST_F(BankCompiler, ATableBankBeyondItsCapacityIsAnError)
{
    // One event list of 130000 entries needs 520004 bytes of list alone.
    // Each entry is an event of defaults, so that the file stays within
    // what the loader reads.
    QByteArray events;
    // An empty event takes only default values and keeps the file small.
    const QByteArray one = "<Event/>";
    events.reserve(one.size() * 130000);
    for (int k = 0; k < 130000; ++k)
        events += one;
    try {
        compile(digitalEvents(events));
        FAIL() << "no error";
    } catch (const EBankCompileError &e) {
        // The error names the bank capacity of 500000 bytes, and no bank 2 image is kept.
        EXPECT_TRUE(e.Message().contains("500000")) << e.Message().toStdString();
    }
    EXPECT_TRUE(m_compiler.Bank2_Image().isEmpty());
}

TEST_F(BankCompiler, FilesAndFolders)
{
    // No project folder: nothing is read from or written to the working folder.
    TBankCompiler noProject(m_doc, QString());
    // Without a project folder both steps throw before any file access.
    EXPECT_THROW(noProject.Compile_Configuration(), EBankCompileError);
    EXPECT_THROW(noProject.Save_Bank_Files(), EBankCompileError);

    // No Configuration.xml: the error reaches the caller.
    EXPECT_THROW(m_compiler.Compile_Configuration(), platform::EXMLDocError);
    // Saving before any successful compile throws.
    EXPECT_THROW(m_compiler.Save_Bank_Files(), EBankCompileError);

    // The bin folder is created; both files written; a second save replaces them.
    compile(QByteArray());
    m_compiler.Save_Bank_Files();
    EXPECT_EQ(platform::ReadFileBytes(projectFile("bin/bank1.bin"), 1 << 24), m_compiler.Bank1_Image());
    // The empty configuration gives a 2044-byte bank 2, the last section offset in the factory
    // test below.
    EXPECT_EQ(platform::ReadFileBytes(projectFile("bin/bank2.bin"), 1 << 24).size(), 2044);
    compile("<Device_Setting><Device_Type><Device_Type>1</Device_Type></Device_Type></Device_Setting>");
    m_compiler.Save_Bank_Files();
    // The second save replaces bank 1: byte 98 now reflects Device_Type 1.
    EXPECT_EQ(platform::ReadFileBytes(projectFile("bin/bank1.bin"), 1 << 24)[98], '\x06');

    // A file where the bin folder belongs: a clear error, nothing written.
    QTemporaryDir other;
    platform::WriteFileAtomically(QDir(other.path()).filePath("Configuration.xml"), "<Configuration/>");
    platform::WriteFileAtomically(QDir(other.path()).filePath("bin"), "a file");
    // The compiler is pointed at the other folder for both reading and saving.
    m_compiler.SetConf_Path(other.path());
    m_compiler.Compile_Configuration();
    try {
        m_compiler.Save_Bank_Files();
        FAIL() << "no error";
    } catch (const platform::EInOutError &e) {
        EXPECT_TRUE(e.Message().contains("bin")) << e.Message().toStdString();
    }
    // Only the two original files are left, with no temporary file from the failed save.
    QStringList files = QDir(other.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Configuration.xml", "bin"}));
}

// The pair is replaced together: when the second file's step fails, both
// old images stay, never a new bank 1 beside an old bank 2.
TEST_F(BankCompiler, ASaveFailingAtTheSecondFileKeepsTheOldPair)
{
    compile(QByteArray());
    m_compiler.Save_Bank_Files();
    const QByteArray old1 = platform::ReadFileBytes(projectFile("bin/bank1.bin"), 1 << 24);
    const QByteArray old2 = platform::ReadFileBytes(projectFile("bin/bank2.bin"), 1 << 24);
    compile("<Device_Setting><Device_Type><Device_Type>1</Device_Type></Device_Type></Device_Setting>");
    ASSERT_NE(m_compiler.Bank1_Image(), old1);

    // Only Exchange is replaced. It fails with EIO on its second call, when the second file's step
    // is reached, and otherwise forwards to the real call.
    platform::TFileSystemCalls calls = platform::SystemFileCalls();
    int swaps = 0;
    const auto realExchange = calls.Exchange;
    calls.Exchange = [&](const char *a, const char *b) {
        if (++swaps == 2) {
            errno = EIO;
            return -1;
        }
        return realExchange(a, b);
    };
    // The previous calls are restored right after the save, before any file is read back, whether
    // or not the save threw.
    const platform::TFileSystemCalls previous = platform::SetFileSystemCalls(calls);
    EXPECT_THROW(m_compiler.Save_Bank_Files(), platform::EInOutError);
    platform::SetFileSystemCalls(previous);
    EXPECT_EQ(platform::ReadFileBytes(projectFile("bin/bank1.bin"), 1 << 24), old1);
    EXPECT_EQ(platform::ReadFileBytes(projectFile("bin/bank2.bin"), 1 << 24), old2);
    // No temporary files remain beside the pair.
    EXPECT_EQ(QDir(projectFile("bin")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"bank1.bin", "bank2.bin"}));
}

TEST_F(BankCompiler, TheSavedModelCompilesLikeTheGoldenFactoryFile)
{
    TSMS_Alarm model;
    model.Default_Values();
    bool changed = false;
    model.SaveConfiguration(projectFile("Configuration.xml"), m_doc, changed);
    // The golden images were made with a comma decimal separator, which the thresholds in the
    // saved model are parsed under.
    platform::ScopedFormatSettings comma(platform::FormatSettingsWithDecimal(u','));
    m_compiler.Compile_Configuration();
    const QString golden = QStringLiteral(SMS_TEST_DATA_DIR "/golden/factory");
    EXPECT_EQ(m_compiler.Bank1_Image(), platform::ReadFileBytes(golden + ".bank1.bin", 1 << 24));
    EXPECT_EQ(m_compiler.Bank2_Image(), platform::ReadFileBytes(golden + ".bank2.bin", 1 << 24));
    // Nothing enabled: the section offsets of the smallest image.
    const int offsets[] = {0, 36, 56, 316, 556, 2020, 2044};
    // The seven table addresses stored from bank-1 offset 1096, four bytes apart, give these
    // bank-2 offsets.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(tableOffset(1096 + 4 * k), offsets[k]) << k;
    EXPECT_EQ(m_compiler.Bank1_Image().mid(1085, 7), QByteArray("\0\0\0\0\x3C\0\0", 7));
}
