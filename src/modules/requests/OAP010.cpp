/*
 * Builds the printed purchase request: a landscape table of the request's lines, under a header
 * band with approval boxes and boxed request fields, with a summary band holding the total. The
 * constructor lays out both bands once. open then loads the header record, the lines and the total
 * for one request number, and writes the total text into the header and summary labels. Execute
 * runs open and then the print or preview.
 */
#include "modules/requests/OAP010.h"

#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/SharedSql.h"
#include "session/Database.h"
#include "widgets/Format.h"

using namespace reports;

namespace {

// The warehouse and department names come from MAX subqueries, so an unknown code prints an empty
// name instead of dropping the header row.
const char *const kHeader =
    "SELECT A.PURC_DATE, A.STRG_CODE, (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM, "
    "       A.DEPT_CODE, (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.DEPT_CODE) DEPT_CODE_NM, "
    "       A.PURC_NUM, A.PURC_NO, A.PLAN_DATE, A.CHAR_NAME, A.CHAR_TEL, A.REMARK "
    "  FROM OA010MS A WHERE A.PURC_NO = :PURC_NO";

// The norm and the latest month's stock are read with the lines; the form
// prints the stock stored with the line.
const QString kLines = QStringLiteral(
    "SELECT A.PURC_SEQ, A.ITEM_CODE, B.ITEM_NAME, B.ITEM_STANDARD1, %1 GUMAE_UNIT_NM, A.QTY, "
    "       COALESCE(C.LIMI_STOCK,0) LIMI_STOCK, "
    "       COALESCE((SELECT MAX(Z.STOC_QTY) FROM OZ010MS Z WHERE Z.STRG_CODE = A.STRG_CODE AND Z.ITEM_CODE = A.ITEM_CODE "
    "                   AND Z.STOC_YYMM = (SELECT MAX(Y.STOC_YYMM) FROM OZ010MS Y "
    "                                       WHERE Y.STRG_CODE = A.STRG_CODE AND Y.ITEM_CODE = A.ITEM_CODE)), 0) STOC_QTY, "
    "       A.NEED_QTY, A.QTY * COALESCE(ROUND(A.ESTI_AMT,0),0) AMT, A.C_CODE, "
    "       (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM, A.COST_AMT, "
    "       ROUND(A.ESTI_AMT,0) ESTI_AMT, A.REMARK, A.ORDER_SET_YN, A.EMER_CHK, A.STOCK_QTY "
    "  FROM OA010DT A JOIN OX010MS B ON B.ITEM_CODE = A.ITEM_CODE "
    "  LEFT JOIN OX050MS C ON C.ITEM_CODE = A.ITEM_CODE AND C.STRG_CODE = A.STRG_CODE "
    " WHERE A.PURC_NO = :PURC_NO ORDER BY A.PURC_SEQ").arg(sql::UnitName(QStringLiteral("B.GUMAE_UNIT")));

// Each line is summed as QTY times the estimate rounded to whole won, the same as its AMT, so the
// total agrees with the printed amounts. With no lines, SUM gives NULL.
const char *const kTotal = "SELECT SUM(QTY*COALESCE(ROUND(ESTI_AMT,0),0)) S_AMT FROM OA010DT WHERE PURC_NO = :PURC_NO";

// The first column has no field and numbers the lines. buildSummary reads these widths to place
// its cells under the amount column.
TableSpec lines()
{
    using Kind = TableColumn::Kind;
    return {QStringLiteral("OAP010"), QStringLiteral("구 매 의 뢰 서"), QPageLayout::Landscape,
            {{"", "No", 30, Kind::LineNumber},
             {"ITEM_NAME", "품        명", 200, Kind::Wrapped},
             {"ITEM_STANDARD1", "규        격", 150, Kind::Wrapped},
             {"STOCK_QTY", "현재고", 60, Kind::Number, "#,##0"},
             {"NEED_QTY", "필요수량", 60, Kind::Number, "#,##0"},
             {"QTY", "구매수량", 60, Kind::Number, "#,##0"},
             {"GUMAE_UNIT_NM", "단위", 45, Kind::Centred},
             {"ESTI_AMT", "예상단가", 80, Kind::Number, "#,##0"},
             {"AMT", "금  액", 95, Kind::Number, "#,##0"},
             {"REMARK", "구매사유", 150, Kind::Wrapped}},
            {}, {}, false};
}

// An approval box: the department's letters downwards, then a box per signer.
void approvalBox(Band &b, const QString &name, double x, double y, const QString &letters, const QStringList &signers)
{
    // Three signers span 22 + 3 × 64 = 214, which is why buildHeader sets the purchasing
    // department's box at w - 214, so that it ends at the right edge.
    const double w = 64, titleW = 22, height = 74;
    // Splitting on an empty separator with SkipEmptyParts yields single characters, so "신청부서"
    // prints as four stacked lines.
    b.label(name + QStringLiteral("Title"), QRectF(x, y, titleW, height), letters.split(QString(), Qt::SkipEmptyParts).join(u'\n'))
        .align(Qt::AlignCenter).wrap().frame(FrameBox);
    for (int i = 0; i < signers.size(); ++i) {
        const double bx = x + titleW + i * w;
        b.label(QStringLiteral("%1%2").arg(name).arg(i), QRectF(bx, y, w, 20), signers.at(i)).align(Qt::AlignCenter).frame(FrameBox);
        // Below its 20-high caption, each signer gets a blank 54-high box to sign in.
        b.shape(QStringLiteral("%1Sign%2").arg(name).arg(i), QRectF(bx, y + 20, w, height - 20));
    }
}

} // namespace

