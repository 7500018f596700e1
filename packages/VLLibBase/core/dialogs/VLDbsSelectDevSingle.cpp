/*
 * Runs the device list with single selection and reads the chosen device from the current record
 * of the device table. This works because choosing a row in the dialog moves that shared cursor,
 * so the dialog need not hand back a selection.
 */
#include "VLDbsSelectDevSingle.h"

#include <QApplication>

#include "VLDbsModule.h"
#include "VLDbsSelectDevDlg.h"
#include "VLMessageService.h"

int TVLDbsSelectDevSingle::Execute(TVLDbsModul* dbs, const QString& caption, const QString& header,
                                   const QString& okText, bool withSkip, quint8& typeID, quint16& serialID,
                                   int& devIndex, int& apIndex)
{
    TVLDbsSelectDevDlgForm dlg(QApplication::activeWindow(), dbs);
    dlg.SetData(caption, header, withSkip, false, okText);
    const int result = dlg.exec();
    TVLClientDataSet* dev = dbs->DEVDataSet;
    // Without a record there is nothing to read, and the outputs keep the caller's values.
    if (result == mrOk && !dev->IsEmpty()) {
        typeID = quint8(dev->FieldByName(QStringLiteral("TypeID")).AsInteger());
        serialID = quint16(dev->FieldByName(QStringLiteral("SerialID")).AsInteger());
        devIndex = dev->FieldByName(QStringLiteral("Index")).AsInteger();
        apIndex = dev->FieldByName(QStringLiteral("AccessPoint")).AsInteger();
    }
    return result;
}
