/*
 * Rebuilds the alarm tabs of an existing window with one sheet for the level and one for the
 * temperature. KestroUseAlarmPage deletes the present sheets, then has ProbeAlarmSubPageForm build
 * each new one from a naming function and the three window actions of its quantity. Those actions
 * are looked up by name, so they should be in the window before this runs.
 */
#include "KestroAlarmPageForm.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MainUnit.h"
#include "ProbeAlarmPage.h"
#include "ProbeFollow.h"
#include "ProbePagesForm.h"

namespace {

// The probe's alarm output: how it signals and the button to its settings.
QGroupBox* alarmOutput(QWidget* parent, QAction* options)
{
    auto* box = new QGroupBox(QStringLiteral("Alarmausgang der Sonde:"), parent);
    auto* h = new QHBoxLayout(box);
    auto* text = new QLabel(box);
    text->setObjectName(QStringLiteral("LabelAlarmPortOption"));
    text->setTextFormat(Qt::PlainText);
    QFont f = text->font();
    f.setBold(true);
    text->setFont(f);
    h->addWidget(text, 1);
    auto* button = new QPushButton(QStringLiteral("&Erweiterte Einstellungen"), box);
    button->setObjectName(QStringLiteral("BtnAlarmPortOptions"));
    // Without an action the button stays unconnected and a click triggers nothing.
    if (options)
        QObject::connect(button, &QPushButton::clicked, options, &QAction::trigger);
    ProbeFollowAction(button, options);
    h->addWidget(button);
    return box;
}

}  // namespace

void KestroUseAlarmPage(TMainForm& window)
{
    QTabWidget* tabs = window.PagesForm().PageControlAlarm();
    // Removing a tab does not delete its page, so the pointer is fetched first and the page
    // deleted afterwards. The index stays 0 because the remaining tabs move up.
    while (tabs->count() > 0) {
        QWidget* w = tabs->widget(0);
        tabs->removeTab(0);
        delete w;
    }
    const struct {
        const char* Quantity;
        const char* Sheet;
        const char* Caption;
    } kSheets[] = {{"Prs", "TabSheetAlarmPrs", "Alarm Pegel"}, {"Tmp", "TabSheetAlarmTmp", "Alarm Temperatur"}};
    for (const auto& k : kSheets) {
        const QString q = QLatin1String(k.Quantity);
        const bool temperature = q == QLatin1String("Tmp");
        // Captures q by reference, so the function may only be called during this pass of the
        // loop.
        auto name = [&q, temperature](const char* role) {
            // The temperature's caption of the current value has no suffix.
            if (temperature && qstrcmp(role, "LabelThrActualMode") == 0)
                return QLatin1String(role) + QString();
            return ProbeAlarmName(QString(), role, q);
        };
        QWidget* sheet = ProbeAlarmSubPageForm(tabs, name, window.Action(QStringLiteral("SetAlarmFor") + q),
                                               window.Action(QStringLiteral("ActivateAlarm") + q),
                                               window.Action(QStringLiteral("EraseAlarm") + q));
        sheet->setObjectName(QLatin1String(k.Sheet));
        if (!temperature) {
            // The cast is unchecked and relies on the sheet having a vertical box layout.
            // Inserting at count - 1 keeps the last item last: with four items the alarm output
            // becomes the fourth and the old last one the fifth.
            auto* v = static_cast<QVBoxLayout*>(sheet->layout());
            v->insertWidget(v->count() - 1, alarmOutput(sheet, window.Action(QStringLiteral("SetAlarmPortOptions"))));
        }
        tabs->addTab(sheet, QLatin1String(k.Caption));
    }
}