TfrmOAP010::TfrmOAP010() : TablePrintout(lines())
{
    qrlCondition->setVisible(false);
    buildHeader();
    buildSummary();
}

QString TfrmOAP010::head(const char *field) const
{
    // With no header row, every field prints empty instead of reading row 0 of an empty set.
    return cdsHeader.isEmpty() ? QString() : cdsHeader.value(0, QString::fromLatin1(field)).toString().trimmed();
}

void TfrmOAP010::buildHeader()
{
    const double w = bandWidth();
    // 212 fits the approval boxes (40 to 114), the unit label at 118 and three 22-high rows from
    // 140 to 206.
    qrbHeader->setHeight(212);
    Band &b = *qrbHeader;
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    b.label(QStringLiteral("qrlNo"), QRectF(0, 0, 36, 18), QStringLiteral("No. ")).font(bold);
    b.expression(QStringLiteral("qrlPURC_NO"), QRectF(36, 0, 160, 18), [this](const Row &) { return head("PURC_NO"); }).font(bold);
    approvalBox(b, QStringLiteral("qrlAskSign"), 0, 40, QStringLiteral("신청부서"),
                {QStringLiteral("담 당"), QStringLiteral("팀  장"), QStringLiteral("본부장")});
    approvalBox(b, QStringLiteral("qrlBuySign"), w - 214, 40, QStringLiteral("구매부서"),
                {QStringLiteral("담 당"), QStringLiteral("팀   장"), QStringLiteral("이   사")});
    b.label(QStringLiteral("qrlUnit"), QRectF(w - 120, 118, 120, 16), QStringLiteral("(단위:원)")).align(Qt::AlignRight | Qt::AlignVCenter);

    // The request in boxed captions and values, a quarter of the width each.
    const double q = w / 4, rowH = 22;
    // A grey 80-wide caption box, then a value box filling the rest of the width. Without a value
    // function, the value is a plain empty label whose text is set later.
    auto pair = [&](const QString &name, const char *caption, double x, double y, double width,
                    std::function<QString(const Row &)> value) -> Element & {
        b.label(name + QStringLiteral("Cap"), QRectF(x, y, 80, rowH), QString::fromUtf8(caption))
            .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245));
        Element &e = value ? b.expression(name, QRectF(x + 80, y, width - 80, rowH), std::move(value))
                           : b.label(name, QRectF(x + 80, y, width - 80, rowH), QString());
        return e.frame(FrameBox).align(Qt::AlignLeft | Qt::AlignVCenter);
    };
    // The value is read when the band is drawn, so it shows whatever header open last loaded.
    auto field = [this](const char *name) { return [this, name](const Row &) { return head(name); }; };
    // The total has no expression: open sets its text directly.
    pair(QStringLiteral("qrlS_AMT"), "합    계", 0, 140, 2 * q, {}).font(bold).align(Qt::AlignRight | Qt::AlignVCenter);
    pair(QStringLiteral("qrlPURC_DATE"), "의뢰일자", 2 * q, 140, q, field("PURC_DATE"));
    pair(QStringLiteral("qrlPLAN_DATE"), "입고예정", 3 * q, 140, q, field("PLAN_DATE"));
    pair(QStringLiteral("qrlDEPT_CODE_NM"), "의뢰부서", 0, 140 + rowH, q, field("DEPT_CODE_NM"));
    pair(QStringLiteral("qrlSTRG_CODE_NM"), "의뢰창고", q, 140 + rowH, q, field("STRG_CODE_NM"));
    pair(QStringLiteral("qrlCHAR_NAME"), "현업담당", 2 * q, 140 + rowH, 2 * q, [this](const Row &) {
        const QString tel = head("CHAR_TEL");
        // The " / " separator appears only when a phone number is stored.
        return tel.isEmpty() ? head("CHAR_NAME") : head("CHAR_NAME") + QStringLiteral(" / ") + tel;
    });
    pair(QStringLiteral("qrlREMARK"), "비    고", 0, 140 + 2 * rowH, 4 * q, field("REMARK"));
}

