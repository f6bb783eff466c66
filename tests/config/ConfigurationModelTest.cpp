/*
 * Tests the configuration model TSMS_Alarm and the parts it owns. The device type sets the channel
 * counts. A fresh model has empty network texts until Default_Values fills them, while its inputs,
 * outputs and profiles carry factory values from construction. Default_Values resets every part in
 * place and empties the event lists. The static Cancel_Events helpers clear input and output event
 * lists, and new events start with zeros and empty texts.
 */
#include "config/UComon.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ConfigurationModel, DeviceTypeSetsTheChannelCounts)
{
    // Each row gives the SetTypeDevice calls, applied in order, and the channel counts expected
    // after the last one.
    struct Row {
        std::vector<int> writes;
        int digIn, anaIn, digOut;
    };
    // In these rows only type 1 yields 6 digital inputs and outputs; 0, 2, -1 and 7 all yield 2,
    // and only the last write counts, so {1, 0} and {1, 7} drop back to 2. The analogue input
    // count stays 1 in every row.
    const Row rows[] = {
        {{1}, 6, 1, 6},  {{0}, 2, 1, 2},  {{2}, 2, 1, 2},     {{-1}, 2, 1, 2},
        {{1, 1}, 6, 1, 6}, {{1, 0}, 2, 1, 2}, {{1, 7}, 2, 1, 2},
    };
    for (const Row &row : rows) {
        // A new model for each row, so writes from an earlier row cannot leak into the next.
        TSMS_Alarm model;
        for (int w : row.writes)
            model.SetTypeDevice(w);
        // The trace prints the write sequence, so a failing expectation names its row.
        SCOPED_TRACE(testing::PrintToString(row.writes));
        // The stored type is expected to equal the last value written, even out-of-range ones such
        // as -1 or 7.
        EXPECT_EQ(model.TypeDevice(), row.writes.back());
        EXPECT_EQ(model.NumDigIn(), row.digIn);
        EXPECT_EQ(model.NumAnaIn(), row.anaIn);
        EXPECT_EQ(model.NumDigOut(), row.digOut);
    }
}

TEST(ConfigurationModel, CreateLeavesNetworkTextsEmptyUntilDefaultValues)
{
    TSMS_Alarm model;
    // Construction already sets type 0 and its two digital inputs, yet the IP and SMS fields below
    // stay empty.
    EXPECT_EQ(model.TypeDevice(), 0);
    EXPECT_EQ(model.NumDigIn(), 2);
    EXPECT_TRUE(model.IP1().isEmpty());
    EXPECT_TRUE(model.MaxSMS().isEmpty());
    // The parts have their own factory values from construction on.
    EXPECT_EQ(model.DI_List[7]->Time_From0To1(), "100");
    EXPECT_EQ(model.AI_List[0]->Low_Volt(), "7,5");
    EXPECT_EQ(model.DO_List[4]->SMS_Set_Text(), "Turn On DO5");

    // Default_Values is what fills the network addresses, the SMS limit and the gateway flag.
    model.Default_Values();
    EXPECT_EQ(model.IP1(), "192");
    EXPECT_EQ(model.IP4(), "10");
    EXPECT_EQ(model.SM4(), "0");
    EXPECT_EQ(model.GAT4(), "1");
    EXPECT_EQ(model.MaxSMS(), "3");
    EXPECT_FALSE(model.EnGat());
}

