#include "config/UComon.h"

#include "platform/core/Files.h"
#include "platform/xml/XMLDoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::TXMLDocument;

namespace {

class ConfigurationFile : public testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("Configuration.xml")) const { return m_dir.filePath(name); }

    QByteArray saveBytes(TSMS_Alarm &model)
    {
        bool changed = false;
        EXPECT_TRUE(model.SaveConfiguration(path(), m_doc, changed));
        EXPECT_TRUE(changed);
        return platform::ReadFileBytes(path());
    }

    void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("Configuration.xml"))
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Loads a file made of the given body wrapped in <Configuration>.
    void loadConfiguration(TSMS_Alarm &model, const QByteArray &inner)
    {
        writeFile("<Configuration>" + inner + "</Configuration>");
        model.LoadConfiguration(path(), m_doc);
    }

    QTemporaryDir m_dir;
    TXMLDocument m_doc;
};

QByteArray repeat(const QByteArray &piece, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

QByteArray factoryDefaultsXml()
{
    const QByteArray digitalInput = "<Digital_Input><En_Event_F0T1>0</En_Event_F0T1><Time_Delay_F0T1>100</Time_Delay_F0T1>"
                                    "<List_Event_F0T1/><En_Event_F1T0>0</En_Event_F1T0><Time_Delay_F1T0>100</Time_Delay_F1T0>"
                                    "<List_Event_F1T0/></Digital_Input>";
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
    const QByteArray slots48 = repeat("<Time_Slot>0</Time_Slot>", 48);
    QByteArray week = "<Week><Enable_Week>0</Enable_Week><Time_Slots>";
    for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        week += QByteArray("<") + day + ">" + slots48 + "</" + day + ">";
    week += "</Time_Slots></Week>";
    const QByteArray day = "<Day><Enable_Day>0</Enable_Day><Time_Slots>" + slots48 + "</Time_Slots></Day>";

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

TEST_F(ConfigurationFile, FactoryDefaultsAreSavedByteForByte)
{
    TSMS_Alarm model;
    model.Default_Values();
    EXPECT_EQ(saveBytes(model), factoryDefaultsXml());
}
