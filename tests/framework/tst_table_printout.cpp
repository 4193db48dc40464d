// The declared table printout: headings over grouped columns, lines whose
// cells grow together when a name wraps, figures set smaller rather than
// cut, the summary row under the summed columns, in both looks; groups of
// lines with their subtotals; the condition lines under the title, side by
// side or stacked beside the approval boxes.

#include "framework/TablePrintout.h"
#include "reports/Fit.h"

#include <QtTest>

#include <cmath>

using reports::Item;
using reports::Page;

namespace {

using Kind = TableColumn::Kind;

const QString kLongName = QStringLiteral("대관령한우등심냉장1등급특선세트구성품");

TableSpec spec(bool ruled)
{
    TableSpec s{"OXP998", "시험 목록", QPageLayout::Portrait,
                {{"", "No", 4, Kind::LineNumber},
                 {"CODE", "코드", 8},
                 {"NAME", "품 목 명", 16, Kind::Wrapped},
                 {"UNIT", "단위", 5, Kind::Centred},
                 {"QTY", "수량", 8, Kind::Number, "#,##0.0"},
                 {"AMT", "금  액", 10, Kind::Number, "#,##0"},
                 {"NOTE", "비고", 8}},
                {{"수량/금액", 4, 5}},
                {"QTY", "AMT", "TAX"}};
    if (!ruled) {
        s.look.ruled = false;
        s.look.shaded = true;
        s.look.inset = 1;
        s.look.headingHeight = 40;
        s.look.lineHeight = 18;
    }
    return s;
}

void fillRows(widgets::RecordSet &set)
{
    set.setFields({{"CODE"}, {"NAME"}, {"UNIT"}, {"QTY", widgets::FieldKind::Number}, {"AMT", widgets::FieldKind::Number},
                   {"TAX", widgets::FieldKind::Number}, {"NOTE"}});
    set.beginLoad();
    set.appendRow({"A1", "감자", "KG", 1234.5, 1000, 100, ""});
    set.appendRow({"A2", kLongName, "KG", 2, 12345678901.0, 0, ""});
    set.appendRow({"A3", "양파", "KG", 0.25, 500, 50, ""});
    set.endLoad();
}

// The items of that name in drawing order.
QVector<const Item *> all(const Page &page, const QString &name)
{
    QVector<const Item *> found;
    for (const Item &i : page.items)
        if (i.name == name)
            found << &i;
    return found;
}

} // namespace

