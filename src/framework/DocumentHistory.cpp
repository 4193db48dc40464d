/*
 * Records a document's history. A Change reads the document's header and lines before a write,
 * then reads them again after it. It pairs the lines by identity, inserts one OZ_DOC_HISTORY row
 * for the event, and inserts one OZ_DOC_HISTORY_FIELD row for each field that differs. The Kind
 * says which tables and columns hold a document. read and readLines build their SELECTs from it,
 * differences compares two Snapshots, and recordEvent numbers the event and writes its rows on the
 * same connection. The remaining functions map event codes to names and build the statements that
 * list stored events and their fields.
 */
#include "framework/DocumentHistory.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "framework/SharedSql.h"
#include "session/Session.h"

#include <QHash>

#include <algorithm>

namespace history {

namespace {

// Pairs an event with its stored code and its display name. kEvents is the one table that
// EventCode, EventName and the CASE built by EventNameSql all read, so an entry added here is both
// stored and shown.
struct EventEntry {
    Event event;
    const char *code;
    const char *name;
};

const EventEntry kEvents[] = {
    {Event::New, "N", "신규"},
    {Event::Changed, "U", "수정"},
    {Event::Deleted, "D", "삭제"},
    {Event::Approved, "A", "승인"},
    {Event::ApprovalCancelled, "B", "승인취소"},
    {Event::Confirmed, "F", "확정"},
    {Event::ConfirmationCancelled, "G", "확정취소"},
    {Event::Received, "R", "접수"},
    {Event::ReceiptCancelled, "S", "접수취소"},
    {Event::Applied, "P", "적용"},
};

// Linear search of kEvents; an event with no entry reads as the first entry.
const EventEntry &entryOf(Event event)
{
    for (const EventEntry &e : kEvents) {
        if (e.event == event)
            return e;
    }
    return kEvents[0];
}

QString columns(const QStringList &list) { return list.join(QStringLiteral(", ")); }

// Column names joined for a SELECT list, in the fields' order, which is also the order their
// values are read back by index.
QString fieldColumns(const QVector<Field> &fields)
{
    QStringList names;
    for (const Field &f : fields)
        names << QLatin1String(f.column);
    return columns(names);
}

// "A = :A AND B = :B" over the parameters' names, and the kind's own condition.
QString whereOf(const Kind &kind, const db::Params &params)
{
    QStringList terms;
    for (const auto &p : params)
        terms << QStringLiteral("%1 = :%1").arg(p.first);
    // The kind's condition is appended as written, unbound, after the equality terms.
    if (!kind.condition.isEmpty())
        terms << kind.condition;
    return terms.join(QStringLiteral(" AND "));
}

// Binds each parameter by its name, matching the :name placeholders whereOf writes, and returns
// the query so exec or more binds can be chained.
db::Query &bound(db::Query &q, const db::Params &params)
{
    for (const auto &p : params)
        q.bind(p.first, p.second);
    return q;
}

// Pairs each key column with the value at the same position; a shorter list leaves the rest empty,
// since QStringList::value returns an empty string out of range.
db::Params keyParams(const Kind &kind, const QStringList &values)
{
    db::Params params;
    for (int i = 0; i < kind.key.size(); ++i)
        params.append({kind.key.at(i), values.value(i)});
    return params;
}

// The column of the number among the statement's columns, or a blank.
QString numberColumn(const Kind &kind) { return kind.number.isEmpty() ? QStringLiteral("NULL") : kind.number; }

// The lines of a document, whose first row also names it when the kind has
// no header: key columns, number, line number, identity, fields.
void readLines(db::Connection &conn, const Kind &kind, const db::Params &document, Change::Snapshot &into)
{
    // Without a header the lines carry the document's own number, so the number column is selected
    // only then; with a header it is NULL here, already read from the header.
    const bool ownKey = kind.header.isEmpty();
    // Lines are ordered by their number column, else by their identity columns, else by the key.
    const QString order = kind.lineNumber.isEmpty() ? columns(kind.lineIdentity) : kind.lineNumber;
    db::Query q(conn, QStringLiteral("SELECT %1, %2, %3, %4%5 FROM %6 WHERE %7 ORDER BY %8")
                          .arg(columns(kind.key), ownKey ? numberColumn(kind) : QStringLiteral("NULL"),
                               kind.lineNumber.isEmpty() ? QStringLiteral("NULL") : kind.lineNumber,
                               kind.lineIdentity.isEmpty() ? QStringLiteral("NULL") : columns(kind.lineIdentity),
                               kind.lineFields.isEmpty() ? QString() : QStringLiteral(", ") + fieldColumns(kind.lineFields),
                               kind.lines, whereOf(kind, document), order.isEmpty() ? columns(kind.key) : order));
    bound(q, document).exec();
    // Column layout: key columns, number, line number, identity columns (one NULL when there are
    // none), then fields. With 2 keys and 1 identity column the first field is 2 + 2 + 1 = 5; with
    // no identity columns it is still 5.
    const int keys = int(kind.key.size());
    const int identities = std::max(1, int(kind.lineIdentity.size()));
    const int firstField = keys + 2 + identities;
    int position = 0;
    while (q.next()) {
        // Only the first row names the document: key and number are taken once, then found stops
        // later rows from overwriting them.
        if (ownKey && !into.found) {
            into.found = true;
            for (int i = 0; i < keys; ++i)
                into.key << q.text(i);
            into.number = q.text(keys);
        }
        Change::Line line;
        ++position;
        // Without a number column a line is numbered by its position: 1, 2, 3 in the query's
        // order.
        line.number = kind.lineNumber.isEmpty() ? QString::number(position) : q.text(keys + 1);
        QStringList identity;
        for (int i = 0; i < int(kind.lineIdentity.size()); ++i)
            identity << q.text(keys + 2 + i);
        // Identity columns are joined with a space; without any, the line number is the identity,
        // so lines then pair by position.
        line.identity = kind.lineIdentity.isEmpty() ? line.number : identity.join(u' ');
        for (int i = 0; i < int(kind.lineFields.size()); ++i)
            line.values << q.text(firstField + i);
        into.lines.append(line);
    }
}

Change::Snapshot read(db::Connection &conn, const Kind &kind, const db::Params &document, Change::Reading reading)
{
    Change::Snapshot s;
    // No parameters mean a new document before its write: nothing is read and found stays false.
    if (document.isEmpty())
        return s;
    // A kind with no header table is read from its lines alone, whose first row names the
    // document.
    if (kind.header.isEmpty()) {
        readLines(conn, kind, document, s);
        return s;
    }
    db::Query q(conn, QStringLiteral("SELECT %1, %2%3 FROM %4 WHERE %5")
                          .arg(columns(kind.key), numberColumn(kind),
                               kind.headerFields.isEmpty() ? QString() : QStringLiteral(", ") + fieldColumns(kind.headerFields),
                               kind.header, whereOf(kind, document)));
    bound(q, document).exec();
    // No header row: the snapshot stays unfound and has no lines.
    if (!q.next())
        return s;
    s.found = true;
    const int keys = int(kind.key.size());
    for (int i = 0; i < keys; ++i)
        s.key << q.text(i);
    s.number = q.text(keys);
    for (int i = 0; i < int(kind.headerFields.size()); ++i)
        s.header << q.text(keys + 1 + i);
    // Lines are fetched by the key found in the header, not by the given parameters, so a document
    // named by its number still gets its lines. A Header reading skips them.
    if (reading == Change::Reading::Whole && !kind.lines.isEmpty()) {
        Change::Snapshot lines;
        readLines(conn, kind, keyParams(kind, s.key), lines);
        s.lines = lines.lines;
    }
    return s;
}

// One differing field. Header fields leave the three line columns empty; for a line they hold its
// number, identity and A, R or U.
struct FieldRow {
    QString lineNo, lineItem, lineChange;
    const Field *field;
    QString oldValue, newValue;
};

void compareLine(const Kind &kind, const Change::Line *before, const Change::Line *after, QVector<FieldRow> &rows)
{
    // The row is labelled by the line as it is after, or as it was when removed; at least one of
    // before and after must be non-null.
    const Change::Line &named = after ? *after : *before;
    // A: no line before; R: no line after; U: both present. Missing values compare as empty, so an
    // added line yields only its non-empty fields.
    const QString change = !before ? QStringLiteral("A") : !after ? QStringLiteral("R") : QStringLiteral("U");
    for (int i = 0; i < int(kind.lineFields.size()); ++i) {
        const QString was = before ? before->values.value(i) : QString();
        const QString is = after ? after->values.value(i) : QString();
        if (was != is)
            rows.append({named.number, named.identity, change, &kind.lineFields.at(i), was, is});
    }
}

// The fields that differ: the header's first, then the lines of `after` in
// their order (added or changed), then the lines gone. Lines are paired by
// their identity, the first of an identity with the first.
QVector<FieldRow> differences(const Kind &kind, const Change::Snapshot &before, const Change::Snapshot &after)
{
    QVector<FieldRow> rows;
    for (int i = 0; i < int(kind.headerFields.size()); ++i) {
        const QString was = before.header.value(i), is = after.header.value(i);
        if (was != is)
            rows.append({{}, {}, {}, &kind.headerFields.at(i), was, is});
    }
    QHash<QString, QList<int>> unpaired;   // lines before by identity, in order
    for (int i = 0; i < int(before.lines.size()); ++i)
        unpaired[before.lines.at(i).identity].append(i);
    QVector<bool> paired(before.lines.size(), false);
    // Each line after takes the earliest unpaired line before with the same identity. Example:
    // before X, X, Y and after X, Z: the first X pairs with before 0 (U rows where fields differ),
    // Z is added, and before 1 and 2 are reported removed by the loop below.
    for (const Change::Line &line : after.lines) {
        QList<int> &candidates = unpaired[line.identity];
        if (candidates.isEmpty()) {
            compareLine(kind, nullptr, &line, rows);
            continue;
        }
        const int was = candidates.takeFirst();
        paired[was] = true;
        compareLine(kind, &before.lines.at(was), &line, rows);
    }
    // Lines before that no line after took are removed, reported in their original order after all
    // the others.
    for (int i = 0; i < int(before.lines.size()); ++i) {
        if (!paired.at(i))
            compareLine(kind, &before.lines.at(i), nullptr, rows);
    }
    return rows;
}

// Next sequence within one document's history: 1 for its first event, else one past the largest so
// far.
const char *const kNextSeq =
    "SELECT COALESCE(MAX(HIST_SEQ),0) + 1 FROM OZ_DOC_HISTORY WHERE HIST_KIND = :HIST_KIND AND HIST_KEY = :HIST_KEY";
const char *const kInsertEvent =
    "INSERT INTO OZ_DOC_HISTORY (HIST_KIND, HIST_KEY, HIST_SEQ, DOC_NAME, DOC_NO, EVENT, PROGRAM_ID, "
    "                            U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:HIST_KIND, :HIST_KEY, :HIST_SEQ, :DOC_NAME, :DOC_NO, :EVENT, :PROGRAM_ID, :U_EMP_NO, SYSDATE(), :U_IP)";
const char *const kInsertField =
    "INSERT INTO OZ_DOC_HISTORY_FIELD (HIST_KIND, HIST_KEY, HIST_SEQ, FIELD_SEQ, LINE_NO, LINE_ITEM, LINE_CHANGE, "
    "                                  FIELD_NAME, FIELD_CAPTION, OLD_VALUE, NEW_VALUE, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:HIST_KIND, :HIST_KEY, :HIST_SEQ, :FIELD_SEQ, :LINE_NO, :LINE_ITEM, :LINE_CHANGE, "
    "        :FIELD_NAME, :FIELD_CAPTION, :OLD_VALUE, :NEW_VALUE, :U_EMP_NO, SYSDATE(), :U_IP)";

} // namespace

QString EventCode(Event event) { return QLatin1String(entryOf(event).code); }

QString EventName(Event event) { return QString::fromUtf8(entryOf(event).name); }

// Builds "CASE column WHEN 'code' THEN 'name' … END" from kEvents, so a code missing from the
// table yields NULL.
QString EventNameSql(const QString &column)
{
    QString sql = QStringLiteral("CASE %1").arg(column);
    for (const EventEntry &e : kEvents)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(e.code), QString::fromUtf8(e.name));
    return sql + QStringLiteral(" END");
}

