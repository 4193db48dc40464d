// The printouts and catalogue reports of issues, stock, closings, materials,
// maintenance work, facilities and recipes, each made for a month as its
// screen would print it: a single document is the month's first in key
// order, a list or a statement is searched over the whole month.

#include "Printouts.h"

#include "app/Areas.h"
#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "modules/facilities/OGP030.h"
#include "modules/facilities/OGP040.h"
#include "modules/facilities/OGP041.h"
#include "modules/facilities/OGP042.h"
#include "modules/issues/ODP010.h"
#include "modules/issues/ODP020.h"
#include "modules/issues/ODP040.h"
#include "modules/recipes/OHP010.h"
#include "modules/recipes/OHP020.h"
#include "modules/stock/OEP070.h"
#include "modules/stock/StockPrintout.h"
#include "modules/stock/StockStatements.h"
#include "modules/work/OFP010.h"
#include "modules/work/OFP030.h"
#include "reports/Catalogue.h"

#include <QHash>

#include <stdexcept>

namespace printouts {

namespace {

using Documents = QVector<reports::Document>;
using Row = QHash<QString, QString>;

// The month's bounds as the statements below name them.
db::Params monthParams(const Month &month)
{
    return {{QStringLiteral("FIRST"), month.first}, {QStringLiteral("LAST"), month.last}, {QStringLiteral("YYMM"), month.yymm}};
}

// The first row of `sql` by upper-case column name; empty when it has none.
// Only the parameters the statement names are bound, so every statement
// takes the month's.
Row firstRow(db::Connection &conn, const QString &sql, const db::Params &params)
{
    db::Query q(conn, sql);
    const QStringList names = q.parameterNames();
    for (const auto &p : params)
        if (names.contains(p.first.toUpper()))
            q.bind(p.first, p.second);
    q.exec();
    Row row;
    if (q.next())
        for (const QString &column : q.columns())
            row.insert(column.toUpper(), q.text(column));
    return row;
}

// 'YYYY-MM-DD' as the report parameters take it ('YYYYMMDD') and as a date field shows it ('YYYY/MM/DD').
QString digits(const QString &date) { return QString(date).remove(u'-'); }
QString shownDate(const QString &date) { return QString(date).replace(u'-', u'/'); }
QString shownMonth(const QString &yymm) { return yymm.left(4) + u'/' + yymm.mid(4); }
QString shownPeriod(const Month &month) { return shownDate(month.first) + QStringLiteral(" ~ ") + shownDate(month.last); }

// A code and its name as the search panels print them: "[code] name".
QString bracketed(const QString &code, const QString &name) { return QStringLiteral("[%1] %2").arg(code, name); }

// The class boxes of the stock summaries left at "전체".
const QString kEveryClass = QStringLiteral("[전체] [전체] [전체]");

// A catalogue report as the report windows build it.
Documents catalogue(db::Connection &conn, const QString &file, const QStringList &parameters)
{
    RegisterAreas();
    const reports::ReportBuilder build = reports::findReport(file);
    if (!build)
        throw std::runtime_error(qPrintable(QStringLiteral("the report catalogue has no %1").arg(file)));
    return {build(conn, parameters)};
}

// A list printout's document, none when its search found no rows.
Documents unlessEmpty(TablePrintout &printout, const reports::Document &doc)
{
    if (printout.cdsQuery.isEmpty())
        return {};
    return {doc};
}

// ---------------------------------------------------------------- issues

Documents issueForm(db::Connection &conn, const Month &month)
{
    const Row issue = firstRow(conn, QStringLiteral(R"(SELECT A.DELI_DATE, A.STRG_CODE, A.DELI_NUM, A.DELI_NO,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM
FROM OD010MS A
WHERE A.DELI_DATE BETWEEN :FIRST AND :LAST
ORDER BY A.DELI_DATE, A.STRG_CODE, A.DELI_NUM LIMIT 1)"), monthParams(month));
    if (issue.isEmpty())
        return {};
    TfrmODP010 form;
    form.setLabel(QStringLiteral("qrlDeli_no"), issue.value(QStringLiteral("DELI_NO")));
    form.setLabel(QStringLiteral("qrlDeli_Date"), issue.value(QStringLiteral("DELI_DATE")));
    form.setLabel(QStringLiteral("qrlStrg_Code"), bracketed(issue.value(QStringLiteral("STRG_CODE")), issue.value(QStringLiteral("STRG_CODE_NM"))));
    form.open(conn, {{QStringLiteral("DELI_DATE"), issue.value(QStringLiteral("DELI_DATE"))},
                     {QStringLiteral("STRG_CODE"), issue.value(QStringLiteral("STRG_CODE"))},
                     {QStringLiteral("DELI_NUM"), issue.value(QStringLiteral("DELI_NUM"))}});
    return {form.prepare()};
}

// The form of the month's first transfer (이동출고의뢰서, ODI020) and of its
// first transfer issue-out (이동불출의뢰서, ODI030): one layout, two titles.
Documents transferForms(db::Connection &conn, const Month &month)
{
    const QPair<QString, QString> kinds[] = {{QStringLiteral("1"), QStringLiteral("이동출고의뢰서")},
                                             {QStringLiteral("2"), QStringLiteral("이동불출의뢰서")}};
    Documents docs;
    for (const auto &kind : kinds) {
        const Row move = firstRow(conn, QStringLiteral(R"(SELECT A.MOVE_DATE, A.FROM_STRG_CODE, A.TO_STRG_CODE, A.MOVE_NUM, A.MOVE_NO,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.FROM_STRG_CODE) FROM_NAME,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.TO_STRG_CODE) TO_NAME
FROM OD020MS A
WHERE A.MOVE_GUBUN = :MOVE_GUBUN AND A.MOVE_DATE BETWEEN :FIRST AND :LAST
ORDER BY A.MOVE_DATE, A.FROM_STRG_CODE, A.TO_STRG_CODE, A.MOVE_NUM LIMIT 1)"),
                                  monthParams(month) + db::Params{{QStringLiteral("MOVE_GUBUN"), kind.first}});
        if (move.isEmpty())
            continue;
        TfrmODP020 form;
        form.setTitle(kind.second);
        form.setLabel(QStringLiteral("qrlMove_no"), move.value(QStringLiteral("MOVE_NO")));
        form.setLabel(QStringLiteral("qrlMove_Date"), move.value(QStringLiteral("MOVE_DATE")));
        form.setLabel(QStringLiteral("qrlStrg_Code"), QStringLiteral("[%1] %2 에서 [%3] %4")
                                                          .arg(move.value(QStringLiteral("FROM_STRG_CODE")), move.value(QStringLiteral("FROM_NAME")),
                                                               move.value(QStringLiteral("TO_STRG_CODE")), move.value(QStringLiteral("TO_NAME"))));
        form.open(conn, {{QStringLiteral("MOVE_DATE"), move.value(QStringLiteral("MOVE_DATE"))},
                         {QStringLiteral("FROM_STRG_CODE"), move.value(QStringLiteral("FROM_STRG_CODE"))},
                         {QStringLiteral("TO_STRG_CODE"), move.value(QStringLiteral("TO_STRG_CODE"))},
                         {QStringLiteral("MOVE_NUM"), move.value(QStringLiteral("MOVE_NUM"))}});
        docs.append(form.prepare());
    }
    return docs;
}

Documents returnStatement(db::Connection &conn, const Month &month)
{
    const Row ret = firstRow(conn, QStringLiteral(R"(SELECT A.RETU_DATE, A.C_CODE, A.RETU_NUM, A.STRG_CODE, A.PLAN_DATE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM
FROM OD030MS A
WHERE A.RETU_DATE BETWEEN :FIRST AND :LAST
ORDER BY A.RETU_DATE, A.C_CODE, A.RETU_NUM LIMIT 1)"), monthParams(month));
    if (ret.isEmpty())
        return {};
    TfrmODP040 form;
    form.setLabel(QStringLiteral("qrlRetu_Date"), ret.value(QStringLiteral("RETU_DATE")));
    form.setLabel(QStringLiteral("qrlC_Code"), ret.value(QStringLiteral("C_CODE_NM")));
    form.setLabel(QStringLiteral("qrlStrg_Code"), bracketed(ret.value(QStringLiteral("STRG_CODE")), ret.value(QStringLiteral("STRG_CODE_NM"))));
    form.setLabel(QStringLiteral("qrlPlan_Date"), ret.value(QStringLiteral("PLAN_DATE")));
    form.open(conn, ret.value(QStringLiteral("RETU_DATE")), ret.value(QStringLiteral("C_CODE")), ret.value(QStringLiteral("RETU_NUM")));
    return {form.prepare()};
}

// Every return of the month, every supplier and warehouse, as "전체출력" of
// the return screen asks for it.
Documents everyReturn(db::Connection &conn, const Month &month, const QString &file)
{
    if (firstRow(conn, QStringLiteral("SELECT 1 FROM OD030MS WHERE RETU_DATE BETWEEN :FIRST AND :LAST LIMIT 1"),
                 monthParams(month)).isEmpty())
        return {};
    return catalogue(conn, file, {digits(month.first), digits(month.last), QString(), QString()});
}

// ---------------------------------------------------------------- stock

// A stock summary over the rows its screen searches, with the condition lines it prints.
Documents stockSummary(db::Connection &conn, const TableSpec &spec, const QString &sql, const stock::StockPeriod &period,
                       const QStringList &conditions)
{
    TablePrintout printout(spec);
    printout.setConditions(conditions);
    printout.qryQuery = sql;
    const reports::Document doc = printout.build(conn, period.params());
    return unlessEmpty(printout, doc);
}

// Every warehouse, as the summaries search with no warehouse given.
stock::StockPeriod everyWarehouse(const Month &month)
{
    return {month.yymm, month.yymm, QString()};
}

Documents warehouseStock(db::Connection &conn, const Month &month)
{
    return stockSummary(conn, stock::OEP020(), stock::MonthSummarySql(true), everyWarehouse(month),
                        {shownMonth(month.yymm), bracketed(QString(), QString()), kEveryClass});
}

Documents itemStock(db::Connection &conn, const Month &month)
{
    return stockSummary(conn, stock::OEP030(), stock::MonthSummarySql(false), everyWarehouse(month),
                        {shownMonth(month.yymm), kEveryClass, QString()});
}

Documents stockStatement(db::Connection &conn, const Month &month)
{
    return stockSummary(conn, stock::OEP050(), stock::StatementSql(), everyWarehouse(month),
                        {shownMonth(month.yymm) + QStringLiteral(" ~ ") + shownMonth(month.yymm), bracketed(QString(), QString()),
                         kEveryClass});
}

// The statement with value-added tax (OES100) prints on the statement's layout.
Documents stockStatementWithTax(db::Connection &conn, const Month &month)
{
    stock::StockPeriod period = everyWarehouse(month);
    period.closingCostMonth = period.endMonth;
    return stockSummary(conn, stock::OEP050(), stock::StatementWithTaxSql(), period,
                        {shownMonth(month.yymm) + QStringLiteral(" ~ ") + shownMonth(month.yymm), bracketed(QString(), QString()),
                         kEveryClass});
}

// The screen asks for a warehouse and always takes those below it: the
// first top warehouse that holds stock rows of the month, itself or below.
Documents warehouseAmounts(db::Connection &conn, const Month &month)
{
    const Row top = firstRow(conn, QStringLiteral(R"(SELECT W.STRG_CODE, W.STRG_NAME FROM OX060MS W
WHERE COALESCE(TRIM(W.PARENT_CODE), '') = ''
  AND EXISTS (SELECT 1 FROM OZ010MS Z JOIN OX060MS C ON C.STRG_CODE = Z.STRG_CODE
               WHERE Z.STOC_YYMM = :YYMM AND (C.STRG_CODE = W.STRG_CODE OR C.PARENT_CODE = W.STRG_CODE))
ORDER BY W.STRG_CODE LIMIT 1)"), monthParams(month));
    if (top.isEmpty())
        return {};
    stock::StockPeriod period{month.yymm, month.yymm, top.value(QStringLiteral("STRG_CODE")), true};
    return stockSummary(conn, stock::OEP060(), stock::WarehouseAmountsSql(), period,
                        {shownMonth(month.yymm), bracketed(top.value(QStringLiteral("STRG_CODE")), top.value(QStringLiteral("STRG_NAME"))),
                         kEveryClass});
}

// The daily cost report of the month's last closed day, compiled by
// The day's report compiled as the cost screens' search compiles it. The compiled lines
// are rolled back with the transaction once the pages are laid out: making
// the printouts leaves the database as it was.
Documents costReport(db::Connection &conn, const Month &month, void (*compile)(db::Connection &, const QString &),
                     const std::function<reports::Document(const QString &day)> &build)
{
    const QString day = db::Query::scalar(conn, QStringLiteral(
        "SELECT MAX(CLOS_DATE) FROM OZ060MS WHERE CLOS_CHK = 'Y' AND CLOS_DATE BETWEEN :FIRST AND :LAST"),
        {{QStringLiteral("FIRST"), month.first}, {QStringLiteral("LAST"), month.last}});
    if (day.isEmpty())
        return {};
    db::Transaction tx(conn);
    compile(conn, day);
    if (db::Query::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM OT010MS WHERE COST_DATE = :COST_DATE"),
                          {{QStringLiteral("COST_DATE"), day}}).toInt() == 0)
        return {};
    return {build(day)};
}


// ---------------------------------------------------------------- materials

// The ledger of every material of the first warehouse that moved materials in the month.
Documents materialLedger(db::Connection &conn, const Month &month, const QString &file, bool dashedDates)
{
    const QString warehouse = db::Query::scalar(conn, QStringLiteral(
        "SELECT STRG_CODE FROM OP040MS WHERE INSP_DATE BETWEEN :FIRST AND :LAST ORDER BY STRG_CODE LIMIT 1"),
        {{QStringLiteral("FIRST"), month.first}, {QStringLiteral("LAST"), month.last}});
    if (warehouse.isEmpty())
        return {};
    return catalogue(conn, file, {QString(), warehouse, dashedDates ? month.first : digits(month.first),
                                  dashedDates ? month.last : digits(month.last)});
}

// ---------------------------------------------------------------- work

Documents workSchedule(db::Connection &conn, const Month &month)
{
    TfrmOFP010 printout;
    printout.setHeader(shownPeriod(month), QStringLiteral("전  체"), bracketed(QString(), QString()));
    const reports::Document doc = printout.build(conn, {{QStringLiteral("JOB_DATE_S"), month.first},
                                                        {QStringLiteral("JOB_DATE_E"), month.last},
                                                        {QStringLiteral("WORK_DEPT"), QString()},
                                                        {QStringLiteral("RECEIPT"), QString()},
                                                        {QStringLiteral("WORK_EMP_NO_SH"), QString()}});
    return unlessEmpty(printout, doc);
}

Documents workRecords(db::Connection &conn, const Month &month)
{
    TfrmOFP030 printout;
    printout.setHeader(shownPeriod(month), bracketed(QString(), QString()));
    const reports::Document doc = printout.build(conn, {{QStringLiteral("WORK_DATE_S"), month.first},
                                                        {QStringLiteral("WORK_DATE_E"), month.last},
                                                        {QStringLiteral("DEPT_CODE"), QString()}});
    return unlessEmpty(printout, doc);
}

// ---------------------------------------------------------------- facilities

// The key of the month's first log of `table` (OG030MS jobs, OG040MS
// inspections), or of the first there is when the month has none.
db::Params firstLog(db::Connection &conn, const Month &month, const QString &table)
{
    const QString sql = table == QLatin1String("OG030MS")
        ? QStringLiteral("SELECT REPA_DATE, FACI_CODE, REPA_NUM FROM OG030MS "
                         "ORDER BY CASE WHEN REPA_DATE BETWEEN :FIRST AND :LAST THEN 0 ELSE 1 END, REPA_DATE, FACI_CODE, REPA_NUM LIMIT 1")
        : QStringLiteral("SELECT REPA_DATE, FACI_CODE, REPA_NUM FROM OG040MS "
                         "ORDER BY CASE WHEN REPA_DATE BETWEEN :FIRST AND :LAST THEN 0 ELSE 1 END, REPA_DATE, FACI_CODE, REPA_NUM LIMIT 1");
    const Row log = firstRow(conn, sql, monthParams(month));
    if (log.isEmpty())
        return {};
    return {{QStringLiteral("REPA_DATE"), log.value(QStringLiteral("REPA_DATE"))},
            {QStringLiteral("FACI_CODE"), log.value(QStringLiteral("FACI_CODE"))},
            {QStringLiteral("REPA_NUM"), log.value(QStringLiteral("REPA_NUM"))}};
}

// The sheet of the first log of `table` (a maintenance job, an inspection).
template <typename Sheet>
Documents logSheet(db::Connection &conn, const Month &month, const QString &table)
{
    const db::Params key = firstLog(conn, month, table);
    if (key.isEmpty())
        return {};
    Sheet printout;
    printout.open(conn, key);
    return {printout.prepare()};
}

Documents maintenanceJob(db::Connection &conn, const Month &month)
{
    return logSheet<TfrmOGP030>(conn, month, QStringLiteral("OG030MS"));
}

Documents inspectionLog(db::Connection &conn, const Month &month)
{
    return logSheet<TfrmOGP040>(conn, month, QStringLiteral("OG040MS"));
}

// The part box holds one part: the first of its choices with inspections in the month.
Documents inspectionList(db::Connection &conn, const Month &month)
{
    const Row part = firstRow(conn, QStringLiteral(R"(SELECT Z.DETAIL, Z.DETAIL || ' : ' || Z.DETAIL_NAME PART_TEXT FROM ZX010MS Z
WHERE Z.HEAD = 'O0004' AND COALESCE(TRIM(Z.DETAIL), '') <> '' AND Z.ITEM1 = 'Y'
  AND EXISTS (SELECT 1 FROM OG040MS A JOIN OG010MS B ON B.FACI_CODE = A.FACI_CODE
               WHERE B.FACI_PART = Z.DETAIL AND A.REPA_DATE BETWEEN :FIRST AND :LAST)
ORDER BY Z.DETAIL LIMIT 1)"), monthParams(month));
    if (part.isEmpty())
        return {};
    TfrmOGP041 printout;
    printout.setConditions({part.value(QStringLiteral("PART_TEXT")), shownPeriod(month), QString()});
    const reports::Document doc = printout.build(conn, {{QStringLiteral("FACI_PART"), part.value(QStringLiteral("DETAIL"))},
                                                        {QStringLiteral("REPA_DATE_S"), month.first},
                                                        {QStringLiteral("REPA_DATE_E"), month.last},
                                                        {QStringLiteral("FACI_NAME"), QString()}});
    return unlessEmpty(printout, doc);
}

// The screen asks for one day and part: the month's first with items found wrong.
Documents inspectionFaults(db::Connection &conn, const Month &month)
{
    const Row day = firstRow(conn, QStringLiteral(R"(SELECT A.REPA_DATE, A.FACI_PART, Z.DETAIL || ' : ' || Z.DETAIL_NAME PART_TEXT
FROM OG040DT A JOIN ZX010MS Z ON Z.HEAD = 'O0004' AND Z.DETAIL = A.FACI_PART AND Z.ITEM1 = 'Y'
WHERE A.ITEM_VE = '1' AND A.REPA_DATE BETWEEN :FIRST AND :LAST
ORDER BY A.REPA_DATE, A.FACI_PART LIMIT 1)"), monthParams(month));
    if (day.isEmpty())
        return {};
    TfrmOGP042 printout;
    printout.setConditions({day.value(QStringLiteral("PART_TEXT")), shownDate(day.value(QStringLiteral("REPA_DATE")))});
    const reports::Document doc = printout.build(conn, {{QStringLiteral("REPA_DATE"), day.value(QStringLiteral("REPA_DATE"))},
                                                        {QStringLiteral("FACI_PART"), day.value(QStringLiteral("FACI_PART"))}});
    return unlessEmpty(printout, doc);
}

// ---------------------------------------------------------------- recipes

// The first recipe written in the month, or the first there is: a recipe
// is kept for years, most months write none.
Row firstRecipe(db::Connection &conn, const Month &month)
{
    return firstRow(conn, QStringLiteral("SELECT RECI_CODE, PORTION FROM OH010MS "
                                         "ORDER BY CASE WHEN RECI_DATE BETWEEN :FIRST AND :LAST THEN 0 ELSE 1 END, RECI_CODE LIMIT 1"),
                    monthParams(month));
}

Documents recipeSheet(db::Connection &conn, const Month &month)
{
    const Row recipe = firstRecipe(conn, month);
    if (recipe.isEmpty())
        return {};
    TfrmOHP010 sheet;
    sheet.open(conn, recipe.value(QStringLiteral("RECI_CODE")));
    return {sheet.prepare()};
}

// Scaled to the recipe's own portions (one when it has none: the sheet refuses none).
Documents scaledRecipeSheet(db::Connection &conn, const Month &month)
{
    const Row recipe = firstRecipe(conn, month);
    if (recipe.isEmpty())
        return {};
    const int portions = recipe.value(QStringLiteral("PORTION")).toInt();
    TfrmOHP020 sheet;
    sheet.open(conn, recipe.value(QStringLiteral("RECI_CODE")), QString::number(portions < 1 ? 1 : portions));
    return {sheet.prepare()};
}

Documents recipeSheetReport(db::Connection &conn, const Month &month)
{
    const Row recipe = firstRecipe(conn, month);
    if (recipe.isEmpty())
        return {};
    return catalogue(conn, QStringLiteral("RECIPE_SHEET.mrd"), {recipe.value(QStringLiteral("RECI_CODE"))});
}

// Every recipe, as the screen searches with no menu name.
Documents recipeMaster(db::Connection &conn, const Month &month)
{
    if (firstRecipe(conn, month).isEmpty())
        return {};
    return catalogue(conn, QStringLiteral("RECIPE_Master.mrd"), {QString()});
}

} // namespace

QVector<Printout> stockAndSitePrintouts()
{
    return {
        // issues
        {QStringLiteral("ODP010"), &issueForm},
        {QStringLiteral("ODP020"), &transferForms},
        {QStringLiteral("ODP040"), &returnStatement},
        {QStringLiteral("ODP045"), [](db::Connection &conn, const Month &month) {
             return everyReturn(conn, month, QStringLiteral("RETU_REPORT.mrd"));
         }},
        {QStringLiteral("RETU_REPORT.mrd"), [](db::Connection &conn, const Month &month) {
             return everyReturn(conn, month, QStringLiteral("RETU_REPORT.mrd"));
         }},
        // stock
        {QStringLiteral("OEP020"), &warehouseStock},
        {QStringLiteral("OEP030"), &itemStock},
        {QStringLiteral("OEP050"), &stockStatement},
        {QStringLiteral("OES100"), &stockStatementWithTax},
        {QStringLiteral("OEP060"), &warehouseAmounts},
        {QStringLiteral("OEP070"), [](db::Connection &conn, const Month &month) {
             return costReport(conn, month, &db::call::compileDailyCosts, [&conn](const QString &day) {
                 TfrmOEP070 printout;
                 return printout.open(conn, day);
             });
         }},
        {QStringLiteral("DAILYFB.mrd"), [](db::Connection &conn, const Month &month) {
             return costReport(conn, month, &db::call::compileDailyCosts, [&conn](const QString &day) {
                 return catalogue(conn, QStringLiteral("DAILYFB.mrd"), {day}).constFirst();
             });
         }},
        {QStringLiteral("DailyFBReport.mrd"), [](db::Connection &conn, const Month &month) {
             return costReport(conn, month, &db::call::compileDailyCostsByOutlet, [&conn](const QString &day) {
                 return catalogue(conn, QStringLiteral("DailyFBReport.mrd"), {day}).constFirst();
             });
         }},
        {QStringLiteral("FNB_Index.mrd"), [](db::Connection &conn, const Month &month) {
             return costReport(conn, month, &db::call::compileDailyCosts, [&conn](const QString &day) {
                 return catalogue(conn, QStringLiteral("FNB_Index.mrd"), {digits(day)}).constFirst();
             });
         }},
        // materials
        {QStringLiteral("OPP050"), [](db::Connection &conn, const Month &month) {
             return materialLedger(conn, month, QStringLiteral("pr_report1_1.mrd"), false);
         }},
        {QStringLiteral("pr_report1_1.mrd"), [](db::Connection &conn, const Month &month) {
             return materialLedger(conn, month, QStringLiteral("pr_report1_1.mrd"), false);
         }},
        {QStringLiteral("pr_report1.mrd"), [](db::Connection &conn, const Month &month) {
             return materialLedger(conn, month, QStringLiteral("pr_report1.mrd"), true);
         }},
        // maintenance work
        {QStringLiteral("OFP010"), &workSchedule},
        {QStringLiteral("OFP030"), &workRecords},
        // facilities
        {QStringLiteral("OGP030"), &maintenanceJob},
        {QStringLiteral("OGP040"), &inspectionLog},
        {QStringLiteral("OGP041"), &inspectionList},
        {QStringLiteral("OGP042"), &inspectionFaults},
        // recipes
        {QStringLiteral("OHP010"), &recipeSheet},
        {QStringLiteral("OHP020"), &scaledRecipeSheet},
        {QStringLiteral("RECIPE_SHEET.mrd"), &recipeSheetReport},
        {QStringLiteral("RECIPE_Master.mrd"), &recipeMaster},
    };
}

} // namespace printouts
