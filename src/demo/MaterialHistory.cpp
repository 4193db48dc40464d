/*
 * Writes a year of maintenance material movements, day by day, through the materials write path
 * while acting as the maintenance staff. The first call loads the active materials, gives each a
 * drawn price, and gives every listed warehouse that exists a shelf with a par level for each
 * material it keeps. Receipts refill shelves on the first day and on Mondays, repair jobs draw on
 * them on Tuesdays and Thursdays, and quarter ends correct a stock or two after a count. Stock and
 * prices are tracked here between days, so days must come in date order.
 */
#include "demo/MaterialHistory.h"
#include "demo/ActingAs.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "modules/materials/MaterialWrite.h"
#include "session/Session.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// The maintenance staff enter the material movements.
const QString kMaintenance = QStringLiteral("M0000001");

// Which materials a warehouse keeps (type code prefixes; none: all of them)
// and the jobs its issues go to.
struct Keeper {
    const char *strg;
    // Each entry is matched as a prefix of the item code, so a longer entry keeps just the items
    // that start with it.
    QStringList types;
    QStringList jobs;
};

QList<Keeper> keepers()
{
    return {
        {"310", {}, {QStringLiteral("객실 보수"), QStringLiteral("공용부 보수"), QStringLiteral("시설 정기 점검")}},
        {"320", {QStringLiteral("E")},
         {QStringLiteral("객실 조명 교체"), QStringLiteral("로비 조명 교체"), QStringLiteral("분전반 점검"),
          QStringLiteral("배선 보수")}},
        {"330", {QStringLiteral("M")},
         {QStringLiteral("공조기 필터 교체"), QStringLiteral("배관 누수 보수"), QStringLiteral("냉각탑 벨트 교체"),
          QStringLiteral("밸브 교체")}},
        {"420", {QStringLiteral("C"), QStringLiteral("M1020")},
         {QStringLiteral("코스 장비 정비"), QStringLiteral("카트 정비"), QStringLiteral("잔디깎기 날 연마")}},
    };
}

const char *const kMaterials =
    "SELECT ITEM_CODE, SOOBUL_UNIT FROM OP020MS WHERE USE_YN = 'Y' ORDER BY ITEM_CODE";
const char *const kWarehouseExists = "SELECT COUNT(*) FROM OX060MS WHERE STRG_CODE = :STRG_CODE";

// True only on the last day of March, June, September and December: 31 March gives month 3 and a
// next day of 1 April.
bool quarterEnd(const QDate &day) { return day.month() % 3 == 0 && day.addDays(1).day() == 1; }

double qty(double value) { return db::roundTo(value, db::kQtyScale); }

} // namespace

MaterialHistory::MaterialHistory(db::Connection &conn, quint32 seed) : m_conn(conn), m_rng(seed ^ 0x4d415452u) {}

void MaterialHistory::start()
{
    db::Query q(m_conn, QString::fromLatin1(kMaterials));
    q.exec();
    QStringList codes;
    while (q.next()) {
        // Items whose unit is MT are kept by the metre; the price is set just below.
        Material m{q.text(0), 0, q.text(1).trimmed() == QLatin1String("MT")};
        // Cable by the metre costs a little, parts a great deal more.
        m.price = m.metres ? 0.5 * std::round(2 * (500 + 3500 * m_rng.generateDouble()))
                           : 100 * std::round(20 + 1480 * m_rng.generateDouble());
        m_materials.insert(m.code, m);
        codes << m.code;
    }
    for (const Keeper &k : keepers()) {
        const QString strg = QLatin1String(k.strg);
        if (db::Query::scalar(m_conn, QString::fromLatin1(kWarehouseExists), {{QStringLiteral("STRG_CODE"), strg}}).toInt() == 0)
            continue;
        Warehouse w{strg, k.jobs, {}};
        for (const QString &code : std::as_const(codes)) {
            const bool kept = k.types.isEmpty()
                || std::any_of(k.types.cbegin(), k.types.cend(), [&](const QString &t) { return code.startsWith(t); });
            if (kept)
                w.shelves.append({code, m_materials[code].metres ? 10.0 * (10 + m_rng.bounded(21)) : double(5 + m_rng.bounded(36)), 0});
        }
        m_warehouses.append(w);
    }
}

double MaterialHistory::amount(const Material &m, double low, double high)
{
    // Metre amounts are rounded to half a metre, pieces to whole units.
    const double value = low + (high - low) * m_rng.generateDouble();
    return m.metres ? qty(0.5 * std::round(2 * value)) : std::round(value);
}

