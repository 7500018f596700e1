// How a row of the curve list beside a probe-family graph is drawn in a list view: its
// check box on the left, then the row's two text lines and a sample of the curve of the
// element at that row. The probe programs' graph page and the QDL viewer's share it.
#pragma once

#include <QStyledItemDelegate>

#include "ProbeGraphItem.h"
#include "VLGraphDesktopVLL.h"

// Draws a row of the curve list from the element at its row.
class TProbeGraphItemDelegate : public QStyledItemDelegate {
public:
    TProbeGraphItemDelegate(const TVLGraphDesktopVLL& desktop, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The painter of the plot's point symbols for the curve samples.
    void SetDotPainter(TProbeDotPainter dot) { fDot = std::move(dot); }

protected:
    // For a list of another family's elements, which draws its rows itself.
    explicit TProbeGraphItemDelegate(QObject* parent);
    // The row right of the check box.
    virtual void DrawRow(TVLCanvas& canvas, const TRect& row, const QString& text, int index,
                         const TProbeGraphItemColors& colors) const;
    const TProbeDotPainter& DotPainter() const { return fDot; }

private:
    const TVLGraphDesktopVLL* fDesktop = nullptr;
    TProbeDotPainter fDot;
};
