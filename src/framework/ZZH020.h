#pragma once
// "변경 이력": the history of one document in a modal window (framework/
// DocumentHistory.h): its events in the order they happened (when, what, who,
// in which program, from which workstation) and, below, what the current
// event changed, field by field. Every document screen offers it for its
// list's current document: F7 and the list's pop-up entry "변경 이력"
// (OfferDocumentHistory); the shapes do it for the screens that name their
// kind. Runs through the dialog seam.

#include "framework/DocumentHistory.h"
#include "framework/ZZH000.h"
#include "widgets/GridColumn.h"

#include <QVector>

class QLabel;
namespace widgets { class DataGrid; class RecordSet; }

namespace history {

// The columns of a list of events (EventsSql), with the document's kind and
// number first when `withDocument`; and of the fields of an event (EventFieldsSql).
QVector<widgets::GridColumn> EventColumns(bool withDocument);
QVector<widgets::GridColumn> FieldColumns();

} // namespace history

class TfrmZZH020 : public TfrmZZH000 {
    Q_OBJECT
public:
    // The history of the document of `kind` whose key text is `key` and
    // whose number (or key) the caption shows.
    TfrmZZH020(QWidget *owner, const history::Kind &kind, const QString &key, const QString &number);

    widgets::RecordSet *events() const { return m_events; }
    widgets::RecordSet *fields() const { return m_fields; }
    widgets::DataGrid *eventGrid() const { return m_eventGrid; }
    widgets::DataGrid *fieldGrid() const { return m_fieldGrid; }

private:
    void showFields();

    widgets::RecordSet *m_events;
    widgets::RecordSet *m_fields;
    widgets::DataGrid *m_eventGrid;
    widgets::DataGrid *m_fieldGrid;
    QLabel *m_document;
};

// F7 (anywhere in `screen`) and the entry "변경 이력" of `list`'s pop-up menu
// open the history of the current document of `records` in TfrmZZH020: the
// document is named by the kind's key columns (or its number) as the
// current row holds them. No current document: nothing opens.
void OfferDocumentHistory(QWidget *screen, QWidget *list, const widgets::RecordSet *records, const history::Kind &kind);
// The history of the current document of `records` now (as F7 does); false
// when there is none to show.
bool ShowDocumentHistory(QWidget *owner, const widgets::RecordSet &records, const history::Kind &kind);