// Example: {"A1", "3"} gives "A1|3"; EventsSql shows '|' as spaces where there is no number.
QString KeyText(const QStringList &values) { return values.join(u'|'); }

QString DocumentKey(db::Connection &conn, const Kind &kind, const db::Params &document)
{
    QStringList values;
    // Every key column must be given with a non-blank value. The first missing or blank one clears
    // the list, so the stored document is read instead, as when only its number was given.
    for (const QString &column : kind.key) {
        const auto given = std::find_if(document.cbegin(), document.cend(), [&](const auto &p) { return p.first == column; });
        if (given == document.cend() || given->second.trimmed().isEmpty()) {
            values.clear();
            break;
        }
        values << given->second.trimmed();
    }
    if (!values.isEmpty())
        return KeyText(values);
    const Change::Snapshot stored = read(conn, kind, document, Change::Reading::Header);
    return stored.found ? KeyText(stored.key) : QString();
}

// m_before is read here, so the Change must be built before the write it records; empty params
// give an unfound snapshot, which written() records as New.
Change::Change(db::Connection &conn, const Kind &kind, const db::Params &document, Reading reading)
    : m_conn(conn), m_kind(kind), m_document(document), m_reading(reading),
      m_before(read(conn, kind, document, reading))
{
}

void Change::written(const db::Params &document)
{
    recordEvent(m_before.found ? Event::Changed : Event::New, document, false);
}