TEST(ConfigurationModel, DefaultValuesResetsEveryPartInPlace)
{
    TSMS_Alarm model;
    // The model is first defaulted, then switched to type 1 and every part is altered, so the
    // second Default_Values has something to undo in each list.
    model.Default_Values();
    model.SetTypeDevice(1);
    // This raw pointer is kept to prove later that the reset reuses the existing objects rather
    // than replacing them.
    const TDigInp *firstInput = model.DI_List[0].get();
    // The loop touches entries 0 to 7 of each list, so all three lists must hold at least eight
    // parts.
    for (int i = 0; i < 8; ++i) {
        TDigInp &di = *model.DI_List[i];
        di.SetSendEvent_From0To1(true);
        di.SetTime_From1To0("5");
        for (int k = 0; k < 3; ++k) {
            di.List_Event_From0To1.push_back(std::make_unique<TEvent_Input>());
            di.List_Event_From1To0.push_back(std::make_unique<TEvent_Input>());
        }
        model.AI_List[i]->SetLow_Volt("1,0");
        model.AI_List[i]->List_Event_Low.push_back(std::make_unique<TEvent_Input>());
        model.DO_List[i]->SetSMS_Set_Text("x");
        model.DO_List[i]->SetCALL_UnderRing_Op(2);
        model.DO_List[i]->List_Event_CALL.push_back(std::make_unique<TEvent_Output>());
    }
    model.Weekly_List[2]->Sun_TimeSlot[47] = true;
    model.Weekly_List[2]->SetEnable_Profile(true);
    model.Daily_List[1]->TimeSlot[0] = true;

    model.Default_Values();

    // The same address shows that the input was reset in place and not recreated.
    EXPECT_EQ(model.DI_List[0].get(), firstInput);
    // The reset also returns the type to 0, so the counts fall back from 6 to 2.
    EXPECT_EQ(model.TypeDevice(), 0);
    EXPECT_EQ(model.NumDigIn(), 2);
    EXPECT_EQ(model.NumDigOut(), 2);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(model.DI_List[i]->SendEvent_From0To1());
        EXPECT_EQ(model.DI_List[i]->Time_From1To0(), "100");
        EXPECT_TRUE(model.DI_List[i]->List_Event_From0To1.empty());
        EXPECT_TRUE(model.DI_List[i]->List_Event_From1To0.empty());
        EXPECT_EQ(model.AI_List[i]->Low_Volt(), "7,5");
        EXPECT_EQ(model.AI_List[i]->Low_RTN_Volt(), "6,5");
        EXPECT_TRUE(model.AI_List[i]->List_Event_Low.empty());
        // The default output texts carry the 1-based channel number: DO_List[0] gets "Turn On DO1"
        // and DO_List[7] gets "Turn On DO8".
        const QString n = QString::number(i + 1);
        EXPECT_EQ(model.DO_List[i]->SMS_Set_Text(), "Turn On DO" + n);
        EXPECT_EQ(model.DO_List[i]->SMS_ReSet_Text(), "Turn Off DO" + n);
        EXPECT_EQ(model.DO_List[i]->SMS_Impulse_Text(), "Impulse DO" + n);
        EXPECT_EQ(model.DO_List[i]->CALL_UnderRing_Op(), 0);
        EXPECT_EQ(model.DO_List[i]->CALL_RingNum(), "3");
        EXPECT_EQ(model.DO_List[i]->CALL_HangUp_Ring(), "1");
        EXPECT_TRUE(model.DO_List[i]->List_Event_CALL.empty());
    }
    EXPECT_FALSE(model.Weekly_List[2]->Enable_Profile());
    EXPECT_FALSE(model.Weekly_List[2]->Sun_TimeSlot[47]);
    EXPECT_FALSE(model.Daily_List[1]->TimeSlot[0]);
}

TEST(ConfigurationModel, CancelEventsEmptiesTheList)
{
    TEvent_Input_List list;
    // Cancelling an already empty list must leave it empty.
    TDigInp::Cancel_Events(list);
    EXPECT_TRUE(list.empty());
    for (int k = 0; k < 3; ++k)
        list.push_back(std::make_unique<TEvent_Input>());
    TDigInp::Cancel_Events(list);
    EXPECT_TRUE(list.empty());

    // The list is built with two slots, and both are then filled, so the output variant is checked
    // on a list that is not empty.
    TEvent_Output_List outputs(2);
    outputs[0] = std::make_unique<TEvent_Output>();
    outputs[1] = std::make_unique<TEvent_Output>();
    TDigOut::Cancel_Events(outputs);
    EXPECT_TRUE(outputs.empty());
}

TEST(ConfigurationModel, NewEventsAreEmpty)
{
    TEvent_Input in;
    EXPECT_EQ(in.EventType(), 0);
    EXPECT_TRUE(in.SMS_Message().isEmpty());
    EXPECT_TRUE(in.EMAIL_CCN().isEmpty());
    TEvent_Output out;
    EXPECT_EQ(out.Profile(), 0);
    EXPECT_TRUE(out.Phone_Num().isEmpty());
}
