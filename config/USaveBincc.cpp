/*
 * Compiles the project's Configuration.xml into two device memory images: a fixed parameter record
 * (bank 1) and a table bank (bank 2). Compile_Configuration loads the XML and fills the bank-1
 * record with defaults and device settings. A first pass enters referenced phone numbers,
 * passwords and SMS texts into deduplicated tables and builds the profile masks. A second pass
 * builds input-event, SMS-command and call records whose fields hold table indices.
 * Write_Bank2_Image lays out tables, records and lists and stores their addresses and counts in
 * the bank-1 record, so it must run before Write_Bank1_Image, which copies that record and appends
 * a byte checksum. Save_Bank_Files writes both images to the project's bin folder.
 */
#include "USaveBincc.h"

#include "UComon.h"
#include "config/ConfigSchema.h"

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberParse.h"
#include "platform/core/StrUtils.h"
#include "platform/xml/XMLDoc.h"

#include <QDir>

#include <cmath>

using platform::TXMLNode;

namespace {

// Marks an absent index; the 32-bit value also marks absent addresses and disabled actions, and
// fills the all-ones masks.
constexpr std::uint16_t kNone16 = 0xFFFF;
constexpr std::uint32_t kNone32 = 0xFFFFFFFF;
// Used as the phone index of the reply entry, meaning the number the command came from.
constexpr std::uint16_t kSender = 0xFFFE;
// Operation code of an input record that sends its SMS list.
constexpr std::uint16_t kOpSendList = 64;
// Added to an SMS command's operation when the reply SMS is on.
constexpr std::uint16_t kEchoFlag = 64;

// Offsets in the bank-1 parameter record.
constexpr int kRecordSize = 2044; // record 0-1891, padding 1892-1911, tail 1912-2043
constexpr int kOffIP = 40, kOffMask = 44, kOffGateway = 48;
constexpr int kOffDeviceFlags = 98;
constexpr int kOffSimCommand = 532, kSimCommandSize = 512;
constexpr int kOffPhoneFlags = 1084;
constexpr int kOffCountPasswords = 1085, kOffCountPhones = 1086, kOffCountMessages = 1087;
constexpr int kOffCountMasks = 1088, kOffCountInputs = 1089, kOffCountCommands = 1090, kOffCountCalls = 1091;
constexpr int kOffAddrPasswords = 1096, kOffAddrPhones = 1100, kOffAddrMessages = 1104, kOffAddrMasks = 1108;
constexpr int kOffAddrInputs = 1112, kOffAddrCommands = 1116, kOffAddrCalls = 1120;
constexpr int kOffMaxSMS = 1140;
constexpr int kOffChecksum = 2044;

// Field widths in bytes; password and message fields get one extra zero byte each in the tables.
constexpr int kPasswordWidth = 32;
constexpr int kMessageWidth = 256;
constexpr int kPhoneChars = 16;
// A phone entry holds up to 16 characters plus one zero byte.
constexpr int kPhoneEntry = 17;

// ---- little-endian buffer writes ----

void put8(QByteArray &b, int pos, std::uint8_t v)
{
    // Callers size the buffer first; these writes never grow it.
    b[pos] = static_cast<char>(v);
}

void put16(QByteArray &b, int pos, std::uint16_t v)
{
    // Low byte first: put16(b, p, 0x1234) stores 0x34 and then 0x12.
    put8(b, pos, static_cast<std::uint8_t>(v));
    put8(b, pos + 1, static_cast<std::uint8_t>(v >> 8));
}

void put32(QByteArray &b, int pos, std::uint32_t v)
{
    // Two halves, the low half first, giving four bytes with the least significant byte first.
    put16(b, pos, static_cast<std::uint16_t>(v));
    put16(b, pos + 2, static_cast<std::uint16_t>(v >> 16));
}

// ---- reading the file ----
// A value element that is missing (or holds elements) leaves the value at
// its default, and so does a number that is not one.

int readInt(TXMLNode *parent, const char *name, int defaultValue)
{
    // The same value serves as the default for a missing element and for text that does not parse.
    return schema::Read_Int(parent, name, defaultValue, defaultValue);
}

// Calls fn with each Event of the list whose Event_Type is 0 (an SMS event).
template <typename Fn>
void forEachSmsEvent(TXMLNode *list, Fn fn)
{
    schema::For_Each_Child(list, -1, [&](int, TXMLNode *event) {
        // Rows with any other Event_Type are skipped in both passes, so they take no table space.
        if (readInt(event, schema::Event_Type, 0) == 0)
            fn(event);
    });
}

void setMaskBit(std::array<std::uint32_t, TBankCompiler::Profile_Mask_Words> &masks, int mask, int slot)
{
    // Each mask is 64 bits in two words: slots 0-31 go in word 2*mask and slots 32-47 in the next
    // word. For mask 1, slot 35 sets bit 3 of word 3.
    const int word = 2 * mask + (slot < 32 ? 0 : 1);
    masks[static_cast<size_t>(word)] |= std::uint32_t(1) << (slot % 32);
}

void fillMaskFromSlots(std::array<std::uint32_t, TBankCompiler::Profile_Mask_Words> &masks, int mask,
                       TXMLNode *slotGroup)
{
    // At most 48 slot children are read; each one that is on sets its bit.
    schema::For_Each_Child(slotGroup, 48, [&](int s, TXMLNode *slot) {
        if (schema::Is_On(slot))
            setMaskBit(masks, mask, s);
    });
}

std::uint32_t callOperation(TXMLNode *call, const char *enable, const char *operation, const char *delay, int n)
{
    // A disabled action encodes as all ones.
    if (!schema::Is_On(call, enable))
        return kNone32;
    const TXMLNode *op = schema::Value_Node(call, operation);
    // A missing operation element counts as set.
    const QString text = op ? op->Text() : QStringLiteral("0");
    if (text == QLatin1String("0"))
        return std::uint32_t(n);
    // Reset adds 8 to the output number, so output 2 gives 10.
    if (text == QLatin1String("1"))
        return std::uint32_t(n + 8);
    // Impulse: the pulse length goes in the upper 16 bits, 16 marks impulse and n names the
    // output. Output 2 with 500 gives (500 << 16) + 18 = 32768018.
    const std::uint32_t length = static_cast<std::uint32_t>(readInt(call, delay, schema::factory::Time_Ms));
    return (length << 16) + 16 + std::uint32_t(n);
}

} // namespace

