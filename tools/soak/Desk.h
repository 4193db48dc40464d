#pragma once
// A workstation's desk: its connection and session, its chance, the days it
// works on, the documents it owns, and the one way an action is performed:
// what it expects is logged first, the action runs (again after a deadlock
// or a lost connection, as a user would press the button again), what the
// program answered is logged, and the document is read back at once.
//
// A document is changed and deleted only by the workstation that wrote it
// (others confirm, cancel, receive and order it), so its content is the
// owner's to know: every line of it carries its identity, the tag of the
// action that created it, in its remark (a count, which has none, in the
// audit address of its lines). Each action runs with its own tag as the
// workstation's address, so every row it writes carries the tag in U_IP:
// a save that was refused or failed must have left no row with its tag.

#include "ActionLog.h"
#include "World.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QMap>
#include <QRandomGenerator>

#include <functional>

namespace db { class Connection; }

namespace soak {

class Desk;

// The document an identity names: its content as canonical text (the
// header's fields on the first line, then one line per document line; no
// number or serial, which a save draws), its number and key. Empty when
// there is none; "DOUBLED" and the contents when there are several.
struct Stored {
    QString content;
    QString number;
    QStringList key;
};
using StoredDocument = std::function<Stored(db::Connection &, const QString &identity)>;

// One entry of the action table: a kind of document (its entry chooses
// whether to write a new one, change or delete one of its own), a
// confirmation run or a closing.
struct ActionKind {
    QString name;
    int weight = 0;
    std::function<void(Desk &)> act;
    StoredDocument stored = {};   // documents only
    QStringList tables = {};      // the document tables its saves write
};

// The action table.
const QList<ActionKind> &actionKinds();
const ActionKind *actionKind(const QString &name);
// Every table an action writes: the kinds' and the stock's. A refused or
// failed action leaves no row with its tag in any of them.
QStringList writtenTables();

// Canonical text of a row of fields: numbers at five decimals without
// needless zeros, so that what was written and what is read compare.
QString canonicalRow(const QStringList &fields);
QString canonicalNumber(double value);

// What a save that succeeded gives back.
struct Written {
    QString number;      // the document number, where the kind has one
    QStringList key;     // the document's key
};

// A document the workstation wrote and has not deleted.
struct OwnedDocument {
    QString kind, identity, number, content;
    QStringList key;
};

// A save of one document by its owner.
struct Save {
    QString verb;                     // "new", "edit", "delete"
    QString identity;                 // a new document's is the action's tag (Desk::nextTag)
    QString expected;                 // its content after a success; empty for a delete
    // +1: a success confirms the document (a changed issue or transfer is
    // confirmed again by its save); the end checks count it.
    int confirms = 0;
    std::function<Written(db::Connection &)> write;
};

// A document of a run, with its state when it was ticked.
struct Ticked {
    QString number;
    bool confirmed = false;
};

// What a confirmation run or a closing answered.
struct RunAnswer {
    enum Kind { Done, Refused, Failed } kind = Done;
    QString reason;
    QStringList done;           // numbers confirmed or cancelled
    QStringList passedOver;     // changed elsewhere since the search
};

struct Run {
    QString verb;                          // "run", "close"
    QString subject;                       // e.g. the day closed
    QList<Ticked> ticked;
    std::function<RunAnswer()> run;        // may be called again after a transient failure
};

class Desk {
public:
    Desk(db::Connection &conn, const World &world, int ws, quint32 seed, ActionLog &log, int dayMs);

    db::Connection &conn() { return m_conn; }
    const World &world() const { return m_world; }
    QString empNo() const;

    // Chance.
    int pick(int count) { return count <= 0 ? 0 : int(m_rng.bounded(quint32(count))); }
    bool chance(double p) { return m_rng.generateDouble() < p; }
    int between(int low, int high) { return low + pick(high - low + 1); }
    QStringList someOf(QStringList list, int least, int most);
    template <typename T> const T &any(const QList<T> &list) { return list.at(pick(int(list.size()))); }

    // Days: the first day not closed, the day a posting is dated (mostly that
    // one, sometimes a day ahead, now and then the day before, which is
    // closed), and the first day of the documents a clerk still looks for.
    QDate firstOpenDay();
    QString postingDate();
    QString lookBackTo() { return firstOpenDay().addDays(-14).toString(Qt::ISODate); }
    // Whether the first open day has been open for a day's length, as this
    // workstation has seen it.
    bool closingDue();

    QString nextTag() const;
    // One of the workstation's newest documents of the kind, as a user picks
    // from the list of the last days; null when it has none.
    OwnedDocument *recent(const QString &kind);

    // Performs a save of one document of `kind` and checks it at once.
    void save(const ActionKind &kind, const Save &save, const OwnedDocument *document = nullptr);
    // Performs a confirmation run or a closing.
    void run(const ActionKind &kind, const Run &run);

    // After a restart: the documents the log names, and what the action in
    // flight when the process ended did.
    void resume(const QList<QJsonObject> &records);
    void logStart();
    void logEnd();

private:
    enum class Attempt { Ok, Refused, Failed, Lost, Transient };
    struct Tried {
        Attempt result = Attempt::Ok;
        QString reason;
    };
    template <typename Body> Tried attempt(Body body, qint64 &waited);
    bool readBack(const ActionKind &kind, const QString &identity, Stored &stored);
    QStringList rowsTagged(const QString &tag);
    void fault(int n, const QString &what);
    QString begin();   // the next action's tag, made the address of every row it writes

    db::Connection &m_conn;
    const World &m_world;
    int m_ws;
    QRandomGenerator m_rng;
    ActionLog &m_log;
    int m_dayMs;
    int m_n = 0;                              // actions performed, across restarts
    QMap<QString, OwnedDocument> m_owned;     // by identity
    QDate m_openDay;
    QElapsedTimer m_openSince;
};

} // namespace soak
