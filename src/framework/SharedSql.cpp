/*
 * Collects SQL fragments and small statements shared by screens. These cover unit and status names
 * as SQL expressions, binding of the audit parameters, receipt ordering, warehouse and order-line
 * updates, and the code lookups' definitions. The sql namespace builds texts or runs statements on
 * a given connection. The lookup namespace returns Lookup values carrying a lookup's statement,
 * searched column, titles, widths and the fields it fills.
 */
#include "framework/SharedSql.h"

#include "db/Query.h"
#include "session/Session.h"

namespace sql {

QString UnitName(const QString &unitColumn)
{
    // The argument is pasted in as SQL text, e.g. "A.GUMAE_UNIT". MAX yields one name when several
    // rows match and null when none do.
    return QStringLiteral("(SELECT MAX(UZ.DETAIL_NAME) FROM ZX010MS UZ WHERE UZ.HEAD = 'Z0025' AND UZ.DETAIL = %1)")
        .arg(unitColumn);
}

namespace {

// The labels for the codes '1', '2' and '3', in that order.
struct StatusNames {
    const char *cancelled, *confirmed, *open;
};
const StatusNames kRequest{"승인취소", "승    인", "미 결 재"};
const StatusNames kOrder{"확정취소", "확    정", "미 확 정"};

// Any other code, including an empty one, gives an empty string, as the ELSE '' of nameSql does.
QString name(const StatusNames &names, const QString &code)
{
    if (code == QLatin1String("1"))
        return QString::fromUtf8(names.cancelled);
    if (code == QLatin1String("2"))
        return QString::fromUtf8(names.confirmed);
    if (code == QLatin1String("3"))
        return QString::fromUtf8(names.open);
    return {};
}

QString nameSql(const StatusNames &names, const QString &column)
{
    // The same mapping evaluated by the server: "A.APPR_GUBUN" gives CASE A.APPR_GUBUN WHEN '1'
    // THEN … END.
    return QStringLiteral("CASE %1 WHEN '1' THEN '%2' WHEN '2' THEN '%3' WHEN '3' THEN '%4' ELSE '' END")
        .arg(column, QString::fromUtf8(names.cancelled), QString::fromUtf8(names.confirmed), QString::fromUtf8(names.open));
}

} // namespace

QString RequestStatusName(const QString &apprGubun) { return name(kRequest, apprGubun); }
QString RequestStatusNameSql(const QString &column) { return nameSql(kRequest, column); }
QString OrderStatusName(const QString &apprGubun) { return name(kOrder, apprGubun); }
QString OrderStatusNameSql(const QString &column) { return nameSql(kOrder, column); }

db::Query &BindAudit(db::Query &query)
{
    // Only parameters the statement declares are bound, so a statement with neither is left
    // untouched. The query is returned for chaining.
    for (const auto &[name, value] : {std::pair{QStringLiteral("U_EMP_NO"), gEmpNo}, std::pair{QStringLiteral("U_IP"), gLocalIP}})
        if (query.parameterNames().contains(name))
            query.bind(name, value);
    return query;
}

QString NewestReceiptFirst(const QString &alias)
{
    // Newest date first; ties are broken by receipt number, then sequence. A null INSP_NO counts
    // as '', which sorts last in descending order.
    return QStringLiteral("%1.INSP_DATE DESC, COALESCE(%1.INSP_NO, '') DESC, %1.INSP_SEQ DESC").arg(alias);
}

QString ItemReceiptsSql(const QString &narrowing, int rows)
{
    // The narrowing is appended after the item condition, so it starts with " AND …". A rows value
    // of 5 gives LIMIT 5.
    return QStringLiteral("SELECT A.INSP_DATE, A.C_CODE, B.C_NAME, A.COST_AMT "
                          "  FROM OC010DT A LEFT JOIN VA050MS B ON B.C_CODE = A.C_CODE "
                          " WHERE A.ITEM_CODE = :ITEM_CODE%1 "
                          " ORDER BY %2 LIMIT %3")
        .arg(narrowing, NewestReceiptFirst(QStringLiteral("A")), QString::number(rows));
}

bool TakeWarehouse(db::Connection &conn, const QString &strgCode)
{
    // The no-op update takes the warehouse row as an UPDATE does. It returns false when no row has
    // that code.
    return db::exec(conn, QStringLiteral("UPDATE OX060MS SET STRG_NAME = STRG_NAME WHERE STRG_CODE = :STRG_CODE"),
                    {{QStringLiteral("STRG_CODE"), strgCode}}) > 0;
}

// The line is taken first, by a statement of its own: a save confirming
// another receipt of the line is then committed before the receipts are
// summed, and the sum sees it (a statement that waits for a row still reads
// as of its start).
void RecomputeOrderLineEnd(db::Connection &conn, const QString &ordeNo, const QString &ordeSeq)
{
    const db::Params line{{QStringLiteral("ORDE_NO"), ordeNo}, {QStringLiteral("ORDE_SEQ"), ordeSeq}};
    db::exec(conn, QStringLiteral("UPDATE OB010DT SET PUT_END = PUT_END WHERE ORDE_NO = :ORDE_NO AND ORDE_SEQ = :ORDE_SEQ"), line);
    // PUT_END becomes 'Y' when the line's QTY is covered by the received quantities of receipts
    // whose header has a PUT_DATE. With QTY 10, receipts of 6 and 4 give 'Y' and 6 alone gives
    // 'N'. No receipts sum to 0.
    db::exec(conn, QStringLiteral(
        "UPDATE OB010DT SET PUT_END = CASE WHEN QTY <= "
        "  (SELECT COALESCE(SUM(D.ORDE_QTY),0) FROM OC010DT D, OC010MS M "
        "    WHERE D.ORDE_NO = OB010DT.ORDE_NO AND D.ORDE_SEQ = OB010DT.ORDE_SEQ "
        "      AND M.INSP_DATE = D.INSP_DATE AND M.C_CODE = D.C_CODE AND M.INSP_NUM = D.INSP_NUM "
        "      AND M.PUT_DATE IS NOT NULL) THEN 'Y' ELSE 'N' END "
        "WHERE ORDE_NO = :ORDE_NO AND ORDE_SEQ = :ORDE_SEQ"), line);
}

} // namespace sql

