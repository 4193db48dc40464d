/*
 * Holds the request statements and the functions declared in RequestData.h. A request is an
 * OA010MS header, keyed by date, warehouse and serial, with its OA010DT lines. RequestGate reads
 * the approval state and whether any line is ordered, and WriteRequest and DeleteRequest pass that
 * gate before touching rows. WriteRequest inserts the header with a fresh serial or updates it,
 * then deletes and reinserts all lines, carrying over per item the quotation columns that earlier
 * steps wrote. Every write opens a history::Change on the request before it and records the result
 * after it, within one db::Transaction.
 */
#include "modules/requests/RequestData.h"

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/DocumentHistory.h"
#include "framework/ErrorDisplay.h"
#include "framework/Records.h"
#include "framework/Serials.h"
#include "framework/SharedSql.h"
#include "session/Database.h"
#include "widgets/RecordSet.h"

#include <QHash>

#include <iterator>

namespace requests {

namespace {

// `%1` becomes the status-name SQL for A.APPR_GUBUN. Each filter is a prefix match, and a null
// parameter becomes '' and matches all. PURC_NO and APPR_GUBUN are wrapped in COALESCE, so headers
// with null values still pass an empty filter.
const QString kHeaders = QStringLiteral(
    "SELECT '0' SEL, A.PURC_DATE, A.STRG_CODE, A.PURC_NUM, A.PURC_NO, A.PLAN_DATE, A.CHAR_NAME, A.CHAR_TEL, "
    "       A.REMARK, A.APPR_GUBUN, A.DEPT_CODE, A.APPR_EMP_NO, A.APPR_DATE, "
    "       (SELECT S.STRG_NAME FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       (SELECT D.AFF_DEPT_NAME FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_CODE_NM, "
    "       %1 APPR_GUBUN_NM, "
    "       (SELECT E.EMP_K_NAME FROM QA010MS E WHERE E.EMP_NO = A.APPR_EMP_NO) APPR_EMP_NO_NM "
    "  FROM OA010MS A "
    " WHERE A.PURC_DATE BETWEEN :PURC_DATE_S AND :PURC_DATE_E "
    "   AND A.STRG_CODE LIKE COALESCE(:STRG_CODE,'') || '%' "
    "   AND COALESCE(A.PURC_NO,'') LIKE COALESCE(:PURC_NO,'') || '%' "
    "   AND COALESCE(A.APPR_GUBUN,'') LIKE COALESCE(:APPR_GUBUN,'') || '%' "
    " ORDER BY A.PURC_DATE, A.STRG_CODE, A.PURC_NUM").arg(sql::RequestStatusNameSql(QStringLiteral("A.APPR_GUBUN")));

// The LEFT JOIN keeps a line whose item is missing from OX010MS, with null names. AMT treats a
// null quantity or price as 0, so a line of 3 with no estimate shows 0.
const char *const kLines =
    "SELECT A.PURC_SEQ, A.EMER_CHK, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.NEED_QTY, A.COST_AMT, "
    "       %1 GUMAE_UNIT_NM, "
    "       A.QTY, A.ESTI_AMT, COALESCE(A.QTY,0) * COALESCE(A.ESTI_AMT,0) AMT, A.C_CODE, "
    "       (SELECT C.C_NAME FROM VA050MS C WHERE C.C_CODE = A.C_CODE) C_CODE_NM, "
    "       A.REMARK, A.ORDER_SET_YN, A.STOCK_QTY "
    "  FROM OA010DT A LEFT JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.PURC_DATE = :PURC_DATE AND A.STRG_CODE = :STRG_CODE AND A.PURC_NUM = :PURC_NUM "
    " ORDER BY A.PURC_SEQ";

// Unlike quotation serials, request serials start at 1. No header for the date and warehouse gives
// 0+1, and serials 1 and 2 give 3.
const char *const kNextSerial =
    "SELECT COALESCE(MAX(PURC_NUM),0) + 1 MAXNUM FROM OA010MS WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE";

// A new header starts with APPR_GUBUN '3'. RequestGate blocks only on '2', so a new request stays
// editable.
const char *const kInsertHeader =
    "INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, PLAN_DATE, CHAR_NAME, CHAR_TEL, REMARK, "
    "                     APPR_GUBUN, DEPT_CODE, U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:PURC_DATE, :STRG_CODE, :PURC_NUM, :PURC_NO, :PLAN_DATE, :CHAR_NAME, :CHAR_TEL, :REMARK, "
    "        '3', :DEPT_CODE, :U_EMP_NO, SYSDATE(), :U_IP)";

const char *const kUpdateHeader =
    "UPDATE OA010MS SET PLAN_DATE = :PLAN_DATE, CHAR_NAME = :CHAR_NAME, CHAR_TEL = :CHAR_TEL, REMARK = :REMARK, "
    "       DEPT_CODE = :DEPT_CODE, U_EMP_NO = :U_EMP_NO, U_DATE = SYSDATE(), U_IP = :U_IP "
    " WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM";

// ORDERED is 'Y' when at least one line has ORDER_SET_YN 'Y'. No row comes back when the header is
// gone.
const char *const kState =
    "SELECT A.APPR_GUBUN, CASE WHEN EXISTS (SELECT 1 FROM OA010DT B WHERE B.PURC_DATE = A.PURC_DATE "
    "        AND B.STRG_CODE = A.STRG_CODE AND B.PURC_NUM = A.PURC_NUM AND B.ORDER_SET_YN = 'Y') "
    "       THEN 'Y' ELSE 'N' END ORDERED "
    "  FROM OA010MS A WHERE A.PURC_DATE = :PURC_DATE AND A.STRG_CODE = :STRG_CODE AND A.PURC_NUM = :PURC_NUM";

// Taking the header and the lines makes an approval or an order that is
// being saved on another workstation wait for this change, or be seen by it.
const char *const kLockHeader =
    "UPDATE OA010MS SET APPR_GUBUN = APPR_GUBUN "
    " WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM";
const char *const kLockLines =
    "UPDATE OA010DT SET ORDER_SET_YN = ORDER_SET_YN "
    " WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM";

// Sets status, approver and date in one statement; the key parameters come from KeyParams.
const char *const kApprove =
    "UPDATE OA010MS SET APPR_GUBUN = :APPR_GUBUN, APPR_EMP_NO = :APPR_EMP_NO, APPR_DATE = :APPR_DATE "
    " WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM";

const char *const kDeleteHeader =
    "DELETE FROM OA010MS WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM";

// What quotations and the resolution wrote on the lines.
const char *const kQuoteColumns[] = {"A_ESTI_CODE", "A_ESTI_NAME", "B_ESTI_NAME", "C_ESTI_NAME",
                                     "A_COST_AMT",  "B_COST_AMT",  "C_COST_AMT"};

// Ordered by PURC_SEQ so that, for an item on several lines, WriteRequest keeps the values of the
// lowest line.
const char *const kQuotes =
    "SELECT ITEM_CODE, A_ESTI_CODE, A_ESTI_NAME, B_ESTI_NAME, C_ESTI_NAME, A_COST_AMT, B_COST_AMT, C_COST_AMT "
    "  FROM OA010DT WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM "
    " ORDER BY PURC_SEQ";

const char *const kDeleteLines =
    "DELETE FROM OA010DT WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM";

// ORDER_SET_YN is fixed at 'N', so every reinserted line is unordered.
const char *const kInsertLine =
    "INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, PURC_NO, ITEM_CODE, QTY, NEED_QTY, C_CODE, "
    "                     COST_AMT, ESTI_AMT, REMARK, ORDER_SET_YN, EMER_CHK, STOCK_QTY, "
    "                     A_ESTI_CODE, A_ESTI_NAME, B_ESTI_NAME, C_ESTI_NAME, A_COST_AMT, B_COST_AMT, C_COST_AMT, "
    "                     U_EMP_NO, U_DATE, U_IP) "
    "VALUES (:PURC_DATE, :STRG_CODE, :PURC_NUM, :PURC_SEQ, :PURC_NO, :ITEM_CODE, :QTY, :NEED_QTY, :C_CODE, "
    "        :COST_AMT, :ESTI_AMT, :REMARK, 'N', :EMER_CHK, :STOCK_QTY, "
    "        :A_ESTI_CODE, :A_ESTI_NAME, :B_ESTI_NAME, :C_ESTI_NAME, :A_COST_AMT, :B_COST_AMT, :C_COST_AMT, "
    "        :U_EMP_NO, SYSDATE(), :U_IP)";

db::Query &bindKey(db::Query &q, const RequestKey &key)
{
    return q.bind(QStringLiteral("PURC_DATE"), key.purcDate)
        .bind(QStringLiteral("STRG_CODE"), key.strgCode)
        .bind(QStringLiteral("PURC_NUM"), key.purcNum);
}

} // namespace

// Uses the same parameter names as bindKey, so the result feeds db::exec and the gate with the
// request statements.
Params KeyParams(const RequestKey &key)
{
    return {{QStringLiteral("PURC_DATE"), key.purcDate},
            {QStringLiteral("STRG_CODE"), key.strgCode},
            {QStringLiteral("PURC_NUM"), key.purcNum}};
}

// `%1` becomes the unit-name expression for B.GUMAE_UNIT.
QString RequestLinesSql() { return QString::fromLatin1(kLines).arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT"))); }

// Built once: the state query, the two lock statements, the blocking value per state column with
// its edit and delete messages (APPR_GUBUN '2', ORDERED 'Y'), and the message for a request that
// no longer exists.
const StatusGate &RequestGate()
{
    static const StatusGate gate{
        QString::fromLatin1(kState),
        {QString::fromLatin1(kLockHeader), QString::fromLatin1(kLockLines)},
        {{QStringLiteral("APPR_GUBUN"), QStringLiteral("2"), QStringLiteral("구매의뢰 확정 처리된 자료는 수정 할 수 없습니다."),
          QStringLiteral("구매의뢰 확정 처리된 자료는 삭제할 수 없습니다.")},
         {QStringLiteral("ORDERED"), QStringLiteral("Y"), QStringLiteral("구매발주 처리된 자료는 수정 할 수 없습니다."),
          QStringLiteral("구매발주 처리된 자료는 수정 할 수 없습니다.")}},
        QStringLiteral("구매의뢰 자료가 없습니다.")};
    return gate;
}

// Unlike the quotation kind, this one names PURC_NO in the slot the quotation kind leaves empty.
// It also adds the line table OA010DT, its sequence PURC_SEQ, ITEM_CODE, and eight labelled line
// columns.
const history::Kind &RequestHistory()
{
    static const history::Kind kind{
        QStringLiteral("OAI010"), QStringLiteral("구매의뢰"),
        {QStringLiteral("PURC_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("PURC_NUM")}, QStringLiteral("PURC_NO"),
        QStringLiteral("OA010MS"),
        {{"PLAN_DATE", "입고예정"}, {"DEPT_CODE", "부서"}, {"CHAR_NAME", "의뢰담당"}, {"CHAR_TEL", "전화번호"},
         {"REMARK", "내역"}, {"APPR_GUBUN", "승인구분"}, {"APPR_EMP_NO", "승인자"}, {"APPR_DATE", "승인일자"}},
        QStringLiteral("OA010DT"), QStringLiteral("PURC_SEQ"), {QStringLiteral("ITEM_CODE")},
        {{"ITEM_CODE", "품목코드"}, {"NEED_QTY", "필요수량"}, {"QTY", "구매수량"}, {"ESTI_AMT", "예상단가"},
         {"C_CODE", "거래처"}, {"COST_AMT", "확정단가"}, {"EMER_CHK", "긴급"}, {"REMARK", "비고"}},
    };
    return kind;
}

QString RequestHeadersSql() { return kHeaders; }

int OpenRequestHeaders(widgets::RecordSet &records, const QString &dateFrom, const QString &dateTo,
                       const QString &strgCode, const QString &purcNo, const QString &apprGubun)
{
    // The filters are trimmed before binding but the dates are not. The rows are read on the
    // session connection dbsDB(), not on a passed one.
    return OpenRecords(records, dbsDB(), kHeaders,
                       {{QStringLiteral("PURC_DATE_S"), dateFrom},
                        {QStringLiteral("PURC_DATE_E"), dateTo},
                        {QStringLiteral("STRG_CODE"), strgCode.trimmed()},
                        {QStringLiteral("PURC_NO"), purcNo.trimmed()},
                        {QStringLiteral("APPR_GUBUN"), apprGubun.trimmed()}});
}

QString WriteRequest(db::Connection &conn, RequestHeader &header, const QVector<RequestLine> &lines,
                     bool inserting)
{
    db::Transaction tx(conn);
    RequestKey key = header.key;
    // Read again here: another workstation may have approved the request or
    // ordered its lines since it was opened, and rewriting ordered lines
    // would cut them off from their order.
    if (!inserting)
        RequestGate().check(conn, KeyParams(key), GateAction::Edit);
    // Opened before any write. When inserting, its key is empty because the serial is not known
    // yet; the final key is handed over by written() at the end.
    history::Change change(conn, RequestHistory(), inserting ? Params{} : KeyParams(key));
    // Captures key by reference, so the header insert binds the serial that the
    // InsertWithNextSerial body has just put into key.purcNum.
    auto bindHeader = [&](db::Query &q) {
        bindKey(q, key);
        q.bind(QStringLiteral("PLAN_DATE"), header.planDate)
            .bind(QStringLiteral("CHAR_NAME"), header.charName)
            .bind(QStringLiteral("CHAR_TEL"), header.charTel)
            .bind(QStringLiteral("REMARK"), header.remark)
            .bind(QStringLiteral("DEPT_CODE"), header.deptCode);
        sql::BindAudit(q);
    };

    if (inserting) {
        // Drawn outside the serial body, so one number is drawn however often that body runs; a
        // number already on the header is kept.
        if (header.purcNo.isEmpty())
            header.purcNo = db::call::drawNumber(conn, QStringLiteral("PU"), key.purcDate);
        InsertWithNextSerial(conn, [&] {
            key.purcNum = db::Query::scalar(conn, QString::fromLatin1(kNextSerial),
                                            {{QStringLiteral("PURC_DATE"), key.purcDate},
                                             {QStringLiteral("STRG_CODE"), key.strgCode}});
            db::Query q(conn, QString::fromLatin1(kInsertHeader));
            bindHeader(q);
            q.bind(QStringLiteral("PURC_NO"), header.purcNo).exec();
        });
    } else {
        // The update leaves APPR_GUBUN, PURC_NO and the key columns alone.
        db::Query q(conn, QString::fromLatin1(kUpdateHeader));
        bindHeader(q);
        q.exec();
    }

    // Quotation values written on the old lines, by item.
    QHash<QString, QStringList> quotes;
    {
        // Read before the lines are deleted. When inserting, the new key has no lines yet, so the
        // map stays empty.
        db::Query q(conn, QString::fromLatin1(kQuotes));
        bindKey(q, key).exec();
        while (q.next()) {
            const QString item = q.text(QStringLiteral("ITEM_CODE"));
            if (quotes.contains(item))
                continue;
            QStringList values;
            for (const char *column : kQuoteColumns)
                values << q.text(QString::fromLatin1(column));
            quotes.insert(item, values);
        }
    }
    {
        db::Query q(conn, QString::fromLatin1(kDeleteLines));
        bindKey(q, key).exec();
    }
    int seq = 0;
    for (const RequestLine &line : lines) {
        db::Query q(conn, QString::fromLatin1(kInsertLine));
        bindKey(q, key);
        sql::BindAudit(q);
        q.bind(QStringLiteral("PURC_SEQ"), ++seq)
            .bind(QStringLiteral("PURC_NO"), header.purcNo)
            .bind(QStringLiteral("ITEM_CODE"), line.itemCode)
            .bind(QStringLiteral("QTY"), line.qty)
            .bind(QStringLiteral("NEED_QTY"), line.needQty)
            .bind(QStringLiteral("C_CODE"), line.cCode)
            .bind(QStringLiteral("COST_AMT"), line.costAmt)
            .bind(QStringLiteral("ESTI_AMT"), line.estiAmt)
            .bind(QStringLiteral("REMARK"), line.remark)
            .bind(QStringLiteral("EMER_CHK"), line.emerChk)
            .bind(QStringLiteral("STOCK_QTY"), line.stockQty);
        // An item with no old line gives an empty list, and value(i) then binds an empty text to
        // each quote column.
        const QStringList kept = quotes.value(line.itemCode);
        for (int i = 0; i < int(std::size(kQuoteColumns)); ++i)
            q.bind(QString::fromLatin1(kQuoteColumns[i]), kept.value(i));
        q.exec();
    }
    change.written(KeyParams(key));
    tx.commit();
    return key.purcNum;
}

void DeleteRequest(db::Connection &conn, const RequestKey &key)
{
    db::Transaction tx(conn);
    // Checked here and not only before the question: the request may have
    // been ordered while the user was answering it.
    RequestGate().check(conn, KeyParams(key), GateAction::Delete);
    // Opened after the gate check, so a refused delete records no history.
    history::Change change(conn, RequestHistory(), KeyParams(key));
    // Lines go first, then the header, both selected by the three key parameters.
    for (const char *statement : {kDeleteLines, kDeleteHeader}) {
        db::Query q(conn, QString::fromLatin1(statement));
        bindKey(q, key).exec();
    }
    change.record(history::Event::Deleted);
    tx.commit();
}

void ApproveRequest(db::Connection &conn, const RequestKey &key, bool approve, const QString &empNo,
                    const QString &date)
{
    db::Transaction tx(conn);
    // No RequestGate check here, so approval can be set or taken back on a request whatever its
    // state. The history is opened with Reading::Header.
    history::Change change(conn, RequestHistory(), KeyParams(key), history::Change::Reading::Header);
    db::exec(conn, QString::fromLatin1(kApprove),
             KeyParams(key) + Params{{QStringLiteral("APPR_GUBUN"), approve ? QStringLiteral("2") : QStringLiteral("1")},
                                     {QStringLiteral("APPR_EMP_NO"), empNo},
                                     {QStringLiteral("APPR_DATE"), date}});
    change.record(approve ? history::Event::Approved : history::Event::ApprovalCancelled);
    tx.commit();
}

} // namespace requests
