/*
 * Supplies the dialogs' place with this program's settings key, and loads and stores the control
 * form's interval.
 */
#include "KestroSettings.h"

#include "VLSettings.h"

TProbeDialogPlace KestroDialogPlace(const QString& projectPath, const QString& setupFolder)
{
    TProbeDialogPlace p;
    p.ProjectPath = projectPath;
    p.SetupFolder = setupFolder;
    p.SettingsKey = QString(VLKestro::KeyKestro);
    return p;
}

void TKestroCtrlSettings::Load(const QString& key)
{
    const TVLSettings s(key);
    // The field's present value is the fallback, so a new object keeps 1 and 0 when nothing is
    // stored.
    CtrlDelta = s.ReadInteger(QStringLiteral("CtrlDelta"), CtrlDelta);
    CtrlDeltaUnit = s.ReadInteger(QStringLiteral("CtrlDeltaUnit"), CtrlDeltaUnit);
}

void TKestroCtrlSettings::Save(const QString& key) const
{
    TVLSettings s(key);
    s.WriteInteger(QStringLiteral("CtrlDelta"), CtrlDelta);
    s.WriteInteger(QStringLiteral("CtrlDeltaUnit"), CtrlDeltaUnit);
}
