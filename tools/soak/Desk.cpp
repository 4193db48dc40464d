/*
 * Carries out a workstation's actions against the database and checks each one. save and run log
 * an intent, call the action through attempt, and repeat it after a transient SQLSTATE or a lost
 * connection. They then log the answer and look for faults by reading the document back and
 * counting rows that carry the action's tag. begin numbers actions through m_n and makes each tag
 * the address that written rows take. m_owned holds the documents this workstation saved with
 * success. resume rebuilds that state from an earlier log, settles the action a killed process
 * left open and raises m_n past every logged action.
 */
#include "Desk.h"

#include "db/Connection.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace soak {

namespace {

// A save that met a deadlock or a lost connection is pressed again at most
// this many times.
constexpr int kMaxRetries = 4;

// Who sits at each workstation (employees of the demo master data).
const QStringList kEmployees = {QStringLiteral("W0000001"), QStringLiteral("K0000001"), QStringLiteral("P0000001"),
                                QStringLiteral("M0000001"), QStringLiteral("T0000001"), QStringLiteral("T0000002"),
                                QStringLiteral("T0000003"), QStringLiteral("A0000001")};

// What the stock procedures and the closings write, for any kind.
const QStringList kStockTables = {QStringLiteral("OZ010MS"), QStringLiteral("OZ_POSTING_JOURNAL"), QStringLiteral("OZ030MS"),
                                  QStringLiteral("OZ040MS"), QStringLiteral("OZ050MS"), QStringLiteral("OZ060MS")};

QJsonArray toJson(const QStringList &list) { return QJsonArray::fromStringList(list); }

// Only the first line of a message, trimmed, goes into a reason; text without a newline is kept
// whole.
QString firstLine(const QString &text) { return text.section(QLatin1Char('\n'), 0, 0).trimmed(); }

// Only these SQLSTATE codes make an attempt Transient and so worth pressing again; attempt asks
// isConnectionLost first, so a lost connection never reaches this test.
bool isTransient(const db::DbError &e)
{
    // deadlock, serialization failure, lock not available
    return e.sqlState() == QLatin1String("40P01") || e.sqlState() == QLatin1String("40001")
        || e.sqlState() == QLatin1String("55P03");
}

} // namespace

