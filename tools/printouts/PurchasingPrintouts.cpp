// The printouts of requests, orders, receiving and master data for a month.
// A printout of one document takes the month's first document of its kind
// in number order; a list takes what its screen lists for the whole month,
// searched on the screen itself so that the rows and the condition lines are
// the screen's; a catalogue report gets what its screen passes, month-wide.

#include "Printouts.h"

#include "db/Query.h"
#include "modules/master/OXP030.h"
#include "modules/orders/OBP010.h"
#include "modules/orders/OBP015.h"
#include "modules/orders/OBS020.h"
#include "modules/orders/OBS030.h"
#include "modules/orders/OBS040.h"
#include "modules/orders/OBS060.h"
#include "modules/orders/OBS070.h"
#include "modules/orders/OBS090.h"
#include "modules/orders/OBS100.h"
#include "modules/orders/OrderStatus.h"
#include "modules/receiving/OCP010.h"
#include "modules/receiving/OCP020.h"
#include "modules/receiving/OCP030.h"
#include "modules/receiving/OCP040.h"
#include "modules/receiving/OCP050.h"
#include "modules/receiving/OCP060.h"
#include "modules/receiving/OCP070.h"
#include "modules/receiving/OCP080.h"
#include "modules/receiving/OCP090.h"
#include "modules/receiving/OCP100.h"
#include "modules/receiving/OCS010.h"
#include "modules/receiving/OCS020.h"
#include "modules/receiving/OCS030.h"
#include "modules/receiving/OCS040.h"
#include "modules/receiving/OCS050.h"
#include "modules/receiving/ReceivingReports.h"
#include "modules/requests/OAP010.h"
#include "modules/requests/OAP030.h"
#include "modules/requests/OAP040.h"
#include "reports/Catalogue.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>

#include <stdexcept>

namespace printouts {

namespace {

using Documents = QVector<reports::Document>;

db::Params monthParams(const Month &month)
{
    return {{QStringLiteral("FIRST"), month.first}, {QStringLiteral("LAST"), month.last}};
}

// 'YYYYMMDD', as the screens pass the dates they read from a date box's digits.
QString digits(const QString &isoDate) { return QString(isoDate).remove(u'-'); }

// Whether a laid-out document prints a line of its table: a catalogue
// report lays out its title and sums over no rows too.
bool hasLines(const reports::Document &doc)
{
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const reports::Item &item : doc.page(p).items) {
            if (item.band == quint8(reports::BandKind::Detail))
                return true;
        }
    }
    return false;
}

// A catalogue report as its window builds it from the parameter text; none
// when it prints no line.
Documents catalogue(db::Connection &conn, const QString &file, const QStringList &parameters)
{
    const reports::ReportBuilder build = reports::findReport(file);
    if (!build)
        throw std::runtime_error(qPrintable(QStringLiteral("the catalogue has no report %1").arg(file)));
    reports::Document doc = build(conn, parameters);
    return hasLines(doc) ? Documents{doc} : Documents{};
}

// A list screen, never shown, whose search runs as its search button runs it.
template <typename Screen>
class Searched : public Screen {
public:
    Searched() : Screen(nullptr) {}
    using Screen::glSelect;

    // The text of a search field as a user types it (a date as 'YYYY-MM-DD', a month as 'YYYYMM').
    void type(const QString &field, const QString &text)
    {
        auto *edit = this->template findChild<QLineEdit *>(field);
        if (!edit)
            throw std::runtime_error(qPrintable(QStringLiteral("%1 has no field %2").arg(this->programId(), field)));
        if (auto *mask = qobject_cast<widgets::MaskEdit *>(edit))
            mask->setPlainText(text);
        else
            edit->setText(text);
    }
    void typePeriod(const Month &month)
    {
        type(QStringLiteral("medORDE_DATE_S"), month.first);
        type(QStringLiteral("medORDE_DATE_E"), month.last);
    }
};

