/*
 * Prints one inspection receipt. The SQL reads its totals by INSP_NO. The constructor builds a
 * header band with three sign-off boxes against the right edge and the supplier's name on the
 * left. Execute opens the receipt and sends it to the preview or the printer.
 */
#include "modules/receiving/OCP070.h"

#include "framework/ErrorDisplay.h"
#include "session/Database.h"

using namespace reports;

namespace {

// One row per receipt: its totals and the first line's item, "외종" standing
// for the other kinds received with it.
const char *const kStatement = R"(SELECT A.INSP_DATE, A.C_CODE,
  (SELECT MAX(V.C_NAME) FROM VA050MS V WHERE V.C_CODE = A.C_CODE) C_CODE_NM,
  (SELECT MAX(I.ITEM_NAME) FROM OX010MS I WHERE I.ITEM_CODE = B.ITEM_CODE) || ' 외종' ITEM_NAME,
  A.INSP_NUM, A.INSP_NO, A.STRG_CODE,
  (SELECT MAX(S.STRG_NAME) FROM OX060MS S WHERE S.STRG_CODE = A.STRG_CODE) STRG_CODE_NM,
  A.PUT_AMT, A.TAX_AMT, A.SUM_AMT
FROM OC010MS A LEFT JOIN OC010DT B ON B.INSP_NO = A.INSP_NO AND B.INSP_SEQ = 1
WHERE A.INSP_NO = :INSP_NO)";

TableSpec statement()
{
    using Kind = TableColumn::Kind;
    TableSpec s{"OCP070", "검수명세서(합계)", QPageLayout::Portrait,
                {{"", "No", 30, Kind::LineNumber},
                 {"INSP_DATE", "검수일자", 80, Kind::Centred},
                 {"ITEM_NAME", "품    목", 160, Kind::Wrapped},
                 {"PUT_AMT", "금    액", 80, Kind::Number, "#,##0"},
                 {"TAX_AMT", "부가세액", 70, Kind::Number, "#,##0"},
                 {"SUM_AMT", "합    계", 80, Kind::Number, "#,##0"},
                 {"STRG_CODE_NM", "입고창고", 80, Kind::Wrapped},
                 {"INSP_NO", "입고번호", 119, Kind::Centred}}};
    s.look.headingFont = reportPixelFont(QStringLiteral("굴림"), 13);
    return s;
}

} // namespace

TfrmOCP070::TfrmOCP070() : TablePrintout(statement())
{
    // The statement shows no condition lines, so that label is hidden.
    qrlCondition->setVisible(false);
    qryQuery = QString::fromUtf8(kStatement);
    const double w = bandWidth();

    // Sign-off boxes on the right, the supplier on the left.
    qrbHeader->setHeight(150);
    Band &h = *qrbHeader;
    const QString signers[] = {QStringLiteral("DET't HEAD"), QStringLiteral("RECEIVING"), QStringLiteral("COST CONTROLLER")};
    const double bw = 130;   // "COST CONTROLLER" in its box
    for (int i = 0; i < 3; ++i) {
        // Boxes are laid out from the band's right edge. With bw 130, i = 0, 1 and 2 give x = w -
        // 390, w - 260 and w - 130, so the last box ends exactly at w.
        const double x = w - (3 - i) * bw;
        h.label(QStringLiteral("qrlSign%1").arg(i), QRectF(x, 56, bw, 20), signers[i]).align(Qt::AlignCenter).frame(FrameBox);
        h.shape(QStringLiteral("qrsSign%1").arg(i), QRectF(x, 76, bw, 50));
    }
    // The name fills the width left of the first box, less 20, and ends at 126, level with the
    // bottom of the boxes. It reads the query's first row, and when there is no row it prints only
    // the caption.
    h.expression(QStringLiteral("qrlC_CODE_NM"), QRectF(0, 108, w - 3 * bw - 20, 18), [this](const Row &) -> QString {
        return QStringLiteral("거래처명 : ") + (cdsQuery.isEmpty() ? QString() : cdsQuery.value(0, QStringLiteral("C_CODE_NM")).toString());
    }).font(reportPixelFont(QStringLiteral("굴림"), 13, true));
}

bool TfrmOCP070::open(db::Connection &conn, const QString &inspNo)
{
    return openQuery(conn, {{QStringLiteral("INSP_NO"), inspNo}}) > 0;
}

bool TfrmOCP070::Execute(const QString &inspNo, bool toPreview, QWidget *parent)
{
    // The result of open is not checked. done stays false unless printOrPreview runs and returns
    // true.
    bool done = false;
    RunUserAction([&] {
        open(dbsDB(), inspNo);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
