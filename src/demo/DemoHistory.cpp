#include "demo/DemoHistory.h"
#include "demo/ActingAs.h"
#include "demo/WorkHistory.h"
#include "demo/RecipeHistory.h"

#include "demo/MaterialHistory.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "db/ProcedureCalls.h"
#include "modules/closing/ClosingWrite.h"
#include "modules/closing/CountWrite.h"
#include "modules/issues/IssueWrite.h"
#include "modules/issues/SupplierReturnWrite.h"
#include "modules/issues/TransferWrite.h"
#include "modules/master/NormWrite.h"
#include "modules/master/OpeningWrite.h"
#include "modules/orders/OrderStatus.h"
#include "modules/orders/OrderWrite.h"
#include "modules/receiving/IssueReturnWrite.h"
#include "modules/receiving/ReceiptWrite.h"
#include "modules/requests/QuotationWrite.h"
#include "modules/requests/RequestData.h"
#include "session/Session.h"

#include <QHash>
#include <QSet>
#include <QRandomGenerator>

#include <numbers>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Who does what in the demo resort (employees of the demo master data).
const QString kPurchasing = QStringLiteral("P0000001");
const QString kWarehouse = QStringLiteral("W0000001");
const QString kKitchen = QStringLiteral("K0000001");
const QString kMaintenance = QStringLiteral("M0000001");
const QString kAdministrator = QStringLiteral("A0000001");

// Issue, transfer and return documents hold at most this many lines, as a
// clerk's document would (and the line numbers have two digits).
constexpr int kLinesPerDocument = 30;
constexpr int kLinesPerRequest = 60;

enum class Supply { Purchase, Transfer };
enum class Rhythm { Daily, Weekdays, TwiceAWeek };

// How a warehouse of the demo master data works.
struct Profile {
    const char *strg;
    QStringList classes;     // item class prefixes it keeps
    int assortment;          // items it keeps (times the scale)
    double pickRate;         // chance that an item is issued on an issuing day
    double demand;           // relative consumption
    Supply supply;
    const char *source;      // the store a transfer-supplied warehouse draws from
    Rhythm rhythm;           // its issuing days
    bool counted;            // counted at every month end
    const QString *issuer;   // who issues its goods
};

QList<Profile> baseProfiles()
{
    const QStringList food = {QStringLiteral("L")};
    return {
        {"110", food, 40, 0.25, 1.0, Supply::Purchase, "", Rhythm::Daily, true, &kWarehouse},
        {"120", {QStringLiteral("B")}, 30, 0.25, 0.8, Supply::Purchase, "", Rhythm::Daily, true, &kWarehouse},
        {"130", {QStringLiteral("S")}, 30, 0.20, 0.6, Supply::Purchase, "", Rhythm::Weekdays, true, &kWarehouse},
        {"310", {QStringLiteral("P")}, 40, 0.10, 0.08, Supply::Purchase, "", Rhythm::Weekdays, true, &kMaintenance},
        {"210", food, 35, 0.35, 0.8, Supply::Purchase, "", Rhythm::Daily, true, &kKitchen},
        {"220", food, 35, 0.35, 0.8, Supply::Purchase, "", Rhythm::Daily, true, &kKitchen},
        {"230", food, 30, 0.35, 0.7, Supply::Purchase, "", Rhythm::Daily, true, &kKitchen},
        {"240", food, 50, 0.45, 1.2, Supply::Purchase, "", Rhythm::Daily, true, &kKitchen},
        {"410", food, 25, 0.30, 0.5, Supply::Purchase, "", Rhythm::Daily, true, &kKitchen},
        {"430", food, 25, 0.30, 0.6, Supply::Purchase, "", Rhythm::Daily, true, &kKitchen},
        {"250", {QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("L50")}, 20, 0.40, 0.6, Supply::Purchase, "",
         Rhythm::Daily, true, &kKitchen},
        {"260", {QStringLiteral("B1"), QStringLiteral("B2")}, 25, 0.40, 0.5, Supply::Purchase, "", Rhythm::Daily, true,
         &kKitchen},
        {"510", {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("L50"), QStringLiteral("S20")}, 30, 0.30, 0.4,
         Supply::Purchase, "", Rhythm::Daily, false, &kWarehouse},
        {"270", {QStringLiteral("S1")}, 15, 0.60, 0.6, Supply::Transfer, "130", Rhythm::Daily, false, &kWarehouse},
        {"530", {QStringLiteral("S1")}, 15, 0.50, 0.5, Supply::Transfer, "130", Rhythm::Daily, false, &kWarehouse},
        {"320", {QStringLiteral("P1")}, 10, 0.15, 0.05, Supply::Transfer, "310", Rhythm::TwiceAWeek, false, &kMaintenance},
        {"330", {QStringLiteral("P2"), QStringLiteral("P3")}, 10, 0.15, 0.05, Supply::Transfer, "310", Rhythm::TwiceAWeek,
         false, &kMaintenance},
        {"420", {QStringLiteral("P4"), QStringLiteral("P5")}, 8, 0.10, 0.04, Supply::Transfer, "310", Rhythm::TwiceAWeek,
         false, &kMaintenance},
        {"440", {QStringLiteral("P4"), QStringLiteral("P5")}, 8, 0.10, 0.04, Supply::Transfer, "310", Rhythm::TwiceAWeek,
         false, &kMaintenance},
    };
}

const QStringList kWitnesses = {QStringLiteral("김민수"), QStringLiteral("박서연"), QStringLiteral("이도윤"),
                                QStringLiteral("최지우"), QStringLiteral("정하준")};
const QStringList kReturnReasons = {QStringLiteral("포장 파손"), QStringLiteral("품질 불량"),
                                    QStringLiteral("규격 상이"), QStringLiteral("유통기한 임박")};

struct Item {
    QString code, standard, divide, cCode, taxGubun, type;
    double changeQty = 1;
    double cost = 0;         // per purchase unit
    int leadTime = 1;
    double unitCost() const { return cost / changeQty; }
};

using issues::StockLine;

// One warehouse in the simulation: what it keeps and how fast it uses it.
struct Store {
    QString strg, deptCode;
    const Profile *profile = nullptr;
    QString source;                       // for transfer-supplied warehouses
    bool outlet = false;                  // a receipt with food is issued at once
    QString salesOutlet;                  // the outlet (JA010MS) it belongs to, if any
    QStringList items;
    QHash<QString, double> rate;          // own consumption per day (stock units)
    QHash<QString, double> supplyRate;    // own plus what dependants draw
    QHash<QString, double> stock;
    QHash<QString, double> onOrder;
    // What an outlet received and issued at once, used up over the next days.
    QHash<QString, double> inUse;
};