TBankCompiler::TBankCompiler(platform::TXMLDocument &XML2, QString Conf_Path)
    : m_xml(XML2), m_confPath(std::move(Conf_Path))
{
}

// ---- the run ----------------------------------------------------------------

void TBankCompiler::Compile_Configuration()
{
    // Until this run succeeds there are no images to save.
    m_bank1Length = 0;
    // Both lengths are cleared before anything can throw, so Save_Bank_Files refuses after a
    // failed run instead of writing earlier images.
    m_bank2Length = 0;
    if (m_confPath.isEmpty()) // never fall back to the working folder
        throw EBankCompileError(QStringLiteral("No project folder is set: there is no configuration to compile"));

    // The document is emptied before loading, so no node from an earlier run remains; loading is
    // bounded by schema::File_Limits.
    m_xml.SetActive(true);
    m_xml.ChildNodes().Clear();
    m_xml.LoadFromFile(QDir(m_confPath).filePath(QStringLiteral("Configuration.xml")), schema::File_Limits);
    // A missing root is passed on as null to every step below.
    TXMLNode *root = m_xml.ChildNodes().FindNode(QString::fromLatin1(schema::Configuration));

    // The defaults come first, so the device settings overwrite only the fields they cover.
    Init_Bank1_Defaults();
    Compile_Device_Setting(root);
    // The first pass fills the tables, so lookups in the second pass find texts already entered.
    Collect_Texts_And_Profiles(root);
    Compile_Events(root);
    // Bank 2 first: its counts and addresses go into the bank-1 record.
    const int bank2Length = Write_Bank2_Image(0, m_bank2Buffer, Bank2_Capacity);
    const int bank1Length = Write_Bank1_Image(0, m_bank1Buffer, Bank1_Capacity);
    // The lengths are stored only after both images are built, so a throw in either leaves them at
    // zero.
    m_bank2Length = bank2Length;
    m_bank1Length = bank1Length;
}

void TBankCompiler::Save_Bank_Files()
{
    // Zero means no compile has succeeded since the last attempt.
    if (m_bank1Length == 0)
        throw EBankCompileError(QStringLiteral("There are no compiled bank images to save"));
    const QDir project(m_confPath);
    const QString bin = project.filePath(QStringLiteral("bin"));
    // Creates the bin folder and any missing parents before writing.
    platform::ForceDirectories(bin);
    const QDir binDir(bin);
    // Both files go through one WriteFilesAtomically call, with the images from the last
    // successful compile.
    platform::WriteFilesAtomically({{binDir.filePath(QStringLiteral("bank1.bin")), Bank1_Image()},
                                    {binDir.filePath(QStringLiteral("bank2.bin")), Bank2_Image()}});
}

// ---- bank 1 defaults and device settings -------------------------------------

void TBankCompiler::Init_Bank1_Defaults()
{
    QByteArray &r = m_bank1Record;
    // Zero-fills the whole 2044-byte record; every field not written below stays zero.
    r.fill('\0', kRecordSize);
    put32(r, 0, 125000);
    put32(r, 4, 125000);
    put32(r, 12, 9600);
    put16(r, 16, 8);
    const std::uint8_t ip[4] = {192, 168, 2, 205};
    const std::uint8_t mask[4] = {255, 255, 255, 0};
    // These fixed address bytes are replaced when the file has a Device_Setting; the gateway bytes
    // start at 255.
    for (int k = 0; k < 4; ++k) {
        put8(r, kOffIP + k, ip[k]);
        put8(r, kOffMask + k, mask[k]);
        put8(r, kOffGateway + k, 255);
        put8(r, 60 + k, 255);
    }
    put16(r, 52, 10000);
    put16(r, 54, 10001);
    put16(r, 56, 10001);
    put32(r, 404, 38400);
    put8(r, 431, 1);
    for (int k = 0; k < 8; ++k)
        put8(r, 436 + k, 8);
    put16(r, 460, 3671);
    put16(r, 468, 50000);
    put16(r, 470, 50001);
    put16(r, 472, 50002);
    put16(r, 478, 512);
}