// ---------------------------------------------------------------- requests

// The month's first request (with lines) that `condition` admits, by number.
QString firstRequest(db::Connection &conn, const Month &month, const QString &condition, db::Params params = {})
{
    params += monthParams(month);
    return db::Query::scalar(conn, QStringLiteral(
        "SELECT MIN(A.PURC_NO) FROM OA010MS A "
        " WHERE A.PURC_DATE BETWEEN :FIRST AND :LAST "
        "   AND EXISTS (SELECT 1 FROM OA010DT D JOIN OX010MS B ON B.ITEM_CODE = D.ITEM_CODE "
        "                WHERE D.PURC_NO = A.PURC_NO %1)").arg(condition), params).trimmed();
}

Documents requestForm(db::Connection &conn, const Month &month)
{
    const QString purcNo = firstRequest(conn, month, QString());
    if (purcNo.isEmpty())
        return {};
    TfrmOAP010 form;
    form.open(conn, purcNo);
    return {form.prepare()};
}

// The resolution of the month's first request whose quotations were entered
// (company A's price and name, as the resolution entry writes them).
Documents purchaseResolution(db::Connection &conn, const Month &month, const QString &report)
{
    const QString purcNo = firstRequest(conn, month, QStringLiteral("AND D.A_COST_AMT > 0 AND D.A_ESTI_NAME <> ''"));
    return purcNo.isEmpty() ? Documents{} : catalogue(conn, report, {purcNo});
}

// The works-and-repairs resolution of the month's first request of
// construction and repair materials.
Documents worksResolution(db::Connection &conn, const Month &month, const QString &report)
{
    const QString purcNo = firstRequest(conn, month,
        QStringLiteral("AND ',' || COALESCE(:ITEM_TYPES, '') || ',' LIKE '%,' || B.ITEM_TYPE || ',%'"),
        {{QStringLiteral("ITEM_TYPES"), orders::kConstruction.join(u',')}});
    return purcNo.isEmpty() ? Documents{} : catalogue(conn, report, {purcNo});
}

// ---------------------------------------------------------------- orders

struct OrderKey {
    QString date, cCode, num, no;
};

// The month's first confirmed order by number, as the order form screen lists them.
OrderKey firstOrder(db::Connection &conn, const Month &month)
{
    db::Query q(conn, QStringLiteral(
        "SELECT ORDE_DATE, C_CODE, ORDE_NUM, ORDE_NO FROM OB010MS "
        " WHERE ORDE_DATE BETWEEN :FIRST AND :LAST AND APPR_GUBUN = '2' ORDER BY ORDE_NO LIMIT 1"));
    for (const auto &p : monthParams(month))
        q.bind(p.first, p.second);
    q.exec();
    if (!q.next())
        return {};
    return {q.text(0), q.text(1), q.text(2), q.text(3)};
}

Documents orderForm(db::Connection &conn, const Month &month)
{
    const OrderKey key = firstOrder(conn, month);
    if (key.no.isEmpty())
        return {};
    TfrmOBP010 form;
    form.open(conn, key.date, key.cCode, key.num);
    return {form.prepare()};
}

// The contract order of the same order, with what the order screen passes.
Documents contractOrder(db::Connection &conn, const Month &month, const QString &report)
{
    const OrderKey key = firstOrder(conn, month);
    return key.no.isEmpty() ? Documents{} : catalogue(conn, report, {key.date, key.cCode, key.no});
}

// A member of the order status family: its screen searched over the month
// (every warehouse or supplier, live orders), printed as the screen prints it.
template <typename Screen>
Documents orderStatus(db::Connection &conn, const Month &month)
{
    Searched<Screen> screen;
    screen.typePeriod(month);
    screen.glSelect();
    if (screen.cdsOB010MS->isEmpty())
        return {};
    orders::OrderStatusPrintout printout(QStringLiteral("OBP") + screen.programId().mid(3), screen.kind());
    printout.setSearch(screen.kind(), screen.searched());
    printout.showCompany(conn);
    return {printout.build(*screen.cdsOB010MS)};
}

