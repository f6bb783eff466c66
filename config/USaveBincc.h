#pragma once
// The bank compiler: turns a project's saved Configuration.xml into the
// device's two memory-bank images, bank1.bin (parameter record and checksum,
// 2048 bytes) and bank2.bin (password, phone, message, profile-mask,
// input-event, SMS-command and call tables, placed at device address
// 0x80000), and writes them into the project's bin folder.
//
// It reads the file, not the model: every byte comes from the element texts
// of the saved file. One object may compile any number of times; each
// Compile_Configuration resets everything it produces, so a run never
// depends on the one before.
//
//   TBankCompiler compiler(XML2, Conf_Path);
//   compiler.Compile_Configuration();   // raises on an unreadable file or
//   compiler.Save_Bank_Files();         // images the device cannot hold

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class TXMLDocument;
class TXMLNode;
} // namespace platform

// A configuration that does not fit the device's banks.
class EBankCompileError : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// SMS list entry: who receives which message (0xFFFE = the command's sender).
struct T_SMS_Message {
    std::uint16_t Index_Message = 0;
    std::uint16_t Index_Phone_Nr = 0;
};

// Phone list entry: an authorised number and its time profile.
struct T_SMS_Phone_List {
    std::uint16_t Index_Phone_Nr = 0;
    std::uint16_t Index_Profile = 0;
};

// Input event record and SMS command record (24 bytes in the image).
struct T_Event_Input_SMS {
    std::uint16_t Nr_SMS = 0;
    std::uint16_t Operation = 0;
    std::uint16_t TimeDelay_Enable = 0;
    std::uint16_t Threshold_NrPWD = 0;
    std::uint32_t Time_Pulse = 0;
    std::uint32_t OnDateTime = 0;
    std::vector<T_SMS_Message> SMS_List;
    std::vector<T_SMS_Phone_List> Phone_Nr_List;
};

// Call record (32 bytes in the image): one authorised calling number.
struct T_Event_CALL {
    std::uint32_t Nr_Phone_Num = 0;
    std::uint16_t Profile = 0;
    std::uint8_t Num_Ring = 0;
    std::uint8_t Hang_Up_Ring = 0;
    std::uint32_t Op_Under_Ring = 0xFFFFFFFF;
    std::vector<T_SMS_Message> SMS_Und_Ring;
    std::uint32_t Op_Above_Ring = 0xFFFFFFFF;
    std::vector<T_SMS_Message> SMS_Abo_Ring;
    std::uint32_t Op_Hang_Up = 0xFFFFFFFF;
    std::vector<T_SMS_Message> SMS_Hang_Up;
};

class TBankCompiler {
public:
    static constexpr std::uint32_t Bank2_Address = 0x80000;
    static constexpr int Bank1_Size = 2048;
    static constexpr int Bank1_Capacity = 100000;
    static constexpr int Bank2_Capacity = 500000;
    static constexpr int Max_Table_Entries = 255; // the count fields are one byte
    static constexpr int Input_Event_Records = 61;
    static constexpr int Profile_Mask_Words = 60;

    // XML2: the document the file is read into (its content is replaced);
    // Conf_Path: the project folder holding Configuration.xml.
    TBankCompiler(platform::TXMLDocument &XML2, QString Conf_Path);

    const QString &Conf_Path() const { return m_confPath; }
    void SetConf_Path(const QString &confPath) { m_confPath = confPath; }

    // Reads Conf_Path/Configuration.xml and builds both images in memory.
    // Raises EXMLDocError for a missing or malformed file and EBankCompileError
    // for an empty Conf_Path, a table beyond 255 entries or a bank-2 image
    // beyond its capacity; no images are then available.
    void Compile_Configuration();
    // Writes the images of the last successful compile to Conf_Path/bin
    // (created when missing) as bank1.bin and bank2.bin. Both are written to
    // temporaries first: a failure raises EInOutError and replaces neither.
    void Save_Bank_Files();

    // Text tables: trim (code units up to 0x20 at either end), then return the
    // index of the equal entry, or append the text and return 0xFFFF. Phone
    // numbers are converted to Windows-1252 before trimming and comparing.
    std::uint16_t Find_Add_Message(const QString &text);
    std::uint16_t Find_Add_Password(const QString &text);
    std::uint16_t Find_Add_Phone(const QString &text);

    // The images of the last successful compile (empty before it).
    QByteArray Bank1_Image() const { return m_bank1Buffer.left(m_bank1Length); }
    QByteArray Bank2_Image() const { return m_bank2Buffer.left(m_bank2Length); }

    // The compile state, for inspection.
    bool UCS2_Off() const { return m_ucs2Off; }
    const QList<QString> &Message_Table() const { return m_messageTable; }
    const QList<QString> &Password_Table() const { return m_passwordTable; }
    const QList<QByteArray> &Phone_Table() const { return m_phoneTable; }
    const std::array<std::uint32_t, Profile_Mask_Words> &Profile_Masks() const { return m_profileMasks; }
    const std::array<T_Event_Input_SMS, Input_Event_Records> &Input_Events() const { return m_inputEvents; }
    const std::vector<T_Event_Input_SMS> &SMS_Command_Events() const { return m_smsCommandEvents; }
    const std::vector<T_Event_CALL> &Call_Events() const { return m_callEvents; }

    // Analog threshold of a voltage text in device units: volts x 409600 /
    // 1419, rounded half to even, low 16 bits. The text is read with the
    // regional decimal separator, then with the other decimal mark; a text
    // that is still no number gives defaultVolts.
    static std::uint16_t Threshold(const QString &text, double defaultVolts);

private:
    void Init_Bank1_Defaults();
    void Compile_Device_Setting(platform::TXMLNode *root);
    void Collect_Texts_And_Profiles(platform::TXMLNode *root);
    void Compile_Events(platform::TXMLNode *root);
    void Clear_Input_Events();
    int Write_Bank2_Image(int start, QByteArray &buffer, int capacity);
    int Write_Bank1_Image(int start, QByteArray &buffer, int capacity);
    int Encode_Text(const QString &text, int width, bool addZero, QByteArray &buffer, int position) const;
    static int Pad_To_Dword(int position) { return (position + 3) & ~3; }

    void collectInputList(platform::TXMLNode *channel, const char *enable, const char *list);
    void compileInputRecord(int record, platform::TXMLNode *channel, const char *delay, const char *list);
    void compileAnalogThreshold(int record, platform::TXMLNode *channel, const char *enable, const char *delay,
                                const char *value, const char *hysteresis, const char *list);
    void compileOutput(int n, platform::TXMLNode *channel);
    std::uint16_t findAdd(QList<QString> &table, const QString &text, const char *what);

    platform::TXMLDocument &m_xml;
    QString m_confPath;

    QByteArray m_bank1Record; // bytes 0-2043 of bank1.bin
    bool m_ucs2Off = false;
    QList<QString> m_passwordTable;
    QList<QByteArray> m_phoneTable;
    QList<QString> m_messageTable;
    std::array<std::uint32_t, Profile_Mask_Words> m_profileMasks{};
    std::array<T_Event_Input_SMS, Input_Event_Records> m_inputEvents;
    std::vector<T_Event_Input_SMS> m_smsCommandEvents;
    std::vector<T_Event_CALL> m_callEvents;
    QByteArray m_bank1Buffer;
    int m_bank1Length = 0;
    QByteArray m_bank2Buffer;
    int m_bank2Length = 0;
};
