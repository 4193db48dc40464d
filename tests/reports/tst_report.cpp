// The banded report engine and the page frames: page layout, page numbers,
// groups, sub-details, events, stretching, and what lands in PDF files.

#include "framework/TablePrintout.h"
#include "framework/ZZP010.h"
#include "framework/ZZP020.h"
#include "reports/Parameters.h"
#include "reports/Render.h"
#include "reports/Report.h"
#include "widgets/RecordSet.h"

#include "PdfText.h"

#include <QtTest>

using namespace reports;

namespace {

// "name=text" of the items whose names start with one of `prefixes`, in
// drawing order over all pages: the sequence a reader sees.
QStringList trace(const Document &doc, const QStringList &prefixes)
{
    // Walks the pages in order and each page's items in drawing order, so the list is what a
    // reader meets from top to bottom. A prefix matches the start of a name: "L" picks up "L",
    // "LH" and "LF" alike.
    QStringList out;
    for (const Page &page : doc.pages)
        for (const Item &item : page.items)
            for (const QString &p : prefixes)
                if (item.name.startsWith(p)) {
                    // The break keeps an item whose name starts with two of the prefixes from
                    // being listed twice.
                    out << item.name + u'=' + item.text;
                    break;
                }
    return out;
}

// Looks up one named item on one page. The warning puts the missing name in the test log, and the
// null still goes back to the caller.
const Item *item(const Page &page, const QString &name)
{
    const Item *i = page.find(name);
    if (!i)
        qWarning("no item %s", qPrintable(name));
    return i;
}

// Fields are set before any row is appended, and the rows go in between beginLoad and endLoad. The
// sub-detail callback further down calls this on the same set once for every master line.
void fill(widgets::RecordSet &set, const QVector<widgets::Field> &fields, const QList<QVector<QVariant>> &rows)
{
    set.setFields(fields);
    set.beginLoad();
    for (const auto &r : rows)
        set.appendRow(r);
    set.endLoad();
}

// A frame printout over counted rows, with a column heading and a line per row.
struct CountedPrintout : TfrmZZP010 {
    // Counts rows with setRowCount and has no record set. The detail prints the line number, so
    // row n shows "n" and a page's lines can be checked against a running counter. OXP999 is the
    // program id the footers print.
    explicit CountedPrintout(int rows, QPageLayout::Orientation o = QPageLayout::Portrait) : TfrmZZP010(QStringLiteral("OXP999"), o)
    {
        setTitle(QStringLiteral("구 매 의 뢰 서"));
        report.setRowCount(rows);
        report.columnHeader(24).label(QStringLiteral("head"), {0, 0, 200, 24}, QStringLiteral("품        명"));
        report.detail(20).system(QStringLiteral("line"), {0, 0, 60, 20}, SystemValue::LineNumber);
    }
};

// Every item of a page, field by field, as a line of text.
QStringList itemsOf(const Page &page)
{
    QStringList out;
    for (const Item &i : page.items) {
        QString line;
        QDebug(&line) << i.kind << i.name << i.rect << i.text << i.font.toString() << i.flags << i.color << i.pen << i.brush
                      << i.radius << i.frame << i.image.cacheKey();
        out << line;
    }
    return out;
}

} // namespace