void Change::changed(const db::Params &document) { recordEvent(Event::Changed, document, true); }

void Change::record(Event event, const db::Params &document) { recordEvent(event, document, false); }

void Change::recordEvent(Event event, const db::Params &document, bool onlyDiffering)
{
    // Parameters given now take precedence over the constructor's, so a new document can be named
    // by the key its write produced.
    const db::Params named = document.isEmpty() ? m_document : document;
    Snapshot after;
    // A deleted document is not read again. after stays unfound, identity falls to m_before, and
    // differences compares every field held against empty, keeping each non-empty one as an old
    // value.
    if (event != Event::Deleted) {
        // A new document is read by header only, enough for its key and number.
        after = read(m_conn, m_kind, named, event == Event::New ? Reading::Header : m_reading);
        // A new document that cannot be read after its write throws db::DbError, naming the kind
        // and the given values, instead of recording nothing.
        if (!after.found && event == Event::New) {
            QStringList values;
            for (const auto &p : named)
                values << p.second;
            throw db::DbError(QStringLiteral("%1 %2: the new document is not there to be recorded")
                                  .arg(m_kind.code, KeyText(values)));
        }
    }
    const Snapshot &identity = after.found ? after : m_before;
    // Found neither before nor after: nothing is recorded.
    if (!identity.found)
        return;
    const QVector<FieldRow> fields = event == Event::New ? QVector<FieldRow>() : differences(m_kind, m_before, after);
    // changed() writes nothing when no field differs; written() and record() always write the
    // event row.
    if (onlyDiffering && fields.isEmpty())
        return;
    const QString key = KeyText(identity.key);
    const db::Params event_ = {{QStringLiteral("HIST_KIND"), m_kind.code}, {QStringLiteral("HIST_KEY"), key}};
    // The sequence is drawn per kind and key before the inserts, so the event row and its field
    // rows share it.
    const QString seq = db::Query::scalar(m_conn, QString::fromLatin1(kNextSeq), event_);
    {
        db::Query q(m_conn, QString::fromLatin1(kInsertEvent));
        bound(q, event_)
            .bind(QStringLiteral("HIST_SEQ"), seq)
            .bind(QStringLiteral("DOC_NAME"), m_kind.name)
            .bind(QStringLiteral("DOC_NO"), identity.number)
            .bind(QStringLiteral("EVENT"), EventCode(event))
            .bind(QStringLiteral("PROGRAM_ID"), gActingProgram);
        sql::BindAudit(q).exec();
    }
    // A new document holds its fields itself: none are kept.
    int fieldSeq = 0;
    // FIELD_SEQ counts from 1 in the order differences produced, which EventFieldsSql sorts by;
    // the line identity is cut to 60 characters for LINE_ITEM.
    for (const FieldRow &row : fields) {
        db::Query q(m_conn, QString::fromLatin1(kInsertField));
        bound(q, event_)
            .bind(QStringLiteral("HIST_SEQ"), seq)
            .bind(QStringLiteral("FIELD_SEQ"), ++fieldSeq)
            .bind(QStringLiteral("LINE_NO"), row.lineNo)
            .bind(QStringLiteral("LINE_ITEM"), row.lineItem.left(60))
            .bind(QStringLiteral("LINE_CHANGE"), row.lineChange)
            .bind(QStringLiteral("FIELD_NAME"), QLatin1String(row.field->column))
            .bind(QStringLiteral("FIELD_CAPTION"), QString::fromUtf8(row.field->caption))
            .bind(QStringLiteral("OLD_VALUE"), row.oldValue)
            .bind(QStringLiteral("NEW_VALUE"), row.newValue);
        sql::BindAudit(q).exec();
    }
}