void TBankCompiler::Compile_Device_Setting(TXMLNode *root)
{
    // Cleared before the early return, so a file without Device_Setting encodes texts as hex.
    m_ucs2Off = false;
    TXMLNode *device = schema::Find(root, schema::Device_Setting);
    if (!device)
        return;
    QByteArray &r = m_bank1Record;
    TXMLNode *type = schema::Find(device, schema::Device_Type);
    // Type 1 sets the flag byte to 6 and any other type to 0. The address fields below are also
    // read from inside the Device_Type element.
    put8(r, kOffDeviceFlags, readInt(type, schema::Device_Type, 0) == 1 ? 6 : 0);
    const char *const ipNames[4] = {schema::IP1, schema::IP2, schema::IP3, schema::IP4};
    const char *const maskNames[4] = {schema::SM1, schema::SM2, schema::SM3, schema::SM4};
    const char *const gatewayNames[4] = {schema::GAT1, schema::GAT2, schema::GAT3, schema::GAT4};
    // A missing octet takes the model's factory value.
    const auto octet = [](const QString &text) { return text.toInt(); };
    // The factory octets are text in the model; converting them here makes a value missing from
    // the file equal to what the editor shows.
    const int ipDefaults[4] = {octet(schema::factory::IP[0]), octet(schema::factory::IP[1]),
                               octet(schema::factory::IP[2]), octet(schema::factory::IP[3])};
    const int maskDefaults[4] = {octet(schema::factory::Mask[0]), octet(schema::factory::Mask[1]),
                                 octet(schema::factory::Mask[2]), octet(schema::factory::Mask[3])};
    const int gatewayDefaults[4] = {octet(schema::factory::Gateway[0]), octet(schema::factory::Gateway[1]),
                                    octet(schema::factory::Gateway[2]), octet(schema::factory::Gateway[3])};
    for (int k = 0; k < 4; ++k) {
        // Only the low 8 bits of each number survive the cast, so 300 is stored as 44.
        put8(r, kOffIP + k, static_cast<std::uint8_t>(readInt(type, ipNames[k], ipDefaults[k])));
        put8(r, kOffMask + k, static_cast<std::uint8_t>(readInt(type, maskNames[k], maskDefaults[k])));
        put8(r, kOffGateway + k, static_cast<std::uint8_t>(readInt(type, gatewayNames[k], gatewayDefaults[k])));
    }
    const TXMLNode *gateway = schema::Value_Node(type, schema::EN_GATEWAY);
    // When the enable element is missing or holds "0", all four gateway bytes become 255, whatever
    // was read.
    if (!gateway || gateway->Text() == QLatin1String("0"))
        for (int k = 0; k < 4; ++k)
            put8(r, kOffGateway + k, 255);

    TXMLNode *phone = schema::Find(device, schema::Phone_Setting);
    std::uint8_t phoneFlags = 0;
    const TXMLNode *pin = schema::Value_Node(phone, schema::PIN);
    const QString pinText = pin ? pin->Text() : QString();
    // SIM start-up command: "PIN=<pin>\r\n" when there is a PIN, then a zero;
    // each code unit as its low 8 bits, at most 512 bytes.
    QString command;
    // With PIN 1234, the field holds "PIN=1234\r\n", then a zero byte, then zeros up to 512 bytes.
    if (!pinText.isEmpty())
        command = QStringLiteral("PIN=") + pinText + QStringLiteral("\r\n");
    command += QChar(0);
    // A command longer than 512 units is cut at 512.
    for (int k = 0; k < kSimCommandSize; ++k)
        put8(r, kOffSimCommand + k, k < command.size() ? static_cast<std::uint8_t>(command[k].unicode()) : 0);
    if (schema::Is_On(phone, schema::DST))
        phoneFlags |= 0x01;
    // A missing or unparsable Max_SMS writes 0.
    put32(r, kOffMaxSMS, static_cast<std::uint32_t>(readInt(phone, schema::Max_SMS, 0)));
    if (schema::Is_On(phone, schema::Disable_UCS2)) {
        // This also switches Encode_Text to 8-bit output for the rest of the run.
        phoneFlags |= 0x02;
        m_ucs2Off = true;
    }
    put8(r, kOffPhoneFlags, phoneFlags);
}

// ---- text tables --------------------------------------------------------------

std::uint16_t TBankCompiler::findAdd(QList<QString> &table, const QString &text, const char *what)
{
    // Surrounding whitespace is trimmed before comparing, so " Hello" and "Hello" share one entry.
    const QString trimmed = platform::Trim(text);
    const qsizetype index = table.indexOf(trimmed);
    // Returns the index of the matching entry; the table never holds duplicates.
    if (index >= 0)
        return static_cast<std::uint16_t>(index);
    // The limit is checked before appending, so a table never exceeds Max_Table_Entries.
    if (table.size() >= Max_Table_Entries)
        throw EBankCompileError(QStringLiteral("The configuration uses more than %1 different %2; the device holds at most %1")
                                    .arg(Max_Table_Entries)
                                    .arg(QLatin1String(what)));
    table.append(trimmed);
    // A newly appended text returns kNone16; only a lookup of a text already present returns its
    // index.
    return kNone16;
}

std::uint16_t TBankCompiler::Find_Add_Message(const QString &text)
{
    return findAdd(m_messageTable, text, "SMS texts");
}

std::uint16_t TBankCompiler::Find_Add_Password(const QString &text)
{
    return findAdd(m_passwordTable, text, "passwords");
}

std::uint16_t TBankCompiler::Find_Add_Phone(const QString &text)
{
    // Phones are compared as 8-bit bytes after conversion, so two texts that convert to the same
    // bytes share one entry.
    const QByteArray trimmed = platform::Trim(platform::AnsiFromString(text));
    const qsizetype index = m_phoneTable.indexOf(trimmed);
    if (index >= 0)
        return static_cast<std::uint16_t>(index);
    if (m_phoneTable.size() >= Max_Table_Entries)
        throw EBankCompileError(QStringLiteral("The configuration uses more than %1 different phone numbers; the device holds at most %1")
                                    .arg(Max_Table_Entries));
    m_phoneTable.append(trimmed);
    return kNone16;
}

// ---- first pass: texts and profile masks ----------------------------------------

void TBankCompiler::collectInputList(TXMLNode *channel, const char *enable, const char *list)
{
    // Disabled edges add no texts; Compile_Events skips them as well.
    if (!schema::Is_On(channel, enable))
        return;
    forEachSmsEvent(schema::Find(channel, list), [&](TXMLNode *event) {
        if (const TXMLNode *message = schema::Value_Node(event, schema::SMS_Message))
            Find_Add_Message(message->Text());
        if (const TXMLNode *number = schema::Value_Node(event, schema::SMS_Number))
            Find_Add_Phone(number->Text());
    });
}

