// Names and folders of a recording's files: the name scheme of both device families,
// where each file lies below a project's data root, the names of export files, erasing a
// recording, and the list of texts of all device files below a folder. The maintenance
// of record files (validation, merge, event insertion, copies) is in VLFileMaint.h,
// which this header includes, so that callers find every file tool here.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "VLFileDecl.h"
#include "VLFileMaint.h"

class TVLTrace;

// Appends "/" to a non-empty path that does not end with it; the argument is
// changed too. An empty path stays empty (it names no folder, not the root).
QString AddSlashToPath(QString& path);

// ---- Characters of a name ----

// Second character of every name, by device type code: L, I, P, B, U, M or '#'.
QChar GetFileTypeIDChar(quint8 typeID);
// First character of every name, by file kind; '#' above VLX_FILE_TMP.
QChar GetFileTypeChar(TVLFileType kind);
// Device type code of an ID character ('B' 9, 'I' 6, 'L' 1, 'M' 58, 'P' 8, 'U' 56), else 0.
quint8 GetTypeIDOfFileTypeIDChar(QChar idChar);

// ---- Building names ----

// Base name without extension: 8 characters, 5 for the system log of the WDL family.
// Numbers are cut to their field, never widened; only the low 8 bits of the type count.
QString GenerateFileNameNoExt(TVLFileType aFileType, int aTypeID, int aSerialID, int aRecNo, bool aIsWDL);
// Base name plus the extension of its kind. aIsMain is true for names in the project
// tree, false for a read-out not yet merged (in the data root's folder "NEW"); the
// access number appears only in a QDL data-file name built with aIsMain false.
QString GenerateFileName(TVLFileType aFileType, int aTypeID, int aSerialID, int aRecNo, int aAccessNo, bool aIsMain,
                         bool aIsWDL);

// Export names, each from the data-file base name. An extension that holds a "/" would
// lead out of the export folder: it gives the empty name.
QString GenerateFileNameCnvLmx(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL);
QString GenerateFileNameCnvHpc(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL);
QString GenerateFileNameCnvTxt(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL, const QString& aExt);
QString GenerateFileNameCnvXls(int aTypeID, int aSerialID, int aRecNo, bool aIsWDL);
// QDL layout always; the extension is appended as given (no dot is added).
QString GenerateFileNameCnvUsr(int aTypeID, int aSerialID, int aRecNo, const QString& aExt);

// ---- Taking names apart ----

// Both set every output to 0 first; a name (path part removed, upper-cased) that is not
// exactly 12 characters long leaves the zeros; a field that is not hexadecimal gives 0.
void SplitFileNameOfDEV(const QString& aName, quint8& aTypeID, quint16& aSerialID, quint16& aRecNo);
void SplitFileNameOfDTA(const QString& aPath, quint16& aSerialID, quint16& aRecNo, quint16& aAccessNo);

// These cut at the fixed positions of the family named by character 2 ('M' = WDL),
// without upper-casing or checking the length.
QString ExtractTypeIDCharFromFileName(const QString& aName);
QString ExtractIDFromFileName(const QString& aName);
QString ExtractRecNoFromFileName(const QString& aName);
int ExtractRecNoFromFileNameAsInt(const QString& aName);  // 0 when not hexadecimal

// ---- Folders ----

// ID character + "/" + ID + "/" + record digits: the folder of a recording's data and
// event-log files below the data root.
QString ExpandFilePathDTA(const QString& aName);
QString GetFullPathOfDTA(const QString& aRoot, const QString& aName);
// ID character + "/" + ID: the folder of the device files.
QString ExpandFilePathDEV(const QString& aName);
QString GetFullPathOfDEV(const QString& aRoot, const QString& aName);

// Names of a recording's files from the bare name of its device file.
QString ConvertFileNameDEVToQDL(const QString& aName);
QString ConvertFileNameDEVToWDL(const QString& aName);
QString ConvertFileNameDEVToFDL(const QString& aName);
QString ConvertFileNameDEVToLOG(const QString& aName);

// True when a bare name is a device-file name of its family: 12 characters, "A", an ID
// character, the serial and record digits in hexadecimal, ".DEV" (in any case).
bool IsDeviceFileName(const QString& aName);

// True when the folder holds an ordinary file whose extension is ".DEV" (in any case).
bool FileExistsAnyDEV(const QString& aFolder);

// ---- Creating and erasing ----

// Creates the device folder and the recording folder of a recording below the data root
// (with missing parents) from the name of any of its files; false when a folder cannot
// be created or the name's ID and digits are not those of the family's pattern.
bool CreateRecordingFolders(const QString& aRoot, const QString& aName);

// Deletes the file when it exists (found regardless of case); a missing file is no
// error; a file that cannot be deleted raises EInOutError.
void EraseFile(const QString& aPath);
// Deletes one recording: the recording folder beside the device file (its record digits
// taken from the device-file name), with everything in it and without following links,
// then the device file. Nothing happens when the device file is missing. A name that is
// not a device-file name of its family, a missing recording folder or a failed deletion
// raise EInOutError; the device file stays then.
void EraseDEVAndRecData(const QString& aPath);

// ---- Texts of all device files ----

// Appends the selected header text (STR_PROJECT, STR_NAME or STR_RECNAME), upper-cased,
// of every device file of at least 160 bytes in the folder and its subfolders; folders
// named "NEW" and links are skipped, and so is a device file that cannot be read (it is
// traced when a trace is given). Any other selector adds nothing.
void CreateFileListOutOfDEV(const QString& aFolder, int aSelector, QStringList& aList, TVLTrace* aTrace = nullptr);
