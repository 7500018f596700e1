/*
 * Supplies the common base and the building blocks of the fixed-layout dialogs. Labels, buttons
 * and pictures become children of the widget passed in, which deletes them. Buttons report through
 * the form's virtual done, so a dialog that overrides it can refuse to close. The form's font has
 * to be set before its labels are made, because they are measured on creation.
 */
#include "VLFormParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "VLEditComp.h"
#include "VLFontSubst.h"
#include "VLMessageService.h"

TVLFixedForm::TVLFixedForm(QWidget* owner, const char* name, const QString& caption) : QDialog(owner)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
}

// Esc and the window's close button end up here, so they give the same result as the cancel button
// and pass through an overridden done.
void TVLFixedForm::reject()
{
    done(mrCancel);
}

void VLForm_SetFont(QWidget* form, int pointSize)
{
    QFont f = form->font();
    f.setFamily(VLSubstituteFontFamily(QStringLiteral("Segoe UI")));
    f.setPointSize(pointSize);
    form->setFont(f);
}

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect place, Qt::Alignment alignment,
                  bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    const QFontMetrics fm = label->fontMetrics();
    // A place with no width or no height takes its whole size from the text; only its position
    // counts.
    if (place.size().isEmpty()) {
        place.setSize(fm.size(0, text));
    } else {
        const QStringList lines = text.split(u'\n');
        place.setHeight(std::max(place.height(), int(lines.size()) * fm.lineSpacing()));
        for (const QString& line : lines)
            place.setWidth(std::max(place.width(), fm.horizontalAdvance(line)));
    }
    label->setGeometry(place);
    return label;
}

}  // namespace

QLabel* VLForm_Label(QWidget* parent, const char* name, const QString& text, QRect place, Qt::Alignment alignment)
{
    return makeLabel(parent, name, text, place, alignment, false);
}

QLabel* VLForm_WrappedLabel(QWidget* parent, const char* name, const QString& text, QRect place)
{
    // Made with an empty text first, since the real one would widen the label to its longest
    // unwrapped line. The height is not fitted to the wrapped text, so place must leave room for
    // it.
    QLabel* label = makeLabel(parent, name, QString(), place, Qt::AlignLeft, false);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QLabel* VLForm_BoldLabel(QWidget* parent, const char* name, const QString& text, QRect place, Qt::Alignment alignment)
{
    return makeLabel(parent, name, text, place, alignment, true);
}

QPushButton* VLForm_Button(QDialog* form, const char* name, const QString& caption, QRect place, int result)
{
    auto* b = new QPushButton(caption, form);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    QObject::connect(b, &QPushButton::clicked, form, [form, result] { form->done(result); });
    return b;
}

// Only cancel is connected here; the caller connects ok and puts the returned row, which has no
// parent yet, into a layout.
QHBoxLayout* VLForm_CancelOKRow(QDialog* form, QPushButton*& cancel, QPushButton*& ok)
{
    cancel = new QPushButton(QStringLiteral("Abbruch"), form);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    ok = new QPushButton(QStringLiteral("OK"), form);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, form, [form] { form->done(mrCancel); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(ok);
    return row;
}

QLabel* VLForm_WarningPicture(QWidget* parent, const char* name, QRect place, int size)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    // The style may deliver a smaller pixmap than asked for, which is then centred in place.
    image->setPixmap(image->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(place);
    return image;
}

void VLForm_SetTextColor(QWidget* w, TColor color)
{
    QPalette p = w->palette();
    // WindowText is the role a label draws its text with; push buttons use another one, so this
    // suits labels.
    p.setColor(QPalette::WindowText, VLColorToQColor(color, p));
    w->setPalette(p);
}

void VLForm_ReferenceFieldColours(TVLEdit* edit)
{
    // Of these five colours only this one differs from the defaults of TVLEdit, which has clWindow
    // here.
    edit->ColorOnNotFocus = clSilver;
    edit->ColorOnFocus = clWhite;
    edit->FontColorOnFocus = clRed;
    edit->FontColorOnOverWrite = clBlue;
    edit->FontColorOnNotFocus = clBlack;
}