// An outlet's daily sales are built on what its warehouses use up a day
// and on its part of what the stores without an outlet use up, at a cost
// percentage of its own.
struct Outlet {
    QString code;
    double food = 0, beverage = 0;        // cost a day that its sales cover, in won
    double costRatio = 0;                 // that cost over the sales, 0.34 to 0.40
};

struct Delivery {
    QString ordeNo, cCode, strg;
    QVector<receiving::ReceiptLine> lines;
};

QString dateText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

const char *const kItemColumns =
    "ITEM_NAME, ITEM_SNAME, ITEM_INDEX, ITEM_STANDARD1, ITEM_STANDARD2, ITEM_TYPE, DIVIDE_CODE, GUMAE_UNIT, "
    "SOOBUL_UNIT, CHANGE_QTY, SOOBUL_YN, TAX_GUBUN, ACCT_CODE, C_CODE, COST_AMT, STRG_CODE, ABC_GUBUN, "
    "FIXED_PRU_GUBUN, LEAD_TIME, LIMIT_STOCK, ORG_NATION, PROD_ITEM, SOMO_JAEGO_YN, SUTAK_YN, USE_YN";

class History {
public:
    // The sales draw from a generator of their own: the documents of a seed
    // stay what they were before the history wrote sales.
    History(db::Connection &conn, const HistoryOptions &options)
        : m_conn(conn), m_options(options), m_rng(options.seed), m_salesRng(options.seed ^ 0x5a1e5u),
          m_profiles(baseProfiles()), m_materialStock(conn, options.seed)
    {
        if (!options.warehouses.isEmpty()) {
            m_profiles.removeIf([&](const Profile &p) { return !options.warehouses.contains(QLatin1String(p.strg)); });
            for (const Profile &p : std::as_const(m_profiles)) {
                if (p.supply == Supply::Transfer && !options.warehouses.contains(QLatin1String(p.source)))
                    throw db::DbError(QStringLiteral("warehouse %1 draws from %2, which takes no part")
                                          .arg(QLatin1String(p.strg), QLatin1String(p.source)));
            }
        }
    }

    HistoryCounts run();

private:
    double uniform(double low, double high) { return low + (high - low) * m_rng.generateDouble(); }
    bool chance(double p) { return m_rng.generateDouble() < p; }
    int pick(int count) { return int(m_rng.bounded(quint32(count))); }

    void addScaledMasterData();
    void loadItems();
    void buildStores();
    void buildOutlets();
    void openingStock(const QDate &day);
    void stockNorms();
    void quotations(const QDate &day);
    void resolution(const QDate &day);
    void receiveDeliveries(const QDate &day);
    void purchase(const QDate &day);
    void transfers(const QDate &day, bool anyWeekday = false);
    void issues(const QDate &day);
    void occasionalDocuments(const QDate &day);
    void counts(const QDate &day);
    void sales(const QDate &day);
    void useUp();
    void closeDay(const QDate &day);
    void closeMonth(const QDate &day);
    void openWork(const QDate &day);
    Store *purchasingStore();
    QVector<QString> orderablePair(const Store &s, const QStringList &types) const;
    orders::OrderDraft orderOf(const QDate &day, const requests::RequestHeader &request, const QVector<QString> &items,
                               bool confirm);
    requests::RequestHeader approvedRequest(const QDate &day, Store &s, const QVector<QString> &items, bool approve);
    QString itemOnHand(const Store &store, double atLeast);
    bool holdsFood(const QVector<receiving::ReceiptLine> &lines) const;

    bool issuesOn(const Store &store, const QDate &day) const;
    bool purchasesOn(const Store &store, const QDate &day) const;
    double priceOn(const Item &item, const QDate &day) const;
    Store *store(const QString &strg);
    template <typename Line>
    QVector<QVector<Line>> chunks(const QVector<Line> &lines, int size) const;

    db::Connection &m_conn;
    HistoryOptions m_options;
    QRandomGenerator m_rng;
    QRandomGenerator m_salesRng;
    QList<Profile> m_profiles;
    QHash<QString, Item> m_items;
    QStringList m_itemCodes;              // in code order, for a stable sampling
    QList<Store> m_stores;
    QList<Outlet> m_outlets;
    QHash<QString, QString> m_scaledCodes;   // base code + copy number -> the copy's code
    QMap<QDate, QVector<Delivery>> m_deliveries;
    HistoryCounts m_counts;
    int m_resolvedMonth = 0;              // the last month a request got its resolution
    MaterialHistory m_materialStock;      // the maintenance warehouses' own material stock
};

Store *History::store(const QString &strg)
{
    for (Store &s : m_stores)
        if (s.strg == strg)
            return &s;
    return nullptr;
}

template <typename Line>
QVector<QVector<Line>> History::chunks(const QVector<Line> &lines, int size) const
{
    QVector<QVector<Line>> parts;
    for (int i = 0; i < lines.size(); i += size)
        parts.append(lines.mid(i, size));
    return parts;
}