// "ItemSection.mrd" as OBS040 passes it: the month, every food item.
Documents itemSection(db::Connection &conn, const Month &month)
{
    return catalogue(conn, QString::fromUtf8(TfrmOBS040::kReport), {month.first, month.last, QString()});
}

// ---------------------------------------------------------------- receiving

// A receiving report screen searched over the month (or the month itself
// where it asks for one) and its printout over what it lists.
template <typename Screen, typename Form>
Documents receivingList(const Month &month, bool byMonth = false)
{
    Searched<Screen> screen;
    if (byMonth)
        screen.type(QStringLiteral("medORDE_DATE_S"), month.yymm);
    else
        screen.typePeriod(month);
    screen.glSelect();
    if (screen.masterRecords()->isEmpty())
        return {};
    Form printout;
    printout.setConditions(screen.searchedConditions());
    return {printout.build(*screen.masterRecords())};
}

// The statement per document names one supplier: the month's busiest one
// among those with a return that month, as the picture of it in docs/ takes it.
Documents statementPerDocument(db::Connection &conn, const Month &month)
{
    const QString supplier = db::Query::scalar(conn, QStringLiteral(
        "SELECT A.C_CODE FROM OC010MS A WHERE A.INSP_DATE BETWEEN :FIRST AND :LAST "
        "GROUP BY A.C_CODE ORDER BY MAX(CASE WHEN EXISTS (SELECT 1 FROM OD030DT R WHERE R.C_CODE = A.C_CODE "
        "  AND R.RETU_GUBUN = '2' AND R.RETU_DATE BETWEEN :FIRST AND :LAST) THEN 1 ELSE 0 END) DESC, "
        "  COUNT(*) DESC, A.C_CODE LIMIT 1"), monthParams(month)).trimmed();
    if (supplier.isEmpty())
        return {};
    const QString name = db::Query::scalar(conn, QStringLiteral("SELECT MAX(C_NAME) FROM VA050MS WHERE C_CODE = :C_CODE"),
                                           {{QStringLiteral("C_CODE"), supplier}});
    TfrmOCP060 statement;
    statement.setConditions({month.first + QStringLiteral(" ~ ") + month.last, name.trimmed(), receiving::ValueOrAll(QString())});
    reports::Document doc = statement.build(conn, TfrmOCP060::params(month.first, month.last, supplier, QString()));
    return statement.cdsQuery.isEmpty() ? Documents{} : Documents{doc};
}

// 검수명세서: the month's first receipt by number.
Documents receiptStatement(db::Connection &conn, const Month &month)
{
    const QString inspNo = db::Query::scalar(conn, QStringLiteral(
        "SELECT MIN(INSP_NO) FROM OC010MS WHERE INSP_DATE BETWEEN :FIRST AND :LAST"), monthParams(month)).trimmed();
    if (inspNo.isEmpty())
        return {};
    TfrmOCP070 form;
    form.open(conn, inspNo);
    return {form.prepare()};
}

// The food-material summaries as OCS030 passes them: the month's dates as
// typed digits, every supplier, item and warehouse.
Documents foodSummary(db::Connection &conn, const Month &month, const QString &report)
{
    return catalogue(conn, report, {digits(month.first), digits(month.last), QString(), QString(), QString()});
}

// The statement per document of every supplier of the month.
Documents inputTotal(db::Connection &conn, const Month &month)
{
    return catalogue(conn, QString::fromUtf8(TfrmOCP090::kReport), {digits(month.first), digits(month.last), QString(), QString()});
}

// ---------------------------------------------------------------- master data