void MaterialHistory::day(const QDate &day, HistoryCounts &counts)
{
    const ActingAs clerk(kMaintenance);
    // Start runs only on the first call, and that first day also fills every shelf whatever its
    // weekday.
    const bool first = !m_started;
    if (first) {
        start();
        m_started = true;
    }
    for (Warehouse &w : m_warehouses) {
        if (first || day.dayOfWeek() == Qt::Monday)
            receive(day, w, first, counts);
        if (day.dayOfWeek() == Qt::Tuesday || day.dayOfWeek() == Qt::Thursday)
            issue(day, w, counts);
        if (quarterEnd(day))
            correct(day, w, counts);
    }
}

// The first day fills every shelf; later, what fell below two fifths of its
// level is brought back up, at a price that drifts a little.
void MaterialHistory::receive(const QDate &day, Warehouse &w, bool everything, HistoryCounts &counts)
{
    materials::MovementDraft draft{day.toString(Qt::ISODate), w.strg, materials::kReceipt, {}};
    for (Shelf &s : w.shelves) {
        // A shelf is refilled once it is below 40% of par: par 40 with 15 on hand is below 16, so
        // 25 are received.
        if (!everything && s.stock >= 0.4 * s.par)
            continue;
        Material &m = m_materials[s.item];
        // Metre refills round up to the half metre: par 100 with 37.3 on hand needs 62.7, and
        // ceil(125.4) / 2 gives 63.
        const double refill = m.metres ? qty(0.5 * std::ceil(2 * (s.par - s.stock))) : std::ceil(s.par - s.stock);
        if (refill <= 0)
            continue;
        if (!everything)
            m.price = m.metres ? 0.5 * std::round(2 * m.price * (0.97 + 0.07 * m_rng.generateDouble()))
                               : 10 * std::round(m.price * (0.97 + 0.07 * m_rng.generateDouble()) / 10);
        draft.lines.append({s.item, refill, m.price, everything ? QStringLiteral("기초 입고") : QStringLiteral("부족분 보충")});
        // The shelf follows what was posted, so later issues and counts never draw on more than
        // the books hold.
        s.stock = qty(s.stock + refill);
    }
    if (draft.lines.isEmpty())
        return;
    materials::writeMovement(m_conn, draft);
    ++counts[QStringLiteral("OP040MS")];
}

// A repair job takes a few of the materials on hand.
void MaterialHistory::issue(const QDate &day, Warehouse &w, HistoryCounts &counts)
{
    QList<int> onHand;
    for (int i = 0; i < w.shelves.size(); ++i)
        if (w.shelves.at(i).stock > 0)
            onHand << i;
    if (onHand.isEmpty())
        return;
    const QString job = w.jobs.at(int(m_rng.bounded(quint32(w.jobs.size()))));
    materials::MovementDraft draft{day.toString(Qt::ISODate), w.strg, materials::kIssue, {}};
    // Two to five lines, fewer when fewer shelves hold stock; takeAt removes each chosen shelf, so
    // none appears twice.
    const int lines = std::min(int(onHand.size()), 2 + int(m_rng.bounded(4u)));
    for (int n = 0; n < lines; ++n) {
        Shelf &s = w.shelves[onHand.takeAt(int(m_rng.bounded(quint32(onHand.size()))))];
        const Material &m = m_materials[s.item];
        // A line takes between 1 and a sixth of par, capped by the stock: par 30 takes 1 to 5.
        const double taken = std::min(s.stock, amount(m, 1, std::max(1.0, s.par / 6)));
        draft.lines.append({s.item, taken, m.price, job});
        s.stock = qty(s.stock - taken);
    }
    materials::writeMovement(m_conn, draft);
    ++counts[QStringLiteral("OP040MS")];
}

// The quarter's count finds a little less than the books of one or two
// materials: the book stock is corrected to what was counted.
void MaterialHistory::correct(const QDate &day, Warehouse &w, HistoryCounts &counts)
{
    QList<int> counted;
    // Only shelves with at least one unit are counted, so a shortfall has something to come off.
    for (int i = 0; i < w.shelves.size(); ++i)
        if (w.shelves.at(i).stock >= 1)
            counted << i;
    materials::MovementDraft draft{day.toString(Qt::ISODate), w.strg, materials::kCorrection, {}};
    const int lines = std::min(int(counted.size()), 1 + int(m_rng.bounded(2u)));
    for (int n = 0; n < lines; ++n) {
        Shelf &s = w.shelves[counted.takeAt(int(m_rng.bounded(quint32(counted.size()))))];
        const Material &m = m_materials[s.item];
        // The line carries the counted quantity, not the difference: half a metre to two metres
        // less for cable, one less for parts, never below zero.
        const double found = std::max(0.0, qty(s.stock - (m.metres ? 0.5 * (1 + m_rng.bounded(4u)) : 1.0)));
        draft.lines.append({s.item, found, m.price, QStringLiteral("분기 실사 정정")});
        s.stock = found;
    }
    // No movement is written when no shelf holds a whole unit.
    if (draft.lines.isEmpty())
        return;
    materials::writeMovement(m_conn, draft);
    ++counts[QStringLiteral("OP040MS")];
}

} // namespace demo