// Copies of the outlets and stores and of the items, so that a scaled
// history keeps the shape of the demo resort with more of everything.
void History::addScaledMasterData()
{
    const int copies = m_options.scale - 1;
    if (copies <= 0)
        return;
    QStringList baseItems;
    {
        db::Query q(m_conn, QStringLiteral("SELECT ITEM_CODE FROM OX010MS ORDER BY ITEM_CODE"));
        q.exec();
        while (q.next())
            baseItems << q.text(0);
    }
    const QString insertItem = QStringLiteral(
        "INSERT INTO OX010MS (ITEM_CODE, %1, U_EMP_NO, U_DATE, U_IP) "
        "SELECT :NEW_CODE, %2, :U_EMP_NO, SYSDATE(), :U_IP FROM OX010MS WHERE ITEM_CODE = :ITEM_CODE")
        .arg(QLatin1String(kItemColumns), QString::fromLatin1(kItemColumns).replace(
             QLatin1String("ITEM_NAME,"), QLatin1String("ITEM_NAME || :SUFFIX,")));
    const QString insertStore = QStringLiteral(
        "INSERT INTO OX060MS (STRG_CODE, STRG_NAME, DEPT_CODE, PARENT_CODE, BUSI_GUBUN, UPJANG_CODE, USE_YN, "
        "  U_EMP_NO, U_DATE, U_IP) "
        "SELECT :NEW_CODE, STRG_NAME || :SUFFIX, DEPT_CODE, PARENT_CODE, BUSI_GUBUN, UPJANG_CODE, USE_YN, "
        "  :U_EMP_NO, SYSDATE(), :U_IP FROM OX060MS WHERE STRG_CODE = :STRG_CODE");
    const QList<Profile> base = m_profiles;
    for (int copy = 1; copy <= copies; ++copy) {
        const QString suffix = QStringLiteral(" %1").arg(copy + 1);
        for (const QString &code : std::as_const(baseItems)) {
            const int serial = code.mid(5).toInt() + 100 * copy;
            db::Query(m_conn, insertItem)
                .bind(QStringLiteral("NEW_CODE"), code.left(5) + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0')))
                .bind(QStringLiteral("SUFFIX"), suffix).bind(QStringLiteral("ITEM_CODE"), code)
                .bind(QStringLiteral("U_EMP_NO"), gEmpNo).bind(QStringLiteral("U_IP"), gLocalIP).exec();
        }
        // Copy codes: a letter per copy and the profile's position.
        auto copyCode = [copy](int index) -> QString {
            return QChar(u'A' + copy - 1) + QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
        };
        for (int index = 0; index < base.size(); ++index) {
            const Profile &profile = base.at(index);
            db::Query(m_conn, insertStore)
                .bind(QStringLiteral("NEW_CODE"), copyCode(index))
                .bind(QStringLiteral("SUFFIX"), QStringLiteral(" %1호점").arg(copy + 1))
                .bind(QStringLiteral("STRG_CODE"), QString::fromLatin1(profile.strg))
                .bind(QStringLiteral("U_EMP_NO"), gEmpNo).bind(QStringLiteral("U_IP"), gLocalIP).exec();
            m_scaledCodes.insert(QString::fromLatin1(profile.strg) + QString::number(copy), copyCode(index));
        }
    }
    m_counts[QStringLiteral("OX010MS")] += copies * int(baseItems.size());
    m_counts[QStringLiteral("OX060MS")] += copies * int(base.size());
}

void History::loadItems()
{
    db::Query q(m_conn, QStringLiteral(
        "SELECT ITEM_CODE, ITEM_STANDARD1, DIVIDE_CODE, C_CODE, TAX_GUBUN, CHANGE_QTY, COST_AMT, LEAD_TIME, ITEM_TYPE "
        "FROM OX010MS WHERE USE_YN = 'Y' AND C_CODE IS NOT NULL AND COST_AMT > 0 ORDER BY ITEM_CODE"));
    q.exec();
    while (q.next()) {
        Item item;
        item.code = q.text(QStringLiteral("ITEM_CODE"));
        item.standard = q.text(QStringLiteral("ITEM_STANDARD1"));
        item.divide = q.text(QStringLiteral("DIVIDE_CODE"));
        item.cCode = q.text(QStringLiteral("C_CODE"));
        item.type = q.text(QStringLiteral("ITEM_TYPE"));
        item.taxGubun = q.text(QStringLiteral("TAX_GUBUN")) == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
        item.changeQty = std::max(1.0, q.number(QStringLiteral("CHANGE_QTY")));
        item.cost = q.number(QStringLiteral("COST_AMT"));
        item.leadTime = std::clamp(int(q.number(QStringLiteral("LEAD_TIME"))), 1, 3);
        m_items.insert(item.code, item);
        m_itemCodes << item.code;
    }
}

void History::buildStores()
{
    for (int copy = 0; copy < m_options.scale; ++copy) {
        auto codeOf = [&](const char *base) {
            const QString code = QString::fromLatin1(base);
            return copy == 0 || code.isEmpty() ? code : m_scaledCodes.value(code + QString::number(copy));
        };
        for (const Profile &profile : std::as_const(m_profiles)) {
            Store s;
            s.strg = codeOf(profile.strg);
            s.profile = &profile;
            s.source = codeOf(profile.source);
            s.deptCode = db::Query::scalar(m_conn, QStringLiteral("SELECT DEPT_CODE FROM OX060MS WHERE STRG_CODE = :STRG_CODE"),
                                           {{QStringLiteral("STRG_CODE"), s.strg}});
            s.outlet = db::Query::scalar(m_conn, QStringLiteral("SELECT TRIM(BUSI_GUBUN) FROM OX060MS WHERE STRG_CODE = :STRG_CODE"),
                                         {{QStringLiteral("STRG_CODE"), s.strg}}) == QLatin1String("03");
            s.salesOutlet = db::Query::scalar(m_conn, QStringLiteral("SELECT UPJANG_CODE FROM OX060MS WHERE STRG_CODE = :STRG_CODE"),
                                              {{QStringLiteral("STRG_CODE"), s.strg}});
            QStringList candidates;
            if (profile.supply == Supply::Transfer) {
                if (const Store *source = store(s.source))
                    candidates = source->items;
            } else {
                candidates = m_itemCodes;
            }
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(), [&](const QString &code) {
                                 const QString divide = m_items.value(code).divide;
                                 return std::none_of(profile.classes.cbegin(), profile.classes.cend(),
                                                     [&](const QString &c) { return divide.startsWith(c); });
                             }), candidates.end());
            // A stable sample of the candidates.
            for (int i = int(candidates.size()) - 1; i > 0; --i)
                candidates.swapItemsAt(i, pick(i + 1));
            s.items = candidates.mid(0, profile.assortment * m_options.scale);
            std::sort(s.items.begin(), s.items.end());
            for (const QString &code : std::as_const(s.items)) {
                const double perDay = profile.demand * 1500.0 / std::sqrt(std::max(m_items.value(code).unitCost(), 50.0));
                s.rate.insert(code, std::clamp(perDay * uniform(0.5, 1.5), 0.2, 40.0));
            }
            s.supplyRate = s.rate;
            m_stores.append(s);
            if (profile.supply == Supply::Transfer) {
                Store *source = store(s.source);
                for (const QString &code : std::as_const(s.items))
                    source->supplyRate[code] += s.rate.value(code);
            }
        }
    }
}

// The outlets whose warehouses use food or beverages, and the cost a day
// their sales cover. The food store serves the kitchens, so its food goes to
// the outlets in proportion to the food they use; the beverage store serves
// the guests of every outlet, so its drinks go in proportion to all they use.
void History::buildOutlets()
{
    QMap<QString, Outlet> outlets;
    Outlet stores;
    for (const Store &s : std::as_const(m_stores)) {
        Outlet &to = s.salesOutlet.isEmpty() ? stores : outlets[s.salesOutlet];
        to.code = s.salesOutlet;
        for (const QString &code : std::as_const(s.items)) {
            const Item &item = m_items[code];
            const double cost = s.rate.value(code) * item.unitCost();
            if (item.divide.startsWith(QLatin1Char('L')))
                to.food += cost;
            else if (item.divide.startsWith(QLatin1Char('B')))
                to.beverage += cost;
        }
    }
    double food = 0, all = 0;
    for (const Outlet &o : std::as_const(outlets)) {
        food += o.food;
        all += o.food + o.beverage;
    }
    for (Outlet o : std::as_const(outlets)) {
        if (o.food + o.beverage <= 0)
            continue;
        const double own = o.food + o.beverage;
        o.food += food > 0 ? stores.food * o.food / food : 0;
        o.beverage += stores.beverage * own / all;
        o.costRatio = 0.34 + 0.06 * m_salesRng.generateDouble();
        m_outlets.append(o);
    }
}

