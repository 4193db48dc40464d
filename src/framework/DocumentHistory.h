#pragma once
// The history of every document: who changed it (the signed-in employee),
// when (the server's time), from which workstation and in which program
// (gActingProgram), what happened to it, and for a change what each field
// said before and after, header and lines alike. The rows carry only the
// last writer; the history keeps every one.
//
// The write units record each event inside the transaction of the change
// itself: a save refused or taken back leaves no history, and every change
// committed has its event. The rows are only ever inserted
// (OZ_DOC_HISTORY, OZ_DOC_HISTORY_FIELD).
//
// A kind of document declares where its rows are and the fields that matter
// (Kind); what changed is worked out here from the document as it was read
// before the change and again after it, so a write unit adds one or two
// calls around its own statements:
//
//   history::Change change(conn, RequestHistory(), inserting ? Params{} : KeyParams(key));
//   …the write…
//   change.written(KeyParams(key));        // 신규 (no document read before) or 수정
//
// A document is read twice at most: a new one is recorded without its fields
// (it holds them itself, and the next change shows what they were), a change
// of state (approval, confirmation) reads only the header, and a deleted
// document keeps every field it held as old values, so its last content can
// still be found by its number.

#include "db/Query.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace history {

enum class Event {
    New,                       // 신규
    Changed,                   // 수정
    Deleted,                   // 삭제
    Approved,                  // 승인
    ApprovalCancelled,         // 승인취소
    Confirmed,                 // 확정
    ConfirmationCancelled,     // 확정취소
    Received,                  // 접수
    ReceiptCancelled,          // 접수취소
    Applied,                   // 적용 (a quotation applied to the request lines)
};

// The code an event is stored under (OZ_DOC_HISTORY.EVENT) and its name.
QString EventCode(Event event);
QString EventName(Event event);
// "CASE … END": the name of the event code in `column`.
QString EventNameSql(const QString &column);

struct Field {
    const char *column;
    const char *caption;
};

// Where a kind's documents are and what of them the history keeps.
struct Kind {
    QString code;              // HIST_KIND: the program that registers the kind, e.g. "OAI010"
    QString name;              // e.g. "구매의뢰"
    QStringList key;           // the columns naming a document, in order (header and lines alike)
    QString number;            // the column of its number (of the header, or a key column); empty: none
    QString header;            // the table of its header row; empty: the document is its lines
    QVector<Field> headerFields;
    QString lines;             // the table of its lines; empty: none
    QString lineNumber;        // the column numbering the lines; empty: counted in the order of their identity
    QStringList lineIdentity;  // what tells a line from the others across a save (an item); empty: its number
    QVector<Field> lineFields;
    QString condition = {};    // a further condition on its rows, e.g. "SILS_GUBUN = '1'"
};

// The text a document's key is kept under: its key columns' values joined by '|'.
QString KeyText(const QStringList &values);
// The key text of a document named by `document` (its key columns, or the
// column of its number): from the values given when they name every key
// column, else from the stored document (empty when there is none).
QString DocumentKey(db::Connection &conn, const Kind &kind, const db::Params &document);

// One event of one document, being recorded.
class Change {
public:
    enum class Reading { Whole, Header };

    // Reads the document named by `document` (its key columns, or the column
    // of its number) as it stands before the change: whole, or only its
    // header for a change of state. No parameters: a new document, nothing to read.
    Change(db::Connection &conn, const Kind &kind, const db::Params &document, Reading reading = Reading::Whole);

    // Records the event once the change is written: the document, named by
    // `document` (by default as it was named before; a new one by the key its
    // write gave it), is read again and the fields that differ are kept. A
    // deleted one keeps every field it held. Nothing is recorded of a
    // document that is neither found before nor after.
    void record(Event event, const db::Params &document = {});
    // New when nothing was read before, else Changed.
    void written(const db::Params &document = {});
    // Changed, when a field differs: a document another one's write touched
    // (a quotation applied to the request lines of its item).
    void changed(const db::Params &document = {});

    struct Line {
        QString number;
        QString identity;
        QStringList values;
    };
    struct Snapshot {
        bool found = false;
        QStringList key;
        QString number;
        QStringList header;
        QVector<Line> lines;
    };

private:
    void recordEvent(Event event, const db::Params &document, bool onlyDiffering);

    db::Connection &m_conn;
    const Kind &m_kind;
    db::Params m_document;
    Reading m_reading;
    Snapshot m_before;
};

// The events of a search (the admin's list and a document's window share
// it): HIST_KIND, HIST_KEY, HIST_SEQ, HIST_DATE ('YYYY-MM-DD HH24:MI:SS'),
// DOC_NAME, DOC_NO (the key when the kind has no number), EVENT, EVENT_NM,
// U_EMP_NO, EMP_NAME, U_IP, PROGRAM_ID; `where` and `orderBy` on H
// (OZ_DOC_HISTORY).
QString EventsSql(const QString &where, const QString &orderBy);
// The events of one document (:HIST_KIND, :HIST_KEY), in the order they happened.
QString DocumentEventsSql();
// The fields one event (:HIST_KIND, :HIST_KEY, :HIST_SEQ) changed, in order:
// LINE_NO, LINE_ITEM, ITEM_NAME, LINE_CHANGE_NM, FIELD_CAPTION, OLD_VALUE, NEW_VALUE.
QString EventFieldsSql();

} // namespace history
