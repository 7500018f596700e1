// A converter run without a window, to its end: the shared timer is a manual one whose
// ticks are delivered back to back, so tests and batch conversions get what the
// progress dialog gets, without its 10 ms pauses.
#pragma once

class TVLCnvBase;

// The modal result a converter's end gives its dialog: 1 the export is complete,
// 2 cancelled, 7 ended with an error (the code in fStatus).
int CNV_ModalResultOfEnd(bool AOK, bool AError);

// Starts the converter and runs every step; returns the modal result. The converter's
// events and timer are its own again afterwards.
int CNV_RunHeadless(TVLCnvBase& ACnv);
