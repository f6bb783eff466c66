// The input panel: one digital and one analog input at a time.

#include "app/UZivezovuradFirmWare.h"

using namespace platform;

bool TFZivezovuradFirmWare::Load_Class_Input() { return true; }

bool TFZivezovuradFirmWare::Check_Input(int, int) { return true; }

bool TFZivezovuradFirmWare::Save_Class_Input(int, int) { return true; }

void TFZivezovuradFirmWare::SetInput_Show_Panel(int) {}

void TFZivezovuradFirmWare::CT_Dig_Ana_InputActiveTabChanged(QObject *, TSleekTab *) {}
