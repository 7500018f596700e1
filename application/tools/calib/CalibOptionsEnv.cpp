/*
 * Moves the settings record to and from the stored settings, with the probe port under the setup
 * key and the rest under the program's own.
 */
#include "CalibOptionsEnv.h"

#include "VLSettings.h"
#include "VLSettingsNames.h"

void SetDefaults(TOptionsEnv& ARec)
{
    ARec = TOptionsEnv{};
}

// The record's present values serve as fallbacks, so a fresh record needs SetDefaults() first.
void LoadFromRegistry(TOptionsEnv& ARec)
{
    const TVLSettings own(VLReg::KeyCalib);
    ARec.bAutoContact = own.ReadBool(VLReg::AutoContact, ARec.bAutoContact);
    ARec.iMainToolBarSize = own.ReadInteger(VLReg::MainToolBarSize, ARec.iMainToolBarSize);
    ARec.iMainToolBarPos = own.ReadInteger(VLReg::MainToolBarPos, ARec.iMainToolBarPos);
    const TVLSettings setup(VLReg::KeySetupV7);
    ARec.iRegPortPrb = setup.ReadInteger(VLReg::PortForDevice, ARec.iRegPortPrb);
}

bool SaveToRegistry(const TOptionsEnv& ARec)
{
    TVLSettings own(VLReg::KeyCalib);
    TVLSettings setup(VLReg::KeySetupV7);
    // Each result is kept before they are combined: writes placed inside the && chain would be
    // skipped after the first failure.
    const bool a = own.WriteBool(VLReg::AutoContact, ARec.bAutoContact);
    const bool b = own.WriteInteger(VLReg::MainToolBarSize, ARec.iMainToolBarSize);
    const bool c = own.WriteInteger(VLReg::MainToolBarPos, ARec.iMainToolBarPos);
    const bool d = setup.WriteInteger(VLReg::PortForDevice, ARec.iRegPortPrb);
    return a && b && c && d;
}
