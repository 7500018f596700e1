// The caption row of the recording grid: the captions of the recording columns and,
// in the check-box column, a check box that checks or unchecks every row (a click on
// a caption is the header's sectionClicked).
#pragma once

#include <QHeaderView>

class TGridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeaderView(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
