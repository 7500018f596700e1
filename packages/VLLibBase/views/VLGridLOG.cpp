/*
 * Shows the event logs as tables: the shared Init works through Base(), which each table answers
 * with its own model.
 */
#include "VLGridLOG.h"

#include <QTextCursor>
#include <QTextEdit>

bool TVLGridLOGView::Init()
{
    TVLGridLOGBase& base = Base();
    const bool shown = base.Init();
    setVisible(shown);
    if (shown)
        ApplyColWidths([&base](int c) { return base.ColWidth(c); });
    SetHeaderLines(1, 0);
    return shown;
}

TVLGridLOG::TVLGridLOG(QWidget* parent) : TVLGridLOGView(parent)
{
    setModel(&fModel);
}

TVLGridLOG_WDLV2::TVLGridLOG_WDLV2(QWidget* parent) : TVLGridLOGView(parent)
{
    setModel(&fModel);
}

void TVLGridLOG_WDLV2::CopyToEditor(QTextEdit* editor) const
{
    if (!editor)
        return;
    // As plain text: an entry text is never taken for markup.
    QTextCursor cursor(editor->document());
    // Starting at the end keeps text already in the editor, and an empty document gets no blank
    // line in front.
    cursor.movePosition(QTextCursor::End);
    for (const QString& line : fModel.EditorLines()) {
        if (!editor->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(line);
    }
}
