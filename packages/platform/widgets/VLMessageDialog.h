// The suite's message box: German captions, the button set's default and Escape
// buttons, laid out from the font's character size and centred on the screen. It is the
// dialog behind the message service for every program that has windows.
#pragma once

#include <QDialog>
#include <memory>

#include "VLMessageService.h"

class QKeyEvent;
class QPushButton;

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(const TVLMessageRequest& request, QWidget* parent = nullptr);

    int HelpContext = 0;
    QString HelpFile;

    // The button that Enter and Escape press; null when the set has none.
    QPushButton* DefaultButton() const { return fDefault; }
    QPushButton* CancelButton() const { return fCancel; }

    // Places the left edge at x when x >= 0 and the top edge at y when y >= 0; the box
    // is centred on the screen otherwise.
    void PlaceAt(int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

public slots:
    // The close box (and nothing else) ends the box with mrCancel.
    void reject() override;

private:
    QPushButton* fDefault = nullptr;
    QPushButton* fCancel = nullptr;
};

// The built, not yet shown box, owned by the caller.
std::unique_ptr<TMessageForm> CreateVLMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

// The message service of a program with windows: each request becomes a modal box.
class TVLDialogMessages : public IVLMessageService {
public:
    int Show(const TVLMessageRequest& request) override;
};
