// The texts of the outside reader's exit codes.
#pragma once

#include <QString>

// The text of a code 100 to 109; empty for any other.
QString GetTDSErrorStr(int code);
// What the operator is told about a reader that ended with a code other than 0: the
// code's text, a blank and the code in brackets ("Kein Handgerät gefunden (103)").
QString TDSExitText(int code);
