/*
 * Builds the common-code printout: one query returns the code rows of every head whose code starts
 * with the given prefix, and a TablePrintout groups them by HEAD. Each group header prints the
 * head and its name and keeps its first line number; the group footer subtracts that from its last
 * line to count the head's codes, and the summary prints the last line number as the grand total.
 * buildCodeList sets the condition text and opens the query before prepare builds the document.
 */
#include "modules/master/CodeList.h"

#include "framework/TablePrintout.h"

namespace reports {

namespace {

// The head rows (blank DETAIL) name their head; the list shows the codes under them.
const char *const kCodeListSql = R"(
SELECT A.HEAD,
       (SELECT MAX(H.DETAIL_NAME) FROM ZX010MS H
         WHERE H.HEAD = A.HEAD AND COALESCE(TRIM(H.DETAIL), '') = '') HEAD_NM,
       A.DETAIL, A.DETAIL_NAME, A.ITEM1, A.ITEM2
  FROM ZX010MS A
 WHERE A.HEAD LIKE COALESCE(:HEAD, '') || '%'
   AND COALESCE(TRIM(A.DETAIL), '') <> ''
 ORDER BY A.HEAD, A.DETAIL)";

// The codes in open lines under a shaded heading bar, a block per head.
TableSpec codes()
{
    // DETAIL and DETAIL_NAME wrap inside their widths; ITEM1 and ITEM2 use the default column
    // kind.
    TableSpec s{"code_list", "공통코드 목록", QPageLayout::Portrait,
                {{"DETAIL", "코드", 94, TableColumn::Wrapped}, {"DETAIL_NAME", "코드명", 340, TableColumn::Wrapped}, {"ITEM1", "항목1", 130}, {"ITEM2", "항목2", 135}}};
    // Open lines: no ruling, with a light grey bar behind the column headings.
    s.look.ruled = false;
    s.look.headingBar = true;
    s.look.lineHeight = 20;
    s.look.inset = 6;
    s.look.headingFill = QColor(230, 230, 230);
    return s;
}

class CodeList : public TablePrintout {
public:
    CodeList() : TablePrintout(codes())
    {
        // Rows come from kCodeListSql, with HEAD bound by openQuery in buildCodeList.
        qryQuery = QString::fromUtf8(kCodeListSql);
        const double w = bandWidth();
        const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);

        // A head's codes are its lines from its first to its last.
        Group &head = report.group(QStringLiteral("HEAD"));
        Band &headTop = head.header(26);
        headTop.expression(QStringLiteral("qrlHEAD"), QRectF(0, 4, w, 20), [](const Row &row) {
            return QStringLiteral("[%1] %2").arg(row.text(QStringLiteral("HEAD")), row.text(QStringLiteral("HEAD_NM")));
        }).font(bold);
        // Only the header sees the group's first row, so its line number is kept for the footer,
        // which relies on the header of the same group having run before it.
        headTop.beforePrint = [this](Band &, const Row &first) { m_firstLine = first.line(); };

        Band &headEnd = head.footer(24);
        headEnd.line(QStringLiteral("qrsHeadLine"), QLineF(0, 2, w, 2)).pen(QPen(Qt::gray, 1));
        headEnd.label(QStringLiteral("qrlHeadCount"), QRectF(w - 200, 4, 194, 18), QString()).align(Qt::AlignRight);
        headEnd.beforePrint = [this](Band &band, const Row &last) {
            band[QStringLiteral("qrlHeadCount")].setText(QStringLiteral("소계 %1 건").arg(last.line() - m_firstLine + 1));
        };

        // The summary gets the last line (none without codes).
        Band &end = report.summary(30);
        end.line(QStringLiteral("qrsTotalLine"), QLineF(0, 4, w, 4)).pen(QPen(Qt::black, 2));
        end.label(QStringLiteral("qrlTotalCount"), QRectF(w - 200, 8, 194, 20), QString()).font(bold).align(Qt::AlignRight);
        end.beforePrint = [](Band &band, const Row &last) {
            // The summary's last row carries the last line number, which is the count of all
            // listed codes.
            band[QStringLiteral("qrlTotalCount")].setText(QStringLiteral("합계 %1 건").arg(last.line()));
        };
    }

private:
    int m_firstLine = 0;
};

} // namespace

Document buildCodeList(db::Connection &conn, const QStringList &parameters)
{
    // A missing parameter gives an empty prefix, which the query's LIKE '' || '%' turns into every
    // head, and the condition line shows 전체.
    const QString head = parameters.value(0).trimmed();
    CodeList form;
    form.setCondition(QStringLiteral("코드구분 : %1").arg(head.isEmpty() ? QStringLiteral("전체") : head));
    form.openQuery(conn, {{QStringLiteral("HEAD"), head}});
    return form.prepare();
}

} // namespace reports
