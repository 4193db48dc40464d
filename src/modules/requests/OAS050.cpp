#include "modules/requests/OAS050.h"

#include "db/Decimal.h"
#include "db/Query.h"
#include "framework/Documents.h"
#include "framework/ErrorDisplay.h"
#include "framework/FieldHooks.h"
#include "framework/Lookups.h"
#include "framework/SharedSql.h"
#include "modules/requests/RequestData.h"
#include "session/Dialogs.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace requests;

namespace {

enum Column { Sel, StrgCode, StrgCodeNm, DeptCode, ItemCode, ItemName, Standard, Unit, ChangeQty, LimiStock, StocQty,
              MiQty, ShortQty, CCode, CCodeNm, CostAmt, PurcNo };

// What is on its way to a warehouse, per item, in stock units: the request
// lines of the warehouse not taken into an order (of requests waiting for
// approval or approved: one whose approval was cancelled buys nothing until
// it is approved again), and the order lines taken from its request lines,
// each what it orders less what confirmed receipts of it put into stock
// (nothing for a line received in full or beyond, or cancelled). A request
// and an order count in purchase units, CHANGE_QTY stock units each; a
// receipt line keeps what it put into stock (PUT_QTY) in stock units. A
// receipt inspected but not confirmed is counted on its way: it is not in
// the stock yet.
const QString kOnOrder = QStringLiteral(
    "SELECT R.STRG_CODE, R.ITEM_CODE, ROUND(SUM(R.QTY), 5) MI_QTY FROM ("
    "  SELECT D.STRG_CODE, D.ITEM_CODE, DEC_MUL(D.QTY, COALESCE(I.CHANGE_QTY, 1), 5) QTY "
    "    FROM OA010DT D "
    "    JOIN OA010MS H ON H.PURC_DATE = D.PURC_DATE AND H.STRG_CODE = D.STRG_CODE AND H.PURC_NUM = D.PURC_NUM "
    "    JOIN OX010MS I ON I.ITEM_CODE = D.ITEM_CODE "
    "   WHERE COALESCE(D.ORDER_SET_YN, 'N') <> 'Y' AND COALESCE(H.APPR_GUBUN, '3') <> '1' "
    "  UNION ALL "
    "  SELECT D.STRG_CODE, D.ITEM_CODE, "
    "         CASE WHEN DEC_MUL(O.QTY, COALESCE(I.CHANGE_QTY, 1), 5) > COALESCE(P.PUT_QTY, 0) "
    "              THEN DEC_MUL(O.QTY, COALESCE(I.CHANGE_QTY, 1), 5) - COALESCE(P.PUT_QTY, 0) ELSE 0 END QTY "
    "    FROM OA010DT D "
    "    JOIN OB010DT O ON O.PURC_NO = D.PURC_NO AND O.PURC_SEQ = D.PURC_SEQ "
    "    JOIN OX010MS I ON I.ITEM_CODE = D.ITEM_CODE "
    "    LEFT JOIN (SELECT T.ORDE_NO, T.ORDE_SEQ, SUM(T.PUT_QTY) PUT_QTY FROM OC010DT T "
    "                 JOIN OC010MS M ON M.INSP_DATE = T.INSP_DATE AND M.C_CODE = T.C_CODE AND M.INSP_NUM = T.INSP_NUM "
    "                WHERE M.PUT_DATE IS NOT NULL GROUP BY T.ORDE_NO, T.ORDE_SEQ) P "
    "           ON P.ORDE_NO = O.ORDE_NO AND P.ORDE_SEQ = O.ORDE_SEQ "
    "   WHERE D.ORDER_SET_YN = 'Y' AND COALESCE(O.ORDE_CANCEL, 'N') <> 'Y' "
    ") R GROUP BY R.STRG_CODE, R.ITEM_CODE");

// The norms of the items in use whose stock and what is on its way fall
// short of them. Stock: the month's row or the latest earlier one, as
// GetStockQty reads it. Last supplier and price: those of the item's latest
// inspection on or before the day, as the request entry takes them for a
// chosen item. The shortfall is the norm less the stock and what is on its
// way at the quantities' scale, not rounded up to whole units: items are kept
// by weight as well as by piece.
const QString kShortfalls = QStringLiteral(
    "SELECT N.*, ROUND(N.LIMI_STOCK - N.STOC_QTY - N.MI_QTY, 5) SHORT_QTY FROM ("
    "  SELECT '0' SEL, A.STRG_CODE, W.STRG_NAME STRG_CODE_NM, W.DEPT_CODE, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, "
    "         %1 SOOBUL_UNIT_NM, COALESCE(B.CHANGE_QTY, 1) CHANGE_QTY, COALESCE(A.LIMI_STOCK, 0) LIMI_STOCK, "
    "         COALESCE((SELECT Z.STOC_QTY FROM OZ010MS Z WHERE Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE "
    "                     AND Z.STOC_YYMM = (SELECT MAX(Y.STOC_YYMM) FROM OZ010MS Y WHERE Y.STRG_CODE = A.STRG_CODE "
    "                                         AND Y.ITEM_CODE = A.ITEM_CODE AND Y.STOC_YYMM <= :STOC_YYMM)), 0) STOC_QTY, "
    "         COALESCE(M.MI_QTY, 0) MI_QTY, "
    "         V.C_CODE, V.C_NAME C_CODE_NM, COALESCE(L.COST_AMT, 0) COST_AMT, CAST(NULL AS VARCHAR(15)) PURC_NO "
    "    FROM OX050MS A "
    "    JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    "    LEFT JOIN OX060MS W ON W.STRG_CODE = A.STRG_CODE "
    "    LEFT JOIN (%3) M ON M.STRG_CODE = A.STRG_CODE AND M.ITEM_CODE = A.ITEM_CODE "
    "    LEFT JOIN (SELECT D.ITEM_CODE, D.C_CODE, D.COST_AMT, "
    "                      ROW_NUMBER() OVER (PARTITION BY D.ITEM_CODE ORDER BY %2) LAST_NO "
    "                 FROM OC010DT D "
    "                WHERE D.INSP_DATE <= :BASE_DATE AND D.ITEM_CODE IN (SELECT O.ITEM_CODE FROM OX050MS O)) L "
    "           ON L.ITEM_CODE = A.ITEM_CODE AND L.LAST_NO = 1 "
    "    LEFT JOIN VA050MS V ON V.C_CODE = L.C_CODE "
    "   WHERE A.STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%' AND B.USE_YN = 'Y' "
    "     AND B.DIVIDE_CODE LIKE COALESCE(:DIVIDE_CODE,'') || '%' "
    ") N "
    "WHERE ROUND(N.LIMI_STOCK - N.STOC_QTY - N.MI_QTY, 5) > 0 "
    "ORDER BY N.STRG_CODE, N.ITEM_NAME, N.ITEM_CODE")
    .arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")), sql::NewestReceiptFirst(QStringLiteral("D")), kOnOrder);

ListScreenSpec Spec()
{
    using Field = ListSearchField;
    using namespace widgets::col;
    const QString qty = QStringLiteral("#,##0.0");
    ListScreenSpec s;
    s.caption = QStringLiteral("적정재고 미달 품목");
    s.search = {
        {QStringLiteral("창    고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), Field::Code, 3, 40},
        {QString(), QStringLiteral("edtSTRG_CODE_NM_S"), QString(), Field::Text, 0, 140, true},
    };
    s.masterSql = kShortfalls;
    s.master = {QStringLiteral("rgdOX050MS"),
                {
                    // field            title           width  format          options
                    {"SEL",            "선택",            36,  {},             Tick},
                    {"STRG_CODE",      "창고코드",         60,  {},             Center},
                    {"STRG_CODE_NM",   "창 고 명",        120},
                    {"DEPT_CODE",      "",                 0},
                    {"ITEM_CODE",      "품목코드",         70},
                    {"ITEM_NAME",      "품 목 명",        160},
                    {"ITEM_STANDARD1", "규    격",        110},
                    {"SOOBUL_UNIT_NM", "단위",             40,  {},             Center},
                    {"CHANGE_QTY",     "",                 0},
                    {"LIMI_STOCK",     "적정재고",         70,  qty},
                    {"STOC_QTY",       "현재고",           70,  qty},
                    {"MI_QTY",         "발주잔량",         70,  qty},
                    {"SHORT_QTY",      "부족수량",         70,  qty},
                    {"C_CODE",         "",                 0},
                    {"C_CODE_NM",      "최근거래처",      120},
                    {"COST_AMT",       "최근입고단가",     90,  "#,##0.0000"},
                    {"PURC_NO",        "의뢰번호",        110},
                },
                {},
                3,
                {{QStringLiteral("갯수"), ItemName}}};
    s.excel = true;
    s.excelSubtitle = QStringLiteral("적정재고 미달 품목");
    s.classTable = QStringLiteral("OX030MS");
    s.tickField = QStringLiteral("SEL");
    return s;
}

QString numberText(double value, int scale) { return db::decimalText(db::roundTo(value, scale)); }

// A request buys in purchase units of CHANGE_QTY stock units each. A unit
// that is the stock unit buys the shortfall as it is (items kept by weight
// buy 0.3 kg); a pack of several buys whole packs, enough to cover it.
double purchaseUnits(double shortfall, double changeQty)
{
    if (changeQty <= 0 || db::compareAt(changeQty, 1, db::kQtyScale) == 0)
        return db::roundTo(shortfall, db::kQtyScale);
    // The quotient of doubles may stand a hair off a whole number of packs.
    double packs = std::ceil(shortfall / changeQty);
    if (packs > 1 && db::compareAt(db::multiplyAt(packs - 1, changeQty, db::kQtyScale), shortfall, db::kQtyScale) >= 0)
        --packs;
    if (db::compareAt(db::multiplyAt(packs, changeQty, db::kQtyScale), shortfall, db::kQtyScale) < 0)
        ++packs;
    return packs;
}

// What the list names the raised requests by, and why they were raised.
const QString kReason = QStringLiteral("적정재고 미달");

} // namespace

TfrmOAS050::TfrmOAS050(QWidget *parent) : ListScreen(QStringLiteral("OAS050"), Spec(), parent)
{
    setObjectName(QStringLiteral("frmOAS050"));
    bbtRequest = addButton(QStringLiteral("bbtRequest"), QStringLiteral("구매의뢰 작성"), bbtExcel);
    OnUserAction(bbtRequest, &QPushButton::clicked, this, [this] {
        if (usable(bbtRequest, this))
            raiseRequests();
    });
    InstallLookups({lookup::Warehouse(QStringLiteral("pbtnSTRG_CODE_S"),
                                      {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")}, false)});
}

// The stock of this month, the prices up to today.
Params TfrmOAS050::searchParams() const
{
    const QString today = ServerDate();
    return ListScreen::searchParams() + Params{{QStringLiteral("BASE_DATE"), today},
                                               {QStringLiteral("STOC_YYMM"), QString(today).remove(u'-').left(6)}};
}

void TfrmOAS050::raiseRequests()
{
    const QList<int> ticked = tickedRows();
    if (ticked.isEmpty()) {
        ShowInfo(QStringLiteral("구매의뢰할 품목을 선택하세요"));
        return;
    }
    widgets::RecordSet *list = masterRecords();
    const auto text = [list](int row, const char *field) { return list->value(row, QLatin1String(field)).toString().trimmed(); };
    const auto number = [list](int row, const char *field) { return list->value(row, QLatin1String(field)).toDouble(); };
    // The stock is what it was: a line raised once would be bought twice.
    if (std::any_of(ticked.cbegin(), ticked.cend(), [&](int row) { return !text(row, "PURC_NO").isEmpty(); })) {
        ShowInfo(QStringLiteral("이미 구매의뢰를 작성한 품목이 선택되었습니다."));
        return;
    }
    if (!AskYesNo(QStringLiteral("선택된 품목으로 구매의뢰를 작성하시겠습니까?")))
        return;

    QMap<QString, QList<int>> byWarehouse;
    for (int row : ticked)
        byWarehouse[text(row, "STRG_CODE")].append(row);

    const QString today = GetSystemDate();
    QMap<QString, QString> numbers;   // by warehouse
    const bool committed = RunInTransaction(FailureForm::Reporting, [&] {
        numbers.clear();
        for (auto it = byWarehouse.cbegin(); it != byWarehouse.cend(); ++it) {
            RequestHeader header;
            header.key = {today, it.key(), QString()};
            header.planDate = today;
            header.remark = kReason;
            header.deptCode = text(it.value().first(), "DEPT_CODE");
            // The shortfall is bought in purchase units at the item's last
            // supplier and price (of a purchase unit). What is needed is the
            // norm; the request keeps it in whole units (the entry takes it
            // so), rounded up so that it still covers the norm.
            QVector<RequestLine> lines;
            for (int row : it.value()) {
                const QString price = numberText(number(row, "COST_AMT"), db::kValueScale);
                const double need = std::ceil(db::roundTo(number(row, "LIMI_STOCK"), db::kQtyScale));
                const double qty = purchaseUnits(number(row, "SHORT_QTY"), number(row, "CHANGE_QTY"));
                lines.append({text(row, "ITEM_CODE"), numberText(qty, db::kQtyScale),
                              numberText(need, 0), text(row, "C_CODE"), price, price,
                              kReason, QStringLiteral("N"), numberText(number(row, "STOC_QTY"), db::kQtyScale)});
            }
            WriteRequest(ScreenConnection(), header, lines, true);
            numbers.insert(it.key(), header.purcNo);
        }
    });
    if (!committed)
        return;
    for (auto it = byWarehouse.cbegin(); it != byWarehouse.cend(); ++it) {
        for (int row : it.value()) {
            list->setValue(row, QStringLiteral("PURC_NO"), numbers.value(it.key()));
            list->setValue(row, QStringLiteral("SEL"), QStringLiteral("0"));
        }
    }
    ShowInfo(QStringLiteral("구매의뢰를 작성하였습니다.\n%1").arg(numbers.values().join(QStringLiteral(", "))));
}

#include "moc_OAS050.cpp"
