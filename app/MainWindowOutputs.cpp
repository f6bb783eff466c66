// The output panel: the SMS and call commands of one digital output.

#include "app/UZivezovuradFirmWare.h"

using namespace platform;

bool TFZivezovuradFirmWare::Load_Class_Output() { return true; }

bool TFZivezovuradFirmWare::Check_Output(int) { return true; }

bool TFZivezovuradFirmWare::Save_Class_Output(int) { return true; }

void TFZivezovuradFirmWare::Enable_Disable_Edit_Output() {}

void TFZivezovuradFirmWare::SetOutput_Show_Panel(int) {}

void TFZivezovuradFirmWare::SetOut_SMS_Call_Show_Panel(int) {}

void TFZivezovuradFirmWare::CT_Dig_Ana_OutputActiveTabChanged(QObject *, TSleekTab *) {}

void TFZivezovuradFirmWare::CT_OutSet_DO_SMS_CallActiveTabChanged(QObject *, TSleekTab *) {}