void TBankCompiler::Collect_Texts_And_Profiles(TXMLNode *root)
{
    // The tables restart on each run, so indices follow first appearance: digital inputs, then
    // analog inputs, then outputs.
    m_phoneTable.clear();
    m_passwordTable.clear();
    m_messageTable.clear();

    TXMLNode *input = schema::Find(root, schema::Input);
    schema::For_Each_Child(schema::Find(input, schema::Digital), 8, [&](int, TXMLNode *ch) {
        collectInputList(ch, schema::En_Event_F0T1, schema::List_Event_F0T1);
        collectInputList(ch, schema::En_Event_F1T0, schema::List_Event_F1T0);
    });
    schema::For_Each_Child(schema::Find(input, schema::Analog), 8, [&](int, TXMLNode *ch) {
        collectInputList(ch, schema::En_Event_High, schema::List_Event_High);
        collectInputList(ch, schema::En_Event_Low, schema::List_Event_Low);
    });
    schema::For_Each_Child(schema::Find(schema::Find(root, schema::Output), schema::Digital), 8, [&](int, TXMLNode *ch) {
        TXMLNode *sms = schema::Find(ch, schema::SMS);
        // Only enabled SMS control adds texts, and each command text is added only when that
        // command is on.
        if (schema::Is_On(sms, schema::Enable_from_SMS)) {
            const char *const commands[3][2] = {{schema::Set_from_SMS, schema::Set_from_SMS_text},
                                                {schema::Reset_from_SMS, schema::Reset_from_SMS_text},
                                                {schema::Impulse_from_SMS, schema::Impulse_from_SMS_text}};
            for (const auto &command : commands)
                if (schema::Is_On(sms, command[0]))
                    if (const TXMLNode *text = schema::Value_Node(sms, command[1]))
                        Find_Add_Message(text->Text());
            // List numbers are collected only when the phone check is on; compileOutput looks up
            // the list either way.
            if (schema::Is_On(sms, schema::Check_Phone_Number_from_SMS))
                schema::For_Each_Child(schema::Find(sms, schema::List_SMS), -1, [&](int, TXMLNode *row) {
                    if (const TXMLNode *number = schema::Value_Node(row, schema::Phone_Number))
                        Find_Add_Phone(number->Text());
                });
            // The password joins the table only when its check is on, the same condition
            // compileOutput uses.
            if (schema::Is_On(sms, schema::Check_Password_from_SMS))
                if (const TXMLNode *password = schema::Value_Node(sms, schema::Password_from_SMS_Text))
                    Find_Add_Password(password->Text());
        }
        TXMLNode *call = schema::Find(ch, schema::CALL);
        // Call numbers are collected only for enabled call control, the same condition
        // compileOutput uses.
        if (schema::Is_On(call, schema::Enable_from_CALL))
            schema::For_Each_Child(schema::Find(call, schema::List_CALL), -1, [&](int, TXMLNode *row) {
                if (const TXMLNode *number = schema::Value_Node(row, schema::Phone_Number))
                    Find_Add_Phone(number->Text());
            });
    });

    // Mask 0 and masks 25-29 are all ones; masks 1-21 are the weekly
    // profiles (1 + 7w + day), 22-24 the daily ones; absent profiles stay 0.
    m_profileMasks.fill(0);
    // Mask 0 spans words 0 and 1.
    m_profileMasks[0] = m_profileMasks[1] = kNone32;
    for (int mask = 25; mask < 30; ++mask)
        m_profileMasks[static_cast<size_t>(2 * mask)] = m_profileMasks[static_cast<size_t>(2 * mask + 1)] = kNone32;
    TXMLNode *profile = schema::Find(root, schema::Profile);
    // Weekly profile w, day d, uses mask 1 + 7w + d; w 1 with d 6 gives 14.
    schema::For_Each_Child(schema::Find(profile, schema::Weekly), 3, [&](int w, TXMLNode *week) {
        // A disabled profile leaves its seven masks at zero.
        if (!schema::Is_On(week, schema::Enable_Week))
            return;
        TXMLNode *timeSlots = schema::Find(week, schema::Time_Slots);
        for (int d = 0; d < 7; ++d)
            fillMaskFromSlots(m_profileMasks, 1 + 7 * w + d, schema::Find(timeSlots, schema::Day_Names[d]));
    });
    // Daily profile k uses mask 22 + k.
    schema::For_Each_Child(schema::Find(profile, schema::Daily), 3, [&](int k, TXMLNode *day) {
        if (schema::Is_On(day, schema::Enable_Day))
            fillMaskFromSlots(m_profileMasks, 22 + k, schema::Find(day, schema::Time_Slots));
    });
}

// ---- second pass: records ----------------------------------------------------------

void TBankCompiler::Clear_Input_Events()
{
    for (T_Event_Input_SMS &record : m_inputEvents) {
        // Every record is reset; records that Compile_Events does not fill keep Operation and
        // OnDateTime at all ones.
        record = T_Event_Input_SMS();
        record.Operation = kNone16;
        record.OnDateTime = kNone32;
    }
}