class TestTablePrintout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesHeadingsAndSums_data()
    {
        QTest::addColumn<bool>("ruled");
        QTest::newRow("ruled document") << true;
        QTest::newRow("shaded list") << false;
    }
    void linesHeadingsAndSums()
    {
        QFETCH(bool, ruled);
        TablePrintout table(spec(ruled));
        fillRows(table.cdsQuery);
        const reports::Document doc = table.prepare();
        QCOMPARE(doc.pageCount(), 1);
        const Page &page = doc.pages[0];
        const TableLook &look = spec(ruled).look;

        // The heading over the quantity and the amount, their titles under it.
        const Item *group = page.find("qrlHeading0"), *qty = page.find("qrlHead4"), *amt = page.find("qrlHead5");
        QCOMPARE(group->text, QStringLiteral("수량/금액"));
        QCOMPARE(group->rect.left(), qty->rect.left());
        QCOMPARE(group->rect.right(), amt->rect.right());
        QCOMPARE(qty->rect.top(), group->rect.bottom());
        // Titles under a heading make the heading two lines tall, whatever the look says.
        QCOMPARE(page.find("qrlHead2")->rect.height(), qMax(look.headingHeight, 40.0));
        for (const reports::FitFault &f : reports::fitFaults(doc))
            QFAIL(qPrintable(reports::describe(f)));

        // Lines: numbered, formatted; the long name wraps and its whole line grows with it.
        QStringList numbers;
        for (const Item *no : all(page, "qrdNo"))
            numbers << no->text;
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(all(page, "qrdQTY")[0]->text, QStringLiteral("1,234.5"));
        const QStringList cells{"qrdNo", "qrdCODE", "qrdNAME", "qrdUNIT", "qrdQTY", "qrdAMT"};
        const double grown = all(page, "qrdNAME")[1]->rect.height();
        QVERIFY2(grown > look.lineHeight, qPrintable(QString::number(grown)));
        for (const QString &name : cells) {
            QCOMPARE(all(page, name)[0]->rect.height(), look.lineHeight);
            QCOMPARE(all(page, name)[1]->rect.height(), grown);
        }
        QCOMPARE(all(page, "qrdCODE")[2]->rect.top(), all(page, "qrdCODE")[1]->rect.top() + grown);
        // The figure too wide for its cell is set smaller, on one line.
        QCOMPARE(all(page, "qrdAMT")[0]->font, look.lineFont);
        QVERIFY(all(page, "qrdAMT")[1]->font.pointSizeF() < look.lineFont.pixelSize() * 0.75);

        // The summary row: the caption over the columns before the first sum, the sums under their columns.
        const Item *caption = page.find("qrlSumCaption");
        QCOMPARE(caption->text, QStringLiteral("[ 합    계 ]"));
        QCOMPARE(caption->rect.right(), qty->rect.left());
        QCOMPARE(page.text("qrlSumQTY"), QStringLiteral("1,236.8"));
        QCOMPARE(page.text("qrlSumAMT"), QStringLiteral("12,345,680,401"));
        QCOMPARE(page.find("qrlSumAMT")->rect.left(), all(page, "qrdAMT")[0]->rect.left());
        QCOMPARE(table.sumUnits("TAX"), qint64(150) * 10000);     // summed, not a column
        QCOMPARE(bool(page.find("qrlSumNOTE")), ruled);            // a ruled row boxes every column after the caption
        if (!ruled) {
            QList<QColor> shades;
            for (const Item *line : all(page, "qrsLine"))
                shades << line->brush.color();
            QCOMPARE(shades, (QList<QColor>{Qt::white, TablePrintout::kShade, Qt::white}));
        }

        // Each run adds up anew.
        QCOMPARE(table.prepare().pages[0].text("qrlSumQTY"), QStringLiteral("1,236.8"));
    }

    // A list shaded from its first line on: grey, white, grey.
    void shadedFromTheFirstLine()
    {
        TableSpec s = spec(false);
        s.look.shadeFirst = true;
        TablePrintout table(s);
        fillRows(table.cdsQuery);
        const reports::Document doc = table.prepare();
        QList<QColor> shades;
        for (const Item *line : all(doc.pages[0], "qrsLine"))
            shades << line->brush.color();
        QCOMPARE(shades, (QList<QColor>{TablePrintout::kShade, Qt::white, TablePrintout::kShade}));
    }

    void conditionsUnderTheTitle()
    {
        TableSpec s = spec(true);
        s.conditions = {{"qrlYYMM", "◆년    월 : "}, {"qrlSTRG", "◆창    고 : "}};
        TablePrintout table(s);
        table.setConditions({"2026/05", QString()});
        const Page page = table.prepare().pages[0];
        QCOMPARE(page.text("qrlYYMM"), QStringLiteral("◆년    월 : 2026/05"));
        QCOMPARE(page.find("qrlYYMM")->rect.width(), table.bandWidth() / 2);
        QVERIFY(!page.find("qrlSTRG"));   // nothing chosen, nothing printed
        QCOMPARE(page.text("qrlSumAMT"), QStringLiteral("0"));
    }

    // Lines grouped by a field: a subtotal row after each group's last line,
    // restarting for the next group and for each run; the total of every line
    // at the end under its own caption. The rows are a list as a screen holds it.
    void groupsWithSubtotals_data()
    {
        QTest::addColumn<bool>("ruled");
        QTest::newRow("ruled document") << true;
        QTest::newRow("shaded list") << false;
    }
    void groupsWithSubtotals()
    {
        QFETCH(bool, ruled);
        TableSpec s = spec(ruled);
        s.groups = {{"UNIT", "[ 소      계 ]"}};
        s.sumCaption = QStringLiteral("[ 합      계 ]");
        TablePrintout table(s);
        widgets::RecordSet rows;
        rows.setFields({{"CODE"}, {"NAME"}, {"UNIT"}, {"QTY", widgets::FieldKind::Number}, {"AMT", widgets::FieldKind::Number},
                        {"TAX", widgets::FieldKind::Number}, {"NOTE"}});
        rows.beginLoad();
        rows.appendRow({"A1", "감자", "BX", 1.5, 1000, 100, ""});
        rows.appendRow({"A2", "양파", "BX", 0.7, 0.4, 0, ""});
        rows.appendRow({"A3", "대파", "KG", 2, 250.6, 25, ""});
        rows.endLoad();
        for (int run = 0; run < 2; ++run) {
            const Page page = table.build(rows).pages.at(0);
            QStringList subtotals, captions;
            for (const Item *i : all(page, "qrlSubQTY"))
                subtotals << i->text;
            for (const Item *i : all(page, "qrlSubAMT"))
                subtotals << i->text;
            QCOMPARE(subtotals, (QStringList{"2.2", "2.0", "1,000", "251"}));
            for (const Item *i : all(page, "qrlSubCaption"))
                captions << i->text;
            QCOMPARE(captions, (QStringList{"[ 소      계 ]", "[ 소      계 ]"}));
            // Each subtotal stands under its group's last line, before the next group's first.
            QVERIFY(all(page, "qrlSubAMT")[0]->rect.top() >= all(page, "qrdCODE")[1]->rect.bottom());
            QVERIFY(all(page, "qrlSubAMT")[0]->rect.bottom() <= all(page, "qrdCODE")[2]->rect.top());
            QCOMPARE(page.text("qrlSumCaption"), QStringLiteral("[ 합      계 ]"));
            QCOMPARE(page.text("qrlSumAMT"), QStringLiteral("1,251"));
            QCOMPARE(page.text("qrlSumQTY"), QStringLiteral("4.2"));
            QCOMPARE(table.sumUnits("TAX"), qint64(125) * 10000);
        }
        // The printout's own rows are read by its statement as before.
        QCOMPARE(table.report.records(), &table.cdsQuery);
    }

    // Approval boxes at the right under the title; the conditions stacked at
    // the left of them, the last standing on the table, the frame's condition
    // line beside the boxes too.
    void approvalAndStackedConditions()
    {
        TableSpec s = spec(true);
        s.approval = {{"담   당", "팀   장", "이    사"}, "구 매 부 서"};
        s.conditions = {{"qrlPeriod", "◆기    간 : "}, {"qrlStrg", "◆창    고 : "}, {"qrlSupplier", "◆거 래 처 : "},
                        {"qrlItem", "◆품    목 : "}, {"qrlClass", "◆품목유형 : "}};
        s.stackedConditions = true;
        TablePrintout table(s);
        table.setConditions({"2025-04-01 ~ 2025-04-30", "전  체", "[100002] 한우명가유통", "전  체", "[전체] [전체] [전체]"});
        const Page page = table.prepare().pages[0];
        QStringList boxes;
        for (int i = 0; i < 3; ++i)
            boxes << page.text(QStringLiteral("qrlApproval%1").arg(i));
        QCOMPARE(boxes, (QStringList{"담   당", "팀   장", "이    사"}));
        QCOMPARE(page.text("qrlApproval"), QStringLiteral("구 매 부 서"));
        const Item *side = page.find("qrlApproval"), *last = page.find("qrsApproval2");
        QCOMPARE(last->rect.right(), side->rect.left() + 26 + 3 * 70);
        QVERIFY(std::abs(last->rect.right() - (page.find("qrlHead0")->rect.left() + table.bandWidth())) < 0.01);
        QVERIFY(side->rect.top() >= page.find("qrsTitleShadow")->rect.bottom());
        const QStringList names{"qrlPeriod", "qrlStrg", "qrlSupplier", "qrlItem", "qrlClass"};
        for (int i = 0; i < names.size(); ++i) {
            const Item *line = page.find(names[i]);
            QVERIFY2(line->rect.right() < side->rect.left(), qPrintable(names[i]));
            if (i > 0)
                QVERIFY(line->rect.top() > page.find(names[i - 1])->rect.top());
        }
        QCOMPARE(page.text("qrlSupplier"), QStringLiteral("◆거 래 처 : [100002] 한우명가유통"));
        QVERIFY(page.find("qrlClass")->rect.bottom() <= page.find("qrlHead0")->rect.top());
        QVERIFY(last->rect.bottom() <= page.find("qrlHead0")->rect.top());
    }
};

QTEST_MAIN(TestTablePrintout)
#include "tst_table_printout.moc"
