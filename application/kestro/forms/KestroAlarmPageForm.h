// The alarm page of the two-channel probe's window: the two fixed sub-pages "Alarm
// Pegel" and "Alarm Temperatur" (controls named role + "Prs" or role + "Tmp", bound
// to the alarm actions of their quantity), the alarm output of the probe on the level
// sub-page, and the threshold picture beside them.
#pragma once

class TMainForm;

// Puts the two sub-pages in the place of the probe program's per-channel ones.
void KestroUseAlarmPage(TMainForm& window);