namespace lookup {

namespace {

// %1 takes an extra condition, filled by Warehouse when only warehouses in use are wanted.
const char *const kWarehouses =
    "SELECT A.STRG_CODE, A.STRG_NAME, A.DEPT_CODE, "
    "       (SELECT D.AFF_DEPT_NAME FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_CODE_NM "
    "  FROM OX060MS A "
    " WHERE A.BUSI_GUBUN IN (SELECT Z.DETAIL FROM ZX010MS Z "
    "                         WHERE Z.HEAD = 'O0002' AND Z.ITEM2 = 'Y' AND TRIM(Z.DETAIL) <> '') "
    "%1"
    " ORDER BY A.STRG_CODE";

const char *const kDepartments =
    "SELECT AFF_DEPT_CODE, AFF_DEPT_NAME FROM QA160MS WHERE USE_YN = 'Y' ORDER BY AFF_DEPT_NAME";

const char *const kEmployees = "SELECT EMP_NO, EMP_K_NAME FROM QA010MS ORDER BY EMP_NO";

const char *const kSuppliers = "SELECT C_CODE, C_NAME, C_NUM, BOSS_NAME FROM VA050MS %1 ORDER BY C_NAME";

// The titles are UTF-8 literals in Korean, so each is decoded as UTF-8.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << QString::fromUtf8(t);
    return out;
}

} // namespace

Lookup Warehouse(const QString &button, const QStringList &into, bool inUseOnly, const LookupOptions &options)
{
    const QString statement =
        QString::fromUtf8(kWarehouses).arg(inUseOnly ? QStringLiteral(" AND A.USE_YN = 'Y' ") : QString());
    return {button, into, statement, QStringLiteral("A.STRG_CODE"), TypedIn::Code,
            texts({"코드", "창고명", "부서", "부서명"}), texts({"8", "30", "0", "0"}), options};
}

Lookup WarehouseTree(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into, QStringLiteral("SELECT STRG_CODE, STRG_NAME, STRG_PATH, PARENT_CODE FROM OX060MS_VIEW ORDER BY STRG_CODE"),
            QStringLiteral("STRG_CODE"), TypedIn::Code, texts({"창고코드", "창 고 명", "창고위치", ""}),
            texts({"8", "25", "40", "0"}), options};
}

Lookup Department(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into, QString::fromLatin1(kDepartments), QStringLiteral("AFF_DEPT_NAME"), TypedIn::Name,
            texts({"부서코드", "부서명"}), texts({"8", "30"}), options};
}

Lookup Employee(const QString &button, const QStringList &into, const LookupOptions &options)
{
    return {button, into, QString::fromLatin1(kEmployees), QStringLiteral("EMP_NO"), TypedIn::Code,
            texts({"사원번호", "성명"}), texts({"10", "20"}), options};
}

Lookup Supplier(const QString &button, const QStringList &into, bool inUseOnly, const LookupOptions &options)
{
    const QString statement = QString::fromLatin1(kSuppliers).arg(inUseOnly ? QStringLiteral("WHERE USE_YN = 'Y'") : QString());
    // No widths are given, unlike the other lookups.
    return {button, into, statement, QStringLiteral("C_NAME"), TypedIn::Name,
            texts({"거래처코드", "거래처명", "사업자번호", "대표자"}), {}, options};
}

Lookup Item(const QString &button, const QStringList &into, const LookupOptions &options)
{
    const QString statement =
        QStringLiteral("SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 GUMAE_UNIT_NM "
                       "  FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE")
            .arg(sql::UnitName(QStringLiteral("A.GUMAE_UNIT")));
    return {button, into, statement, QStringLiteral("A.ITEM_NAME"), TypedIn::Name,
            texts({"품목코드", "품목명", "규격", "단위"}), texts({"10", "30", "20", "6"}), options};
}

Lookup StockItem(const QString &button, const QStringList &into, const LookupOptions &options)
{
    // Keeps Item's searched column, titles and widths, and replaces only the statement, showing
    // SOOBUL_UNIT's name instead of GUMAE_UNIT's.
    Lookup items = Item(button, into, options);
    items.sql = QStringLiteral("SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, %1 SOOBUL_UNIT_NM "
                               "  FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE")
                    .arg(sql::UnitName(QStringLiteral("A.SOOBUL_UNIT")));
    return items;
}

} // namespace lookup
