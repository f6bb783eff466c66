// The device settings panel: device type, network addresses and phone
// settings.

#include "app/UZivezovuradFirmWare.h"

using namespace platform;

bool TFZivezovuradFirmWare::Load_Class_Device_Setting() { return true; }

bool TFZivezovuradFirmWare::Check_Device_Setting() { return true; }

bool TFZivezovuradFirmWare::Save_Class_Device_Setting() { return true; }

void TFZivezovuradFirmWare::DevSet_Show_Panel(int) {}

void TFZivezovuradFirmWare::CT_DevSetActiveTabChanged(QObject *, TSleekTab *) {}
