/*
 * Supplies the probe dialogs' tests with a device model, comparisons of write records and alarm
 * sets, input helpers and a rig for running dialogs. KestroModel fills a target from nothing, and
 * the two diff functions compare copies taken before and after a dialog, returning the names of
 * the fields that changed. TKestroRig puts its scripted message boxes in place for its whole life,
 * so a box a dialog raises is recorded and can be checked through Errors or ExpectStep. KestroShot
 * lets the layouts settle, saves a picture and returns the visible texts.
 */
#include "KestroTestSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstring>

#include "KestroSettings.h"
#include "VLActionPBBRec.h"
#include "VLDecl.h"
#include "VLEditComp.h"
#include "VLSettings.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"

void KestroModel(TVLTarget& t, quint16 version, bool utc)
{
    // Clearing comes first, because everything set below would be lost by it.
    t.Clear();
    t.MAIN.iTypeID = TYPE_ID_VLP10;
    t.MAIN.iVersion = version;
    t.MAIN.iHW_OPT_1 = 0x01 | 0x20;
    t.READ.INFO.iMediaDensity = 999800;
    // The order of the two inserts fixes the channels: the level becomes SEN[0] and the
    // temperature SEN[1], as the display units below and the tests assume.
    t.InsertSenPrb(TYPE_ID_VLP10, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(TYPE_ID_VLP10, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.SEN[0].READ.OUTPUT.iUnitID = UNIT_ID_LVL_CM;
    t.SEN[1].READ.OUTPUT.iUnitID = UNIT_ID_TMP_C;
    // The option bit and the clock at the end take the same utc value; if they disagreed, the
    // device time would be off by the zone's offset.
    if (utc)
        t.READ.iOptions |= CTRL_OPT_UTC;
    t.READ.iActiveCtrl = 255;
    t.Time.iActual = PBB_LimnNow(utc);
}

namespace {

template <class T>
void field(QStringList& out, const QString& name, const T& a, const T& b)
{
    // Written with == negated, so a type needs no other operator to be compared.
    if (!(a == b))
        out << name;
}

}  // namespace

QStringList KestroRecordDiff(const TTargetData& a, const TTargetData& b)
{
    // The fields are listed by hand. A new member of the record has to be added here, or a change
    // to it goes unnoticed by the tests that expect an empty difference.
    QStringList d;
// The argument serves as both the name and the member path, so VL_FIELD(INFO.iROK) compares
// a.INFO.iROK with b.INFO.iROK and reports "INFO.iROK".
#define VL_FIELD(f) field(d, QStringLiteral(#f), a.f, b.f)
    VL_FIELD(iRecSize);
    VL_FIELD(iRecSizeWithT);
    VL_FIELD(iRecCount);
    VL_FIELD(iAccCount);
    VL_FIELD(iFreeOfRec);
    VL_FIELD(iNumOfRec);
    VL_FIELD(iNumOfAction);
    VL_FIELD(iNumOfCPoint);
    VL_FIELD(iNumOfUsrTxt);
    VL_FIELD(iOptions);
    VL_FIELD(iUser);
    VL_FIELD(iBase);
    VL_FIELD(iBaseON);
    VL_FIELD(sName);
    VL_FIELD(iNumOfCtrl);
    VL_FIELD(iActiveCtrl);
    VL_FIELD(bWithInfoUsr);
    // All words report the same name; the duplicates are removed at the end, so several changed
    // words give one "MASK".
    for (size_t w = 0; w < std::size(a.MASK.Words); ++w)
        field(d, QStringLiteral("MASK"), a.MASK.Words[w], b.MASK.Words[w]);
    VL_FIELD(INFO.iGOK);
    VL_FIELD(INFO.iGOKUnit);
    VL_FIELD(INFO.dGOKInBaseUnit);
    VL_FIELD(INFO.iROK);
    VL_FIELD(INFO.iROKUnit);
    VL_FIELD(INFO.dROKInBaseUnit);
    VL_FIELD(INFO.iMediaDensity);
    VL_FIELD(INFO.iAngle);
    VL_FIELD(INFO.dAngle);
    VL_FIELD(INFO.sTSName);
    VL_FIELD(INFO.sMPName);
    VL_FIELD(INFO.sName);
    VL_FIELD(ALARM.Mode);
    VL_FIELD(ALARM.PulseWidth);
#undef VL_FIELD
    for (size_t i = 0; i < a.CTRL.size(); ++i) {
        const TCtrl& x = a.CTRL[i];
        const TCtrl& y = b.CTRL[i];
        const QString p = QStringLiteral("CTRL[%1].").arg(i);
        field(d, p + QStringLiteral("iOptions"), x.iOptions, y.iOptions);
        field(d, p + QStringLiteral("Priority"), x.Priority, y.Priority);
        field(d, p + QStringLiteral("iUser"), x.iUser, y.iUser);
        field(d, p + QStringLiteral("sName"), x.sName, y.sName);
        field(d, p + QStringLiteral("Start"), x.Start, y.Start);
        field(d, p + QStringLiteral("Stop"), x.Stop, y.Stop);
        field(d, p + QStringLiteral("StartIs"), x.StartIs, y.StartIs);
        field(d, p + QStringLiteral("StopIs"), x.StopIs, y.StopIs);
        field(d, p + QStringLiteral("DELTA"), x.DELTA, y.DELTA);
        // The name is compared as a whole buffer, so bytes behind its terminator count as a
        // difference too.
        if (x.TABLE.iOptions != y.TABLE.iOptions || x.TABLE.NumOfItem != y.TABLE.NumOfItem ||
            memcmp(x.TABLE.Name, y.TABLE.Name, sizeof x.TABLE.Name) != 0)
            d << p + QStringLiteral("TABLE");
        if (x.EVENT.RefChn != y.EVENT.RefChn || x.EVENT.iUnitID != y.EVENT.iUnitID ||
            x.EVENT.DeltaMin != y.EVENT.DeltaMin || x.EVENT.DeltaMax != y.EVENT.DeltaMax ||
            x.EVENT.DeltaVal != y.EVENT.DeltaVal)
            d << p + QStringLiteral("EVENT");
    }
    d.removeDuplicates();
    return d;
}

QStringList KestroAlarmDiff(const TSensorAlarmSet& a, const TSensorAlarmSet& b)
{
    // Names come out in the order of this list. The threshold test compares against a literal list
    // in the same order, so rearranging the fields breaks it.
    QStringList d;
#define VL_FIELD(f) field(d, QStringLiteral(#f), a.f, b.f)
    VL_FIELD(iUnitID);
    VL_FIELD(iModeID);
    VL_FIELD(iOptions);
    VL_FIELD(iLow);
    VL_FIELD(iHigh);
    VL_FIELD(dLow);
    VL_FIELD(dHigh);
    VL_FIELD(bIsLowDefined);
    VL_FIELD(bIsHighDefined);
    VL_FIELD(bIsLowEnabled);
    VL_FIELD(bIsHighEnabled);
    VL_FIELD(iRepMode);
    VL_FIELD(iRepOptions);
    VL_FIELD(iRepTime);
    VL_FIELD(iRepValue);
    VL_FIELD(Status);
    VL_FIELD(StatusTime);
#undef VL_FIELD
    return d;
}

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

void KestroType(QLineEdit* edit, const QString& value)
{
    // Key events need a focused field in an active window. Typing instead of setting the text
    // sends the value through the field's validator and key handling, as a user's input would go.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, value);
}

QStringList KestroEntries(const QButtonGroup* units)
{
    QStringList t;
    for (QAbstractButton* b : units->buttons())
        t << b->text();
    return t;
}

QString KestroChosen(const QButtonGroup* units)
{
    return units->checkedButton() ? units->checkedButton()->text() : QString();
}

void KestroSetInterval(TVLEdit* edit, QButtonGroup* units, int value, const QString& unit)
{
    edit->SetInteger(value);
    // Clicking, rather than checking, the button also emits its clicked signal. A unit text that
    // matches no entry leaves the old choice standing without any error, so the text must be
    // exact.
    for (QAbstractButton* b : units->buttons())
        if (b->text() == unit)
            b->click();
}

void TKestroRig::ExpectStep(int page, int stay, int next, const char* error) const
{
    // Both branches look at the whole list of boxes since the rig was made, so a box from an
    // earlier step makes the check fail.
    if (error) {
        EXPECT_EQ(page, stay);
        EXPECT_EQ(Errors(), QStringList{Utf8(error)});
    } else {
        EXPECT_EQ(page, next);
        EXPECT_TRUE(Errors().isEmpty());
    }
}

TKestroRig::TKestroRig() : Scope(&Boxes)
{
    // QTemporaryDir gives its path without a closing slash, which is added for use as a folder
    // prefix.
    Place = KestroDialogPlace(Project.path() + u'/', Setup.path() + u'/');
    // The forms get Owner as their parent, and Qt deletes them with it; the destructor has nothing
    // to free.
    Values.ROK = new TEditROKDlgForm(&Owner);
    Values.GOK = new TEditGOKDlgForm(&Owner);
    Values.Dens = new TEditDensDlgForm(&Owner);
    Values.Angle = new TEditAngleDlgForm(&Owner);
}

TKestroRig::~TKestroRig() = default;

bool TKestroRig::KeyHasValues(const QString& key)
{
    // Looks for these names one by one; a setting with a new name is not noticed until it is added
    // here.
    const TVLSettings s(key);
    for (const char* name : {"RecWriteDeltaInt", "RecWriteDeltaUnit", "RecWriteProject", "RecWriteName",
                             "RecWriteRecName", "UseWithV7x", "CtrlDelta", "CtrlDeltaUnit", "AlarmActivateAfterProg"})
        if (s.ValueExists(QLatin1String(name)))
            return true;
    return false;
}

QStringList KestroShot(QWidget& window, const QString& name)
{
    // Handling a layout event can post further ones, so the queue is worked off several times
    // before the picture is taken.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    VLTest_SaveArtefact(VLTest_Render(window), name);
    EXPECT_TRUE(VLTest_TextsFit(window, VLTest_Place().Label + u'/' + name));
    QStringList texts;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            texts << l->text();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            texts << b->text();
    for (QGroupBox* g : window.findChildren<QGroupBox*>())
        if (g->isVisible() && !g->title().isEmpty())
            texts << g->title();
    return texts;
}
