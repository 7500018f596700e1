#include "VLWarnOverwriteDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "VLMessageService.h"

namespace {

QLabel* centredLabel(QWidget* parent, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(false);
    // 13 pixels were enough for the original face; the substitute may need a little more.
    label->setGeometry(8, top, 363, std::max(13, label->fontMetrics().height()));
    return label;
}

}  // namespace

TVLWarnOverwriteDlgForm::TVLWarnOverwriteDlgForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VLWarnOverwriteDlgForm"));
    setWindowTitle(QStringLiteral("Achtung"));
    setModal(true);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Image1->setGeometry(176, 8, 32, 32);

    Label1 = centredLabel(this, "Label1", QStringLiteral("Die Datei"), 46);
    LabelDst = centredLabel(this, "LabelDst", QStringLiteral("LabelDst"), 64);
    QFont bold = LabelDst->font();
    bold.setBold(true);
    LabelDst->setFont(bold);
    QPalette blue = LabelDst->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LabelDst->setPalette(blue);
    Label2 = centredLabel(this, "Label2", QStringLiteral("existiert bereits !"), 80);
    Label3 = centredLabel(this, "Label3", QString::fromUtf8("Wollen Sie die Datei überschreiben ?"), 104);

    auto button = [this](const char* name, const QString& caption, int left, int result) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 130, 75, 25);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    BtnYes = button("BtnYes", QStringLiteral("&Ja"), 8, mrYes);
    BtnAll = button("BtnAll", QStringLiteral("&Alle"), 103, mrAll);
    BtnNo = button("BtnNo", QStringLiteral("&Nein"), 200, mrNo);
    BtnCancel = button("BtnCancel", QStringLiteral("Abbruch"), 296, mrCancel);
    BtnYes->setDefault(true);
    setTabOrder(BtnYes, BtnAll);
    setTabOrder(BtnAll, BtnNo);
    setTabOrder(BtnNo, BtnCancel);

    setFixedSize(384, 173);
}

void TVLWarnOverwriteDlgForm::FormShow()
{
    BtnYes->setFocus();
}

void TVLWarnOverwriteDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TVLWarnOverwriteDlgForm::reject()
{
    done(mrCancel);
}
