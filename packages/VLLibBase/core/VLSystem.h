// Facts about the machine and the running program: the system version, the program
// version from the build, special folders, whether a program opens a file type, and the
// message routine with a main instruction.
#pragma once

#include <QString>

#include "VLMessageService.h"

// Shell folder ids the suite asks for.
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 46;

// The major version of the operating system's kernel; 0 when it cannot be told.
int GetOSMajorVersion();
// True when message boxes can show a main instruction above their text. Our own box
// always can, so this is true on every system the suite runs on.
bool IsVistaOr7();

// A box with the title as its main instruction and the text beneath it (when the title
// is empty, the text alone); returns the modal result.
int VLMessageDlg(const QString& title, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

// The version of a program of the suite: "%d.%d.%d (Build %d)" with build, else
// "%d.%d.%d". Every program lying beside the running one is built from the same tree and
// has its version; any other file, or a missing one, gives "0".
QString GetVersion(const QString& fileName, bool withBuild);
// The caption of a program's main window: the title, two blanks, "V " and the running
// program's version ("Limnex Vk Manager  V 8.0.0").
QString VLProgramCaption(const QString& title);
// A version text "major.minor.release[.build]" in that form; "0" when it is not one.
QString GetVersionText(const QString& version, bool withBuild);

// The folder's path without a trailing "/"; the empty text for an unknown id. The
// shared documents folder (46) is VLDocumentsDir().
QString GetSpecialFolder(int folderId);

// True when a program is registered to open files of the extension (without the dot):
// the file type comes from the MIME database, the program from the desktop's defaults.
bool QueryExecutable(const QString& extension);
