/*
 * Asks about each recording twice, deletes the confirmed ones below the project root and builds
 * the German texts for the boxes. EraseRecordings takes the jobs one at a time and sorts the
 * outcome by device file name into deleted and failed. A recording the operator declines appears
 * in neither list.
 */
#include "ManagerVkErase.h"

#include "VLErrors.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLTrace.h"

namespace {
QString text(const AnsiString& s)
{
    return CP_ToUnicode(s);
}
}  // namespace

QString EraseQuestionText(const TVLFileListItemVk& item)
{
    return QStringLiteral("Die Daten der Aufzeichnung ") + text(item.sRecName) + QStringLiteral(" von\r\nMessstelle ") +
           text(item.sMesName) + QStringLiteral(" im Messfeld ") + text(item.sPrjName) +
           QString::fromUtf8(" werden gelöscht.\r\n\r\nWollen Sie die Daten jetzt löschen ?");
}

QString EraseWarningText(const TVLFileListItemVk& item)
{
    return QStringLiteral("Die Daten der Aufzeichnung\r\n") + text(item.sRecName) +
           QString::fromUtf8("\r\nwerden vollständig gelöscht und das aktive\r\nFenster geschlossen. Gelöschte "
                             "Daten\r\nkönnen nicht wieder hergestellt werden !\r\n\r\nWollen Sie die Daten wirklich "
                             "löschen ?");
}

QString EraseFailedText(const TVLFileListItemVk& item)
{
    // The name can be empty, and the box must still say which recording it means, so the device
    // file name stands in. It is a QString already and needs no code page conversion.
    const QString name = item.sRecName.isEmpty() ? item.sFileName : text(item.sRecName);
    return QStringLiteral("Die Aufzeichnung ") + name + QString::fromUtf8(" konnte nicht gelöscht werden.");
}

TEraseResult EraseRecordings(const QList<TVLFileListItemVk>& jobs, const QString& root, TVLLog* log)
{
    TEraseResult result;
    for (const TVLFileListItemVk& item : jobs) {
        if (VLMessageDlg(EraseQuestionText(item), mtConfirmation, {mbYes, mbNo, mbCancel}, 0) != mrYes)
            continue;
        if (VLMessageDlg(EraseWarningText(item), mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes)
            continue;
        const QString dev = VL_ResolvePath(GetFullPathOfDEV(root, item.sFileName));
        // A device file that is already gone ends this job without a box, a log line or an entry
        // in the result.
        if (!VL_IsFile(dev))
            continue;
        try {
            // A recording whose folder is gone still has its device file, which alone
            // would keep it in the list.
            const QString folder = VL_ResolvePath(root + ExpandFilePathDTA(item.sFileName));
            if (VL_IsFolder(folder))
                EraseDEVAndRecData(dev);
            else
                EraseFile(dev);
            // Reached only when the erase call did not throw, so a name cannot land in both lists.
            result.Deleted << item.sFileName;
            if (log)
                log->LogIt(svINFO, QStringLiteral("Recording deleted: ") + dev);
        } catch (const EInOutError& e) {
            // Only EInOutError is caught here. The loop goes on after the box, while another
            // exception type would leave the function and lose the result.
            result.Failed << item.sFileName;
            if (log)
                log->LogIt(svERROR, QStringLiteral("Recording not deleted: %1 (%2)").arg(dev, QString::fromLocal8Bit(e.what())));
            VLMessageDlg(EraseFailedText(item), mtError, {mbOK}, 0);
        }
    }
    return result;
}
