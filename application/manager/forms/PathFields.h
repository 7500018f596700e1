// The source and destination fields of the import and export dialogs: a read-only
// memo of two lines that shows a folder or an archive, and the "..." button that
// chooses it.
#pragma once

class QPlainTextEdit;
class QPushButton;
class QWidget;

QPlainTextEdit* MakePathMemo(QWidget* parent, const char* name);
QPushButton* MakeDotsButton(QWidget* parent, const char* name);
