/*
 * Builds the 반품명세서 table printout from OD030DT return lines in one of two modes. One mode shows
 * the lines of a single return, found by date, supplier and number. The other shows every line of
 * the returns in a period, filtered by supplier and warehouse prefixes and grouped into one block
 * per return. The constructor lays out the header band of captions and approval boxes and, in list
 * mode, the per-return group. open or openList then sets the query text and runs it, and openList
 * also fills the header labels. buildReturnReport drives list mode for the report windows after
 * turning eight-digit dates into dashed ones.
 */
#include "modules/issues/ODP040.h"

#include "db/Query.h"
#include "framework/SharedSql.h"
#include "session/Database.h"

using namespace reports;

namespace {

// Both queries use these columns, so the single and list statements read alike. RETU_GUBUN '1'
// reads 교환, '2' reads 반품, and anything else is blank. TOT_AMT counts a missing amount or tax as 0,
// e.g. AMT 1000 with a null TAX_AMT gives 1000.
const QString kLineColumns = QStringLiteral(R"(A.RETU_SEQ, A.ITEM_CODE, B.ITEM_NAME, A.ITEM_STANDARD, A.QTY, %1 SOOBUL_UNIT_NM,
  A.COST_AMT, A.AMT, A.REMARK, A.RETU_GUBUN, CASE A.RETU_GUBUN WHEN '1' THEN '교환' WHEN '2' THEN '반품' ELSE '' END RETU_GUBUN_NM,
  A.TAX_AMT, (COALESCE(A.AMT,0) + COALESCE(A.TAX_AMT,0)) AS TOT_AMT)").arg(sql::UnitName(QStringLiteral("B.SOOBUL_UNIT")));

const QString kOne = QStringLiteral(R"(SELECT %1
FROM OD030DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE A.RETU_DATE = :RETU_DATE AND A.C_CODE = :C_CODE AND A.RETU_NUM = :RETU_NUM
ORDER BY A.RETU_SEQ)").arg(kLineColumns);

// Names come from MAX subqueries, so a missing master row gives a null name instead of dropping
// the line. COALESCE(param,'') || '%' turns an empty or null code into '%', which matches every
// row; a partial code matches by prefix. A null warehouse is compared as '', so it still matches
// '%'. Ordering by the key and then RETU_SEQ keeps each return's lines together and in sequence
// for the per-return blocks.
const QString kList = QStringLiteral(R"(SELECT H.RETU_DATE, H.C_CODE, H.RETU_NUM,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = H.C_CODE) C_CODE_NM, H.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = H.STRG_CODE) STRG_CODE_NM, H.RETU_REAS, H.PLAN_DATE, %1
FROM OD030MS H
  JOIN OD030DT A ON A.RETU_DATE = H.RETU_DATE AND A.C_CODE = H.C_CODE AND A.RETU_NUM = H.RETU_NUM
  JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE
WHERE H.RETU_DATE BETWEEN :RETU_DATE_S AND :RETU_DATE_E
  AND H.C_CODE LIKE COALESCE(:C_CODE,'') || '%'
  AND COALESCE(H.STRG_CODE,'') LIKE COALESCE(:STRG_CODE,'') || '%'
ORDER BY H.RETU_DATE, H.C_CODE, H.RETU_NUM, A.RETU_SEQ)").arg(kLineColumns);

// The two arrays pair by index: buildHeader puts caption i beside an empty label i, which setLabel
// later fills by that object name.
const char *const kLabels[] = {"qrlRetu_Date", "qrlC_Code", "qrlStrg_Code", "qrlPlan_Date"};
const char *const kCaptions[] = {"반품일자:", "거 래 처:", "반품창고:", "입고예정:"};

// 'YYYYMMDD' as 'YYYY-MM-DD'; empty stays empty.
QString dashed(const QString &digits)
{
    const QString d = digits.trimmed();
    return d.size() == 8 ? d.left(4) + u'-' + d.mid(4, 2) + u'-' + d.right(2) : d;
}

TableSpec statement()
{
    using Kind = TableColumn::Kind;
    TableSpec s{"ODP040", "반품명세서", QPageLayout::Portrait,
                {{"", "No", 30, Kind::LineNumber},
                 {"ITEM_NAME", "품        명", 160, Kind::Wrapped},
                 {"ITEM_STANDARD", "규        격", 100, Kind::Wrapped},
                 {"SOOBUL_UNIT_NM", "단위", 40, Kind::Centred},
                 {"QTY", "수량", 55, Kind::Number, "#,##0.0"},
                 {"COST_AMT", "단  가", 65, Kind::Number, "#,##0"},
                 {"AMT", "금   액", 80, Kind::Number, "#,##0"},
                 {"RETU_GUBUN_NM", "구분", 36, Kind::Centred},
                 {"TAX_AMT", "부가세", 70, Kind::Number, "#,##0"},
                 {"TOT_AMT", "합    계", 63, Kind::Number, "#,##0"}}};
    // Only amount, tax and total are summed; quantity and unit price are left out of the sums.
    s.sums = {"AMT", "TAX_AMT", "TOT_AMT"};
    s.look.headingFont = reportPixelFont(QStringLiteral("굴림"), 12, true);
    return s;
}

} // namespace

