#pragma once
// A list to choose rows from by ticking them: the tick column "선택" first
// ('0'/'1'), the declared columns after it, the number of rows in the footer
// "갯수", the buttons "전체선택" and "선택취소", and the button that fills it
// (the screen runs its statement on it). The screen takes the ticked rows
// over (tickedRows()).
//
//   PickList *picks = new PickList({"rgdItem", {{"ITEM_CODE", "품목코드", 0}, {"ITEM_NAME", "품 목 명", 150}},
//                                   "bbtItemSelect", "품목조회", "ITEM_NAME"}, parent);
//   OnUserAction(picks->bbtQuery, &QPushButton::clicked, this, [this] { picks->load(conn, sql, params); });

#include "framework/Records.h"
#include "widgets/GridColumn.h"

#include <QWidget>

class QPushButton;
namespace widgets { class DataGrid; class RecordSet; }

struct PickListSpec {
    QString gridName;                          // "rgdItem"
    QVector<widgets::GridColumn> columns;      // after the tick column
    QString queryButton;                       // "bbtItemSelect"
    QString queryCaption;                      // "품목조회"
    QString countColumn;                       // the field whose footer cell shows the number of rows
};

class PickList : public QWidget {
    Q_OBJECT
public:
    PickList(const PickListSpec &spec, QWidget *parent);

    // The rows of `sql` (its columns: '0' SEL and the declared fields), none
    // ticked; the footer shows their number.
    int load(db::Connection &conn, const QString &sql, const Params &params);
    // The ticked rows, top to bottom.
    QList<int> tickedRows() const;
    QString text(int row, const QString &field) const;

    widgets::RecordSet *records() const { return m_records; }
    widgets::DataGrid *grid() const { return m_grid; }

    QPushButton *bbtSelectAll, *bbtSelectCancel, *bbtQuery;

private:
    void tickAll(const QString &value);

    QString m_countColumn;
    widgets::RecordSet *m_records;
    widgets::DataGrid *m_grid;
};