void TBankCompiler::compileInputRecord(int record, TXMLNode *channel, const char *delay, const char *list)
{
    T_Event_Input_SMS &r = m_inputEvents[static_cast<size_t>(record)];
    // The delay's parsed number is stored in TimeDelay_Enable, keeping only its low 16 bits.
    r.TimeDelay_Enable = static_cast<std::uint16_t>(readInt(channel, delay, 0));
    r.Operation = kOpSendList;
    // One list entry per SMS event row, in row order; an entry without a message or number keeps
    // that index at its default.
    forEachSmsEvent(schema::Find(channel, list), [&](TXMLNode *event) {
        T_SMS_Message entry;
        if (const TXMLNode *message = schema::Value_Node(event, schema::SMS_Message))
            entry.Index_Message = Find_Add_Message(message->Text());
        if (const TXMLNode *number = schema::Value_Node(event, schema::SMS_Number))
            entry.Index_Phone_Nr = Find_Add_Phone(number->Text());
        r.SMS_List.push_back(entry);
    });
}

void TBankCompiler::compileAnalogThreshold(int record, TXMLNode *channel, const char *enable, const char *delay,
                                           const char *value, const char *hysteresis, const char *list)
{
    if (!schema::Is_On(channel, enable))
        return;
    // Fills the threshold record, then replaces its Threshold_NrPWD with the voltage below.
    compileInputRecord(record, channel, delay, list);
    const auto voltage = [&](const char *name) {
        const TXMLNode *node = schema::Value_Node(channel, name);
        return node ? node->Text() : QString();
    };
    // A missing or bad threshold text gives 0 V; a missing or bad return voltage gives 1 V.
    m_inputEvents[static_cast<size_t>(record)].Threshold_NrPWD = Threshold(voltage(value), 0.0);
    // The return-voltage record sits two places after its threshold record, within the channel's
    // group of four.
    T_Event_Input_SMS &hys = m_inputEvents[static_cast<size_t>(record + 2)];
    hys.TimeDelay_Enable = 100;
    hys.Threshold_NrPWD = Threshold(voltage(hysteresis), 1.0);
    // Operation 0 with no list: the return record sends nothing.
    hys.Operation = 0;
    hys.SMS_List.clear();
}

std::uint16_t TBankCompiler::Threshold(const QString &text, double defaultVolts)
{
    double volts = 0;
    // Accepts either decimal mark. The negated comparison below is also true for NaN, so NaN takes
    // the default.
    const bool parsed = TryDecimalSetting(text, volts);
    // Beyond this the low 16 bits mean nothing; it also keeps Round defined.
    if (!parsed || !(std::fabs(volts * 409600.0 / 1419.0) < 9.0e15))
        volts = defaultVolts;
    // Volts are scaled by 409600/1419: 1 V gives 288.65, rounded to 289. The casts keep the low 16
    // bits.
    const double units = volts * 409600.0 / 1419.0;
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(platform::Round(units)));
}

void TBankCompiler::compileOutput(int n, TXMLNode *channel)
{
    TXMLNode *sms = schema::Find(channel, schema::SMS);
    if (schema::Is_On(sms, schema::Enable_from_SMS)) {
        // Flag bit 0 is the password check and bit 1 the phone check; they go into every command's
        // TimeDelay_Enable.
        std::uint16_t flags = 0;
        // With the check off, or no password text, the record carries kNone16.
        std::uint16_t password = kNone16;
        if (schema::Is_On(sms, schema::Check_Password_from_SMS)) {
            flags |= 0x01;
            if (const TXMLNode *text = schema::Value_Node(sms, schema::Password_from_SMS_Text))
                password = Find_Add_Password(text->Text());
        }
        if (schema::Is_On(sms, schema::Check_Phone_Number_from_SMS))
            flags |= 0x02;
        const bool echo = schema::Is_On(sms, schema::Send_Back_SMS_from_SMS);
        std::vector<T_SMS_Phone_List> phones;
        // Looked up even when the phone check is off: such numbers join the
        // phone table here, after every collected one.
        schema::For_Each_Child(schema::Find(sms, schema::List_SMS), -1, [&](int, TXMLNode *row) {
            T_SMS_Phone_List entry;
            if (const TXMLNode *number = schema::Value_Node(row, schema::Phone_Number))
                entry.Index_Phone_Nr = Find_Add_Phone(number->Text());
            // A missing or unparsable profile reads as 0, meaning no profile.
            entry.Index_Profile = static_cast<std::uint16_t>(readInt(row, schema::Profile, 0));
            phones.push_back(entry);
        });
        const struct {
            const char *enable, *text;
            int code;
        } commands[3] = {{schema::Set_from_SMS, schema::Set_from_SMS_text, 0},
                         {schema::Reset_from_SMS, schema::Reset_from_SMS_text, 8},
                         {schema::Impulse_from_SMS, schema::Impulse_from_SMS_text, 16}};
        for (const auto &command : commands) {
            if (!schema::Is_On(sms, command.enable))
                continue;
            T_Event_Input_SMS r;
            if (const TXMLNode *text = schema::Value_Node(sms, command.text))
                r.Nr_SMS = Find_Add_Message(text->Text());
            r.TimeDelay_Enable = flags;
            r.Threshold_NrPWD = password;
            // Operation is the output number plus the command code: impulse on output 3 gives 19,
            // and 83 with the reply SMS.
            r.Operation = static_cast<std::uint16_t>(n + command.code);
            if (command.code == 16)
                r.Time_Pulse = static_cast<std::uint32_t>(readInt(sms, schema::Delay_Impulse_from_SMS, 0));
            r.OnDateTime = 0;
            if (echo) {
                // The reply reuses the command's own message index and is addressed to kSender.
                r.SMS_List.push_back(T_SMS_Message{r.Nr_SMS, kSender});
                r.Operation += kEchoFlag;
            }
            // Each enabled command of this output gets its own copy of the same phone list.
            r.Phone_Nr_List = phones;
            // Checked before each push and counted across all outputs, so the total never exceeds
            // Max_Table_Entries.
            if (static_cast<int>(m_smsCommandEvents.size()) >= Max_Table_Entries)
                throw EBankCompileError(QStringLiteral("The configuration has more than %1 SMS commands; the device holds at most %1")
                                            .arg(Max_Table_Entries));
            m_smsCommandEvents.push_back(std::move(r));
        }
    }

    TXMLNode *call = schema::Find(channel, schema::CALL);
    if (schema::Is_On(call, schema::Enable_from_CALL)) {
        schema::For_Each_Child(schema::Find(call, schema::List_CALL), -1, [&](int, TXMLNode *row) {
            // One call record per listed number; each repeats the channel's ring counts and three
            // actions.
            T_Event_CALL r;
            if (const TXMLNode *number = schema::Value_Node(row, schema::Phone_Number))
                r.Nr_Phone_Num = Find_Add_Phone(number->Text());
            r.Profile = static_cast<std::uint16_t>(readInt(row, schema::Profile, 0));
            // The ring counts keep the low 8 bits of the parsed number.
            r.Num_Ring = static_cast<std::uint8_t>(readInt(call, schema::Ring_Number_from_CALL, 0));
            r.Hang_Up_Ring = static_cast<std::uint8_t>(readInt(call, schema::Hang_Up_Ring_from_CALL, 0));
            r.Op_Under_Ring = callOperation(call, schema::Enable_Under_Ring_from_CALL, schema::Operation_Under_Ring_from_CALL,
                                            schema::Delay_Time_Imp_Under_from_CALL, n);
            r.Op_Above_Ring = callOperation(call, schema::Enable_Above_Ring_from_CALL, schema::Operation_Above_Ring_from_CALL,
                                            schema::Delay_Time_Imp_Above_from_CALL, n);
            r.Op_Hang_Up = callOperation(call, schema::Enable_Hang_Up_from_CALL, schema::Operation_Hang_Up_from_CALL,
                                         schema::Delay_Time_Imp_Hang_from_CALL, n);
            // The limit counts call records across all outputs.
            if (static_cast<int>(m_callEvents.size()) >= Max_Table_Entries)
                throw EBankCompileError(QStringLiteral("The configuration has more than %1 authorised calling numbers; the device holds at most %1")
                                            .arg(Max_Table_Entries));
            m_callEvents.push_back(std::move(r));
        });
    }
}