// The contract prices registered in the month, every item and supplier, as OXI030 passes them.
Documents contractPrices(db::Connection &conn, const Month &month)
{
    return catalogue(conn, QString::fromUtf8(TfrmOXP030::kReport), {QString(), QString(), digits(month.first), digits(month.last)});
}

// Every head's common codes: the list knows no month.
Documents codeList(db::Connection &conn, const Month &)
{
    return catalogue(conn, QStringLiteral("code_list.mrd"), {QString()});
}

} // namespace

QVector<Printout> purchasingPrintouts()
{
    using Conn = db::Connection;
    const auto acts = [](Conn &c, const Month &m) { return purchaseResolution(c, m, QString::fromUtf8(TfrmOAP030::kReport)); };
    const auto contActs = [](Conn &c, const Month &m) { return worksResolution(c, m, QString::fromUtf8(TfrmOAP040::kReport)); };
    const auto contOrder = [](Conn &c, const Month &m) { return contractOrder(c, m, QString::fromUtf8(TfrmOBP015::kReport)); };
    const auto storeList = [](Conn &c, const Month &m) { return foodSummary(c, m, QString::fromUtf8(TfrmOCP080::kReport)); };
    const auto itemList = [](Conn &c, const Month &m) { return foodSummary(c, m, QString::fromUtf8(TfrmOCP100::kReport)); };
    return {
        // requests
        {QStringLiteral("OAP010"), &requestForm},
        {QStringLiteral("OAP030"), acts},
        {QStringLiteral("Acts.mrd"), acts},
        {QStringLiteral("OAP040"), contActs},
        {QStringLiteral("Cont_Acts.mrd"), contActs},
        // orders
        {QStringLiteral("OBP010"), &orderForm},
        {QStringLiteral("OBP015"), contOrder},
        {QStringLiteral("Cont_Order.mrd"), contOrder},
        {QStringLiteral("OBP020"), &orderStatus<TfrmOBS020>},
        {QStringLiteral("OBP030"), &orderStatus<TfrmOBS030>},
        {QStringLiteral("OBP060"), &orderStatus<TfrmOBS060>},
        {QStringLiteral("OBP070"), &orderStatus<TfrmOBS070>},
        {QStringLiteral("OBP090"), &orderStatus<TfrmOBS090>},
        {QStringLiteral("OBP100"), &orderStatus<TfrmOBS100>},
        {QStringLiteral("OBS040"), &itemSection},
        {QStringLiteral("ItemSection.mrd"), &itemSection},
        // receiving
        {QStringLiteral("OCP010"), [](Conn &, const Month &m) { return receivingList<TfrmOCS010, TfrmOCP010>(m); }},
        {QStringLiteral("OCP020"), [](Conn &, const Month &m) { return receivingList<TfrmOCS020, TfrmOCP020>(m); }},
        {QStringLiteral("OCP030"), [](Conn &, const Month &m) { return receivingList<TfrmOCS030, TfrmOCP030>(m); }},
        {QStringLiteral("OCP040"), [](Conn &, const Month &m) { return receivingList<TfrmOCS040, TfrmOCP040>(m); }},
        {QStringLiteral("OCP050"), [](Conn &, const Month &m) { return receivingList<TfrmOCS050, TfrmOCP050>(m, true); }},
        {QStringLiteral("OCP060"), &statementPerDocument},
        {QStringLiteral("OCP070"), &receiptStatement},
        {QStringLiteral("OCP080"), storeList},
        {QStringLiteral("store_list.mrd"), storeList},
        {QStringLiteral("OCP090"), &inputTotal},
        {QStringLiteral("input_total.mrd"), &inputTotal},
        {QStringLiteral("OCP100"), itemList},
        {QStringLiteral("item_list.mrd"), itemList},
        // master data
        {QStringLiteral("OXP030"), &contractPrices},
        {QStringLiteral("danga.mrd"), &contractPrices},
        {QStringLiteral("code_list.mrd"), &codeList},
    };
}

} // namespace printouts