// The condition label is hidden in both modes. Without `list` only the header band is built, and
// the caller fills its labels through setLabel.
TfrmODP040::TfrmODP040(bool list) : TablePrintout(statement())
{
    qrlCondition->setVisible(false);
    buildHeader();
    if (list)
        buildReturnBlocks();
}

void TfrmODP040::buildHeader()
{
    // Captions take the left half, one row every 24 units from y 66, each with a grey underline.
    // The last row ends at 66+3*24+20 = 158, inside the 180-high band.
    const double w = bandWidth();
    qrbHeader->setHeight(180);
    Band &b = *qrbHeader;
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    for (int i = 0; i < 4; ++i) {
        const double y = 66 + i * 24;
        b.label(QStringLiteral("qrlCaption%1").arg(i), QRectF(0, y, 70, 18), QString::fromUtf8(kCaptions[i])).font(bold);
        b.label(QLatin1String(kLabels[i]), QRectF(72, y, w / 2 - 20, 18), QString());
        b.line(QStringLiteral("qrsCaption%1").arg(i), QLineF(0, y + 20, w / 2, y + 20)).pen(QPen(Qt::gray, 1));
    }
    // The approval block is right-aligned: a 26-wide "결재" cell followed by three 70-wide boxes, so
    // it starts at w - 236. Each box has a 22-high title and a 68-high signing area, 90 in all,
    // the height of the first cell.
    const double bw = 70, bx = w - 3 * bw - 26, y = 62;
    b.label(QStringLiteral("qrlApproval"), QRectF(bx, y, 26, 90), QStringLiteral("결\n\n재")).wrap().align(Qt::AlignCenter).frame(FrameBox);
    const QString boxes[] = {QStringLiteral("담  당"), QStringLiteral("팀   장"), QStringLiteral("부서장")};
    for (int i = 0; i < 3; ++i) {
        b.label(QStringLiteral("qrlApproval%1").arg(i), QRectF(bx + 26 + i * bw, y, bw, 22), boxes[i]).align(Qt::AlignCenter).frame(FrameBox);
        b.shape(QStringLiteral("qrsApproval%1").arg(i), QRectF(bx + 26 + i * bw, y + 22, bw, 68));
    }
}