void TBankCompiler::Compile_Events(TXMLNode *root)
{
    // Clearing first keeps records of channels that are now disabled from carrying values from an
    // earlier run.
    Clear_Input_Events();
    TXMLNode *input = schema::Find(root, schema::Input);
    // Rising edges use records 0-7 and falling edges use records 8-15.
    schema::For_Each_Child(schema::Find(input, schema::Digital), 8, [&](int i, TXMLNode *ch) {
        if (schema::Is_On(ch, schema::En_Event_F0T1))
            compileInputRecord(i, ch, schema::Time_Delay_F0T1, schema::List_Event_F0T1);
        if (schema::Is_On(ch, schema::En_Event_F1T0))
            compileInputRecord(8 + i, ch, schema::Time_Delay_F1T0, schema::List_Event_F1T0);
    });
    schema::For_Each_Child(schema::Find(input, schema::Analog), 8, [&](int i, TXMLNode *ch) {
        // Analog channel i uses records 16 + 4i to 19 + 4i. Channel 1 takes 20 (high), 21 (low),
        // and 22 and 23 (their return voltages).
        const int r = 16 + 4 * i;
        compileAnalogThreshold(r, ch, schema::En_Event_High, schema::Time_Delay_High, schema::Value_High, schema::Value_High_Hys,
                               schema::List_Event_High);
        compileAnalogThreshold(r + 1, ch, schema::En_Event_Low, schema::Time_Delay_Low, schema::Value_Low, schema::Value_Low_Hys,
                               schema::List_Event_Low);
    });
    // Commands and calls are rebuilt from scratch, ordered by output and then by command or row.
    m_smsCommandEvents.clear();
    m_callEvents.clear();
    schema::For_Each_Child(schema::Find(schema::Find(root, schema::Output), schema::Digital), 8, [&](int n, TXMLNode *ch) { compileOutput(n, ch); });
}

// ---- images -----------------------------------------------------------------------

int TBankCompiler::Encode_Text(const QString &text, int width, bool addZero, QByteArray &buffer, int position) const
{
    // The field is zero-filled first; the text then takes what fits.
    std::fill(buffer.begin() + position, buffer.begin() + position + width + (addZero ? 1 : 0), '\0');
    int out = position;
    if (m_ucs2Off) {
        // In 8-bit mode, each code unit's low byte is stored, up to width units; longer text is
        // cut.
        for (qsizetype k = 0; k < text.size() && out < position + width; ++k)
            buffer[out++] = static_cast<char>(text[k].unicode() & 0xFF);
    } else {
        static const char hex[] = "0123456789ABCDEF";
        // Otherwise each UTF-16 unit becomes four upper-case hex digits, most significant first:
        // 'A' becomes 0041, so a 256-byte field holds 64 units.
        for (qsizetype k = 0; k < text.size() && out + 4 <= position + width; ++k) {
            const char16_t unit = text[k].unicode();
            for (int shift = 12; shift >= 0; shift -= 4)
                buffer[out++] = hex[(unit >> shift) & 0xF];
        }
    }
    // The next field starts past the full width whatever the text's length, plus one byte for the
    // terminator.
    return position + width + (addZero ? 1 : 0);
}