// The opening stock of every warehouse, some days' use of each item, at the
// list price.
void History::openingStock(const QDate &day)
{
    ActingAs clerk(kWarehouse);
    for (Store &s : m_stores) {
        master::OpeningDraft draft{{dateText(day), s.strg}, false, {}};
        for (const QString &code : std::as_const(s.items)) {
            const double qty = std::ceil(s.supplyRate.value(code) * uniform(4.0, 10.0));
            const double cost = m_items.value(code).unitCost();
            s.stock[code] = qty;
            draft.lines.append({code, qty, cost, qty * cost});
        }
        if (draft.lines.isEmpty())
            continue;
        master::writeOpening(m_conn, draft);
        m_counts[QStringLiteral("OZ020MS")] += int(draft.lines.size());
    }
}

// Each purchased warehouse's norms: about ten days of what it supplies.
void History::stockNorms()
{
    ActingAs buyer(kPurchasing);
    for (const Store &s : std::as_const(m_stores)) {
        if (s.profile->supply != Supply::Purchase)
            continue;
        QVector<master::Norm> norms;
        for (const QString &code : std::as_const(s.items))
            norms.append({code, std::ceil(s.supplyRate.value(code) * 10.0)});
        master::writeNorms(m_conn, s.strg, norms);
        m_counts[QStringLiteral("OX050MS")] += int(norms.size());
    }
}

// On the tenth of a month purchasing takes quotations for a few items of the
// first purchased warehouse from their suppliers and applies them.
void History::quotations(const QDate &day)
{
    if (day.day() != 10 && day != m_options.today)
        return;
    const Store *store = nullptr;
    for (const Store &s : std::as_const(m_stores)) {
        if (!store && s.profile->supply == Supply::Purchase)
            store = &s;
    }
    if (!store)
        return;
    ActingAs buyer(kPurchasing);
    QVector<requests::NewQuotation> rows;
    for (int i = 0; i < std::min<int>(6, int(store->items.size())); ++i) {
        const QString code = store->items.at((day.month() * 7 + i * 5) % store->items.size());
        const Item &item = m_items[code];
        const double price = priceOn(item, day);
        rows.append({i, {QString(), QString(), code, std::ceil(store->supplyRate.value(code) * 7.0 / item.changeQty),
                         std::round(price * 0.97), std::round(price * 1.04), item.cCode, price}});
    }
    const QStringList serials = requests::InsertQuotations(m_conn, dateText(day), rows);
    QVector<requests::Quotation> applied;
    for (int i = 0; i < rows.size(); ++i) {
        requests::Quotation q = rows.at(i).row;
        q.estiDate = dateText(day);
        q.estiSeq = serials.at(i);
        applied.append(q);
    }
    requests::ApplyQuotations(m_conn, applied);
    m_counts[QStringLiteral("OA020MS")] += int(rows.size());
}

// The first request of a month from the fifth on gets its resolution: three
// companies' prices for each line and the terms, through the procedure the
// resolution entry saves with.
void History::resolution(const QDate &day)
{
    const int month = day.year() * 12 + day.month();
    if (day.day() < 5 || m_resolvedMonth == month)
        return;
    const QString purcNo = db::Query::scalar(m_conn, QStringLiteral(
        "SELECT MIN(PURC_NO) FROM OA010MS WHERE PURC_DATE = :D"), {{QStringLiteral("D"), dateText(day)}});
    if (purcNo.isEmpty())
        return;
    m_resolvedMonth = month;
    ActingAs buyer(kPurchasing);
    db::Query lines(m_conn, QStringLiteral("SELECT PURC_SEQ, ITEM_CODE FROM OA010DT WHERE PURC_NO = :NO ORDER BY PURC_SEQ"));
    lines.bind(QStringLiteral("NO"), purcNo).exec();
    QList<std::pair<QString, QString>> seqs;
    while (lines.next())
        seqs.append({lines.text(0), lines.text(1)});
    for (const auto &[seq, code] : std::as_const(seqs)) {
        const double price = priceOn(m_items.value(code), day);
        db::call::quoteLine(m_conn,
                            {purcNo, seq, db::decimalText(price), db::decimalText(std::round(price * 1.03)),
                             db::decimalText(std::round(price * 1.06))},
                            kPurchasing, gLocalIP);
    }
    const QString supplier = m_items.value(seqs.value(0).second).cCode;
    db::call::quoteTerms(m_conn,
                         {purcNo, QStringLiteral("발주 후 2일 이내"), QStringLiteral("현장도착도"), QStringLiteral("익월현금"),
                          supplier,
                          db::Query::scalar(m_conn, QStringLiteral("SELECT MAX(C_NAME) FROM VA050MS WHERE C_CODE = :C"),
                                            {{QStringLiteral("C"), supplier}}),
                          QStringLiteral("강원종합상사"), QStringLiteral("영동유통")},
                         kPurchasing, gLocalIP);
}

bool History::issuesOn(const Store &store, const QDate &day) const
{
    switch (store.profile->rhythm) {
    case Rhythm::Daily:
        return true;
    case Rhythm::Weekdays:
        return day.dayOfWeek() <= 5;
    case Rhythm::TwiceAWeek:
        return day.dayOfWeek() == 2 || day.dayOfWeek() == 4;
    }
    return false;
}

// Fresh goods are bought on Monday, Wednesday and Friday, the rest on Tuesday.
bool History::purchasesOn(const Store &store, const QDate &day) const
{
    const bool fresh = store.profile->classes.first().startsWith(QLatin1Char('L'))
        || store.profile->classes.first().startsWith(QLatin1Char('B'));
    return fresh ? (day.dayOfWeek() == 1 || day.dayOfWeek() == 3 || day.dayOfWeek() == 5) : day.dayOfWeek() == 2;
}

// Prices move a few percent over the year, each item in its own season, so
// that the monthly average cost differs from the list price.
double History::priceOn(const Item &item, const QDate &day) const
{
    int phase = 0;
    for (const QChar c : item.code)
        phase = (phase * 31 + c.unicode()) % 12;
    const double swing = 0.04 * std::sin(2.0 * std::numbers::pi * double(day.month() + phase) / 12.0);
    return std::round(item.cost * (1.0 + swing));
}

