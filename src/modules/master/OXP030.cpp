/*
 * Builds the contract price report and opens its window. The window carries the report path and
 * title. The builder reads four text parameters: item prefix, supplier prefix, and the start and
 * end of the registration period. It prints the period as the single condition line and lists the
 * matching prices in a portrait table.
 */
#include "modules/master/OXP030.h"

#include "framework/TablePrintout.h"

#include <QDate>

TfrmOXP030::TfrmOXP030(QWidget *parent)
    : reports::ReportViewer(QString::fromUtf8(kReport), QStringLiteral("계약단가"), parent)
{
    setObjectName(QStringLiteral("frmOXP030"));
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

// An empty or null code becomes a bare '%' and matches every row; a price without a supplier
// matches only an empty supplier filter. Within an item the latest effective date comes first.
const char *const kPrices =
    "SELECT A.ADD_DATE, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, A.C_CODE, "
    "       (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, A.USE_DATE, A.COST_AMT "
    "  FROM OX020MS A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    " WHERE A.ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' "
    "   AND COALESCE(A.C_CODE,'') LIKE COALESCE(:C_CODE,'') || '%' "
    "   AND A.ADD_DATE BETWEEN :ADD_DATE_S AND :ADD_DATE_E "
    " ORDER BY B.ITEM_NAME, A.ITEM_CODE, A.USE_DATE DESC, A.ADD_DATE DESC";

// 'YYYYMMDD' and 'YYYY-MM-DD' both come out as 'YYYY-MM-DD', because hyphens are removed before
// parsing; any other text, empty included, gives an empty string.
QString isoDate(const QString &text)
{
    const QString digits = QString(text).remove(u'-').trimmed();
    const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

} // namespace

namespace reports {

Document buildContractPrices(db::Connection &conn, const QStringList &parameters)
{
    using Kind = TableColumn::Kind;
    TablePrintout p({QStringLiteral("OXP030"), QStringLiteral("계 약 단 가"), QPageLayout::Portrait,
                     {{"", "No", 4, Kind::LineNumber},
                      {"ITEM_CODE", "품목코드", 9, Kind::Centred},
                      {"ITEM_NAME", "품 목 명", 20, Kind::Wrapped},
                      {"ITEM_STANDARD1", "규    격", 14, Kind::Wrapped},
                      {"C_CODE_NM", "거 래 처", 16, Kind::Wrapped},
                      {"USE_DATE", "적용일자", 10, Kind::Centred},
                      {"COST_AMT", "계약단가", 12, Kind::Number, "#,##0.0000"},
                      {"ADD_DATE", "등록일자", 10, Kind::Centred}},
                     {}, {}, false, {},
                     {{QStringLiteral("qrlPeriod"), QStringLiteral("◆등록기간 : ")}}});
    // A missing parameter reads as an empty string, so its date is empty as well.
    const QString from = isoDate(parameters.value(2)), to = isoDate(parameters.value(3));
    p.setConditions({from + QStringLiteral(" ~ ") + to});
    p.qryQuery = QString::fromLatin1(kPrices);
    // Trimming keeps padding spaces out of the LIKE prefixes.
    return p.build(conn, {{QStringLiteral("ITEM_CODE"), parameters.value(0).trimmed()},
                          {QStringLiteral("C_CODE"), parameters.value(1).trimmed()},
                          {QStringLiteral("ADD_DATE_S"), from},
                          {QStringLiteral("ADD_DATE_E"), to}});
}

} // namespace reports

#include "moc_OXP030.cpp"
