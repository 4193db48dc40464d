/*
 * Turns a soak run's workstation logs and the final database into a Report of figures and
 * pass/fail checks. actionsOf pairs each logged intent with its answer or its after-restart
 * resolution, collecting logged faults on the side. figures summarises those actions and the table
 * sizes. The check functions then compare the actions with the stored documents, numbers,
 * confirmation states, cross-document links and stock. Each check goes through one Checker, which
 * appends an "ok" or "FAIL" line to the report's checks and its first findings to the failures.
 * checkRun builds the action list first, because figures and most checks read it.
 */
#include "EndChecks.h"

#include "Desk.h"
#include "World.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "db/StockCheck.h"
#include "db/StockInvariants.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>

namespace soak {

namespace {

// Details of a failed check shown at most.
constexpr int kShown = 25;

// One logged action: the intent's fields (document id, contents before and expected after, ticked
// documents), then whatever its answer or resolution brought. outcome stays "unknown" when neither
// record for its number appears in the log.
struct Action {
    int ws = 0, n = 0;
    QString tag, kind, verb, id, before, expect, subject;
    int confirms = 0;
    QList<Ticked> ticked;
    QString outcome = QStringLiteral("unknown"), reason, note, number;
    QStringList key, done, passed, transients;
    qint64 ms = 0;
    int retries = 0;
};

// Reads a JSON array as strings. A value that is not an array gives an empty list, and an element
// that is not a string gives an empty string.
QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

// The actions of every log, intents joined with their answers (or, for an
// action a killed process left in flight, with what its restart found).
QList<Action> actionsOf(const Logs &logs, QStringList &faults)
{
    // Actions of all logs in log order. Within one log, intents keep the order they were logged
    // in.
    QList<Action> actions;
    for (auto log = logs.cbegin(); log != logs.cend(); ++log) {
        // Rebuilt for each log, so an answer is joined only with an intent of the same
        // workstation. An answer or resolution whose number had no earlier intent in that log is
        // dropped. A second intent with the same number takes over the mapping.
        QMap<int, int> byN;   // action number -> index into actions
        for (const QJsonObject &r : log.value()) {
            const QString rec = r.value(QStringLiteral("rec")).toString();
            const int n = r.value(QStringLiteral("n")).toInt();
            if (rec == QLatin1String("fault")) {
                // These texts become the findings of the "read back as expected" check in
                // checkRun.
                faults << QStringLiteral("ws%1 action %2: %3").arg(log.key()).arg(n).arg(r.value(QStringLiteral("what")).toString());
            } else if (rec == QLatin1String("intent")) {
                Action a;
                a.ws = log.key();
                a.n = n;
                a.tag = r.value(QStringLiteral("tag")).toString();
                a.kind = r.value(QStringLiteral("kind")).toString();
                a.verb = r.value(QStringLiteral("verb")).toString();
                a.id = r.value(QStringLiteral("id")).toString();
                a.before = r.value(QStringLiteral("before")).toString();
                a.expect = r.value(QStringLiteral("expect")).toString();
                a.subject = r.value(QStringLiteral("subject")).toString();
                a.confirms = r.value(QStringLiteral("confirms")).toInt();
                a.number = r.value(QStringLiteral("number")).toString();
                a.key = strings(r.value(QStringLiteral("key")));
                for (const QJsonValue &t : r.value(QStringLiteral("ticked")).toArray())
                    a.ticked.append({t.toObject().value(QStringLiteral("no")).toString(), t.toObject().value(QStringLiteral("confirmed")).toBool()});
                // Taken before the append, so it is the index the new action will occupy.
                byN.insert(n, int(actions.size()));
                actions.append(a);
            } else if ((rec == QLatin1String("answer") || rec == QLatin1String("resolved")) && byN.contains(n)) {
                Action &a = actions[byN.value(n)];
                // An answer and a resolution for the same number both overwrite the action, so
                // whichever comes later in the log wins.
                a.outcome = r.value(QStringLiteral("outcome")).toString();
                // A restart that found nothing of the action done counts it as "killed".
                // checkSaves then treats it like a refusal, so it must have left no rows.
                if (rec == QLatin1String("resolved") && a.outcome == QLatin1String("nothing"))
                    a.outcome = QStringLiteral("killed");
                a.reason = r.value(QStringLiteral("reason")).toString();
                a.note = r.value(QStringLiteral("note")).toString();
                // JSON numbers arrive as doubles. The cast truncates any fraction of a
                // millisecond.
                a.ms = qint64(r.value(QStringLiteral("ms")).toDouble());
                a.retries = r.value(QStringLiteral("retries")).toInt();
                a.transients = strings(r.value(QStringLiteral("transients")));
                a.done = strings(r.value(QStringLiteral("done")));
                a.passed = strings(r.value(QStringLiteral("passed")));
                // The answer's number and key replace the intent's only when they are non-empty,
                // so an answer without them keeps what the intent logged.
                if (r.contains(QStringLiteral("number")) && !r.value(QStringLiteral("number")).toString().isEmpty())
                    a.number = r.value(QStringLiteral("number")).toString();
                if (!strings(r.value(QStringLiteral("key"))).isEmpty())
                    a.key = strings(r.value(QStringLiteral("key")));
            }
        }
    }
    return actions;
}

// A refusal's text with its numbers, dates and codes taken out, so that
// refusals of one reason count together.
QString reasonClass(const QString &reason)
{
    // Matches up to two capitals followed by a digit and then any run of digits, capitals, ':',
    // '.', '/' and '-'. For example, "item K7 short by 3.5" becomes "item # short by #".
    static const QRegularExpression numbers(QStringLiteral("[A-Z]{0,2}[0-9][0-9A-Z:./-]*"));
    // Only the first line of the reason counts. The result is whitespace-collapsed and cut to 90
    // characters.
    QString text = reason.section(QLatin1Char('\n'), 0, 0);
    text.replace(numbers, QStringLiteral("#"));
    return text.simplified().left(90);
}

// Each row's fields are joined by spaces and the rows by newlines. Reading stops after limit rows,
// so rows beyond it are never reported.
QString joinedRows(db::Connection &conn, const QString &sql, int limit = kShown)
{
    db::Query q(conn, sql);
    q.exec();
    QStringList rows;
    while (q.next() && rows.size() < limit) {
        QStringList fields;
        for (int c = 0; c < q.columns().size(); ++c)
            fields << q.text(c);
        rows << fields.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('\n'));
}

// Writes into the report it was built with. One Checker serves every check of a run, so the
// report's checks keep the order in which check() was called.
class Checker {
public:
    Checker(db::Connection &conn, Report &report) : m_conn(conn), m_report(report) {}

