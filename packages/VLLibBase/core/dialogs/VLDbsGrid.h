// The grid of a database table as the database windows show it: the table's records
// through a data-set model, the grid's current row kept equal to the table's current
// record both ways, a click on a column title sorting the table by that column, and the
// navigator of four buttons (first, prior, next, last) that moves the table's cursor.
#pragma once

#include <QTableView>

class QToolButton;
class TVLClientDataSet;
class TVLDataSetModel;
class TVLDbsModul;

class TVLDbsGrid : public QTableView {
    Q_OBJECT
public:
    // The model shows ds; the column widths come from it. With a database, title clicks
    // sort the table (TVLDbsModul::SortClientDataSet: calculated and lookup columns do
    // not sort); without one they do nothing.
    TVLDbsGrid(QWidget* parent, const char* name, TVLDataSetModel* model, TVLDbsModul* sortBy = nullptr);

    TVLDataSetModel* DataSetModel() const { return fModel; }
    TVLClientDataSet* DataSet() const;
    // Puts the grid's current row on the table's current record. In the multiple
    // selection mode moving the current record marks nothing.
    void FollowDataSet();
    // What a click on the column's title does.
    void TitleClick(int column);

private:
    TVLDataSetModel* fModel;
    TVLDbsModul* fSortBy;
    bool fFollowing = false;
};

// The four buttons that move the table's cursor, named NavFirst, NavPrior, NavNext and
// NavLast, in a row of their own.
class TVLDbsNavigator : public QWidget {
    Q_OBJECT
public:
    TVLDbsNavigator(QWidget* parent, const char* name, TVLClientDataSet* ds);
    QToolButton* NavFirst;
    QToolButton* NavPrior;
    QToolButton* NavNext;
    QToolButton* NavLast;
};
