/*
 * Helpers that the order screens share: the supplier lookup's SQL and titles, the ordering
 * company's six captions and site values, the order-line query, and its grid columns.
 * OrderingCompany reads its values from common codes, and orderLinesSql fills the unit name in
 * through the shared SQL helper.
 */
#include "modules/orders/OrderCommon.h"
#include "db/Query.h"
#include "framework/CommonCodes.h"
#include "framework/Controls.h"
#include "framework/SharedSql.h"

namespace orders {

const char *const kSupplierSql =
    "SELECT C_CODE, C_NAME, C_NUM, BOSS_NAME FROM VA050MS ORDER BY C_NAME";
QStringList supplierTitles()
{
    return {QStringLiteral("거래처코드"), QStringLiteral("거래처명"), QStringLiteral("사업자번호"), QStringLiteral("대표자")};
}

// line must lie within 0 … kCompanyLines − 1; the array has no bounds check.
QString CompanyCaption(int line)
{
    static const char *const captions[kCompanyLines] = {"상    호 :", "주    소 :", "대 표 자 :", "등록번호 :", "업    태 :", "종    목 :"};
    return QString::fromUtf8(captions[line]);
}

QStringList OrderingCompany(db::Connection &conn)
{
    db::Query q(conn, QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS "
                                     "WHERE HEAD = :HEAD AND COALESCE(TRIM(DETAIL), '') <> '' ORDER BY DETAIL"));
    q.bind(QStringLiteral("HEAD"), kHeadOrderingCompany).exec();
    // The list starts with six empty texts, so lines missing from the site's codes print blank and
    // callers can index all six.
    QStringList lines(kCompanyLines);
    while (q.next()) {
        const int line = q.text(QStringLiteral("DETAIL")).trimmed().toInt() - 1;
        if (line >= 0 && line < kCompanyLines)
            lines[line] = q.text(QStringLiteral("DETAIL_NAME")).trimmed();
    }
    return lines;
}

void checkDateOnExit(widgets::MaskEdit *edit) { kit::CheckDateOnLeave(edit); }

namespace {
const char *const kOrderLines = R"(SELECT A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.QTY,
  %1 GUMAE_UNIT_NM,
  A.COST_AMT, A.AMT, A.REMARK, A.TAX_GUBUN,
  CASE A.TAX_GUBUN WHEN '1' THEN '1: 과  세' WHEN '2' THEN '2: 비과세' ELSE '' END TAX_GUBUN_NM, A.TAX_AMT, A.SUM_AMT
FROM OB010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.ORDE_DATE = :ORDE_DATE AND A.C_CODE = :C_CODE AND A.ORDE_NUM = :ORDE_NUM
ORDER BY A.ORDE_SEQ)";
} // namespace

// %1 becomes the shared unit-name expression for the item's purchase unit.
QString orderLinesSql() { return QString::fromUtf8(kOrderLines).arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT"))); }

QVector<widgets::GridColumn> orderItemColumns()
{
    return {
        // field             title           width  format
        {"ITEM_CODE",       "",               0},
        {"ITEM_NAME",       "품 목 명",      180},
        {"ITEM_STANDARD1",  "규    격",      120},
        {"QTY",             "수량",           70,   "#,##0.0"},
        {"GUMAE_UNIT_NM",   "단위",           50},
        {"COST_AMT",        "단  가",         90,   "#,##0.0000"},
        {"AMT",             "금  액",         90,   "#,##0"},
    };
}

// The item columns followed by a remark column whose title the caller chooses.
QVector<widgets::GridColumn> orderLineColumns(const QString &remarkTitle)
{
    return orderItemColumns() << widgets::GridColumn{"REMARK", remarkTitle, 160};
}

} // namespace orders