    // Records one check: its title and its findings (none: passed).
    void check(const QString &title, const QStringList &findings)
    {
        if (findings.isEmpty()) {
            m_report.checks << QStringLiteral("ok    %1").arg(title);
            return;
        }
        // The count in the title is the full number of findings, although only the first kShown
        // are listed. With 30 findings, 25 are listed, followed by "… and 5 more". Continuation
        // lines of a multi-line finding are indented deeper than the finding itself.
        m_report.checks << QStringLiteral("FAIL  %1 (%2)").arg(title).arg(findings.size());
        m_report.failures << QStringLiteral("%1:").arg(title);
        for (const QString &f : findings.mid(0, kShown))
            m_report.failures << QStringLiteral("  ") + QString(f).replace(QLatin1Char('\n'), QStringLiteral("\n    "));
        if (findings.size() > kShown)
            m_report.failures << QStringLiteral("  … and %1 more").arg(findings.size() - kShown);
    }

    // Findings of a statement that lists what should not be.
    QStringList listed(const QString &what, const QString &sql)
    {
        // Allows up to 1000 rows, more than check() ever lists, so the FAIL count still reflects
        // large results. An empty result gives no findings.
        const QString rows = joinedRows(m_conn, sql, 1000);
        QStringList findings;
        for (const QString &row : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            findings << QStringLiteral("%1: %2").arg(what, row);
        return findings;
    }

private:
    db::Connection &m_conn;
    Report &m_report;
};

// ---------------------------------------------------------------- figures

void figures(Report &report, db::Connection &conn, const QList<Action> &actions, const ProcessEnds &ends)
{
    // std::map keeps the table rows sorted by name. Actions with verb "run" are named by their
    // kind alone, all others by "kind verb".
    std::map<QString, std::map<QString, int>> byKind;   // "kind verb" -> outcome -> count
    std::map<QString, int> refusals, retryCauses;
    int retries = 0, lostAfterCommit = 0;
    const Action *longest = nullptr;
    for (const Action &a : actions) {
        const QString name = a.verb == QLatin1String("run") ? a.kind : a.kind + QLatin1Char(' ') + a.verb;
        ++byKind[name][a.outcome];
        // "all" is counted next to the outcome, giving each row its total.
        ++byKind[name][QStringLiteral("all")];
        if (a.outcome == QLatin1String("refused") || a.outcome == QLatin1String("failed"))
            ++refusals[QStringLiteral("%1: %2").arg(a.outcome, reasonClass(a.reason))];
        retries += a.retries;
        for (const QString &cause : a.transients)
            ++retryCauses[reasonClass(cause)];
        // An action's answer note is counted here as a save whose answer was lost after it
        // committed.
        lostAfterCommit += !a.note.isEmpty();
        // The strict comparison keeps the earliest of several actions with the same longest wait.
        // The pointer stays valid because actions outlives this function.
        if (!longest || a.ms > longest->ms)
            longest = &a;
    }
    report.figures << QStringLiteral("actions: %1 by %2 workstation processes (%3 killed on purpose and started again)")
                          .arg(actions.size()).arg(ends.started).arg(ends.killed);
    // A negative field width left-aligns the name column. The last column adds "unknown" and
    // "killed" outcomes together.
    report.figures << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(QStringLiteral("action"), -34).arg(QStringLiteral("all"), 6)
                          .arg(QStringLiteral("ok"), 6).arg(QStringLiteral("refused"), 8).arg(QStringLiteral("failed"), 7)
                          .arg(QStringLiteral("cut/killed"), 11);
    for (const auto &entry : byKind) {
        const std::map<QString, int> &counts = entry.second;
        const auto count = [&counts](const char *o) { const auto it = counts.find(QLatin1String(o)); return it == counts.end() ? 0 : it->second; };
        report.figures << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(entry.first, -34).arg(count("all"), 6).arg(count("ok"), 6)
                              .arg(count("refused"), 8).arg(count("failed"), 7).arg(count("unknown") + count("killed"), 11);
    }
    std::vector<std::pair<int, QString>> sorted;
    for (const auto &[reason, count] : refusals)
        sorted.push_back({count, reason});
    // Most frequent reason first. std::sort is not stable, so reasons with equal counts have no
    // fixed order.
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    report.figures << QStringLiteral("refusals and failures by reason:");
    for (const auto &[count, reason] : sorted)
        report.figures << QStringLiteral("  %1  %2").arg(count, 6).arg(reason);
    report.figures << QStringLiteral("retries: %1").arg(retries);
    // Retry causes are listed in the map's key order, not by count.
    for (const auto &[cause, count] : retryCauses)
        report.figures << QStringLiteral("  %1  %2").arg(count, 6).arg(cause);
    report.figures << QStringLiteral("saves whose answer was lost with the connection after they committed: %1").arg(lostAfterCommit);
    if (longest)
        report.figures << QStringLiteral("longest wait: %1 ms (%2 %3, ws%4 action %5)")
                              .arg(longest->ms).arg(longest->kind, longest->verb).arg(longest->ws).arg(longest->n);
    report.figures << QStringLiteral("days closed: %1, months closed: %2")
                          .arg(db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OZ060MS WHERE CLOS_CHK = 'Y'")),
                               db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OZ030MS WHERE COMP_CLOSE = 'Y'")));
    QStringList counts;
    // One "table count" pair per table, joined into a single figures line.
    for (const char *table : {"OA010MS", "OB010MS", "OC010MS", "OD010MS", "OD020MS", "OD030MS", "OZ020MS", "OZ010MS",
                              "OZ_POSTING_JOURNAL", "OZ050MS", "OP040MS"})
        counts << QStringLiteral("%1 %2").arg(QLatin1String(table),
                                              db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
    report.figures << QStringLiteral("rows at the end: %1").arg(counts.join(QStringLiteral(", ")));
}

// ---------------------------------------------------------------- document numbers

struct Numbered {
    // One numbered document kind: the table (or a derived table), its number column, the date the
    // number's month comes from, and the two-letter prefix.
    const char *table, *column, *date, *kind, *filter;
};
const Numbered kNumbered[] = {
    {"OA010MS", "PURC_NO", "PURC_DATE", "PU", "1=1"},
    {"OB010MS", "ORDE_NO", "ORDE_DATE", "OR", "1=1"},
    {"OC010MS", "INSP_NO", "INSP_DATE", "IN", "1=1"},
    {"OD010MS", "DELI_NO", "DELI_DATE", "DE", "1=1"},
    {"OD020MS", "MOVE_NO", "MOVE_DATE", "MO", "1=1"},
    // A material movement's number is on each of its lines.
    {"(SELECT DISTINCT INSP_DATE, STRG_CODE, INSP_NUM FROM OP040MS) M", "INSP_NUM", "INSP_DATE", "PR", "1=1"},
};

// For each kind, two statements list numbers that occur more than once and numbers not of the form
// prefix, year and month of the document date, then five more characters. For a PURC_DATE in month
// MM of year YYYY, a valid number reads PUYYYYMM followed by five characters, 13 in all.
void checkNumbers(Checker &checker, Report &report, db::Connection &conn, const QList<Action> &actions)
{
    QStringList duplicates, malformed, counts;
    for (const Numbered &n : kNumbered) {
        const QString table = QLatin1String(n.table), column = QLatin1String(n.column);
        duplicates << checker.listed(QStringLiteral("%1 twice").arg(column), QStringLiteral(
            "SELECT %1, COUNT(*) FROM %2 GROUP BY %1 HAVING COUNT(*) > 1").arg(column, table));
        malformed << checker.listed(QStringLiteral("%1 malformed").arg(column), QStringLiteral(
            "SELECT %1, %2 FROM %3 WHERE %1 IS NULL OR LENGTH(%1) <> 13 OR SUBSTR(%1,1,2) <> '%4' "
            "   OR SUBSTR(%1,3,6) <> TO_CHAR(%2,'YYYYMM')").arg(column, QLatin1String(n.date), table, QLatin1String(n.kind)));
        // Distinct stored numbers per kind go into the figures, not into a check.
        counts << QStringLiteral("%1 %2").arg(QLatin1String(n.kind),
                                              db::Query::scalar(conn, QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(column, table)));
    }
    // Numbers the saves reported, across all workstations.
    QHash<QString, QString> reported;
    // Only successful "new" saves that reported a number take part. The same number reported by
    // two saves is a duplicate even when the database holds it once.
    for (const Action &a : actions) {
        if (a.verb != QLatin1String("new") || a.outcome != QLatin1String("ok") || a.number.isEmpty())
            continue;
        const QString who = QStringLiteral("ws%1 action %2").arg(a.ws).arg(a.n);
        if (reported.contains(a.number))
            duplicates << QStringLiteral("%1 reported by %2 and %3").arg(a.number, reported.value(a.number), who);
        // Overwrites the earlier entry, so a third report of a number is paired with the second.
        reported.insert(a.number, who);
    }
    report.figures << QStringLiteral("distinct document numbers stored: %1").arg(counts.join(QStringLiteral(", ")));
    checker.check(QStringLiteral("document numbers distinct, in every kind"), duplicates);
    checker.check(QStringLiteral("document numbers of kind, month and serial"), malformed);
}

// ---------------------------------------------------------------- saves

void checkSaves(Checker &checker, db::Connection &conn, const QList<Action> &actions)
{
    // Per workstation and document, in the order its owner acted: what the
    // document may hold now (more than one content after an action whose
    // outcome could not be told).
    QMap<QString, QSet<QString>> possible;   // "ws|identity" -> contents
    // The kind of the last action on each document, used to choose its stored-content reader.
    QMap<QString, QString> kindOf;
    for (const Action &a : actions) {
        // Actions without a document id are not tracked.
        if (a.id.isEmpty())
            continue;
        const QString doc = QStringLiteral("%1|%2").arg(a.ws).arg(a.id);
        kindOf.insert(doc, a.kind);
        QSet<QString> &may = possible[doc];
        // The first action seen on a document seeds its set with the content the intent expected
        // to find.
        if (may.isEmpty())
            may.insert(a.before);
        // An ok save leaves exactly its expected content, while an unknown one adds it as a
        // possibility. Refused, failed and killed actions leave the set as it was. For example,
        // with before A, then ok to B, then unknown to C, the set is {B, C}; a further ok to D
        // makes it {D}.
        if (a.outcome == QLatin1String("ok"))
            may = {a.expect};
        else if (a.outcome == QLatin1String("unknown"))
            may.insert(a.expect);
    }
    QStringList findings;
    for (auto it = possible.cbegin(); it != possible.cend(); ++it) {
        const ActionKind *kind = actionKind(kindOf.value(it.key()));
        // Documents whose kind is not found, or has no stored reader, are skipped.
        if (!kind || !kind->stored)
            continue;
        // Everything after the first '|' is the identity, so an identity that itself contains '|'
        // stays whole.
        const QString identity = it.key().section(QLatin1Char('|'), 1);
        // Stored and expected contents are compared as whole texts. An empty stored text is shown
        // as "(nothing)", the state of a deleted document.
        const QString stored = kind->stored(conn, identity).content;
        if (!it.value().contains(stored)) {
            QStringList may(it.value().cbegin(), it.value().cend());
            findings << QStringLiteral("%1 %2 (ws%3): stored\n%4\nexpected one of\n%5")
                            .arg(kind->name, identity, it.key().section(QLatin1Char('|'), 0, 0),
                                 stored.isEmpty() ? QStringLiteral("(nothing)") : stored,
                                 may.join(QStringLiteral("\n--\n")).isEmpty() ? QStringLiteral("(nothing)") : may.join(QStringLiteral("\n--\n")));
        }
    }
    checker.check(QStringLiteral("every document as its owner's last successful save left it (deleted ones gone)"), findings);

    // No row of a refused or failed action, nor of one a killed process left undone.
    QHash<QString, const Action *> refused;
    // Keyed by the action tag, which the statements below compare with each written table's U_IP
    // column. A later action with the same tag replaces an earlier one.
    for (const Action &a : actions)
        if (a.outcome == QLatin1String("refused") || a.outcome == QLatin1String("failed") || a.outcome == QLatin1String("killed"))
            refused.insert(a.tag, &a);
    QStringList left;
    for (const QString &table : writtenTables()) {
        db::Query q(conn, QStringLiteral("SELECT DISTINCT U_IP FROM %1").arg(table));
        q.exec();
        while (q.next()) {
            if (const Action *a = refused.value(q.text(0)))
                left << QStringLiteral("%1 holds rows of ws%2 action %3 (%4 %5, %6: %7)")
                            .arg(table).arg(a->ws).arg(a->n).arg(a->kind, a->verb, a->outcome, a->reason);
        }
    }
    checker.check(QStringLiteral("no row of a refused or failed save"), left);

    QStringList half;
    // Header table, line table, and the join condition between a line D and its header H. The
    // first column of each condition lacks its "D." because both statements below write it before
    // the condition.
    const struct { const char *header, *lines, *key; } pairs[] = {
        {"OA010MS", "OA010DT", "PURC_DATE = H.PURC_DATE AND D.STRG_CODE = H.STRG_CODE AND D.PURC_NUM = H.PURC_NUM"},
        {"OB010MS", "OB010DT", "ORDE_DATE = H.ORDE_DATE AND D.C_CODE = H.C_CODE AND D.ORDE_NUM = H.ORDE_NUM"},
        {"OC010MS", "OC010DT", "INSP_DATE = H.INSP_DATE AND D.C_CODE = H.C_CODE AND D.INSP_NUM = H.INSP_NUM"},
        {"OD010MS", "OD010DT", "DELI_DATE = H.DELI_DATE AND D.STRG_CODE = H.STRG_CODE AND D.DELI_NUM = H.DELI_NUM"},
        {"OD020MS", "OD020DT", "MOVE_DATE = H.MOVE_DATE AND D.FROM_STRG_CODE = H.FROM_STRG_CODE AND D.TO_STRG_CODE = H.TO_STRG_CODE "
                               "AND D.MOVE_NUM = H.MOVE_NUM"},
        {"OD030MS", "OD030DT", "RETU_DATE = H.RETU_DATE AND D.C_CODE = H.C_CODE AND D.RETU_NUM = H.RETU_NUM"},
    };
    for (const auto &p : pairs) {
        const QString header = QLatin1String(p.header), lines = QLatin1String(p.lines), key = QLatin1String(p.key);
        // The check runs both ways, so a header with no lines and lines whose header is gone are
        // both reported.
        half << checker.listed(QStringLiteral("%1 without lines").arg(header), QStringLiteral(
            "SELECT H.* FROM %1 H WHERE NOT EXISTS (SELECT 1 FROM %2 D WHERE D.%3)").arg(header, lines, key));
        half << checker.listed(QStringLiteral("%1 without its header").arg(lines), QStringLiteral(
            "SELECT D.* FROM %2 D WHERE NOT EXISTS (SELECT 1 FROM %1 H WHERE D.%3)").arg(header, lines, key));
    }
    checker.check(QStringLiteral("no half document (a header without lines, lines without a header)"), half);
}

// ---------------------------------------------------------------- confirmations

struct StateSource {
    // Table the document belongs to; also used as the prefix of the findings.
    const char *table;
    QStringList kinds;            // actions that confirm or cancel its documents
    // SQL text, run as given, yielding each document's number and 1 when it is confirmed.
    const char *states;           // number, confirmed (0/1)
    // 1 for issues and transfers, which are stored confirmed at creation, so only later changes
    // count against them.
    int initial;                  // the state a new document starts in
};

void checkConfirmations(Checker &checker, db::Connection &conn, const QList<Action> &actions)
{
    // Only OD010MS rows with DELI_GUBUN '1' are read. Issues linked to transfer issue-outs are
    // covered by checkLinks.
    const QList<StateSource> sources = {
        {"OA010MS", {QStringLiteral("request approval")},
         "SELECT PURC_NO, CASE WHEN APPR_GUBUN = '2' THEN 1 ELSE 0 END FROM OA010MS", 0},
        {"OB010MS", {QStringLiteral("order confirmation")},
         "SELECT ORDE_NO, CASE WHEN APPR_GUBUN = '2' THEN 1 ELSE 0 END FROM OB010MS", 0},
        {"OC010MS", {QStringLiteral("receipt confirmation")},
         "SELECT INSP_NO, CASE WHEN PUT_DATE IS NULL THEN 0 ELSE 1 END FROM OC010MS", 0},
        {"OD010MS", {QStringLiteral("issue confirmation"), QStringLiteral("issue")},
         "SELECT DELI_NO, CASE WHEN APPR_GUBUN = '2' THEN 1 ELSE 0 END FROM OD010MS WHERE DELI_GUBUN = '1'", 1},
        {"OD020MS", {QStringLiteral("transfer confirmation"), QStringLiteral("issue-out confirmation"), QStringLiteral("transfer"),
                     QStringLiteral("transfer issue-out")},
         "SELECT MOVE_NO, CASE WHEN APPR_GUBUN = '2' THEN 1 ELSE 0 END FROM OD020MS", 1},
    };
    QStringList findings;
    for (const StateSource &source : sources) {
        // Confirmations and cancellations per document number: the plain counts are confirmed by
        // an ok answer, the maybe counts come from actions with an unknown outcome.
        struct Count { int plus = 0, minus = 0, maybePlus = 0, maybeMinus = 0; };
        QHash<QString, Count> counts;
        for (const Action &a : actions) {
            if (!source.kinds.contains(a.kind))
                continue;
            const bool known = a.outcome == QLatin1String("ok");
            const bool maybe = a.outcome == QLatin1String("unknown");
            // A run acts on each ticked document. A ticked document that was confirmed gets
            // cancelled and one that was not gets confirmed. With an ok answer, it counts only if
            // the answer's done list names it; with an unknown outcome, every ticked document
            // counts as maybe.
            if (a.verb == QLatin1String("run")) {
                for (const Ticked &t : a.ticked) {
                    Count &c = counts[t.number];
                    if (known && a.done.contains(t.number))
                        (t.confirmed ? c.minus : c.plus) += 1;
                    else if (maybe)
                        (t.confirmed ? c.maybeMinus : c.maybePlus) += 1;
                }
            } else if (a.confirms > 0 && !a.number.isEmpty()) {
                Count &c = counts[a.number];
                (known ? c.plus : c.maybePlus) += known || maybe ? 1 : 0;
            }
        }
        db::Query q(conn, QString::fromLatin1(source.states));
        q.exec();
        while (q.next()) {
            // Documents no action touched get zero counts, so their state must still equal the
            // initial one. Counted numbers that are absent from the table are not looked at.
            const Count c = counts.value(q.text(0));
            // net must lie between plus − minus − maybeMinus and plus − minus + maybePlus.
            // Starting from 0, one ok confirmation and one unknown cancellation allow net 0 or 1,
            // while a second ok confirmation of a still-confirmed document would leave net 1
            // outside the range [2, 2].
            const int net = int(q.number(q.columns().at(1))) - source.initial;
            if (net < c.plus - c.minus - c.maybeMinus || net > c.plus + c.maybePlus - c.minus)
                findings << QStringLiteral("%1 %2: %3, after %4 confirmations and %5 cancellations reported (%6 and %7 untold)")
                                .arg(QLatin1String(source.table), q.text(0),
                                     net + source.initial ? QStringLiteral("confirmed") : QStringLiteral("not confirmed"))
                                .arg(c.plus).arg(c.minus).arg(c.maybePlus).arg(c.maybeMinus);
        }
    }
    checker.check(QStringLiteral("every confirmation and cancellation reported done is stored, each once"), findings);
}

// ---------------------------------------------------------------- documents among each other

void checkLinks(Checker &checker)
{
    QStringList findings;
    // N is the number of order lines taken from a request line. The flag must be 'Y' exactly when
    // N is 1, with a missing flag read as 'N'.
    findings << checker.listed(QStringLiteral("request line ordered twice or its flag wrong"), QStringLiteral(
        "SELECT D.PURC_NO, D.PURC_SEQ, D.ORDER_SET_YN, N FROM (SELECT D.PURC_NO, D.PURC_SEQ, COALESCE(D.ORDER_SET_YN,'N') ORDER_SET_YN, "
        "  (SELECT COUNT(*) FROM OB010DT O WHERE O.PURC_NO = D.PURC_NO AND O.PURC_SEQ = D.PURC_SEQ) N FROM OA010DT D) D "
        " WHERE N > 1 OR (N = 1 AND ORDER_SET_YN <> 'Y') OR (N = 0 AND ORDER_SET_YN = 'Y')"));
    findings << checker.listed(QStringLiteral("order line of no request line (or of another item)"), QStringLiteral(
        "SELECT O.ORDE_NO, O.ORDE_SEQ, O.PURC_NO, O.PURC_SEQ, O.ITEM_CODE FROM OB010DT O WHERE O.PURC_NO IS NOT NULL "
        "   AND NOT EXISTS (SELECT 1 FROM OA010DT D WHERE D.PURC_NO = O.PURC_NO AND D.PURC_SEQ = O.PURC_SEQ AND D.ITEM_CODE = O.ITEM_CODE)"));
    // An order line's PUT_QTY must equal the sum of its receipt lines' quantities, whether or not
    // the receipts are confirmed. Differences up to 0.00001 are tolerated.
    findings << checker.listed(QStringLiteral("order line whose received quantity is not its receipts'"), QStringLiteral(
        "SELECT ORDE_NO, ORDE_SEQ, PUT_QTY, RECEIVED FROM (SELECT O.ORDE_NO, O.ORDE_SEQ, COALESCE(O.PUT_QTY,0) PUT_QTY, "
        "  (SELECT COALESCE(SUM(C.ORDE_QTY),0) FROM OC010DT C WHERE C.ORDE_NO = O.ORDE_NO AND C.ORDE_SEQ = O.ORDE_SEQ) RECEIVED "
        "  FROM OB010DT O) X WHERE ABS(PUT_QTY - RECEIVED) > 0.00001"));
    // PUT_END is 'Y' exactly when the receipts confirmed so far (PUT_DATE set) cover the ordered
    // QTY.
    findings << checker.listed(QStringLiteral("order line complete or not against its confirmed receipts"), QStringLiteral(
        "SELECT ORDE_NO, ORDE_SEQ, QTY, PUT_END, CONFIRMED FROM (SELECT O.ORDE_NO, O.ORDE_SEQ, O.QTY, COALESCE(O.PUT_END,'N') PUT_END, "
        "  (SELECT COALESCE(SUM(C.ORDE_QTY),0) FROM OC010DT C JOIN OC010MS M ON M.INSP_DATE = C.INSP_DATE AND M.C_CODE = C.C_CODE "
        "      AND M.INSP_NUM = C.INSP_NUM WHERE C.ORDE_NO = O.ORDE_NO AND C.ORDE_SEQ = O.ORDE_SEQ AND M.PUT_DATE IS NOT NULL) CONFIRMED "
        "  FROM OB010DT O) X WHERE (PUT_END = 'Y') <> (QTY <= CONFIRMED)"));
    findings << checker.listed(QStringLiteral("receipt line of no order line (or of another item)"), QStringLiteral(
        "SELECT C.INSP_NO, C.ORDE_NO, C.ORDE_SEQ, C.ITEM_CODE FROM OC010DT C WHERE C.ORDE_NO IS NOT NULL "
        "   AND NOT EXISTS (SELECT 1 FROM OB010DT O WHERE O.ORDE_NO = C.ORDE_NO AND O.ORDE_SEQ = C.ORDE_SEQ AND O.ITEM_CODE = C.ITEM_CODE)"));
    // PUT_QTY must be ORDE_QTY times the item's CHANGE_QTY, or 1 when that is null. The inner join
    // leaves out items missing from OX010MS.
    findings << checker.listed(QStringLiteral("receipt line whose stock quantity is not its quantity converted"), QStringLiteral(
        "SELECT C.INSP_NO, C.ITEM_CODE, C.ORDE_QTY, C.PUT_QTY FROM OC010DT C JOIN OX010MS X ON X.ITEM_CODE = C.ITEM_CODE "
        " WHERE ABS(C.PUT_QTY - C.ORDE_QTY * COALESCE(X.CHANGE_QTY,1)) > 0.00001"));
    // An immediate issue is due only for a confirmed receipt (PUT_DATE set) with STRG_GUBUN 'Y'
    // and at least one item whose DIVIDE_CODE starts with 'L'. Such a receipt must have exactly
    // one issue, and any other receipt none.
    findings << checker.listed(QStringLiteral("receipt whose immediate issue is missing, doubled or not due"), QStringLiteral(
        "SELECT INSP_NO, PUT_DATE, STRG_GUBUN, FOOD, ISSUES FROM (SELECT M.INSP_NO, M.PUT_DATE, COALESCE(M.STRG_GUBUN,'N') STRG_GUBUN, "
        "  (SELECT COUNT(*) FROM OC010DT D JOIN OX010MS X ON X.ITEM_CODE = D.ITEM_CODE "
        "     WHERE D.INSP_NO = M.INSP_NO AND SUBSTR(X.DIVIDE_CODE,1,1) = 'L') FOOD, "
        "  (SELECT COUNT(*) FROM OD010MS I WHERE I.INSP_NO = M.INSP_NO) ISSUES FROM OC010MS M) X "
        " WHERE ISSUES <> CASE WHEN PUT_DATE IS NOT NULL AND STRG_GUBUN = 'Y' AND FOOD > 0 THEN 1 ELSE 0 END"));
    findings << checker.listed(QStringLiteral("immediate issue of no receipt, or of another day"), QStringLiteral(
        "SELECT I.DELI_NO, I.INSP_NO, I.DELI_DATE FROM OD010MS I WHERE I.INSP_NO IS NOT NULL AND NOT EXISTS "
        "  (SELECT 1 FROM OC010MS M WHERE M.INSP_NO = I.INSP_NO AND M.PUT_DATE = I.DELI_DATE AND M.STRG_CODE = I.STRG_CODE)"));
    // Issue lines add, and the receipt's stock quantities subtract, per receipt and item. A
    // receipt of 10 of an item, issued as 10, nets 0. Any remainder beyond 0.00001 is a mismatch.
    findings << checker.listed(QStringLiteral("immediate issue whose lines are not its receipt's"), QStringLiteral(
        "SELECT INSP_NO, ITEM_CODE, SUM(Q) FROM ("
        "  SELECT I.INSP_NO, L.ITEM_CODE, L.QTY Q FROM OD010MS I JOIN OD010DT L ON L.DELI_DATE = I.DELI_DATE "
        "      AND L.STRG_CODE = I.STRG_CODE AND L.DELI_NUM = I.DELI_NUM WHERE I.INSP_NO IS NOT NULL "
        "  UNION ALL SELECT D.INSP_NO, D.ITEM_CODE, 0 - D.PUT_QTY FROM OC010DT D "
        "   WHERE EXISTS (SELECT 1 FROM OD010MS I WHERE I.INSP_NO = D.INSP_NO)) X "
        " GROUP BY INSP_NO, ITEM_CODE HAVING ABS(SUM(Q)) > 0.00001"));
    // An issue-out (MOVE_GUBUN '2') needs an issue of DELI_GUBUN '2' into its destination
    // warehouse, on its day, with the same APPR_GUBUN. Null and '' count as equal there.
    findings << checker.listed(QStringLiteral("transfer issue-out without its issue, or an issue of another day or state"), QStringLiteral(
        "SELECT T.MOVE_NO, T.DELI_NO FROM OD020MS T WHERE T.MOVE_GUBUN = '2' AND NOT EXISTS (SELECT 1 FROM OD010MS I "
        "  WHERE I.DELI_NO = T.DELI_NO AND I.DELI_GUBUN = '2' AND I.STRG_CODE = T.TO_STRG_CODE AND I.DELI_DATE = T.MOVE_DATE "
        "    AND COALESCE(I.APPR_GUBUN,'') = COALESCE(T.APPR_GUBUN,''))"));
    // Each such issue must be named by exactly one issue-out.
    findings << checker.listed(QStringLiteral("issue of a transfer issue-out without its transfer"), QStringLiteral(
        "SELECT I.DELI_NO FROM OD010MS I WHERE I.DELI_GUBUN = '2' AND "
        "  (SELECT COUNT(*) FROM OD020MS T WHERE T.DELI_NO = I.DELI_NO AND T.MOVE_GUBUN = '2') <> 1"));
    // The same netting as for immediate issues: transfer lines add and the linked issue's lines
    // subtract, per item.
    findings << checker.listed(QStringLiteral("transfer issue-out whose issue has other lines"), QStringLiteral(
        "SELECT MOVE_NO, ITEM_CODE, SUM(Q) FROM ("
        "  SELECT T.MOVE_NO, D.ITEM_CODE, D.QTY Q FROM OD020MS T JOIN OD020DT D ON D.MOVE_DATE = T.MOVE_DATE "
        "      AND D.FROM_STRG_CODE = T.FROM_STRG_CODE AND D.TO_STRG_CODE = T.TO_STRG_CODE AND D.MOVE_NUM = T.MOVE_NUM "
        "    WHERE T.MOVE_GUBUN = '2' "
        "  UNION ALL SELECT T.MOVE_NO, L.ITEM_CODE, 0 - L.QTY FROM OD020MS T JOIN OD010MS I ON I.DELI_NO = T.DELI_NO "
        "    JOIN OD010DT L ON L.DELI_DATE = I.DELI_DATE AND L.STRG_CODE = I.STRG_CODE AND L.DELI_NUM = I.DELI_NUM "
        "    WHERE T.MOVE_GUBUN = '2') X GROUP BY MOVE_NO, ITEM_CODE HAVING ABS(SUM(Q)) > 0.00001"));
    checker.check(QStringLiteral("documents agree with each other (requests, orders, receipts, their issues, issue-outs)"), findings);
}

// ---------------------------------------------------------------- stock

void checkStock(Checker &checker, db::Connection &conn, const World &world)
{
    // The invariant findings come from db::stockcheck as they are.
    checker.check(QStringLiteral("stock invariants for every warehouse, item and month, amounts included"),
                  db::stockcheck::checkInvariants(conn));

    // The stock, its journal, the closed days' price lists and the
    // purchase-closed months' averages as the documents make them now (the
    // administrator's check): a posting on a closed day (one that slipped
    // past the closing) would change a day's stock. Returns of issued goods
    // may be saved on closed days; the soak returns only the items of one
    // supplier, whose price lists are left out here: a return changes the
    // stock of its closed day and of the closed days after it, and what it
    // carries into the next month the costs of that month's closed days.
    const QStringList returned = world.returnedItems();
    QStringList derived, costs, monthCosts;
    // Day-cost findings are dropped only for a returned item when both a stored and a derived cost
    // exist. A missing or extra day-cost row is still reported. Month-cost findings go to their
    // own check, and every other finding is one of stock or journal.
    for (const db::stockcheck::Finding &f : db::stockcheck::checkStock(conn).findings) {
        switch (f.table) {
        case db::stockcheck::Table::DayCost:
            if (!(returned.contains(f.item) && f.stored && f.derived))
                costs << f.text();
            break;
        case db::stockcheck::Table::MonthCost:
            monthCosts << f.text();
            break;
        default:
            derived << f.text();
        }
    }
    checker.check(QStringLiteral("stock rows and journal as the documents make them, carried amounts included"), derived);

    // Added to the day-cost findings so they are reported under one check.
    costs << checker.listed(QStringLiteral("day costs of a day not closed"), QStringLiteral(
        "SELECT DISTINCT STOCK_DATE FROM OZ050MS Z WHERE NOT EXISTS "
        "  (SELECT 1 FROM OZ060MS F WHERE F.CLOS_DATE = Z.STOCK_DATE AND F.CLOS_CHK = 'Y')"));
    // Amounts may differ from quantity times cost by up to 0.01.
    costs << checker.listed(QStringLiteral("day cost negative or its amount not quantity times cost"), QStringLiteral(
        "SELECT STOCK_DATE, ITEM_CODE, STOCK_QTY, STOCK_COST, STOCK_AMT FROM OZ050MS "
        " WHERE STOCK_COST < 0 OR ABS(STOCK_AMT - STOCK_QTY * STOCK_COST) > 0.01"));
    checker.check(QStringLiteral("day costs only of closed days, each as the documents make it now"), costs);

    QStringList flags;
    flags << checker.listed(QStringLiteral("day flag neither Y nor N"), QStringLiteral(
        "SELECT CLOS_DATE, CLOS_CHK FROM OZ060MS WHERE COALESCE(CLOS_CHK,'') NOT IN ('Y','N')"));
    // A month's system closing (COMP_CLOSE 'Y') requires its purchase closing.
    flags << checker.listed(QStringLiteral("system closing of a month without its purchase closing"), QStringLiteral(
        "SELECT CLOS_YYMM FROM OZ030MS WHERE COMP_CLOSE = 'Y' AND COALESCE(ORDE_CLOSE,'N') <> 'Y'"));
    checker.check(QStringLiteral("closing flags"), flags);

    // A month whose cost is struck keeps the stock it was struck on (the
    // averages of the purchase-closed months are checked above).
    monthCosts << checker.listed(QStringLiteral("month average whose amount is not quantity times cost"), QStringLiteral(
        "SELECT YYMM, ITEM_CODE, QTY, COST, AMT FROM OZ040MS WHERE ABS(AMT - QTY * COST) > 0.01"));
    checker.check(QStringLiteral("month costs agree with the stock of every purchase-closed month"), monthCosts);
}

// Each material movement's running stock (STOC_QTY) as the movements of its
// warehouse and material before it and itself make it: a receipt adds, an
// issue takes away, a correction sets the stock.
void checkMaterialStock(Checker &checker, db::Connection &conn)
{
    // The sort order defines "before": within each warehouse and item, by date, number and line.
    db::Query q(conn, QStringLiteral(
        "SELECT STRG_CODE, ITEM_CODE, INSP_DATE, INSP_NUM, INSP_SEQ, GUBUN, PUT_QTY, STOC_QTY FROM OP040MS "
        " ORDER BY STRG_CODE, ITEM_CODE, INSP_DATE, INSP_NUM, INSP_SEQ"));
    q.exec();
    QStringList findings;
    QString cell;
    double stock = 0;
    while (q.next()) {
        const QString here = q.text(QStringLiteral("STRG_CODE")) + QLatin1Char(' ') + q.text(QStringLiteral("ITEM_CODE"));
        // A new warehouse and item restarts the running stock at zero.
        if (here != cell) {
            cell = here;
            stock = 0;
        }
        const QString kind = q.text(QStringLiteral("GUBUN")).trimmed();
        const double qty = q.number(QStringLiteral("PUT_QTY"));
        // GUBUN 'I' adds, 'O' subtracts, and any other value sets the stock to the line's
        // quantity. The result is rounded to the quantity scale at each step. For example, I 10, O
        // 3 and then a correction of 5 give 10, 7 and 5.
        stock = db::roundTo(kind == QLatin1String("I") ? stock + qty : kind == QLatin1String("O") ? stock - qty : qty, db::kQtyScale);
        // A null stored running stock is always a finding.
        if (q.isNull(QStringLiteral("STOC_QTY")) || db::compareAt(q.number(QStringLiteral("STOC_QTY")), stock, db::kQtyScale) != 0)
            findings << QStringLiteral("%1, %2 line %3: running stock %4, by the movements %5")
                            .arg(cell, q.text(QStringLiteral("INSP_NUM")), q.text(QStringLiteral("INSP_SEQ")),
                                 q.text(QStringLiteral("STOC_QTY")), db::decimalText(stock));
    }
    checker.check(QStringLiteral("material stock: every movement's running stock as the movements up to it make it"), findings);
}

} // namespace

// Runs the checks in a fixed order, so the report lists them in that order. checkNumbers also adds
// a figures line, after those of figures().
Report checkRun(db::Connection &conn, const World &world, const Logs &logs, const ProcessEnds &ends)
{
    Report report;
    Checker checker(conn, report);
    QStringList faults;
    const QList<Action> actions = actionsOf(logs, faults);
    figures(report, conn, actions, ends);

    // Abnormal ends passed in by the caller are findings as they stand. The log counts below add
    // more.
    QStringList processes = ends.abnormal;
    int starts = 0, normalEnds = 0;
    for (const QList<QJsonObject> &log : logs)
        for (const QJsonObject &r : log) {
            // Start and end records are counted over every log. Each matching record adds one.
            starts += r.value(QStringLiteral("rec")).toString() == QLatin1String("start");
            normalEnds += r.value(QStringLiteral("rec")).toString() == QLatin1String("end");
        }
    // Every started process must have logged its start, and each one not killed must have logged
    // its end. With 8 started and 2 killed, 6 end records are expected.
    if (starts != ends.started)
        processes << QStringLiteral("%1 processes started, %2 logged their start").arg(ends.started).arg(starts);
    if (normalEnds != ends.started - ends.killed)
        processes << QStringLiteral("%1 of %2 processes not killed logged their end").arg(normalEnds).arg(ends.started - ends.killed);
    checker.check(QStringLiteral("no workstation process ended abnormally; each killed one started again"), processes);
    // The fault records actionsOf collected, one finding each.
    checker.check(QStringLiteral("every save read back at once as its workstation expected"), faults);

    checkNumbers(checker, report, conn, actions);
    checkSaves(checker, conn, actions);
    checkConfirmations(checker, conn, actions);
    checkLinks(checker);
    checkStock(checker, conn, world);
    checkMaterialStock(checker, conn);
    return report;
}

} // namespace soak