int TBankCompiler::Write_Bank2_Image(int start, QByteArray &buffer, int capacity)
{
    // Every input record slot is written, whether used or not.
    const int records = Input_Event_Records;
    // A list takes 4 bytes per entry plus a 4-byte terminator, so 3 entries use 16 bytes; an empty
    // list takes none and gets no address.
    const auto listBytes = [](size_t entries) { return entries ? static_cast<std::int64_t>(4 * (entries + 1)) : 0; };
    // Rounds up to a multiple of 4, so 37 becomes 40.
    const auto pad = [](std::int64_t p) { return (p + 3) & ~std::int64_t(3); };

    // Work out the size first, so nothing is written for an image that the
    // bank cannot hold.
    std::int64_t size = start;
    // Each table reserves one entry more than it holds, for its terminator. Two passwords from
    // start 0 take 33 × 3 = 99 bytes, padded to 100.
    size = pad(size + std::int64_t(kPasswordWidth + 1) * (m_passwordTable.size() + 1));
    size = pad(size + std::int64_t(kPhoneEntry) * (m_phoneTable.size() + 1));
    size = pad(size + std::int64_t(kMessageWidth + 1) * (m_messageTable.size() + 1));
    size = pad(size + 4 * Profile_Mask_Words);
    size += 24 * records;
    for (const auto &r : m_inputEvents)
        size += listBytes(r.SMS_List.size()) + listBytes(r.Phone_Nr_List.size());
    // The command block has one extra record for its terminator.
    size = pad(size) + 24 * std::int64_t(m_smsCommandEvents.size() + 1);
    for (const auto &r : m_smsCommandEvents)
        size += listBytes(r.SMS_List.size()) + listBytes(r.Phone_Nr_List.size());
    // Calls have no terminator record.
    size = pad(size) + 32 * std::int64_t(m_callEvents.size());
    for (const auto &r : m_callEvents)
        size += listBytes(r.SMS_Und_Ring.size()) + listBytes(r.SMS_Abo_Ring.size()) + listBytes(r.SMS_Hang_Up.size());
    // The size is checked before the buffer or the record is touched, so a throw leaves both
    // unchanged.
    if (size > capacity)
        throw EBankCompileError(QStringLiteral("The configuration needs %1 bytes of table bank; the device holds at most %2")
                                    .arg(size)
                                    .arg(capacity));

    // The buffer is resized to exactly the image and zeroed, so gaps and terminator entries need
    // no writing.
    buffer.fill('\0', static_cast<qsizetype>(size));
    // Device addresses are offsets from start, shifted to Bank2_Address.
    const auto address = [start](int position) { return Bank2_Address + std::uint32_t(position - start); };
    int pos = start;
    QByteArray &rec = m_bank1Record;

    // 1. Passwords.
    put32(rec, kOffAddrPasswords, address(pos));
    for (const QString &password : m_passwordTable)
        pos = Encode_Text(password, kPasswordWidth, true, buffer, pos);
    // The terminator entry stays as zeros from the fill.
    pos += kPasswordWidth + 1; // terminator entry
    // 2. Phone numbers: 8-bit characters, at most 16, zero-filled to 17.
    pos = Pad_To_Dword(pos);
    put32(rec, kOffAddrPhones, address(pos));
    for (const QByteArray &phone : m_phoneTable) {
        // Numbers over 16 bytes are cut, and the 17th byte stays zero.
        const QByteArray chars = phone.left(kPhoneChars);
        std::copy(chars.begin(), chars.end(), buffer.begin() + pos);
        pos += kPhoneEntry;
    }
    pos += kPhoneEntry;
    // 3. Messages.
    pos = Pad_To_Dword(pos);
    put32(rec, kOffAddrMessages, address(pos));
    for (const QString &message : m_messageTable)
        pos = Encode_Text(message, kMessageWidth, true, buffer, pos);
    pos += kMessageWidth + 1;
    // 4. Profile masks.
    pos = Pad_To_Dword(pos);
    put32(rec, kOffAddrMasks, address(pos));
    for (std::uint32_t word : m_profileMasks) {
        // Two words per mask, in mask order.
        put32(buffer, pos, word);
        pos += 4;
    }

    // Lists follow their records; addresses are handed out in record order
    // and the lists written in that same order.
    // A list whose address is handed out, waiting to be written.
    struct PendingList {
        const std::vector<T_SMS_Message> *sms = nullptr;
        const std::vector<T_SMS_Phone_List> *phones = nullptr;
    };
    // next is the address of the next list. Each non-empty list takes it and advances it by the
    // list's size, and order records which list goes at that address.
    const auto writeRecord = [&](const T_Event_Input_SMS &r, int at, std::uint32_t &next,
                                 std::vector<PendingList> &order) {
        put16(buffer, at, r.Nr_SMS);
        put16(buffer, at + 2, r.Operation);
        put16(buffer, at + 4, r.TimeDelay_Enable);
        put16(buffer, at + 6, r.Threshold_NrPWD);
        put32(buffer, at + 8, r.Time_Pulse);
        put32(buffer, at + 12, r.OnDateTime);
        // An empty list is stored with address all ones.
        std::uint32_t smsAddress = kNone32;
        std::uint32_t phoneAddress = kNone32;
        if (!r.SMS_List.empty()) {
            smsAddress = next;
            next += static_cast<std::uint32_t>(listBytes(r.SMS_List.size()));
            order.push_back({&r.SMS_List, nullptr});
        }
        if (!r.Phone_Nr_List.empty()) {
            phoneAddress = next;
            next += static_cast<std::uint32_t>(listBytes(r.Phone_Nr_List.size()));
            order.push_back({nullptr, &r.Phone_Nr_List});
        }
        put32(buffer, at + 16, smsAddress);
        put32(buffer, at + 20, phoneAddress);
    };
    // An SMS list entry is (phone index, message index); a phone list entry
    // is (phone index, profile); each list ends with 0xFFFF 0xFFFF.
    const auto writeSmsList = [&](const std::vector<T_SMS_Message> &list) {
        for (const T_SMS_Message &e : list) {
            put16(buffer, pos, e.Index_Phone_Nr);
            put16(buffer, pos + 2, e.Index_Message);
            pos += 4;
        }
        put32(buffer, pos, kNone32);
        pos += 4;
    };
    const auto writePhoneList = [&](const std::vector<T_SMS_Phone_List> &list) {
        for (const T_SMS_Phone_List &e : list) {
            put16(buffer, pos, e.Index_Phone_Nr);
            put16(buffer, pos + 2, e.Index_Profile);
            pos += 4;
        }
        put32(buffer, pos, kNone32);
        pos += 4;
    };
    // Lists are written in the order their addresses were handed out, which is what makes each one
    // land at its address.
    const auto writeLists = [&](const std::vector<PendingList> &order) {
        for (const PendingList &list : order) {
            if (list.sms)
                writeSmsList(*list.sms);
            else
                writePhoneList(*list.phones);
        }
    };

    // 5. Input events: 61 records, then their lists.
    pos = Pad_To_Dword(pos);
    put32(rec, kOffAddrInputs, address(pos));
    {
        // The first list begins right after the last record.
        std::uint32_t next = address(pos + 24 * records);
        std::vector<PendingList> order;
        for (int k = 0; k < records; ++k)
            writeRecord(m_inputEvents[static_cast<size_t>(k)], pos + 24 * k, next, order);
        pos += 24 * records;
        writeLists(order);
    }
    // 6. SMS commands, terminator record, then their lists.
    pos = Pad_To_Dword(pos);
    put32(rec, kOffAddrCommands, address(pos));
    {
        const int count = static_cast<int>(m_smsCommandEvents.size());
        std::uint32_t next = address(pos + 24 * (count + 1));
        std::vector<PendingList> order;
        for (int k = 0; k < count; ++k)
            writeRecord(m_smsCommandEvents[static_cast<size_t>(k)], pos + 24 * k, next, order);
        pos += 24 * count;
        // The terminator record is 24 bytes of 0xFF.
        std::fill(buffer.begin() + pos, buffer.begin() + pos + 24, char(0xFF));
        pos += 24;
        writeLists(order);
    }
    // 7. Calls, then their lists (under ring, above ring, hang-up); no terminator.
    pos = Pad_To_Dword(pos);
    put32(rec, kOffAddrCalls, address(pos));
    {
        const int count = static_cast<int>(m_callEvents.size());
        std::uint32_t next = address(pos + 32 * count);
        std::vector<const std::vector<T_SMS_Message> *> order;
        for (int k = 0; k < count; ++k) {
            const T_Event_CALL &r = m_callEvents[static_cast<size_t>(k)];
            const int at = pos + 32 * k;
            // All three call lists are SMS lists, so order holds pointers to them directly.
            const auto listAddress = [&](const std::vector<T_SMS_Message> &list) {
                if (list.empty())
                    return kNone32;
                const std::uint32_t a = next;
                next += static_cast<std::uint32_t>(listBytes(list.size()));
                order.push_back(&list);
                return a;
            };
            // The phone index is widened to 32 bits in the call record.
            put32(buffer, at, r.Nr_Phone_Num);
            put16(buffer, at + 4, r.Profile);
            put8(buffer, at + 6, r.Num_Ring);
            put8(buffer, at + 7, r.Hang_Up_Ring);
            put32(buffer, at + 8, r.Op_Under_Ring);
            put32(buffer, at + 12, listAddress(r.SMS_Und_Ring));
            put32(buffer, at + 16, r.Op_Above_Ring);
            put32(buffer, at + 20, listAddress(r.SMS_Abo_Ring));
            put32(buffer, at + 24, r.Op_Hang_Up);
            put32(buffer, at + 28, listAddress(r.SMS_Hang_Up));
        }
        pos += 32 * count;
        for (const auto *list : order)
            writeSmsList(*list);
    }
    // Debug check that writing produced exactly the precomputed size.
    Q_ASSERT(pos == size);

    // Counts of the tables (low 8 bits; the limits above keep them exact).
    put8(rec, kOffCountPasswords, static_cast<std::uint8_t>(m_passwordTable.size()));
    put8(rec, kOffCountPhones, static_cast<std::uint8_t>(m_phoneTable.size()));
    put8(rec, kOffCountMessages, static_cast<std::uint8_t>(m_messageTable.size()));
    // The mask and input counts are fixed values, not taken from the tables.
    put8(rec, kOffCountMasks, 0);
    put8(rec, kOffCountInputs, 60);
    put8(rec, kOffCountCommands, static_cast<std::uint8_t>(m_smsCommandEvents.size()));
    put8(rec, kOffCountCalls, static_cast<std::uint8_t>(m_callEvents.size()));
    // Returns the end offset, which equals the image length when start is 0.
    return pos;
}

int TBankCompiler::Write_Bank1_Image(int start, QByteArray &buffer, int capacity)
{
    // Only the bank-1 size is checked against capacity.
    if (start + Bank1_Size > capacity)
        throw EBankCompileError(QStringLiteral("The parameter bank needs %1 bytes; the buffer holds %2")
                                    .arg(start + Bank1_Size)
                                    .arg(capacity));
    // The buffer becomes exactly start + Bank1_Size bytes, all zero.
    buffer.fill('\0', start + Bank1_Size);
    std::copy(m_bank1Record.begin(), m_bank1Record.end(), buffer.begin() + start);
    std::uint32_t sum = 0;
    // The checksum is the wrap-around 32-bit sum of the 2044 record bytes, stored just after them.
    for (int k = 0; k < kOffChecksum; ++k)
        sum += static_cast<std::uint8_t>(m_bank1Record[k]);
    put32(buffer, start + kOffChecksum, sum);
    return start + Bank1_Size;
}
