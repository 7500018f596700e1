// The value options of the two-channel probe, "Messwerte": display unit and decimals
// of the level and of the temperature, the program's one store of them (read again
// when shown, written to the program's key on OK only), opened by "OptionsVal".
#pragma once

class TMainForm;
class TOptionsValDlgForm;

// Creates the dialog on the window and binds it to the window's action.
void KestroUseOptionsValDlg(TMainForm& window);
// The dialog of the window; nullptr before KestroUseOptionsValDlg.
TOptionsValDlgForm* KestroOptionsValDlg(const TMainForm& window);