void TfrmODP040::buildReturnBlocks()
{
    // The group key joins date, supplier and number with '|', so each return's rows form one
    // block. The separator keeps supplier "12" with number "3" apart from supplier "1" with number
    // "23".
    Group &g = report.group([](const Row &row) -> QString {
        return row.text(QStringLiteral("RETU_DATE")) + u'|' + row.text(QStringLiteral("C_CODE")) + u'|' + row.text(QStringLiteral("RETU_NUM"));
    });
    g.header(22).expression(QStringLiteral("qrlReturn"), QRectF(0, 2, bandWidth(), 18), [](const Row &row) {
        return QStringLiteral("반품일자: %1   거래처: %2   반품창고: [%3] %4   입고예정: %5   사유: %6")
            .arg(row.text(QStringLiteral("RETU_DATE")), row.text(QStringLiteral("C_CODE_NM")), row.text(QStringLiteral("STRG_CODE")),
                 row.text(QStringLiteral("STRG_CODE_NM")), row.text(QStringLiteral("PLAN_DATE")), row.text(QStringLiteral("RETU_REAS")));
    }).font(reportPixelFont(QStringLiteral("굴림"), 12, true));
}

// Looks the element up by object name in the header band, so only names created in buildHeader,
// such as qrlRetu_Date, have a label to fill.
void TfrmODP040::setLabel(const QString &name, const QString &text) { (*qrbHeader)[name].setText(text); }

void TfrmODP040::open(db::Connection &conn, const QString &retuDate, const QString &cCode, const QString &retuNum)
{
    // openQuery runs whatever text qryQuery holds at that moment, so the assignment must come
    // first.
    qryQuery = kOne;
    openQuery(conn, {{QStringLiteral("RETU_DATE"), retuDate}, {QStringLiteral("C_CODE"), cCode}, {QStringLiteral("RETU_NUM"), retuNum}});
}

bool TfrmODP040::run(const QString &retuDate, const QString &cCode, const QString &retuNum, bool toPreview, QWidget *parent)
{
    // Reads on the session connection from dbsDB(); a caller holding another connection uses open
    // directly.
    open(dbsDB(), retuDate, cCode, retuNum);
    return printOrPreview(toPreview, parent);
}

void TfrmODP040::openList(db::Connection &conn, const QString &from, const QString &to, const QString &cCode,
                          const QString &strgCode)
{
    qryQuery = kList;
    // An empty bound falls back to a far past or far future date, so an open end covers every
    // date. The codes go through unchanged because the query's LIKE already treats an empty code
    // as all.
    openQuery(conn, {{QStringLiteral("RETU_DATE_S"), from.isEmpty() ? QStringLiteral("1900-01-01") : from},
                     {QStringLiteral("RETU_DATE_E"), to.isEmpty() ? QStringLiteral("9999-12-31") : to},
                     {QStringLiteral("C_CODE"), cCode}, {QStringLiteral("STRG_CODE"), strgCode}});
    // Gives "전체" for an empty code. Otherwise it shows "[code] name", with the name read by a
    // scalar query on the same connection, e.g. "[001] ABC".
    const auto name = [&conn](const char *sql, const QString &code) {
        return code.isEmpty() ? QStringLiteral("전체")
                              : QStringLiteral("[%1] %2").arg(code, db::Query::scalar(conn, QString::fromLatin1(sql), {{QStringLiteral("CODE"), code}}));
    };
    // The period label uses the dates as passed, so an open end shows as empty on that side of
    // "~", not as the fallback bound.
    setLabel(QStringLiteral("qrlRetu_Date"), from + QStringLiteral(" ~ ") + to);
    setLabel(QStringLiteral("qrlC_Code"), name("SELECT MAX(C_NAME) FROM VA050MS WHERE C_CODE = :CODE", cCode));
    setLabel(QStringLiteral("qrlStrg_Code"), name("SELECT MAX(STRG_NAME) FROM OX060MS WHERE STRG_CODE = :CODE", strgCode));
}

namespace reports {

Document buildReturnReport(db::Connection &conn, const QStringList &parameters)
{
    // A list-mode form local to this call; prepare lays out the document from the opened query
    // before the form goes out of scope.
    TfrmODP040 form(true);
    // A missing parameter reads as empty through value(), which means all dates or all codes.
    form.openList(conn, dashed(parameters.value(0)), dashed(parameters.value(1)), parameters.value(2).trimmed(),
                  parameters.value(3).trimmed());
    return form.prepare();
}

} // namespace reports