void History::receiveDeliveries(const QDate &day)
{
    const QVector<Delivery> due = m_deliveries.take(day);
    ActingAs clerk(kWarehouse);
    for (const Delivery &delivery : due) {
        receiving::ReceiptDraft receipt;
        receipt.key = {dateText(day), delivery.cCode, QString()};
        receipt.strgCode = delivery.strg;
        receipt.inspEmpNo = kWarehouse;
        receipt.inspName = kWitnesses.at(pick(int(kWitnesses.size())));
        receipt.lines = delivery.lines;
        receiving::writeReceipt(m_conn, receipt);
        receiving::confirmReceipt(m_conn, receipt.key, dateText(day), kWarehouse);
        Store *s = store(delivery.strg);
        // Confirming an outlet's receipt with food issues all of it at once.
        const bool issuedAtOnce = s->outlet && holdsFood(delivery.lines);
        for (const receiving::ReceiptLine &line : delivery.lines) {
            const double qty = line.ordeQty * m_items.value(line.itemCode).changeQty;
            (issuedAtOnce ? s->inUse : s->stock)[line.itemCode] += qty;
            s->onOrder[line.itemCode] -= qty;
        }
        m_counts[QStringLiteral("OC010MS")] += 1;
        m_counts[QStringLiteral("OC010DT")] += int(delivery.lines.size());
        if (issuedAtOnce) {
            m_counts[QStringLiteral("OD010MS")] += 1;
            m_counts[QStringLiteral("OD010DT")] += int(delivery.lines.size());
        }
    }
}

// Requests for what runs short, approved the same day and ordered from each
// item's supplier; the goods arrive after the item's lead time. Today's
// requests stay unapproved, and orders due after the last day stay open.
void History::purchase(const QDate &day)
{
    // Today's requests wait for approval; the last day of a history of
    // whole months is ordered, its orders due after it staying open.
    const bool approve = !m_options.today.isValid() || day < m_options.lastDay();
    for (Store &s : m_stores) {
        if (s.profile->supply != Supply::Purchase || !purchasesOn(s, day))
            continue;
        // A supplier is called when one of its items runs short; then
        // whatever else of that supplier runs low comes along.
        auto position = [&](const QString &code) {
            return s.stock.value(code) + s.inUse.value(code) + s.onOrder.value(code);
        };
        QSet<QString> suppliers;
        for (const QString &code : std::as_const(s.items)) {
            if (position(code) < s.supplyRate.value(code) * 5.0)
                suppliers.insert(m_items.value(code).cCode);
        }
        QVector<requests::RequestLine> wanted;
        for (const QString &code : std::as_const(s.items)) {
            const Item &item = m_items[code];
            const double rate = s.supplyRate.value(code);
            if (!suppliers.contains(item.cCode) || position(code) >= rate * 9.0)
                continue;
            const double units = std::max(1.0, std::ceil((rate * 16.0 - position(code)) / item.changeQty));
            const double price = priceOn(item, day);
            requests::RequestLine line;
            line.itemCode = code;
            line.qty = db::decimalText(units);
            line.needQty = db::decimalText(units);
            line.cCode = item.cCode;
            line.costAmt = db::decimalText(price);
            line.estiAmt = db::decimalText(price);
            line.stockQty = db::decimalText(s.stock.value(code));
            line.emerChk = QStringLiteral("N");
            wanted.append(line);
        }
        for (const QVector<requests::RequestLine> &lines : chunks(wanted, kLinesPerRequest)) {
            const QString requester = s.profile->issuer == &kKitchen ? kKitchen : kWarehouse;
            requests::RequestHeader header;
            {
                ActingAs clerk(requester);
                header.key = {dateText(day), s.strg, QString()};
                header.planDate = dateText(day.addDays(2));
                header.deptCode = s.deptCode;
                header.remark = QStringLiteral("정기 보충");
                header.key.purcNum = requests::WriteRequest(m_conn, header, lines, true);
            }
            m_counts[QStringLiteral("OA010MS")] += 1;
            m_counts[QStringLiteral("OA010DT")] += int(lines.size());
            if (!approve)
                continue;
            ActingAs buyer(kPurchasing);
            requests::ApproveRequest(m_conn, header.key, true, kPurchasing, dateText(day));

            // One order per supplier, its lines taken from the request's lines.
            QMap<QString, orders::OrderDraft> drafts;
            for (int i = 0; i < lines.size(); ++i) {
                const requests::RequestLine &line = lines.at(i);
                orders::OrderDraft &draft = drafts[line.cCode];
                orders::OrderLine orderLine;
                orderLine.purcNo = header.purcNo;
                orderLine.purcSeq = QString::number(i + 1);
                orderLine.itemCode = line.itemCode;
                orderLine.qty = line.qty.toDouble();
                orderLine.costAmt = line.costAmt.toDouble();
                orderLine.amt = orderLine.qty * orderLine.costAmt;
                draft.lines.append(orderLine);
            }
            for (auto it = drafts.begin(); it != drafts.end(); ++it) {
                orders::OrderDraft &draft = it.value();
                int lead = 1;
                for (const orders::OrderLine &line : std::as_const(draft.lines))
                    lead = std::max(lead, m_items.value(line.itemCode).leadTime);
                const QDate arrival = day.addDays(lead);
                draft.key = {dateText(day), it.key(), QString()};
                draft.putDate = dateText(arrival);
                draft.purcNo = header.purcNo;
                draft.ordeChar = QStringLiteral("한지원");
                draft.ordeTel = QStringLiteral("033-330-1300");
                draft.paymTerm = QStringLiteral("익월현금");
                draft.deliTerm = QStringLiteral("현장도착도");
                draft.document = QStringLiteral("세금계산서,거래명세표");
                draft.key.ordeNum = orders::writeOrder(m_conn, draft);
                orders::confirmOrder(m_conn, draft.key, true, kPurchasing, dateText(day));
                m_counts[QStringLiteral("OB010MS")] += 1;
                m_counts[QStringLiteral("OB010DT")] += int(draft.lines.size());

                Delivery delivery{draft.ordeNo, draft.key.cCode, s.strg, {}};
                for (int i = 0; i < draft.lines.size(); ++i) {
                    const orders::OrderLine &line = draft.lines.at(i);
                    const Item &item = m_items[line.itemCode];
                    delivery.lines.append({line.itemCode, line.qty, line.costAmt, item.taxGubun, QString(), draft.ordeNo,
                                           QString::number(i + 1)});
                    s.onOrder[line.itemCode] += line.qty * item.changeQty;
                }
                m_deliveries[arrival].append(delivery);
            }
        }
    }
}

// Housekeeping and maintenance draw their goods from the stores every Monday.
void History::transfers(const QDate &day, bool anyWeekday)
{
    if (day.dayOfWeek() != 1 && !anyWeekday)
        return;
    ActingAs clerk(kWarehouse);
    for (Store &s : m_stores) {
        if (s.profile->supply != Supply::Transfer)
            continue;
        Store *source = store(s.source);
        QVector<StockLine> lines;
        for (const QString &code : std::as_const(s.items)) {
            const double rate = s.rate.value(code);
            if (s.stock.value(code) >= rate * 4.0)
                continue;
            const double qty = std::min(std::ceil(rate * 8.0 - s.stock.value(code)), std::floor(source->stock.value(code)));
            if (qty < 1)
                continue;
            lines.append({code, qty, QString()});
            source->stock[code] -= qty;
            s.stock[code] += qty;
        }
        for (const QVector<StockLine> &part : chunks(lines, kLinesPerDocument)) {
            issues::TransferDraft draft{{dateText(day), source->strg, s.strg, QString()}, issues::kTransfer, part, {}, {}};
            issues::writeTransfer(m_conn, draft);
            m_counts[QStringLiteral("OD020MS")] += 1;
            m_counts[QStringLiteral("OD020DT")] += int(part.size());
        }
    }
}