// "합계" under the columns before the amount, the total under the amount.
void TfrmOAP010::buildSummary()
{
    // With these widths, the columns before AMT sum to 685, AMT is 95 and all sum to 930. The
    // caption spans 685 × scale and the total spans 95 × scale, with scale = bandWidth / 930.
    const QVector<TableColumn> columns = lines().columns;
    double total = 0, before = 0, amount = 0;
    for (const TableColumn &c : columns) {
        if (c.field == QLatin1String("AMT"))
            before = total, amount = c.width;
        total += c.width;
    }
    const double scale = bandWidth() / total;
    Band &s = report.summary(28);
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    s.label(QStringLiteral("qrlSumCaption"), QRectF(0, 0, before * scale, 24), QStringLiteral("합                   계"))
        .align(Qt::AlignCenter).frame(FrameBox).fill(QColor(245, 245, 245)).font(bold);
    s.label(QStringLiteral("qrlSumS_AMT"), QRectF(before * scale, 0, amount * scale, 24), QString())
        .align(Qt::AlignRight | Qt::AlignVCenter).frame(FrameBox).font(bold).shrink();
}

bool TfrmOAP010::open(db::Connection &conn, const QString &purcNo)
{
    // The trimmed number also serves as the key for the lines and the total.
    const Params key = {{QStringLiteral("PURC_NO"), purcNo.trimmed()}};
    // Only this count decides the result. The lines and the total are still read when no header is
    // found.
    const int found = OpenRecords(cdsHeader, conn, QString::fromLatin1(kHeader), key);
    // The lines query must be assigned before openQuery runs.
    qryQuery = kLines;
    openQuery(conn, key);
    const QString sum = db::Query::scalar(conn, QString::fromLatin1(kTotal), key);
    // For example, a sum of 1234567 becomes "1,234,567". An empty scalar leaves the total empty.
    total = sum.isEmpty() ? QString() : widgets::formatNumber(sum.toDouble(), QStringLiteral("#,##0"));
    (*qrbHeader)[QStringLiteral("qrlS_AMT")].setText(total);
    // The same text goes to both the header and the summary labels.
    report.summary()[QStringLiteral("qrlSumS_AMT")].setText(total);
    return found > 0;
}

bool TfrmOAP010::Execute(const QString &purcNo, bool toPreview, QWidget *parent)
{
    bool done = false;
    // done comes only from printOrPreview. open's result is not checked, so an unknown number
    // still prints, with empty header fields.
    RunUserAction([&] {
        open(dbsDB(), purcNo);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
