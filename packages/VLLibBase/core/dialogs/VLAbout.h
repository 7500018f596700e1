// The About box of every program: product family, product name and version, the maker's
// notices, and the web and mail addresses, which open in the desktop's browser and mail
// program.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QPushButton;

// The maker's texts of the box.
struct TVLAboutTexts {
    QString Maker = QStringLiteral("Velmora Umweltmesstechnik GmbH");
    QString Rights = QString::fromUtf8("© Velmora Umweltmesstechnik GmbH. Alle Rechte vorbehalten.");
    QString Address = QString::fromUtf8("Am Pegelbrunnen 12, 34567 Wasserstadt");
    QString Support = QStringLiteral("Support: Mo-Fr 8-16 Uhr");
    QString WebAddress = QStringLiteral("www.velmora.example");
    QString Email = QStringLiteral("support@velmora.example");
};

// Opens a web address or a mail link; QDesktopServices::openUrl unless replaced.
using TVLUrlOpener = std::function<bool(const QUrl&)>;

// A label that reports a click of the left mouse button.
class TVLLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVLLinkLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const TVLAboutTexts& texts, TVLUrlOpener opener, QWidget* parent = nullptr);

    QLabel* LabelProductMain;
    QLabel* LabelProduct;
    QLabel* LabelVersion;
    TVLLinkLabel* LabelWeb;
    TVLLinkLabel* LabelMail;
    QPushButton* OKButton;

private:
    TVLUrlOpener fOpener;
};

class TVLAbout : public QObject {
    Q_OBJECT
public:
    explicit TVLAbout(QObject* owner = nullptr);

    QString ProductName;  // empty: the application's title
    QString ProductMain;
    QString Version;
    TVLAboutTexts Texts;
    TVLUrlOpener OpenUrl;  // empty: QDesktopServices::openUrl

    // Shows the box modally; true when it was closed with OK.
    bool Execute();
};
