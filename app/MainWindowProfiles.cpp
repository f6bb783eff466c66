// The profiles panel: three weekly and three daily time profiles.

#include "app/UZivezovuradFirmWare.h"

using namespace platform;

bool TFZivezovuradFirmWare::Load_Class_Profile() { return true; }

bool TFZivezovuradFirmWare::Save_Class_Profile(int) { return true; }

void TFZivezovuradFirmWare::Btn_PW_SelectClick(QObject *) {}

void TFZivezovuradFirmWare::Btn_PW_ClearClick(QObject *) {}

void TFZivezovuradFirmWare::CT_ProfilesActiveTabChanged(QObject *, TSleekTab *) {}

void TFZivezovuradFirmWare::Profiles_Show_Panel(int, int) {}
