// The base of the probe programs' option dialogs: long-lived modal forms whose "OK"
// ends them with 1 once every typed field holds a valid value, and whose "Abbruch",
// Escape and close box end them with 2.
#pragma once

#include <QDialog>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QGridLayout;
class QPushButton;

class TProbeDialog : public QDialog {
    Q_OBJECT
public:
    TProbeDialog(QWidget* parent, const char* name, const QString& caption);

    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    // Rows of a caption (its mnemonic naming the field) and its field, from row 0 on.
    void AddRows(QGridLayout* grid, std::initializer_list<std::pair<const char*, QWidget*>> rows);
    // Appends the "OK" and "Abbruch" buttons; okDefault: Enter presses "OK".
    void AddButtons(QBoxLayout* layout, bool okDefault = true);

private:
    bool fOkDefault = true;
};