// What each warehouse uses up in a day, as confirmed issues.
void History::issues(const QDate &day)
{
    for (Store &s : m_stores) {
        if (!issuesOn(s, day))
            continue;
        QVector<StockLine> lines;
        const double days = s.profile->rhythm == Rhythm::TwiceAWeek ? 3.5 : 1.0;
        for (const QString &code : std::as_const(s.items)) {
            if (!chance(s.profile->pickRate))
                continue;
            const double wanted = std::round(s.rate.value(code) * days / s.profile->pickRate * uniform(0.5, 1.5));
            const double qty = std::min(std::max(wanted, 1.0), std::floor(s.stock.value(code)));
            if (qty < 1)
                continue;
            lines.append({code, qty, QString()});
            s.stock[code] -= qty;
        }
        ActingAs issuer(*s.profile->issuer);
        for (const QVector<StockLine> &part : chunks(lines, kLinesPerDocument)) {
            issues::IssueDraft draft{{dateText(day), s.strg, QString()}, issues::kNormalIssue, part, {}};
            issues::writeIssue(m_conn, draft);
            m_counts[QStringLiteral("OD010MS")] += 1;
            m_counts[QStringLiteral("OD010DT")] += int(part.size());
        }
    }
}

// Now and then, each warehouse in its turn every eight or nine weeks: a
// delivery goes back to its supplier, spoiled goods are thrown away (or
// goods go missing), and goods a kitchen did not use come back.
void History::occasionalDocuments(const QDate &day)
{
    constexpr int kPeriod = 60;
    const qint64 dayIndex = m_options.firstMonth.daysTo(day);
    for (int i = 0; i < m_stores.size(); ++i) {
        Store &s = m_stores[i];
        if (s.profile->supply != Supply::Purchase)
            continue;
        const qint64 phase = (dayIndex + 5 * i) % kPeriod;
        const QString code = phase == 0 || phase == 10 ? itemOnHand(s, 2.0) : QString();
        if (phase == 0 && !code.isEmpty()) {
            ActingAs clerk(kWarehouse);
            const Item &item = m_items[code];
            const double qty = std::max(1.0, std::floor(std::floor(s.stock.value(code)) * uniform(0.05, 0.15)));
            const QString gubun = chance(0.5) ? QStringLiteral("1") : QStringLiteral("2");
            const double cost = std::round(item.unitCost());
            issues::SupplierReturnDraft draft{{dateText(day), item.cCode, QString()}, s.strg,
                                              kReturnReasons.at(pick(int(kReturnReasons.size()))), QString(),
                                              {{code, item.standard, qty, cost, receiving::LineTax(qty * cost, item.taxGubun),
                                                QString(), gubun}}};
            issues::writeSupplierReturn(m_conn, draft);
            s.stock[code] -= qty;
            m_counts[QStringLiteral("OD030MS")] += 1;
            m_counts[QStringLiteral("OD030DT")] += 1;
        } else if (phase == 10 && !code.isEmpty()) {
            ActingAs clerk(kWarehouse);
            const bool loss = (dayIndex / kPeriod + i) % 3 == 2;
            const double qty = std::max(1.0, std::floor(std::floor(s.stock.value(code)) * uniform(0.05, 0.2)));
            issues::IssueDraft draft{{dateText(day), s.strg, QString()}, loss ? issues::kLoss : issues::kDisposal,
                                     {{code, qty, loss ? QStringLiteral("재고 분실") : QStringLiteral("유통기한 경과 폐기")}}, {}};
            issues::writeIssue(m_conn, draft);
            s.stock[code] -= qty;
            m_counts[QStringLiteral("OD010MS")] += 1;
            m_counts[QStringLiteral("OD010DT")] += 1;
        } else if (phase == 20 && s.profile->issuer == &kKitchen && !s.items.isEmpty()) {
            ActingAs cook(kKitchen);
            const QString returned = s.items.at(pick(int(s.items.size())));
            const double qty = std::ceil(s.rate.value(returned) * uniform(0.2, 0.6));
            receiving::IssueReturnDraft draft{{dateText(day), s.strg, QString()}, {{returned, qty, QStringLiteral("미사용 반납")}}, {}};
            receiving::writeIssueReturn(m_conn, draft);
            s.stock[returned] += qty;
            m_counts[QStringLiteral("OD010MS")] += 1;
            m_counts[QStringLiteral("OD010DT")] += 1;
        }
    }
}

// An item of the warehouse with at least `atLeast` in stock, looked for
// from a random place in its list; empty when there is none.
QString History::itemOnHand(const Store &store, double atLeast)
{
    if (store.items.isEmpty())
        return {};
    const int start = pick(int(store.items.size()));
    for (int k = 0; k < store.items.size(); ++k) {
        const QString &code = store.items.at((start + k) % store.items.size());
        if (store.stock.value(code) >= atLeast)
            return code;
    }
    return {};
}

// The month-end count: most items agree with the books, a few do not.
void History::counts(const QDate &day)
{
    ActingAs clerk(kWarehouse);
    for (Store &s : m_stores) {
        if (!s.profile->counted)
            continue;
        closing::CountDraft draft{{dateText(day), s.strg}, {}};
        for (const QString &code : std::as_const(s.items)) {
            const double book = s.stock.value(code);
            if (book <= 0)
                continue;
            const double counted = chance(0.15) ? std::max(0.0, std::round(book * uniform(0.9, 1.03))) : book;
            draft.lines.append({code, counted, counted - book, book});
            s.stock[code] = counted;
        }
        if (draft.lines.isEmpty())
            continue;
        closing::writeCount(m_conn, draft);
        m_counts[QStringLiteral("OZ020MS")] += int(draft.lines.size());
    }
}

