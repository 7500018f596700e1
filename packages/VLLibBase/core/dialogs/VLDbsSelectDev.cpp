/*
 * Runs the device list with multiple selection and links the marked devices to an access point.
 * The target is the record that is current in APDataSet, so the caller positions that table first.
 * Assign changes the device table in memory and undoes everything on a failure; Execute saves only
 * after it has succeeded.
 */
#include "VLDbsSelectDev.h"

#include <QApplication>

#include "VLDbsModule.h"
#include "VLDbsSelectDevDlg.h"
#include "VLMessageBox.h"

namespace {

bool Assign(TVLDbsModul* dbs, const QList<quint64>& devices, QString& error)
{
    TVLClientDataSet* ap = dbs->APDataSet;
    TVLClientDataSet* dev = dbs->DEVDataSet;
    if (ap->IsEmpty()) {
        error = QString::fromUtf8("Es ist keine Verbindung gewählt.");
        return false;
    }
    if (dev->ReadOnly) {
        error = QString::fromUtf8("Die Gerätetabelle konnte nicht geladen werden und kann nicht geändert werden.");
        return false;
    }
    const int index = ap->FieldByName(QStringLiteral("Index")).AsInteger();
    const int type = ap->FieldByName(QStringLiteral("AccessType")).AsInteger();
    // The copy and the counter are taken before the first change: if the third of five devices
    // fails, the two already posted are restored as well.
    const std::vector<TVLClientDataSet::TRecord> before = dev->Records();
    const qint64 autoInc = dev->AutoIncValue();
    for (quint64 id : devices) {
        // The order matters: the cursor moves to the device, both fields are set, and Post
        // completes the record before the next move. The first step that fails skips the rest.
        if (!dev->GotoBookmark(id) || !dev->FieldByName(QStringLiteral("AccessPoint")).SetAsInteger(index) ||
            !dev->FieldByName(QStringLiteral("AccessType")).SetAsInteger(type) || !dev->Post()) {
            // Drops the unfinished edit before the records are replaced.
            dev->Cancel();
            dev->LoadRecords(before, autoInc);  // all or nothing
            error = QString::fromUtf8("Die Zuweisung der Sonden/Datenlogger ist fehlgeschlagen; es wurde nichts geändert.");
            return false;
        }
    }
    return true;
}

}  // namespace

int TVLDbsSelectDev::Execute(TVLDbsModul* dbs, const QString& caption, bool withSkip, const QString& okText,
                             const QString& header)
{
    TVLDbsSelectDevDlgForm dlg(QApplication::activeWindow(), dbs);
    dlg.SetData(caption, header, withSkip, true, okText);
    const int result = dlg.exec();
    // Cancel and skip neither assign nor save, whatever rows were marked.
    if (result == mrOk) {
        QString error;
        if (!Assign(dbs, dlg.SelectedRecords(), error))
            VLMessageDlg(error, mtError, {mbOK}, 0);
        else
            dbs->SaveToFile();  // reports its own failure
    }
    return result;
}