QString canonicalNumber(double value)
{
    QString text = QString::number(db::roundTo(value, db::kQtyScale), 'f', db::kQtyScale);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Each field is trimmed; one that parses as a number goes through canonicalNumber, so " 1.50" and
// "1.5" give the same text, while an empty field does not parse and stays empty.
QString canonicalRow(const QStringList &fields)
{
    QStringList out;
    for (const QString &field : fields) {
        bool number = false;
        const double value = field.trimmed().toDouble(&number);
        out << (number ? canonicalNumber(value) : field.trimmed());
    }
    return out.join(QLatin1Char('|'));
}

QStringList writtenTables()
{
    QStringList tables;
    for (const ActionKind &kind : actionKinds())
        for (const QString &table : kind.tables)
            if (!tables.contains(table))
                tables << table;
    return tables + kStockTables;
}

// The pointer points into the static table; null for an unknown name, which resume logs as
// unknown.
const ActionKind *actionKind(const QString &name)
{
    for (const ActionKind &kind : actionKinds())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

Desk::Desk(db::Connection &conn, const World &world, int ws, quint32 seed, ActionLog &log, int dayMs)
    : m_conn(conn), m_world(world), m_ws(ws), m_rng(seed), m_log(log), m_dayMs(dayMs)
{
}

// Workstation number modulo the list: with eight employees, ws 9 gets the second one, "K0000001".
QString Desk::empNo() const { return kEmployees.at(m_ws % kEmployees.size()); }

// Shuffles the copy with Fisher-Yates driven by pick, then keeps between(least, most) items but no
// more than there are: three items asked for 2 to 5 give 2 or 3.
QStringList Desk::someOf(QStringList list, int least, int most)
{
    for (int i = int(list.size()) - 1; i > 0; --i)
        list.swapItemsAt(i, pick(i + 1));
    return list.mid(0, std::min<int>(int(list.size()), between(least, most)));
}

// The day after the latest closed day, never before the world's start; with no closing yet, the
// start. A new day restarts m_openSince, so closingDue counts from when this workstation first saw
// it; the first call always does, as m_openDay starts invalid.
QDate Desk::firstOpenDay()
{
    const QString last = db::Query::scalar(m_conn, QStringLiteral("SELECT MAX(CLOS_DATE) FROM OZ060MS WHERE CLOS_CHK = 'Y'"));
    const QDate day = last.isEmpty() ? m_world.start : std::max(m_world.start, QDate::fromString(last, Qt::ISODate).addDays(1));
    if (day != m_openDay) {
        m_openDay = day;
        m_openSince.start();
    }
    return day;
}

QString Desk::postingDate()
{
    const QDate open = firstOpenDay();
    // Roll 0-3 dates the day before (only past the start, else the open day), 4-59 the open day,
    // 60-87 the next, 88-99 the one after: about 4, 56, 28 and 12 in a hundred.
    const int roll = pick(100);
    int offset = 0;
    if (roll < 4 && open > m_world.start)
        offset = -1;
    else if (roll >= 60 && roll < 88)
        offset = 1;
    else if (roll >= 88)
        offset = 2;
    return open.addDays(offset).toString(Qt::ISODate);
}

// Called for its side effect: a day closed by another workstation restarts the clock here before
// it is read.
bool Desk::closingDue()
{
    firstOpenDay();
    return m_openSince.isValid() && m_openSince.elapsed() >= m_dayMs;
}

// Workstation and next action number: ws 3 after 41 actions gives "s3.42", the identity a new
// document is saved under.
QString Desk::nextTag() const { return QStringLiteral("s%1.%2").arg(m_ws).arg(m_n + 1); }

// The tag is taken before m_n rises, so it equals what nextTag gave the action while it built its
// Save.
QString Desk::begin()
{
    const QString tag = nextTag();
    ++m_n;
    gLocalIP = tag;
    return tag;
}

// Sorts by the action number after the dot, so "s3.42" is newer than "s3.9", keeps the twelve
// newest and picks one at random; the pointer points into m_owned.
OwnedDocument *Desk::recent(const QString &kind)
{
    QList<OwnedDocument *> list;
    for (OwnedDocument &doc : m_owned)
        if (doc.kind == kind)
            list << &doc;
    const auto born = [](const OwnedDocument *d) { return d->identity.section(QLatin1Char('.'), 1).toInt(); };
    std::sort(list.begin(), list.end(), [&](const OwnedDocument *a, const OwnedDocument *b) { return born(a) > born(b); });
    list = list.mid(0, 12);
    return list.isEmpty() ? nullptr : list.at(pick(int(list.size())));
}

// Runs the body once and sorts the outcome: EUserExcept is a refusal, a lost connection Lost, a
// transient SQLSTATE Transient, any other database or standard exception Failed, no exception Ok.
// waited includes the rollback.
template <typename Body> Desk::Tried Desk::attempt(Body body, qint64 &waited)
{
    QElapsedTimer timer;
    timer.start();
    Tried tried;
    try {
        body();
    } catch (const EUserExcept &e) {
        tried = {Attempt::Refused, QString::fromUtf8(e.what())};
    } catch (const db::DbError &e) {
        if (e.isConnectionLost())
            tried = {Attempt::Lost, QStringLiteral("connection lost")};
        else if (isTransient(e))
            tried = {Attempt::Transient, QStringLiteral("%1 %2").arg(e.sqlState(), firstLine(e.message()))};
        else
            tried = {Attempt::Failed, QStringLiteral("%1 %2").arg(e.sqlState(), firstLine(e.message())).trimmed()};
    } catch (const std::exception &e) {
        tried = {Attempt::Failed, firstLine(QString::fromUtf8(e.what()))};
    }
    // What is left of a transaction the body did not end goes, as a screen's would.
    if (m_conn.inTransaction())
        m_conn.rollback();
    waited = timer.elapsed();
    return tried;
}

// Reads the document back; a connection that is not back yet is tried for a while.
bool Desk::readBack(const ActionKind &kind, const QString &identity, Stored &stored)
{
    // Up to 50 tries 100 ms apart, about five seconds, while the connection stays lost; any other
    // database error is thrown on, and false means it never came back.
    for (int i = 0; i < 50; ++i) {
        try {
            stored = kind.stored(m_conn, identity);
            return true;
        } catch (const db::DbError &e) {
            if (!e.isConnectionLost())
                throw;
            QThread::msleep(100);
        }
    }
    return false;
}

// One UNION ALL query, a part per written table such as "SELECT 'OA010MS' T, COUNT(*) C FROM
// OA010MS WHERE U_IP = :TAG", all sharing the :TAG placeholder; only tables counting above zero
// are returned.
QStringList Desk::rowsTagged(const QString &tag)
{
    QStringList parts;
    for (const QString &table : writtenTables())
        parts << QStringLiteral("SELECT '%1' T, COUNT(*) C FROM %1 WHERE U_IP = :TAG").arg(table);
    db::Query q(m_conn, parts.join(QStringLiteral(" UNION ALL ")));
    q.bind(QStringLiteral("TAG"), tag).exec();
    QStringList tables;
    while (q.next())
        if (q.number(QStringLiteral("C")) > 0)
            tables << q.text(QStringLiteral("T"));
    return tables;
}

void Desk::fault(int n, const QString &what)
{
    m_log.write({{QStringLiteral("rec"), QStringLiteral("fault")}, {QStringLiteral("n"), n}, {QStringLiteral("what"), what}});
    std::fprintf(stderr, "ws%d: FAULT in action %d: %s\n", m_ws, n, qPrintable(what));
}

void Desk::save(const ActionKind &kind, const Save &save, const OwnedDocument *document)
{
    // n is the number every record of this action shares; the tag is taken before the intent is
    // logged, since the intent carries it.
    const QString tag = begin();
    const int n = m_n;
    const QString identity = save.identity;
    // A new document's before is empty, the same as what the read-back gives for an identity with
    // no document.
    const QString before = document ? document->content : QString();
    QJsonObject intent{{QStringLiteral("rec"), QStringLiteral("intent")}, {QStringLiteral("n"), n},
                       {QStringLiteral("tag"), tag}, {QStringLiteral("kind"), kind.name},
                       {QStringLiteral("verb"), save.verb}, {QStringLiteral("id"), identity},
                       {QStringLiteral("before"), before}, {QStringLiteral("expect"), save.expected},
                       {QStringLiteral("confirms"), save.confirms}};
    if (document) {
        intent.insert(QStringLiteral("number"), document->number);
        intent.insert(QStringLiteral("key"), toJson(document->key));
    }
    // Flushed before the save runs, so a process killed during it leaves an intent without an
    // answer for resume to settle.
    m_log.write(intent);

    QString outcome, reason, note;
    QStringList transients;
    qint64 longest = 0;
    int retries = 0;
    Written written;
    if (document)
        written = {document->number, document->key};
    for (;;) {
        qint64 waited = 0;
        // Each attempt starts from the document as the user entered it: what
        // an attempt taken back wrote into its draft (a number drawn, a
        // serial) went back with it, as it goes back on the screen.
        const Tried tried = attempt([&] {
            // Copying save.write each time gives each attempt fresh captured state.
            auto write = save.write;
            written = write(m_conn);
        }, waited);
        longest = std::max(longest, waited);
        if (tried.result == Attempt::Ok) {
            outcome = QStringLiteral("ok");
            break;
        }
        // A refusal or a plain failure ends the loop with no retry.
        if (tried.result == Attempt::Refused || tried.result == Attempt::Failed) {
            outcome = tried.result == Attempt::Refused ? QStringLiteral("refused") : QStringLiteral("failed");
            reason = tried.reason;
            break;
        }
        if (tried.result == Attempt::Lost) {
            // The answer may have been lost after the commit: what is stored tells.
            Stored now;
            if (!readBack(kind, identity, now)) {
                outcome = QStringLiteral("unknown");
                reason = QStringLiteral("connection lost; the server did not come back");
                break;
            }
            // Stored as expected means the commit happened; for a delete expected is empty, and a
            // missing document reads back empty too.
            if (now.content == save.expected) {
                outcome = QStringLiteral("ok");
                note = QStringLiteral("the answer was lost after the commit");
                if (!now.key.isEmpty())
                    written = {now.number, now.key};
                break;
            }
            // Neither as before nor as expected ends as unknown with a fault; still as before, the
            // lost attempt falls through and is retried like a transient one.
            if (now.content != before) {
                outcome = QStringLiteral("unknown");
                reason = QStringLiteral("connection lost");
                fault(n, QStringLiteral("after a lost connection the document is neither as it was nor as saved: %1")
                             .arg(now.content));
                break;
            }
        }
        transients << tried.reason;
        // Checked before the increment: one attempt plus four retries, so the fifth transient
        // failure ends as failed with its reason.
        if (retries == kMaxRetries) {
            outcome = QStringLiteral("failed");
            reason = tried.reason;
            break;
        }
        ++retries;
    }

    // Read back at once: nobody else changes a document's content.
    Stored now;
    // An unknown outcome skips these checks, and so does a server that stays away during the
    // read-back.
    if (outcome != QLatin1String("unknown") && readBack(kind, identity, now)) {
        if (outcome == QLatin1String("ok") && now.content != save.expected)
            fault(n, QStringLiteral("%1 %2 reported success, stored differs\n expected: %3\n stored:   %4")
                         .arg(kind.name, save.verb, save.expected, now.content));
        // A refused or failed save must have left the content as before and no row carrying its
        // tag.
        if (outcome != QLatin1String("ok")) {
            if (now.content != before)
                fault(n, QStringLiteral("%1 %2 %3 (%4), yet the document changed\n before: %5\n stored: %6")
                             .arg(kind.name, save.verb, outcome, reason, before, now.content));
            if (const QStringList tables = rowsTagged(tag); !tables.isEmpty())
                fault(n, QStringLiteral("%1 %2 %3 (%4), yet rows of it are stored in %5")
                             .arg(kind.name, save.verb, outcome, reason, tables.join(QStringLiteral(", "))));
        }
        if (outcome == QLatin1String("ok") && written.key.isEmpty())
            written = {now.number, now.key};
    }
    // Only a success changes what the workstation owns; after unknown a new document stays unowned
    // and an edited one keeps its old content.
    if (outcome == QLatin1String("ok")) {
        if (save.verb == QLatin1String("delete"))
            m_owned.remove(identity);
        else
            m_owned[identity] = {kind.name, identity, written.number, save.expected, written.key};
    }
    m_log.write({{QStringLiteral("rec"), QStringLiteral("answer")}, {QStringLiteral("n"), n},
                 {QStringLiteral("outcome"), outcome}, {QStringLiteral("reason"), reason},
                 {QStringLiteral("note"), note}, {QStringLiteral("ms"), longest}, {QStringLiteral("retries"), retries},
                 {QStringLiteral("transients"), toJson(transients)}, {QStringLiteral("number"), written.number},
                 {QStringLiteral("key"), toJson(written.key)}});
}

// A run has no single document to read back, so only its tagged rows are checked, and only after a
// refusal or failure.
void Desk::run(const ActionKind &kind, const Run &run)
{
    const QString tag = begin();
    const int n = m_n;
    QJsonArray ticked;
    for (const Ticked &t : run.ticked)
        ticked.append(QJsonObject{{QStringLiteral("no"), t.number}, {QStringLiteral("confirmed"), t.confirmed}});
    m_log.write({{QStringLiteral("rec"), QStringLiteral("intent")}, {QStringLiteral("n"), n}, {QStringLiteral("tag"), tag},
                 {QStringLiteral("kind"), kind.name}, {QStringLiteral("verb"), run.verb},
                 {QStringLiteral("subject"), run.subject}, {QStringLiteral("ticked"), ticked}});

    QString outcome, reason;
    QStringList transients;
    RunAnswer answer;
    qint64 longest = 0;
    int retries = 0;
    for (;;) {
        qint64 waited = 0;
        const Tried tried = attempt([&] { answer = run.run(); }, waited);
        longest = std::max(longest, waited);
        if (tried.result == Attempt::Ok) {
            // An attempt that threw nothing may still carry the run's own refusal or failure,
            // taken from answer.kind with its reason.
            outcome = answer.kind == RunAnswer::Done ? QStringLiteral("ok")
                : answer.kind == RunAnswer::Refused  ? QStringLiteral("refused")
                                                     : QStringLiteral("failed");
            reason = answer.reason;
            break;
        }
        // A thrown attempt leaves no answer, so done and passed come only from a run that
        // returned.
        answer = {};
        if (tried.result == Attempt::Refused || tried.result == Attempt::Failed) {
            outcome = tried.result == Attempt::Refused ? QStringLiteral("refused") : QStringLiteral("failed");
            reason = tried.reason;
            break;
        }
        if (tried.result == Attempt::Lost) {
            // Whether the run committed before its answer was lost cannot be
            // told from one document's state: the end checks allow either.
            outcome = QStringLiteral("unknown");
            reason = tried.reason;
            break;
        }
        transients << tried.reason;
        if (retries == kMaxRetries) {
            outcome = QStringLiteral("failed");
            reason = tried.reason;
            break;
        }
        ++retries;
    }
    if (outcome == QLatin1String("refused") || outcome == QLatin1String("failed")) {
        try {
            if (const QStringList tables = rowsTagged(tag); !tables.isEmpty())
                fault(n, QStringLiteral("%1 %2 (%3), yet rows of it are stored in %4")
                             .arg(kind.name, outcome, reason, tables.join(QStringLiteral(", "))));
        } catch (const db::DbError &) {
            // The connection is gone again: the end checks look at the tags once more.
        }
    }
    m_log.write({{QStringLiteral("rec"), QStringLiteral("answer")}, {QStringLiteral("n"), n},
                 {QStringLiteral("outcome"), outcome}, {QStringLiteral("reason"), reason}, {QStringLiteral("ms"), longest},
                 {QStringLiteral("retries"), retries}, {QStringLiteral("transients"), toJson(transients)},
                 {QStringLiteral("done"), toJson(answer.done)}, {QStringLiteral("passed"), toJson(answer.passedOver)}});
}

void Desk::logStart()
{
    m_log.write({{QStringLiteral("rec"), QStringLiteral("start")}, {QStringLiteral("ws"), m_ws},
                 {QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())}});
}

void Desk::logEnd() { m_log.write({{QStringLiteral("rec"), QStringLiteral("end")}, {QStringLiteral("actions"), m_n}}); }

void Desk::resume(const QList<QJsonObject> &records)
{
    QMap<int, QJsonObject> open;   // intents without an answer
    for (const QJsonObject &r : records) {
        const QString rec = r.value(QStringLiteral("rec")).toString();
        const int n = r.value(QStringLiteral("n")).toInt();
        // Raised past every logged action, so after "s3.42" the next tag is "s3.43" and no earlier
        // tag is used again.
        m_n = std::max(m_n, n);
        if (rec == QLatin1String("intent")) {
            open.insert(n, r);
            continue;
        }
        // Start, fault and end records change nothing; a resolved record closes its intent like an
        // answer, so a later restart does not settle it twice.
        if (rec != QLatin1String("answer") && rec != QLatin1String("resolved"))
            continue;
        // take removes the intent, so open keeps only unanswered ones; runs, which have no id, and
        // outcomes other than ok leave ownership as it was.
        const QJsonObject intent = open.take(n);
        if (intent.isEmpty() || !intent.contains(QStringLiteral("id"))
            || r.value(QStringLiteral("outcome")).toString() != QLatin1String("ok"))
            continue;
        const QString identity = intent.value(QStringLiteral("id")).toString();
        if (intent.value(QStringLiteral("verb")).toString() == QLatin1String("delete")) {
            m_owned.remove(identity);
            continue;
        }
        QStringList key;
        for (const QJsonValue &v : r.value(QStringLiteral("key")).toArray())
            key << v.toString();
        m_owned[identity] = {intent.value(QStringLiteral("kind")).toString(), identity,
                             r.value(QStringLiteral("number")).toString(), intent.value(QStringLiteral("expect")).toString(), key};
    }
    // What the process ended in the middle of: done whole, or not at all.
    for (const QJsonObject &intent : std::as_const(open)) {
        const int n = intent.value(QStringLiteral("n")).toInt();
        const ActionKind *kind = actionKind(intent.value(QStringLiteral("kind")).toString());
        QJsonObject resolved{{QStringLiteral("rec"), QStringLiteral("resolved")}, {QStringLiteral("n"), n}};
        // A run, or a kind not in the table, cannot be read back and is logged as unknown.
        if (!kind || !kind->stored || !intent.contains(QStringLiteral("id"))) {
            resolved.insert(QStringLiteral("outcome"), QStringLiteral("unknown"));
            m_log.write(resolved);
            continue;
        }
        const QString identity = intent.value(QStringLiteral("id")).toString();
        const QString before = intent.value(QStringLiteral("before")).toString();
        const QString expected = intent.value(QStringLiteral("expect")).toString();
        Stored now;
        // The action cannot be settled without the stored document, so a server that stays away
        // throws instead.
        if (!readBack(*kind, identity, now))
            throw db::DbError(QStringLiteral("the server does not answer"));
        // Done only if it now differs from before: an edit that expected its old content reads the
        // same either way and is logged as nothing.
        if (now.content == expected && now.content != before) {
            resolved.insert(QStringLiteral("outcome"), QStringLiteral("ok"));
            resolved.insert(QStringLiteral("number"), now.number);
            resolved.insert(QStringLiteral("key"), toJson(now.key));
            if (intent.value(QStringLiteral("verb")).toString() == QLatin1String("delete"))
                m_owned.remove(identity);
            else
                m_owned[identity] = {kind->name, identity, now.number, expected, now.key};
        } else if (now.content == before) {
            resolved.insert(QStringLiteral("outcome"), QStringLiteral("nothing"));
            // Nothing done means no row may carry the killed action's tag.
            if (const QStringList tables = rowsTagged(intent.value(QStringLiteral("tag")).toString()); !tables.isEmpty())
                fault(n, QStringLiteral("the save the process was killed in left rows in %1").arg(tables.join(QStringLiteral(", "))));
        } else {
            resolved.insert(QStringLiteral("outcome"), QStringLiteral("unknown"));
            fault(n, QStringLiteral("the save the process was killed in left the document half written: %1").arg(now.content));
        }
        // Each open intent gets a resolved record, which the next resume counts as its answer.
        m_log.write(resolved);
    }
}

} // namespace soak
