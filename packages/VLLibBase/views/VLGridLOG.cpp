#include "VLGridLOG.h"

#include <QTextCursor>
#include <QTextEdit>

TVLGridLOGView::TVLGridLOGView(TVLGridLOGBase& model, QWidget* parent) : TVLGridView(parent), fBase(model) {}

bool TVLGridLOGView::Init()
{
    const bool shown = fBase.Init();
    setVisible(shown);
    if (shown)
        ApplyColWidths([this](int c) { return fBase.ColWidth(c); });
    SetHeaderLines(1, 0);
    return shown;
}

void TVLGridLOGView::Fill()
{
    fBase.DrawValuesFromFile();
}

TVLGridLOG::TVLGridLOG(QWidget* parent) : TVLGridLOGView(fModel, parent)
{
    setModel(&fModel);
}

TVLGridLOG_WDLV2::TVLGridLOG_WDLV2(QWidget* parent) : TVLGridLOGView(fModel, parent)
{
    setModel(&fModel);
}

void TVLGridLOG_WDLV2::CopyToEditor(QTextEdit* editor) const
{
    if (!editor)
        return;
    // As plain text: an entry text is never taken for markup.
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : fModel.EditorLines()) {
        if (!editor->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(line);
    }
}
