// The page set of the two-channel probe's window: the probe program's pages without
// its recording page, and the page "A&ufzeichnung" in place of the measuring-point page,
// holding the recording panel, the recording's channels and measuring point, the
// reference levels (GroupMP), the value of the temperature channel (GroupValue) and
// the well picture with its message line.
#pragma once

class QWidget;
class TMainForm;

// The page "A&ufzeichnung" with its named controls, empty.
QWidget* KestroRecordingPage();
// Puts the program's page set into the window, with its alarm page and pop-up menus.
void KestroUsePages(TMainForm& window);