// Each slot builds its own report, record sets and printout, so no slot depends on another having
// run.
class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 120 counted rows fill three portrait pages. The footer labels, the logo and the title box
    // are checked on each page, and the detail lines on each page are checked against the running
    // count.
    void footersNumberPagesOfTotal()
    {
        CountedPrintout form(120);
        const Document doc = form.prepare();
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(form.report.pageCount(), 3);
        // The frame's footer band is 50 high and sits at the bottom of the print area, so detail
        // lines must end at or above this y.
        const double footerTop = form.report.printArea().bottom() - 50;
        int expectedLine = 1;
        for (int p = 0; p < 3; ++p) {
            const Page &page = doc.pages[p];
            // The page number is three separate labels: current, slash and total. Joined with
            // blanks they read "2 / 3" on the second page.
            QCOMPARE(page.text("qrlPageCurrent") + u' ' + page.text("qrlPageSlash") + u' ' + page.text("qrlPageTotal"),
                     QStringLiteral("%1 / 3").arg(p + 1));
            QCOMPARE(page.text("qrlProgramID"), QStringLiteral("OXP999"));
            QCOMPARE(page.text("qrlCompany"), QStringLiteral("온비리조트"));
            QCOMPARE(page.text("qrlCompanyEng"), QStringLiteral("VEMO RESORT"));
            QCOMPARE(page.text("qrlDateLabel"), QStringLiteral("Date :"));
            QCOMPARE(page.text("qrlDate"), doc.printed.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            QVERIFY(page.find("qriLogo"));
            // The title box only on the first page, the column heading on every page.
            QCOMPARE(bool(page.find("qrlTitle")), p == 0);
            QCOMPARE(bool(page.find("qrsTitleShadow")), p == 0);
            QCOMPARE(page.text("head"), QStringLiteral("품        명"));
            // Lines continue without a gap or a repeat and stay above the footer.
            for (const Item &i : page.items) {
                if (i.name != QLatin1String("line"))
                    continue;
                QCOMPARE(i.text, QString::number(expectedLine++));
                QVERIFY(i.rect.bottom() <= footerTop + 0.01);
            }
            // Within the footer band, the total label sits 14 below the band's top.
            QCOMPARE(item(page, "qrlPageTotal")->rect.top(), footerTop + 14);
        }
        // After 120 lines the counter stands at 121. A skipped or repeated line on a page boundary
        // would have failed the per-line compare first.
        QCOMPARE(expectedLine, 121);

        // Preparing again after more rows counts again.
        form.report.setRowCount(20);
        const Document one = form.prepare();
        QCOMPARE(one.pageCount(), 1);
        QCOMPARE(one.pages[0].text("qrlPageTotal"), QStringLiteral("1"));
    }

    // The portrait frame (ZZP010) and the landscape frame (ZZP020) share their bands and differ in
    // width: 699 against 1028 rounded.
    void framesHaveTheirPageShapes()
    {
        TfrmZZP010 portrait(QStringLiteral("OAP010"));
        TfrmZZP020 landscape(QStringLiteral("OAP010"));
        QCOMPARE(qRound(portrait.bandWidth()), 699);
        QCOMPARE(qRound(landscape.bandWidth()), 1028);
        QCOMPARE(portrait.qrlTitle->text(), QStringLiteral("제목"));
        QCOMPARE(portrait.qrbHeader->height(), 70);
        QCOMPARE(portrait.qrbFooter->height(), 50);
        // With no rows at all the landscape frame still yields one page, and its size is wider
        // than tall.
        const Document doc = landscape.prepare();   // prints although there are no rows
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        QVERIFY(doc.pageSize.width() > doc.pageSize.height());
        // Title box centred on the wider band, shadow 4 pixels down-right,
        // the company at the right edge.
        const Page &page = doc.pages[0];
        const QRectF box = item(page, "qrsTitle")->rect;
        // The shadow is the title box moved 4 right and 4 down. Centring of the box, the slash
        // label and the right edge of the company are all checked to within one pixel.
        QCOMPARE(item(page, "qrsTitleShadow")->rect, box.translated(4, 4));
        const QRectF area = landscape.report.printArea();
        QVERIFY(qAbs(box.center().x() - area.center().x()) < 1);
        QVERIFY(qAbs(item(page, "qrlCompany")->rect.right() - area.right()) < 1);
        QVERIFY(qAbs(item(page, "qrlPageSlash")->rect.center().x() - area.center().x()) < 1);
    }

    // Renders at scale 1.0, so an item's rect in page units is also its pixel position in the
    // image.
    void framePagePixels()
    {
        CountedPrintout form(3);
        const Document doc = form.prepare();
        const QImage image = pageImage(doc, 0, 1.0);
        const Page &page = doc.pages[0];
        const QRectF box = item(page, "qrsTitle")->rect;
        // Inside the title box away from the text: beige; under the shadow's
        // visible corner: grey; left of the box: white paper.
        QCOMPARE(image.pixelColor(QPoint(int(box.left()) + 4, int(box.top()) + 4)), QColor(240, 202, 166));
        QCOMPARE(image.pixelColor(QPoint(int(box.right()) + 2, int(box.bottom()) + 2)), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(QPoint(int(box.left()) - 4, int(box.top()) + 4)), QColor(Qt::white));
        // The title text draws dark pixels in the box's middle.
        int dark = 0;
        for (int x = int(box.left()); x < int(box.right()); ++x)
            for (int y = int(box.top()) + 4; y < int(box.bottom()) - 4; ++y)
                dark += qGray(image.pixel(x, y)) < 80;
        QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
        // The logo is drawn.
        const QRectF logo = item(page, "qriLogo")->rect;
        QVERIFY(image.pixelColor(logo.center().toPoint()) != QColor(Qt::white));
    }

    // Needs pdftotext, pdfinfo and pdffonts; it skips when pdftotext is missing. 60 counted rows
    // make two portrait pages, so page numbers and per-page text can both be checked.
    void pdfHoldsKoreanTextAndEmbeddedFonts()
    {
        if (!havePdfTools())
            QSKIP("poppler-utils not installed");
        CountedPrintout form(60);
        form.setCondition(QStringLiteral("의뢰일자 : 2004-01-01 ~ 2004-01-31   창고 : 자재창고"));
        const Document doc = form.prepare();
        QCOMPARE(doc.pageCount(), 2);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("frame.pdf"));
        QString error;
        QVERIFY2(writePdf(doc, file, &error), qPrintable(error));

        // The extractor decides itself where blanks between Korean letters
        // go; the letters must all be there, and no control codes in place
        // of the blanks.
        const QString text = pdfTool(QStringLiteral("pdftotext"), file, {QStringLiteral("-layout")});
        // Removes every whitespace character from both sides before comparing, so "구 매 의 뢰 서"
        // matches however the extractor spaced the letters.
        auto squeezed = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
        for (const QString &expected : {QStringLiteral("구 매 의 뢰 서"), QStringLiteral("의뢰일자 : 2004-01-01 ~ 2004-01-31   창고 : 자재창고"),
                                        QStringLiteral("온비리조트"), QStringLiteral("OXP999")})
            QVERIFY2(squeezed(text).contains(squeezed(expected)), qPrintable(expected + u'\n' + text));
        // The Latin footer texts are compared with their blanks, which the extractor keeps as
        // written.
        QVERIFY2(text.contains(QStringLiteral("VEMO RESORT")) && text.contains(QStringLiteral("Date : ")), qPrintable(text));
        // Characters U+0001 to U+0008 in the extracted text would mean glyphs came out as control
        // codes.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[\\x01-\\x08]"))));
        // pdftotext ends each page with a form feed. SkipEmptyParts drops the empty piece after
        // the last one, leaving two entries for two pages.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        // Accepts "1 / 2", "1/2" and any spacing between, while \b keeps "11 / 2" or "1 / 20" from
        // matching.
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*2\\b"))));
        QVERIFY(pages[1].contains(QRegularExpression(QStringLiteral("\\b2\\s*/\\s*2\\b"))));

        const QString info = pdfTool(QStringLiteral("pdfinfo"), file);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))), qPrintable(info));
        // A4 is 595 by 841 or 842 points depending on rounding, so both heights are accepted.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595[.\\d]* x 84[12][.\\d]* pts \\(A4\\)"))), qPrintable(info));
        // Every font is embedded, the Korean ones included.
        const QString fonts = pdfTool(QStringLiteral("pdffonts"), file);
        QVERIFY2(fonts.contains(QStringLiteral("Nanum")), qPrintable(fonts));
        // pdffonts prints two header lines first, and mid(2) skips them. Each font line must read
        // "yes" in the embedded column, then the subset and unicode columns, then an object
        // number.
        for (const QString &line : fonts.split(u'\n').mid(2, -1))
            if (!line.trimmed().isEmpty())
                QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))), qPrintable(fonts));

        // Landscape pages come out landscape.
        TfrmZZP020 wide(QStringLiteral("OAP010"));
        const QString wideFile = dir.filePath(QStringLiteral("wide.pdf"));
        QVERIFY(writePdf(wide.prepare(), wideFile));
        // For a landscape page pdfinfo gives the long side first: 841 or 842 by 595.
        QVERIFY(pdfTool(QStringLiteral("pdfinfo"), wideFile).contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.\\d]* x 595"))));

        // A path under a directory that does not exist makes writePdf return false and fill the
        // error text.
        QVERIFY(!writePdf(doc, dir.filePath(QStringLiteral("missing/dir/x.pdf")), &error));
        QVERIFY(!error.isEmpty());
    }

    // Rows already come sorted by DEPT, then ITEM. The outer group breaks on a field name and the
    // inner one on a callback, and the sums are kept by the test's own events. D1/a gives 1000+500
    // = 1500, D1 gives 1500+7 = 1507, D2 gives 1+2+3 = 6, and the summary gives 1513.
    void groupsNestWithSumsAndSummary()
    {
        widgets::RecordSet rows;
        fill(rows, {{"DEPT"}, {"ITEM"}, {"AMT", widgets::FieldKind::Number, "#,##0"}},
             {{"D1", "a", 1000}, {"D1", "a", 500}, {"D1", "b", 7}, {"D2", "b", 1}, {"D2", "b", 2}, {"D2", "c", 3}});
        Report r;
        r.setRecords(&rows);
        double dept = 0, item = 0, total = 0;
        // Resetting all three sums when the report starts makes the second prepare below give the
        // same figures instead of doubled ones.
        r.beforePrint = [&](Report &) { dept = item = total = 0; };
        Group &outer = r.group(QStringLiteral("DEPT"));
        Group &inner = r.group([](const Row &row) { return row.text(QStringLiteral("ITEM")); });
        outer.header(20).text(QStringLiteral("H1"), {0, 0, 100, 20}, QStringLiteral("DEPT"));
        // Each department header clears the department sum; the item header below does the same
        // for the item sum.
        outer.header().beforePrint = [&](Band &, const Row &) { dept = 0; };
        inner.header(20).text(QStringLiteral("H2"), {0, 0, 100, 20}, QStringLiteral("ITEM"));
        inner.header().beforePrint = [&](Band &, const Row &) { item = 0; };
        Band &d = r.detail(20);
        d.text(QStringLiteral("D"), {0, 0, 100, 20}, QStringLiteral("AMT"));
        // Added after the row is placed. The field's "#,##0" format only affects the printed
        // "1,000", while row.number still gives 1000.
        d.afterPrint = [&](Band &, const Row &row) {
            const double amt = row.number(QStringLiteral("AMT"));
            dept += amt;
            item += amt;
            total += amt;
        };
        inner.footer(20).label(QStringLiteral("F2"), {0, 0, 100, 20}, QString());
        // The row handed to the footer still carries the group's key, which is why the trace shows
        // "a:1500" and not the next group's item.
        inner.footer().beforePrint = [&](Band &b, const Row &row) {
            b[QStringLiteral("F2")].setText(row.text(QStringLiteral("ITEM")) + u':' + QString::number(item));
        };
        outer.footer(20).label(QStringLiteral("F1"), {0, 0, 100, 20}, QString());
        outer.footer().beforePrint = [&](Band &b, const Row &row) {
            b[QStringLiteral("F1")].setText(row.text(QStringLiteral("DEPT")) + u':' + QString::number(dept));
        };
        r.summary(20).label(QStringLiteral("S"), {0, 0, 100, 20}, QString());
        r.summary().beforePrint = [&](Band &b, const Row &) { b[QStringLiteral("S")].setText(QString::number(total)); };

        // Every header, detail, footer and summary in sequence. Both groups break between D1 and
        // D2 even though ITEM is "b" on both sides.
        const QStringList expected{
            "H1=D1", "H2=a", "D=1,000", "D=500", "F2=a:1500", "H2=b", "D=7", "F2=b:7", "F1=D1:1507",
            "H1=D2", "H2=b", "D=1", "D=2", "F2=b:3", "H2=c", "D=3", "F2=c:3", "F1=D2:6", "S=1513"};
        QCOMPARE(trace(r.prepare(), {"H", "D", "F", "S"}), expected);
        // A second prepare starts its sums again.
        QCOMPARE(trace(r.prepare(), {"H", "D", "F", "S"}), expected);

        // A group that starts each of its groups on a new page.
        outer.setNewPage(true);
        const Document paged = r.prepare();
        QCOMPARE(paged.pageCount(), 2);
        QCOMPARE(paged.pages[1].items.first().text, QStringLiteral("D2"));
    }

    // The preview and the printer break the pages first and lay out a page
    // when it is drawn: in any order, after the rows and the printout are
    // gone, every page is the page laid out with all the others.
    void pagesLaidOutWhenDrawnAreThoseLaidOutAtOnce()
    {
        // 2400 rows: STRG changes every 700 rows, giving four groups. Names carry 0 to 8 extra
        // words so the wrapped column grows unevenly. REMARK is filled only on every fifth row,
        // and still empty when i % 11 is 0.
        widgets::RecordSet rows, header, notes;
        QList<QVector<QVariant>> data;
        for (int i = 0; i < 2400; ++i)
            data.append({QVariant(QStringLiteral("창고 %1").arg(i / 700)),
                         QVariant(QStringLiteral("품목 %1 ").arg(i) + QStringLiteral("긴 이름 ").repeated(i % 9)),
                         QVariant(QStringLiteral("2004-%1-15").arg(1 + i % 12, 2, 10, QChar(u'0'))), QVariant(1000.5 * (i % 37) + i),
                         QVariant(i % 5 ? QString() : QStringLiteral("비고 ").repeated(i % 11))});
        fill(rows, {{"STRG"}, {"NAME"}, {"DATE"}, {"AMT", widgets::FieldKind::Number}, {"REMARK"}}, data);
        // The header set is left on its second row, so the page-header field qrdNO reads
        // "OA20040100002", which is checked further down.
        fill(header, {{"NO"}}, {{"OA20040100001"}, {"OA20040100002"}});
        header.moveTo(1);
        Document atOnce, whenDrawn;
        {
            // Column widths are relative units. PARITY has no field and takes its text from the
            // callback, by line number. Sums on AMT and a group per STRG exercise group footers
            // across the long run.
            TablePrintout p({.programId = QStringLiteral("OXP998"),
                             .title = QStringLiteral("창고별 현황"),
                             .columns = {{"", "No", 3, TableColumn::LineNumber},
                                         {"NAME", "품명", 14, TableColumn::Wrapped},
                                         {"DATE", "일자", 6, TableColumn::Centred},
                                         {"AMT", "금액", 5, TableColumn::Number, "#,##0"},
                                         {"PARITY", "홀짝", 3, TableColumn::Text, {},
                                          [](const Row &row) { return row.line() % 2 ? QStringLiteral("홀") : QStringLiteral("짝"); }},
                                         {"REMARK", "비고", 8, TableColumn::Wrapped}},
                             .sums = {"AMT"},
                             .look = {.ruled = false, .shaded = true},
                             .groups = {{"STRG"}},
                             .approval = {{QStringLiteral("담당"), QStringLiteral("팀장")}}});
            p.report.setRecords(&rows);
            // from() makes this element read the header set's current row instead of the report's
            // rows.
            p.qrbHeader->text(QStringLiteral("qrdNO"), {0, 0, 200, 16}, QStringLiteral("NO")).from(&header);
            // Child lines read into one set again for every line: a page drawn later reads them as they were.
            widgets::RecordSet children;
            // Every master whose line is a multiple of 50 gets three child lines, named "line-k";
            // all others get none. The one shared set is refilled for each master, and the
            // returned count tells the engine how many rows to print.
            SubDetail &sub = p.report.subDetail(16, [&](const Row &master) {
                const int count = master.line() % 50 == 0 ? 3 : 0;
                QList<QVector<QVariant>> lines;
                for (int k = 0; k < count; ++k)
                    lines.append({QVariant(QStringLiteral("%1-%2").arg(master.line()).arg(k))});
                fill(children, {{"CHILD"}}, lines);
                return count;
            }, &children);
            sub.band().text(QStringLiteral("qrdCHILD"), {20, 0, 200, 16}, QStringLiteral("CHILD"));
            // paginate breaks the pages without laying them out, and prepare lays everything out
            // at once. Both run on the same printout before it goes away.
            whenDrawn = p.paginate();
            atOnce = p.prepare();
            // After both runs, a row's text changes and the header cursor goes back to row 0, and
            // at the closing brace the printout and the children set are destroyed. Pages laid out
            // later must still show what the run saw.
            rows.setValue(0, QStringLiteral("NAME"), QStringLiteral("changed after the run"));
            header.moveTo(0);
        }
        QVERIFY(whenDrawn.pages.isEmpty());
        QVERIFY(atOnce.pageCount() > 60);
        QCOMPARE(whenDrawn.pageCount(), atOnce.pageCount());
        const int last = atOnce.pageCount() - 1;
        QCOMPARE(whenDrawn.page(last).text(QStringLiteral("qrlPageTotal")), QString::number(atOnce.pageCount()));
        QVERIFY(!whenDrawn.page(0).text(QStringLiteral("qrdNAME")).isEmpty());
        // Last page, first page, middle page, then every page from the end backwards, so no page's
        // layout can rest on its neighbours having been drawn in order.
        QVector<int> order{last, 0, last / 2};
        for (int i = last; i >= 0; --i)
            order << i;
        for (int i : order)
            QCOMPARE(itemsOf(whenDrawn.page(i)), itemsOf(atOnce.pages[i]));
        // Pixels are compared only for the first and last page at the default scale, which is
        // enough to catch drawing differences without rendering more than 60 pages twice.
        for (int i : {0, last})
            QCOMPARE(pageImage(whenDrawn, i), pageImage(atOnce, i));
        QVERIFY(itemsOf(atOnce.pages[0]).join(u'\n').contains(QStringLiteral("OA20040100002")));
        const QStringList children = trace(atOnce, {"qrdCHILD"});
        // 2400 / 50 = 48 masters with children, three lines each: 144.
        QCOMPARE(children.size(), 2400 / 50 * 3);
        // Entries 0 to 2 belong to master 50, so entries 3 to 5 are master 100's.
        QCOMPARE(children.mid(3, 3), (QStringList{"qrdCHILD=100-0", "qrdCHILD=100-1", "qrdCHILD=100-2"}));
        QCOMPARE(children.last(), QStringLiteral("qrdCHILD=2400-2"));
    }

    // beforePrint is asked once for each of the four rows and hides the rows whose QTY is 0.
    // afterPrint counts only the two bands that were placed.
    void beforePrintHidesBandsForOnePrint()
    {
        widgets::RecordSet rows;
        fill(rows, {{"NAME"}, {"QTY", widgets::FieldKind::Number}}, {{"a", 1}, {"b", 0}, {"c", 2}, {"d", 0}});
        Report r;
        r.setRecords(&rows);
        int placed = 0, asked = 0;
        Band &d = r.detail(20);
        d.text(QStringLiteral("N"), {0, 0, 100, 20}, QStringLiteral("NAME"));
        d.beforePrint = [&](Band &band, const Row &row) {
            ++asked;
            band.setPrintBand(row.number(QStringLiteral("QTY")) != 0);
        };
        d.afterPrint = [&](Band &, const Row &) { ++placed; };
        bool summaryWanted = false;
        r.summary(20).label(QStringLiteral("S"), {0, 0, 100, 20}, QStringLiteral("end"));
        r.summary().beforePrint = [&](Band &band, const Row &) { band.setPrintBand(summaryWanted); };

        Document doc = r.prepare();
        QCOMPARE(trace(doc, {"N", "S"}), (QStringList{"N=a", "N=c"}));
        QCOMPARE(asked, 4);
        QCOMPARE(placed, 2);
        // A hidden band takes no room: c follows a directly.
        const Page &page = doc.pages[0];
        // a is item 0 and c is item 1, and they are exactly one band height (20) apart, so the
        // hidden b left no gap.
        QCOMPARE(page.items[1].rect.top() - page.items[0].rect.top(), 20.0);

        // Hiding does not last beyond the print it was asked for.
        summaryWanted = true;
        QCOMPARE(trace(r.prepare(), {"N", "S"}), (QStringList{"N=a", "N=c", "S=end"}));
        // A band switched off or an element hidden prints never.
        r.summary().setEnabled(false);
        d[QStringLiteral("N")].setVisible(false);
        QCOMPARE(trace(r.prepare(), {"N", "S"}), QStringList());
    }

    // Only the wrapped, stretching text decides how tall a row grows. The stretching shape and
    // line take that height; the fixed label does not; the following text takes the row's height
    // without pushing it.
    void stretchingTextGrowsItsBand()
    {
        widgets::RecordSet rows;
        const QString longText = QStringLiteral("가나다라마바사 아자차카타파하 ").repeated(8);
        fill(rows, {{"REMARK"}}, {{QStringLiteral("짧음")}, {longText}, {QStringLiteral("끝")}});
        Report r;
        r.setRecords(&rows);
        Band &d = r.detail(20);
        d.text(QStringLiteral("R"), {0, 0, 150, 20}, QStringLiteral("REMARK")).wrap().stretch();
        d.shape(QStringLiteral("cell"), {160, 0, 50, 20}).stretch();
        d.line(QStringLiteral("rule"), QLineF(220, 0, 220, 20)).stretch();
        d.label(QStringLiteral("fixed"), {230, 0, 50, 20}, QStringLiteral("x"));
        // A one-line cell follows the row without making room for its own long text.
        d.text(QStringLiteral("follows"), {290, 0, 40, 20}, QStringLiteral("REMARK")).wrap().follow();
        // The page is copied out of the temporary document, so the item pointers collected below
        // stay valid while `page` lives.
        const Page page = r.prepare().pages[0];
        QVector<const Item *> texts, cells, rules, fixed, follows;
        for (const Item &i : page.items) {
            if (i.name == QLatin1String("R"))
                texts << &i;
            else if (i.name == QLatin1String("cell"))
                cells << &i;
            else if (i.name == QLatin1String("rule"))
                rules << &i;
            else if (i.name == QLatin1String("fixed"))
                fixed << &i;
            else if (i.name == QLatin1String("follows"))
                follows << &i;
        }
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0]->rect.height(), 20.0);                 // fits: no growth
        const double grown = texts[1]->rect.height();
        QVERIFY2(grown > 60, qPrintable(QString::number(grown)));
        QCOMPARE(cells[1]->rect.height(), grown);                 // the row's cells grow evenly
        QCOMPARE(rules[1]->rect.bottom() - rules[1]->rect.top(), grown);
        QCOMPARE(fixed[1]->rect.height(), 20.0);                  // others keep their size
        // The third row starts right where the grown second row ends.
        QCOMPARE(texts[2]->rect.top(), texts[1]->rect.top() + grown);   // the next row moves down
        QCOMPARE(follows[0]->rect.height(), 20.0);                // too long for its cell, yet the row keeps its height
        QCOMPARE(follows[1]->rect.height(), grown);
        // A second run sets its texts alike.
        QVector<double> heights;
        const Document again = r.prepare();
        for (const Item &i : again.pages[0].items)
            if (i.name == QLatin1String("R"))
                heights << i.rect.height();
        QCOMPARE(heights, (QVector<double>{20.0, grown, 20.0}));
    }

    // A text longer than its cell, on the screen's page and on paper (the
    // PDF and the printer draw words one by one): cut at the cell, wrapped
    // within it (a Korean name runs without blanks), or a figure set smaller;
    // never drawn over the next cell.
    void longTextsStayInTheirCells_data()
    {
        // Each text is tried on the screen image and on paper, where paper means the PDF
        // rasterised back by pdftoppm.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("shrink");
        QTest::addColumn<bool>("pdf");
        for (const bool pdf : {false, true}) {
            const char *device = pdf ? "paper" : "screen";
            // "cut" has blanks it could break at, "no blank" has none. The wrapped cases are one
            // Korean word with no blanks and several words. The figure is meant to shrink and stay
            // right-aligned.
            QTest::addRow("cut, %s", device) << QStringLiteral("냉동 3kg 내외 특선") << false << false << pdf;
            QTest::addRow("cut, no blank, %s", device) << QStringLiteral("950~1,050g/마리") << false << false << pdf;
            QTest::addRow("wrapped word, %s", device) << QStringLiteral("대관령한우등심냉장1등급") << true << false << pdf;
            QTest::addRow("wrapped words, %s", device) << QStringLiteral("대 400g 내외/미 냉장") << true << false << pdf;
            QTest::addRow("figure, %s", device) << QStringLiteral("12,345,678,901") << false << true << pdf;
        }
    }
    void longTextsStayInTheirCells()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(bool, shrink);
        QFETCH(bool, pdf);
        Report r;
        r.setRowCount(1);
        Band &d = r.detail(22);
        // A 64-wide framed cell with the long text, and right beside it an empty framed cell 120
        // wide whose interior must stay blank.
        d.label(QStringLiteral("cell"), {0, 0, 64, 22}, text).frame(FrameBox).wrap(wrap).stretch().shrink(shrink)
            .align(shrink ? Qt::AlignRight : Qt::AlignLeft);
        d.label(QStringLiteral("next"), {64, 0, 120, 22}, QString()).frame(FrameBox).stretch();
        const Document doc = r.prepare();
        const Item *cell = item(doc.pages[0], QStringLiteral("cell"));
        // Scale 1.0 here and pdftoppm at 96 dpi both map one page unit to one pixel, so the cell's
        // rect can be read straight off either image.
        QImage page = pageImage(doc, 0, 1.0);
        if (pdf) {
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("cells.pdf"));
            QVERIFY(writePdf(doc, file));
            page = pdfPageImage(file);
            if (page.isNull())
                QSKIP("poppler-utils not installed");
        }
        // Counts pixels with grey below 160 in an area, edges included.
        const auto ink = [&page](const QRectF &area) {
            int dark = 0;
            const QRect pixels = area.toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    dark += qGray(page.pixel(x, y)) < 160;
            return dark;
        };
        // The 3-pixel inset keeps the cell's frame lines out of the count.
        const QRectF inside = cell->rect.adjusted(3, 3, -3, -3);
        QVERIFY(ink(inside) > 0);
        // The same interior moved by one cell width lands inside "next". Any ink there means text
        // ran over the border.
        QCOMPARE(ink(inside.translated(cell->rect.width(), 0)), 0);   // the next cell stays empty
        // A wrapped cell must have grown past 22 and carry ink in both its top and bottom 3-pixel
        // strips, so the lines fill the row instead of sitting in its middle.
        if (wrap)   // lines filling the row grown to hold them, not one line in its middle
            QVERIFY2(cell->rect.height() > 22 && ink(QRectF(inside.left(), inside.top(), inside.width(), 3)) > 0
                         && ink(QRectF(inside.left(), inside.bottom() - 3, inside.width(), 3)) > 0,
                     qPrintable(QString::number(cell->rect.height())));
        // A shrunk figure keeps the 22 height, and its width at the font the item ended with fits
        // the cell less the padding on both sides.
        if (shrink)   // the whole figure on one line
            QVERIFY(cell->rect.height() == 22
                    && QFontMetricsF(cell->font, &page).horizontalAdvance(text) <= cell->rect.width() - 2 * kCellPadding);
    }

    // Details of 300 under a 30-high column header and above a 40-high page footer. 3 rows fit a
    // page, so 10 rows take 4 pages (3, 3, 3, 1), and the 2000-high summary takes a fifth.
    void bandsThatDoNotFitMoveToTheNextPage()
    {
        Report r;
        r.setRowCount(10);
        r.pageFooter(40).system(QStringLiteral("pg"), {0, 0, 50, 20}, SystemValue::PageNumber);
        r.columnHeader(30).label(QStringLiteral("ch"), {0, 0, 50, 20}, QStringLiteral("heading"));
        int events = 0;
        Band &d = r.detail(300);
        d.system(QStringLiteral("no"), {0, 0, 50, 20}, SystemValue::LineNumber);
        d.beforePrint = [&](Band &, const Row &) { ++events; };
        // A band taller than a page still prints (cut off), on a page of its own.
        r.summary(2000).label(QStringLiteral("huge"), {0, 0, 50, 20}, QStringLiteral("summary"));
        const Document doc = r.prepare();
        // beforePrint runs once per row, even for a band that moved to the next page.
        QCOMPARE(events, 10);
        const double room = r.printArea().height() - 40 - 30;       // 3 rows of 300 fit on a page
        QCOMPARE(int(room / 300), 3);
        QCOMPARE(doc.pageCount(), 5);
        // The page footer ends each page; the summary stands alone on page 5 before its footer.
        QCOMPARE(trace(doc, {"no", "huge", "pg"}),
                 (QStringList{"no=1", "no=2", "no=3", "pg=1", "no=4", "no=5", "no=6", "pg=2",
                              "no=7", "no=8", "no=9", "pg=3", "no=10", "pg=4", "huge=summary", "pg=5"}));
        // The column heading repeats on every page, the summary's page included.
        for (const Page &page : doc.pages)
            QCOMPARE(page.text("ch"), QStringLiteral("heading"));
    }

    // The child set is not sorted by NO; each master still gets its own rows in the set's order. A
    // child's line() counts from 1 under each master, and master() gives the row it belongs to.
    void subDetailRowsUnderEachMaster()
    {
        widgets::RecordSet orders, lines;
        fill(orders, {{"NO"}}, {{"A"}, {"B"}, {"C"}});
        fill(lines, {{"NO"}, {"ITEM"}}, {{"B", "b1"}, {"A", "a1"}, {"B", "b2"}, {"A", "a2"}, {"A", "a3"}});
        Report r;
        r.setRecords(&orders);
        r.detail(20).text(QStringLiteral("M"), {0, 0, 50, 20}, QStringLiteral("NO"));
        SubDetail &sub = r.subDetail(18, &lines, QStringLiteral("NO"));
        sub.band().expression(QStringLiteral("L"), {20, 0, 100, 18}, [](const Row &row) {
            return QStringLiteral("%1.%2/%3").arg(row.line()).arg(row.text(QStringLiteral("ITEM")), row.master()->text(QStringLiteral("NO")));
        });
        sub.header(18).label(QStringLiteral("LH"), {20, 0, 100, 18}, QStringLiteral("lines"));
        sub.footer(18).system(QStringLiteral("LF"), {20, 0, 100, 18}, SystemValue::LineNumber);
        // A second list given by a callback: as many stars as the master's position.
        QStringList opened;
        // The callback runs once per master, in order, and returns master.line() - 1: A gets no
        // stars, B one, C two.
        SubDetail &stars = r.subDetail(18, [&](const Row &master) {
            opened << master.text(QStringLiteral("NO"));
            return master.line() - 1;
        });
        stars.band().label(QStringLiteral("X"), {20, 0, 20, 18}, QStringLiteral("*"));

        // Prefix "L" also catches LH and LF. The heading and footer print only under A and B,
        // which have child rows, and the footer's line number is the child count (3, then 2).
        QCOMPARE(trace(r.prepare(), {"M", "L", "X"}),
                 (QStringList{"M=A", "LH=lines", "L=1.a1/A", "L=2.a2/A", "L=3.a3/A", "LF=3",
                              "M=B", "LH=lines", "L=1.b1/B", "L=2.b2/B", "LF=2", "X=*",
                              "M=C", "X=*", "X=*"}));
        QCOMPARE(opened, (QStringList{"A", "B", "C"}));
    }

    // A heading that stands also under a master without child rows.
    void subDetailHeadingWithoutRows()
    {
        // With setPrintIfEmpty on the sub-detail, B has no child rows yet still gets its heading
        // and closing rule.
        widgets::RecordSet orders, lines;
        fill(orders, {{"NO"}}, {{"A"}, {"B"}});
        fill(lines, {{"NO"}, {"ITEM"}}, {{"A", "a1"}});
        Report r;
        r.setRecords(&orders);
        r.detail(20).text(QStringLiteral("M"), {0, 0, 50, 20}, QStringLiteral("NO"));
        SubDetail &sub = r.subDetail(18, &lines, QStringLiteral("NO"));
        sub.band().text(QStringLiteral("L"), {20, 0, 100, 18}, QStringLiteral("ITEM"));
        sub.header(18).label(QStringLiteral("LH"), {20, 0, 100, 18}, QStringLiteral("lines"));
        sub.footer(4).label(QStringLiteral("LF"), {20, 0, 100, 4}, QStringLiteral("rule"));
        sub.setPrintIfEmpty(true);
        QCOMPARE(trace(r.prepare(), {"M", "L"}),
                 (QStringList{"M=A", "LH=lines", "L=a1", "LF=rule", "M=B", "LH=lines", "LF=rule"}));
    }

    // With no records, the title, summary and page footer still print on one page, and the page
    // count shows 1. With setPrintIfEmpty(false) there are no pages, and writePdf refuses an empty
    // document with an error.
    void emptyReports()
    {
        widgets::RecordSet none;
        fill(none, {{"X"}}, {});
        Report r;
        r.setRecords(&none);
        r.title(20).label(QStringLiteral("T"), {0, 0, 50, 20}, QStringLiteral("title"));
        r.detail(20).text(QStringLiteral("D"), {0, 0, 50, 20}, QStringLiteral("X"));
        r.summary(20).label(QStringLiteral("S"), {0, 0, 50, 20}, QStringLiteral("sum"));
        r.pageFooter(20).system(QStringLiteral("P"), {0, 0, 50, 20}, SystemValue::PageCount);
        QCOMPARE(trace(r.prepare(), {"T", "D", "S", "P"}), (QStringList{"T=title", "S=sum", "P=1"}));
        r.setPrintIfEmpty(false);
        const Document nothing = r.prepare();
        QCOMPARE(nothing.pageCount(), 0);
        QString error;
        QVERIFY(!writePdf(nothing, QDir::temp().filePath(QStringLiteral("never.pdf")), &error));
        QVERIFY(!error.isEmpty());
    }

    // qty takes its field's "#,##0.0", giving "1,234.5". cost's own "#,##0" rounds 1000.6 to
    // "1,001". raw, with no format, shows "1000.6". An element over a field the set lacks draws
    // nothing, while a null value in a framed cell still leaves an item.
    void dataTextsFormatAndSources()
    {
        widgets::RecordSet header, lines;
        fill(header, {{"PURC_NO"}, {"PURC_DATE", widgets::FieldKind::Date, "yyyy-mm-dd"}},
             {{"OA20040100001", "20040105"}, {"OA20040100002", "20040106"}});
        header.moveTo(1);
        fill(lines, {{"QTY", widgets::FieldKind::Number, "#,##0.0"}, {"COST_AMT", widgets::FieldKind::Number}, {"NOTE"}},
             {{1234.5, 1000.6, QVariant()}});
        Report r;
        r.setRecords(&lines);
        Band &d = r.detail(20);
        d.text(QStringLiteral("qty"), {0, 0, 80, 20}, QStringLiteral("QTY"));                               // field's format
        d.text(QStringLiteral("cost"), {80, 0, 80, 20}, QStringLiteral("COST_AMT")).format(QStringLiteral("#,##0"));
        d.text(QStringLiteral("raw"), {160, 0, 80, 20}, QStringLiteral("COST_AMT"));
        d.text(QStringLiteral("note"), {240, 0, 80, 20}, QStringLiteral("NOTE")).frame(FrameBox);
        d.text(QStringLiteral("nofield"), {320, 0, 80, 20}, QStringLiteral("MISSING"));
        // These two read the header set's current row, row 1, instead of the report's rows.
        d.text(QStringLiteral("no"), {400, 0, 120, 20}, QStringLiteral("PURC_NO")).from(&header);
        // The field format is written "yyyy-mm-dd" and turns "20040106" into "2004-01-06". The
        // PrintDate element next uses a Qt pattern, "yyyy/MM".
        d.text(QStringLiteral("date"), {520, 0, 100, 20}, QStringLiteral("PURC_DATE")).from(&header);
        d.system(QStringLiteral("day"), {620, 0, 80, 20}, SystemValue::PrintDate).format(QStringLiteral("yyyy/MM"));
        const Document doc = r.prepare();
        const Page &page = doc.pages[0];
        QCOMPARE(page.text("qty"), QStringLiteral("1,234.5"));
        QCOMPARE(page.text("cost"), QStringLiteral("1,001"));
        QCOMPARE(page.text("raw"), QStringLiteral("1000.6"));
        QVERIFY(page.find("note"));                     // an empty framed cell still draws its frame
        QVERIFY(page.text("note").isEmpty());
        QVERIFY(!page.find("nofield"));
        QCOMPARE(page.text("no"), QStringLiteral("OA20040100002"));
        QCOMPARE(page.text("date"), QStringLiteral("2004-01-06"));
        QCOMPARE(page.text("day"), doc.printed.toString(QStringLiteral("yyyy/MM")));
        // Asking for an element name that does not exist throws std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, r.element(QStringLiteral("nothing")));
        QCOMPARE(r.element(QStringLiteral("cost")).name(), QStringLiteral("cost"));
    }

    // Korean font names map to the installed families: 굴림 to NanumGothic, 굴림체 to
    // NanumGothicCoding, 바탕 to NanumMyeongjo.
    void koreanFontsResolveToInstalledFamilies()
    {
        QCOMPARE(QFontInfo(reportFont(QStringLiteral("굴림"), 10)).family(), QStringLiteral("NanumGothic"));
        QCOMPARE(QFontInfo(reportFont(QStringLiteral("굴림체"), 10)).family(), QStringLiteral("NanumGothicCoding"));
        QCOMPARE(QFontInfo(reportFont(QStringLiteral("바탕"), 10)).family(), QStringLiteral("NanumMyeongjo"));
        // Ten points are ten points at any device resolution.
        Report r;
        r.setRowCount(1);
        r.detail(40).label(QStringLiteral("t"), {0, 0, 400, 40}, QStringLiteral("가가가가가가가가가가")).font(reportFont(QStringLiteral("굴림"), 20));
        const Document doc = r.prepare();
        auto inkWidth = [&](double scale) {
            const QImage img = pageImage(doc, 0, scale);
            int left = img.width(), right = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
            // Dividing by the scale turns the ink span back into page units, so renders at 1.0 and
            // 3.0 can be compared; they must agree within 5%.
            return double(right - left) / scale;
        };
        const double at1 = inkWidth(1.0), at3 = inkWidth(3.0);
        QVERIFY2(at1 > 100 && qAbs(at1 - at3) < at1 * 0.05, qPrintable(QStringLiteral("%1 %2").arg(at1).arg(at3)));
    }

    // Values sit in square brackets after an optional "/rp" prefix in either case, with any number
    // of blanks between. Blanks inside a bracket are kept, empty brackets give empty values, and
    // an unclosed last bracket still yields its text.
    void parameterTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("one blank") << "/rp [2004-01-01][A001]" << QStringList{"2004-01-01", "A001"};
        QTest::newRow("no blank") << "/rp[20040101][20040131][][S01]" << QStringList{"20040101", "20040131", "", "S01"};
        QTest::newRow("two blanks, spaced") << "/rp  [2004-01-01] [2004-01-31] [M001]" << QStringList{"2004-01-01", "2004-01-31", "M001"};
        QTest::newRow("empty values") << "/rp [][]" << QStringList{"", ""};
        QTest::newRow("blanks inside") << "/rp [서울 본사][ 310 ]" << QStringList{"서울 본사", " 310 "};
        QTest::newRow("upper case") << "/RP [x]" << QStringList{"x"};
        QTest::newRow("no prefix") << "[a][b]" << QStringList{"a", "b"};
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("prefix only") << "/rp " << QStringList{};
        QTest::newRow("unclosed") << "/rp [a][b c" << QStringList{"a", "b c"};
        // "/rp" counts as a prefix only at the start: inside brackets it is an ordinary value.
        QTest::newRow("prefix text in a value") << "[/rp][x]" << QStringList{"/rp", "x"};
    }

    void parameterTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QCOMPARE(parseReportParameters(text), values);
    }

    // Dashes, slashes or eight digits give yyyy-MM-dd. A day the month lacks (April 31), too few
    // digits or nothing gives an empty string.
    void parameterDates_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("date");
        QTest::newRow("dashes") << "2025-04-01" << "2025-04-01";
        QTest::newRow("as a date box shows it") << "2025/04/01" << "2025-04-01";
        QTest::newRow("eight digits") << "20250401" << "2025-04-01";
        QTest::newRow("no day") << "20250431" << "";
        QTest::newRow("too short") << "2025" << "";
        QTest::newRow("empty") << "" << "";
    }
    void parameterDates()
    {
        QFETCH(QString, value);
        QFETCH(QString, date);
        QCOMPARE(parameterDate(value), date);
    }

    // The writer puts "/rp " before bracketed values with no blanks between, and an empty value
    // stays as "[]", so parsing gives back the same three values.
    void parameterTextRoundTrip()
    {
        const QStringList values{"2004-01-01", "", "서울 본사"};
        QCOMPARE(reportParameterText(values), QStringLiteral("/rp [2004-01-01][][서울 본사]"));
        QCOMPARE(parseReportParameters(reportParameterText(values)), values);
    }
};

// The generated moc output is included after it because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