// The food and beverage sales of each outlet, as the sales system would
// send them: busier at the weekend, in whole hundreds of won.
void History::sales(const QDate &day)
{
    static const double kBusy[] = {0.84, 0.84, 0.84, 0.84, 1.2, 1.35, 1.1};   // Monday first
    const auto won = [&](double cost, double ratio) {
        const double amount = cost / ratio * kBusy[day.dayOfWeek() - 1] * (0.85 + 0.3 * m_salesRng.generateDouble());
        return QString::number(std::round(amount / 100.0) * 100.0, 'f', 0);
    };
    for (const Outlet &o : std::as_const(m_outlets)) {
        const QString food = won(o.food, o.costRatio);
        const QString beverage = won(o.beverage, o.costRatio);
        db::Query(m_conn, QStringLiteral("INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT) "
                                         "VALUES (:SALE_DATE, :UPJANG_CODE, :FOOD_AMT, :BEVE_AMT)"))
            .bind(QStringLiteral("SALE_DATE"), dateText(day)).bind(QStringLiteral("UPJANG_CODE"), o.code)
            .bind(QStringLiteral("FOOD_AMT"), food).bind(QStringLiteral("BEVE_AMT"), beverage).exec();
    }
    m_counts[QStringLiteral("JA020MS")] += int(m_outlets.size());
}

// An outlet uses what it received and issued at once over the following days.
void History::useUp()
{
    for (Store &s : m_stores)
        for (auto it = s.inUse.begin(); it != s.inUse.end(); ++it)
            it.value() = std::max(0.0, it.value() - s.rate.value(it.key()));
}

bool History::holdsFood(const QVector<receiving::ReceiptLine> &lines) const
{
    return std::any_of(lines.cbegin(), lines.cend(), [this](const receiving::ReceiptLine &line) {
        return m_items.value(line.itemCode).divide.startsWith(QLatin1Char('L'));
    });
}

// A store that buys its goods itself and issues nothing at once.
Store *History::purchasingStore()
{
    for (Store &s : m_stores)
        if (s.profile->supply == Supply::Purchase && !s.outlet && s.items.size() >= 2)
            return &s;
    return nullptr;
}

// A request of a few units of each item at its supplier's price of the day,
// approved by the buyer when asked.
requests::RequestHeader History::approvedRequest(const QDate &day, Store &s, const QVector<QString> &items, bool approve)
{
    QVector<requests::RequestLine> lines;
    for (const QString &code : items) {
        const QString price = db::decimalText(priceOn(m_items.value(code), day));
        lines.append({code, QStringLiteral("3"), QStringLiteral("3"), m_items.value(code).cCode, price, price,
                      QString(), QStringLiteral("N"), db::decimalText(s.stock.value(code))});
    }
    requests::RequestHeader header;
    {
        ActingAs clerk(kWarehouse);
        header.key = {dateText(day), s.strg, QString()};
        header.planDate = dateText(day.addDays(2));
        header.deptCode = s.deptCode;
        header.remark = QStringLiteral("정기 보충");
        header.key.purcNum = requests::WriteRequest(m_conn, header, lines, true);
    }
    if (approve) {
        ActingAs buyer(kPurchasing);
        requests::ApproveRequest(m_conn, header.key, true, kPurchasing, dateText(day));
    }
    m_counts[QStringLiteral("OA010MS")] += 1;
    m_counts[QStringLiteral("OA010DT")] += int(lines.size());
    return header;
}

// Two items of the store bought from one supplier, so that one order takes
// both (of the item types given, when the store has such).
QVector<QString> History::orderablePair(const Store &s, const QStringList &types) const
{
    QMap<QString, QVector<QString>> bySupplier;
    for (const QString &code : s.items)
        if (types.isEmpty() || types.contains(m_items.value(code).type))
            bySupplier[m_items.value(code).cCode].append(code);
    for (const QVector<QString> &codes : std::as_const(bySupplier))
        if (codes.size() >= 2)
            return codes.mid(0, 2);
    return types.isEmpty() ? QVector<QString>{s.items.at(0), s.items.at(1)} : orderablePair(s, {});
}

// The request's lines ordered from the first item's supplier, due tomorrow.
orders::OrderDraft History::orderOf(const QDate &day, const requests::RequestHeader &request,
                                    const QVector<QString> &items, bool confirm)
{
    ActingAs buyer(kPurchasing);
    orders::OrderDraft draft;
    draft.key = {dateText(day), m_items.value(items.at(0)).cCode, QString()};
    draft.putDate = dateText(day.addDays(1));
    draft.purcNo = request.purcNo;
    draft.ordeChar = QStringLiteral("한지원");
    draft.ordeTel = QStringLiteral("033-330-1300");
    draft.paymTerm = QStringLiteral("익월현금");
    draft.deliTerm = QStringLiteral("현장도착도");
    for (int i = 0; i < items.size(); ++i) {
        const double price = priceOn(m_items.value(items.at(i)), day);
        draft.lines.append({QString(), request.purcNo, QString::number(i + 1), items.at(i), 3, price, 3 * price, QString()});
    }
    draft.key.ordeNum = orders::writeOrder(m_conn, draft);
    if (confirm)
        orders::confirmOrder(m_conn, draft.key, true, kPurchasing, dateText(day));
    m_counts[QStringLiteral("OB010MS")] += 1;
    m_counts[QStringLiteral("OB010DT")] += int(draft.lines.size());
    return draft;
}

