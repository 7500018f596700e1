// A label for a text that may be longer than its place, a folder above all: it shortens
// a text that does not fit in its middle with "…" (so that the start and the last
// folders stay in sight) and shows the whole text as its tool tip. By default a layout
// gives it what is left (it asks for no width); under a preferred size policy it asks
// for the whole text's width and gives way down to a few characters.
#pragma once

#include <QLabel>

class TVLElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TVLElidedLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    // The whole text (QLabel::text is what is shown).
    QString text() const { return fFull; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void elide();
    QString fFull;
};