QString EventsSql(const QString &where, const QString &orderBy)
{
    // DOC_NO falls back to the key text with '|' as spaces; EMP_NAME uses MAX so several matching
    // employee rows still give one value.
    return QStringLiteral(
               "SELECT H.HIST_KIND, H.HIST_KEY, H.HIST_SEQ, TO_CHAR(H.U_DATE,'YYYY-MM-DD HH24:MI:SS') HIST_DATE, "
               "       H.DOC_NAME, COALESCE(H.DOC_NO, REPLACE(H.HIST_KEY, '|', ' ')) DOC_NO, H.EVENT, %1 EVENT_NM, "
               "       H.U_EMP_NO, (SELECT MAX(E.EMP_K_NAME) FROM QA010MS E WHERE E.EMP_NO = H.U_EMP_NO) EMP_NAME, "
               "       H.U_IP, H.PROGRAM_ID "
               "  FROM OZ_DOC_HISTORY H "
               " WHERE %2 "
               " ORDER BY %3")
        .arg(EventNameSql(QStringLiteral("H.EVENT")), where, orderBy);
}

QString DocumentEventsSql()
{
    return EventsSql(QStringLiteral("H.HIST_KIND = :HIST_KIND AND H.HIST_KEY = :HIST_KEY"), QStringLiteral("H.HIST_SEQ"));
}

QString EventFieldsSql()
{
    // LINE_CHANGE codes A, R and U are mapped to names; header fields have no LINE_CHANGE, so
    // their name is NULL.
    return QStringLiteral(
        "SELECT F.FIELD_SEQ, F.LINE_NO, F.LINE_ITEM, (SELECT MAX(I.ITEM_NAME) FROM OX010MS I WHERE I.ITEM_CODE = F.LINE_ITEM) ITEM_NAME, "
        "       CASE F.LINE_CHANGE WHEN 'A' THEN '추가' WHEN 'R' THEN '삭제' WHEN 'U' THEN '수정' END LINE_CHANGE_NM, "
        "       F.FIELD_CAPTION, F.OLD_VALUE, F.NEW_VALUE "
        "  FROM OZ_DOC_HISTORY_FIELD F "
        " WHERE F.HIST_KIND = :HIST_KIND AND F.HIST_KEY = :HIST_KEY AND F.HIST_SEQ = :HIST_SEQ "
        " ORDER BY F.FIELD_SEQ");
}

} // namespace history