// The work of the day left open in every state a screen lists: a request
// approved and not ordered, an order waiting for its confirmation,
// confirmed orders (of food, of supplies and of building parts), one of them
// partly received with a receipt waiting for its confirmation, a transfer,
// an issue and a transfer issue-out whose confirmation was taken back, to be
// confirmed again, and a return to a supplier, a disposal and a return of
// issued goods. The day's own requests wait for approval and its work
// requests to be received already (purchase, WorkHistory).
void History::openWork(const QDate &day)
{
    Store *s = purchasingStore();
    if (!s)
        return;
    const QVector<QString> pair = orderablePair(*s, {});
    approvedRequest(day, *s, {pair.at(0)}, true);
    orderOf(day, approvedRequest(day, *s, pair, true), pair, false);
    const orders::OrderDraft confirmed = orderOf(day, approvedRequest(day, *s, pair, true), pair, true);
    for (const auto &[strg, types] : {std::pair{QStringLiteral("130"), orders::kConsumables},
                                      std::pair{QStringLiteral("310"), orders::kConstruction}}) {
        if (Store *other = store(strg); other && other->items.size() >= 2) {
            const QVector<QString> items = orderablePair(*other, types);
            orderOf(day, approvedRequest(day, *other, items, true), items, true);
        }
    }
    ActingAs clerk(kWarehouse);
    // The first line received and confirmed, a third of the second waiting.
    for (int i = 0; i < confirmed.lines.size(); ++i) {
        const orders::OrderLine &line = confirmed.lines.at(i);
        receiving::ReceiptDraft receipt;
        receipt.key = {dateText(day), confirmed.key.cCode, QString()};
        receipt.strgCode = s->strg;
        receipt.inspEmpNo = kWarehouse;
        receipt.inspName = kWitnesses.at(pick(int(kWitnesses.size())));
        receipt.lines = {{line.itemCode, i == 0 ? line.qty : 1, line.costAmt, m_items.value(line.itemCode).taxGubun,
                          QString(), confirmed.ordeNo, QString::number(i + 1)}};
        receiving::writeReceipt(m_conn, receipt);
        if (i == 0)
            receiving::confirmReceipt(m_conn, receipt.key, dateText(day), kWarehouse);
        m_counts[QStringLiteral("OC010MS")] += 1;
        m_counts[QStringLiteral("OC010DT")] += 1;
    }
    transfers(day, true);
    const Params today{{QStringLiteral("DAY"), dateText(day)}};
    const QString moveNo = db::Query::scalar(m_conn, QStringLiteral(
        "SELECT MIN(MOVE_NO) FROM OD020MS WHERE MOVE_DATE = :DAY AND MOVE_GUBUN = '1'"), today);
    if (!moveNo.isEmpty())
        issues::confirmTransfer(m_conn, moveNo, QString(), false, kWarehouse, dateText(day));
    const QString deliNo = db::Query::scalar(m_conn, QStringLiteral(
        "SELECT MIN(DELI_NO) FROM OD010MS WHERE DELI_DATE = :DAY AND DELI_GUBUN = '1'"), today);
    if (!deliNo.isEmpty())
        issues::confirmIssue(m_conn, deliNo, false, kWarehouse, dateText(day));
    // An issue-out of supplies to a store that draws on them.
    for (Store &target : m_stores) {
        Store *source = target.profile->supply == Supply::Transfer ? store(target.source) : nullptr;
        const QString code = source ? itemOnHand(*source, 2.0) : QString();
        if (code.isEmpty())
            continue;
        issues::TransferDraft draft{{dateText(day), source->strg, target.strg, QString()}, issues::kTransferIssueOut,
                                    {{code, 1, QStringLiteral("긴급 불출")}}, {}, {}};
        issues::writeTransfer(m_conn, draft);
        issues::confirmTransfer(m_conn, draft.moveNo, draft.deliNo, false, kWarehouse, dateText(day));
        m_counts[QStringLiteral("OD020MS")] += 1;
        m_counts[QStringLiteral("OD020DT")] += 1;
        break;
    }
    if (const QString code = itemOnHand(*s, 2.0); !code.isEmpty()) {
        const Item &item = m_items[code];
        const double cost = std::round(item.unitCost());
        issues::SupplierReturnDraft back{{dateText(day), item.cCode, QString()}, s->strg, kReturnReasons.at(0), QString(),
                                         {{code, item.standard, 1, cost, receiving::LineTax(cost, item.taxGubun),
                                           QString(), QStringLiteral("2")}}};
        issues::writeSupplierReturn(m_conn, back);
        issues::IssueDraft disposal{{dateText(day), s->strg, QString()}, issues::kDisposal,
                                    {{code, 1, QStringLiteral("유통기한 경과 폐기")}}, {}};
        issues::writeIssue(m_conn, disposal);
        m_counts[QStringLiteral("OD030MS")] += 1;
        m_counts[QStringLiteral("OD010MS")] += 1;
    }
    for (Store &kitchen : m_stores) {
        if (kitchen.profile->issuer != &kKitchen || kitchen.items.isEmpty())
            continue;
        ActingAs cook(kKitchen);
        receiving::IssueReturnDraft unused{{dateText(day), kitchen.strg, QString()},
                                           {{kitchen.items.at(0), 1, QStringLiteral("미사용 반납")}}, {}};
        receiving::writeIssueReturn(m_conn, unused);
        m_counts[QStringLiteral("OD010MS")] += 1;
        break;
    }
}

// The daily closing of one day: the month's stock rebuilt, then the day closed.
void History::closeDay(const QDate &day)
{
    ActingAs clerk(kWarehouse);
    const QString refused = closing::CloseDay(m_conn, dateText(day));
    if (!refused.isEmpty())
        throw db::DbError(QStringLiteral("%1: %2").arg(dateText(day), refused));
}

// The purchase closing and then the system closing of the day's month.
void History::closeMonth(const QDate &day)
{
    ActingAs administrator(kAdministrator);
    const QString month = day.toString(QStringLiteral("yyyy-MM"));
    closing::ClosePurchaseMonth(m_conn, month);
    closing::CloseSystemMonth(m_conn, month);
}

HistoryCounts History::run()
{
    addScaledMasterData();
    loadItems();
    buildStores();
    buildOutlets();
    const QDate first = m_options.firstMonth;
    const QDate end = m_options.lastDay().addDays(1);
    for (QDate day = first; day < end; day = day.addDays(1)) {
        db::Transaction tx(m_conn);
        if (day == first) {
            openingStock(day);
            stockNorms();
        }
        receiveDeliveries(day);
        purchase(day);
        quotations(day);
        resolution(day);
        transfers(day);
        issues(day);
        useUp();
        occasionalDocuments(day);
        sales(day);
        m_materialStock.day(day, m_counts);
        const bool monthEnd = day.addDays(1).day() == 1;
        if (monthEnd)
            counts(day);
        if (day == m_options.today)
            openWork(day);
        if (m_options.closings && day <= m_options.closedThrough()) {
            closeDay(day);
            if (monthEnd)
                closeMonth(day);
        }
        tx.commit();
        if (m_options.dayDone)
            m_options.dayDone(day);
    }
    {
        db::Transaction tx(m_conn);
        m_counts[QStringLiteral("OH010MS")] += writeRecipes(m_conn, first, end);
        tx.commit();
    }
    return m_counts;
}

} // namespace

QDate HistoryOptions::lastDay() const
{
    return today.isValid() ? today : firstMonth.addMonths(months).addDays(-1);
}

QDate HistoryOptions::closedThrough() const
{
    return today.isValid() ? today.addDays(-2) : lastDay();
}

HistoryOptions aliveOn(const QDate &today, int months)
{
    HistoryOptions options;
    options.firstMonth = QDate(today.year(), today.month(), 1).addMonths(-months);
    options.months = months;
    options.today = today;
    return options;
}

HistoryCounts generateHistory(db::Connection &conn, const HistoryOptions &options)
{
    if (options.scale < 1 || options.scale > kMaxScale)
        throw db::DbError(QStringLiteral("scale %1 outside 1..%2").arg(options.scale).arg(kMaxScale));
    if (!options.firstMonth.isValid() || options.firstMonth.day() != 1 || options.months < 1)
        throw db::DbError(QStringLiteral("the history must start on the first day of a month"));
    if (options.today.isValid() && options.today < options.firstMonth.addMonths(options.months))
        throw db::DbError(QStringLiteral("today falls inside the history's months"));
    // The documents' history names the demo as the program they were written in.
    const ActingProgram demo(QStringLiteral("DEMO"));
    HistoryCounts counts = History(conn, options).run();
    writeWorkAndFacilities(conn, options, counts);
    return counts;
}

} // namespace demo
