// The receiving reports over a small history worked out by hand
// (tests/modules/orders/PurchaseReportFixture.h): each list's rows and
// footer sums, each printout's totals equal to the list's, the checks before
// a search, the two statements of OCS030 and its food-material summaries,
// and the catalogue reports opened with their parameters.

#include "../orders/PurchaseReportFixture.h"
#include "modules/receiving/OCP080.h"
#include "modules/receiving/OCP090.h"
#include "modules/receiving/OCP100.h"
#include "modules/receiving/OCS010.h"
#include "modules/receiving/OCS020.h"
#include "modules/receiving/OCS030.h"
#include "modules/receiving/OCS040.h"
#include "modules/receiving/OCS050.h"
#include "modules/receiving/OCS060.h"
#include "modules/receiving/OCS070.h"
#include "modules/receiving/ReceivingArea.h"
#include "reports/Preview.h"
#include "reports/Viewer.h"
#include "support/DialogRecorder.h"
#include "support/PriceCharts.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kStart = QStringLiteral("20250401");
const QString kEnd = QStringLiteral("20250430");

// The named fields of every row joined by ':', one text per row.
QStringList rows(const widgets::RecordSet *records, const QStringList &fields)
{
    QStringList out;
    for (int r = 0; r < records->recordCount(); ++r) {
        QStringList values;
        for (const QString &f : fields)
            values << records->value(r, f).toString();
        out << values.join(u':');
    }
    return out;
}

// The period typed, a supplier looked up by its name and a warehouse by its code, as a user does.
template <typename Form>
void typeConditions(ScreenDriver<Form> &d, const QString &supplierName = {}, const QString &warehouse = {})
{
    d.type("medORDE_DATE_S", kStart);
    d.type("medORDE_DATE_E", kEnd);
    if (!supplierName.isEmpty()) {
        d.type("edtC_CODE_NM_S", supplierName);
        d.key(Qt::Key_Tab);
    }
    if (!warehouse.isEmpty()) {
        d.type("edtSTRG_CODE_S", warehouse);
        d.key(Qt::Key_Tab);
    }
}

// The footer texts of the grid's columns, in the order given.
QStringList footers(widgets::DataGrid *grid, const QList<int> &columns)
{
    QStringList out;
    for (int c : columns)
        out << grid->footerText(0, c);
    return out;
}

// The preview the screen shows (Shift+F11), closed again.
template <typename Form>
reports::Document preview(ScreenDriver<Form> &d)
{
    return reportfx::takePreview(&d.form);
}

using reportfx::texts;

QStringList sums(const reports::Document &doc, const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields)
        out << texts(doc, QStringLiteral("qrlSum") + f).value(0);
    return out;
}

} // namespace

class TestReceivingReports : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSession> session;

private Q_SLOTS:
    void initTestCase()
    {
        RegisterReceivingArea();
        session = std::make_unique<TestSession>();
        reportfx::write(session->conn());
    }
    void cleanupTestCase() { session.reset(); }

    // Open order lines: confirmed, not cancelled, not closed, not received in
    // full and raised from a request; what is still to come at the scale of
    // the quantities (0.7 − 0.4 is 0.3).
    void openOrderLines_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("conditions");
        QTest::newRow("every open line")
            << "" << "" << QStringList{"OB1:1:10:4:6", "OB2:1:2:0:2", "OB5:1:2:1:1", "OB5:2:0.7:0.4:0.3"}
            << QStringList{"14.7", "5.4", "9.3"} << QStringList{"◆거 래 처 : 전  체", "◆창    고 : 전  체"};
        QTest::newRow("requesting warehouses 1..") << "1" << ""
            << QStringList{"OB1:1:10:4:6", "OB5:1:2:1:1", "OB5:2:0.7:0.4:0.3"} << QStringList{"12.7", "5.4", "7.3"}
            << QStringList{"◆거 래 처 : 전  체", "◆창    고 : 중앙창고"};
        QTest::newRow("one supplier") << "" << "우리배관"
            << QStringList{"OB5:1:2:1:1", "OB5:2:0.7:0.4:0.3"} << QStringList{"2.7", "1.4", "1.3"}
            << QStringList{"◆거 래 처 : 우리배관자재", "◆창    고 : 전  체"};
    }
    void openOrderLines()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, supplier);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, conditions);
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS010> d;
        typeConditions(d, supplier, warehouse.isEmpty() ? QString() : QStringLiteral("100"));
        if (!warehouse.isEmpty())
            d.field<QLineEdit>("edtSTRG_CODE_S")->setText(warehouse);   // a prefix of several warehouses
        d.key(Qt::Key_F3);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'\n')));
        QCOMPARE(rows(d.form.cdsOB010MS, {"ORDE_NO", "ORDE_SEQ", "QTY", "PUT_QTY", "MI_QTY"}), lines);
        auto *grid = d.field<widgets::DataGrid>("rgdOB010MS");
        QCOMPARE(grid->footerText(0, 0), QString::number(lines.size()));
        QCOMPARE(footers(grid, {6, 7, 8}), totals);
        QVERIFY(!d.field<QPushButton>("bbtExcel")->isVisible());

        // On paper no total: the lines are of items in units of their own.
        const reports::Document doc = preview(d);
        QVERIFY(texts(doc, "qrlSumCaption").isEmpty());
        const reports::Page &page = doc.page(0);
        QCOMPARE(page.text("qrlOrde_Date"), QStringLiteral("◆발주일자 : 2025-04-01 ~ 2025-04-30"));
        QCOMPARE((QStringList{page.text("qrlC_Code"), page.text("qrlStrg_Code")}), conditions);
    }

    // Per supplier and item, against the order: an order holding the item on
    // two lines counts the receipt once and asks 2 + 0.7.
    void inspectionsBySupplierAndItem()
    {
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS020> d;
        typeConditions(d);
        d.key(Qt::Key_F3);
        QCOMPARE(rows(d.form.cdsOC010MS, {"C_CODE", "ITEM_CODE", "ORDE_QTY", "NORM_QTY", "BAD_QTY", "PUT_QTY", "AMT", "TAX_AMT"}),
                 (QStringList{"100002:L1010001:10:7:0:7:730:0", "100002:L1010002::0.5:0:0.5:10:1",
                              "100002:S2010001:5:5:0:5:100:10", "100019:S1010001:2:1.5:0.5:2:6000:600",
                              "100025:P3010001:2.7:1:0:1:250:25"}));
        auto *grid = d.field<widgets::DataGrid>("rgdOB010MS");
        QCOMPARE(footers(grid, {0, 3, 4, 5, 6, 8, 9}), (QStringList{"5", "19.7", "15.0", "0.5", "15.5", "7,090", "636"}));
        const reports::Document doc = preview(d);
        QCOMPARE(sums(doc, {"AMT"}), QStringList{"7,090"});
        QCOMPARE(doc.page(0).text("qrlC_Code"), QStringLiteral("◆거 래 처 : 전  체"));

        // Both dates are needed: the previous result stays, the cursor goes to the start.
        d.field<QLineEdit>("medORDE_DATE_E")->clear();
        d.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("검수기간을 정확히 입력하세요"));
        QCOMPARE(d.focused(), QStringLiteral("medORDE_DATE_S"));
        QCOMPARE(d.form.cdsOC010MS->recordCount(), 5);
    }

    // The inspection lines, confirmed or not, with the quantity their order
    // line asked for; every filter a prefix, the class the deepest chosen.
    void inspectionStatement_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("classCode");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("every line") << "" << "" << "" << ""
            << QStringList{"IN1:1:10:4", "IN2:1:5:5", "IN2:2::0.5", "IN3:1:2:1", "IN4:1:2:2", "IN6:1:10:3"}
            << QStringList{"7,090", "636"};
        QTest::newRow("food class") << "" << "" << "" << "L"
            << QStringList{"IN1:1:10:4", "IN2:2::0.5", "IN6:1:10:3"} << QStringList{"740", "1"};
        QTest::newRow("warehouse 130") << "" << "130" << "" << ""
            << QStringList{"IN4:1:2:2"} << QStringList{"6,000", "600"};
        QTest::newRow("supplier") << "한우명가" << "" << "" << ""
            << QStringList{"IN1:1:10:4", "IN2:1:5:5", "IN2:2::0.5", "IN6:1:10:3"} << QStringList{"840", "11"};
        QTest::newRow("item") << "" << "" << "L1010001" << ""
            << QStringList{"IN1:1:10:4", "IN6:1:10:3"} << QStringList{"730", "0"};
    }
    void inspectionStatement()
    {
        QFETCH(QString, supplier);
        QFETCH(QString, warehouse);
        QFETCH(QString, item);
        QFETCH(QString, classCode);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, totals);
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS030> d;
        typeConditions(d, supplier, warehouse);
        d.field<QLineEdit>("edtITEM_CODE")->setText(item);   // what the item search fills
        auto *major = d.field<QComboBox>("ComboBox1");
        major->setCurrentIndex(classCode.isEmpty() ? 0 : major->findData(classCode));
        d.key(Qt::Key_F3);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'\n')));
        QCOMPARE(rows(d.form.cdsOC010MS, {"INSP_NO", "INSP_SEQ", "ORDE_QTY", "PUT_QTY"}), lines);
        auto *grid = d.field<widgets::DataGrid>("rgdOB010MS");
        QCOMPARE(footers(grid, {11, 12}), totals);
        const reports::Document doc = preview(d);
        QCOMPARE(sums(doc, {"AMT", "TAX_AMT"}), totals);
        QCOMPARE(doc.page(0).text("qrlTitle"), QStringLiteral("입 고 명 세 서"));
        QCOMPARE(doc.page(0).text("qrlApproval"), QStringLiteral("구 매 부 서"));
    }

    // "출력(F11)" prints (the printer is asked for) and "미리보기" previews;
    // "합계 검수명세서" needs a supplier and prints a line per document and per
    // return, the totals net of the returns, class and item left aside.
    void statementKinds()
    {
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS030> d;
        typeConditions(d);
        d.key(Qt::Key_F3);
        QString asked;
        dialogs.dialogHandlers.enqueue([&asked](QDialog *dialog) {
            asked = dialog->objectName();
            return int(QDialog::Rejected);
        });
        d.key(Qt::Key_F11);
        QCOMPARE(asked, QStringLiteral("dlgPrint"));
        QVERIFY(!d.form.findChild<reports::PreviewWindow *>());

        QTest::mouseClick(d.field<QRadioButton>("rgReport_gb1"), Qt::LeftButton);
        d.key(Qt::Key_F11, Qt::ShiftModifier);
        QCOMPARE(dialogs.lastText(), QStringLiteral("거래처는 반드시 선택하세요"));
        QCOMPARE(d.focused(), QStringLiteral("edtC_CODE_NM_S"));

        d.type("edtC_CODE_NM_S", QStringLiteral("한우명가"));
        d.key(Qt::Key_Tab);
        d.field<QComboBox>("ComboBox1")->setCurrentIndex(d.field<QComboBox>("ComboBox1")->findData(QStringLiteral("S")));
        d.field<QLineEdit>("edtITEM_CODE")->setText(QStringLiteral("L1010001"));
        const reports::Document doc = preview(d);
        QCOMPARE(texts(doc, "qrdINSP_NO"), (QStringList{"IN1", "IN2", "반 품", "IN6"}));
        QCOMPARE(texts(doc, "qrdITEM_NAME").value(0), QStringLiteral("한우 등심 1+ 외종"));
        QCOMPARE(texts(doc, "qrdPUT_AMT"), (QStringList{"400", "110", "-100", "330"}));
        QCOMPARE(sums(doc, {"PUT_AMT", "TAX_AMT", "SUM_AMT"}), (QStringList{"740", "11", "751"}));
        const reports::Page &page = doc.page(0);
        QCOMPARE(page.text("qrlTitle"), QStringLiteral("입고명세서(합계)"));
        QCOMPARE(page.text("qrlC_Code"), QStringLiteral("◆ 거 래 처: 한우명가유통"));
        QCOMPARE(page.text("qrlStrg_Code"), QStringLiteral("◆ 창    고: 전  체"));
    }

    // The summaries of the food materials: usable before a search, a new
    // window each time with the period's digits and the chosen codes.
    void foodSummaries()
    {
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS030> d;
        QVERIFY(d.form.bbtPrint_All->isEnabled() && d.form.bbtPrint_ITEM->isEnabled());
        typeConditions(d, QStringLiteral("한우명가"));
        QTest::mouseClick(d.form.bbtPrint_All, Qt::LeftButton);
        auto *stores = d.form.findChild<TfrmOCP080 *>();
        QVERIFY(stores);
        QCOMPARE(stores->argument(), QStringLiteral("/rp [20250401][20250430][100002][][]"));
        QVERIFY2(stores->hasPages(), qPrintable(stores->message()));
        const reports::Document &byStore = stores->pane()->document();
        QCOMPARE(texts(byStore, "qrdC_CODE_NM"), QStringList{"한우명가유통"});
        QCOMPARE(texts(byStore, "qrdINSP_CNT"), QStringList{"3"});
        QCOMPARE(texts(byStore, "qrlSumAMT"), QStringList{"740"});
        QTest::mouseClick(d.form.bbtPrint_ITEM, Qt::LeftButton);
        auto *items = d.form.findChild<TfrmOCP100 *>();
        QVERIFY2(items && items->hasPages(), items ? qPrintable(items->message()) : "no window");
        const reports::Document &byItem = items->pane()->document();
        QCOMPARE(texts(byItem, "qrdITEM_NAME"), (QStringList{"한우 등심 1+", "한우 안심 1+"}));
        QCOMPARE(texts(byItem, "qrdCOST_AMT"), (QStringList{"104", "20"}));
        QCOMPARE(texts(byItem, "qrlSubAMT"), QStringList{"740"});
        QTest::mouseClick(d.form.bbtPrint_All, Qt::LeftButton);
        QCOMPARE(d.form.findChildren<TfrmOCP080 *>().size(), 2);
        for (QWidget *w : d.form.findChildren<reports::ReportViewer *>())
            w->close();
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Confirmed receipts by their confirmation date, net of the supplier's
    // returns in the period; the printout prints the same net figures.
    void purchasesBySupplier()
    {
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS040> d;
        const QDate today = QDate::fromString(session->scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")), Qt::ISODate);
        QCOMPARE(d.field<widgets::MaskEdit>("medORDE_DATE_E")->dateText(),
                 QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate));
        d.type("medORDE_DATE_S", QStringLiteral("20250405"));
        d.key(Qt::Key_Tab);   // the end follows to the month's last day
        QCOMPARE(d.field<widgets::MaskEdit>("medORDE_DATE_E")->dateText(), QStringLiteral("2025-04-30"));
        d.type("medORDE_DATE_S", kStart);
        d.key(Qt::Key_F3);
        QCOMPARE(rows(d.form.cdsDef, {"C_CODE", "LOCAL_NM", "CNT", "AMT"}), (QStringList{"100019:서울:1:6000", "100002:강원:0:400"}));
        auto *grid = d.field<widgets::DataGrid>("rgdDef");
        QCOMPARE(footers(grid, {0, 3}), (QStringList{"2", "6,400"}));
        const reports::Document doc = preview(d);
        QCOMPARE(sums(doc, {"AMT"}), QStringList{"6,400"});
        QCOMPARE(texts(doc, "qrlSumCaption"), QStringList{"[ 합    계]"});

        // A date that is no day, and a period without its end.
        d.type("medORDE_DATE_S", QStringLiteral("20251332"));
        d.key(Qt::Key_Tab);
        QCOMPARE(dialogs.lastText(), QStringLiteral("년월을 정확히 입력하여 주십시오."));
        QVERIFY(d.field<widgets::MaskEdit>("medORDE_DATE_S")->isBlank());
        d.type("medORDE_DATE_S", kStart);
        d.field<QLineEdit>("medORDE_DATE_E")->clear();
        d.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("기간을 정확히 입력하세요"));
        QCOMPARE(d.focused(), QStringLiteral("medORDE_DATE_E"));
        QCOMPARE(d.form.cdsDef->recordCount(), 2);
    }

    void purchasesByWarehouse_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::newRow("April") << "202504" << QStringList{"130:6000", "110:510"} << "6,510";
        QTest::newRow("May: confirmed on 05-02") << "202505" << QStringList{"110:330"} << "330";
    }
    void purchasesByWarehouse()
    {
        QFETCH(QString, month);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS050> d;
        d.type("medORDE_DATE_S", month);
        d.key(Qt::Key_F3);
        QCOMPARE(rows(d.form.cdsDef, {"STRG_CODE", "AMT"}), lines);
        QCOMPARE(d.field<widgets::DataGrid>("rgdDef")->footerText(0, 1), total);
        const reports::Document doc = preview(d);
        QCOMPARE(sums(doc, {"AMT"}), QStringList{total});
        QCOMPARE(doc.page(0).text("qrlYYMM"), QStringLiteral("◆기준년월 : %1-%2").arg(month.left(4), month.mid(4)));
        d.field<QLineEdit>("medORDE_DATE_S")->clear();
        d.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("년월을 정확히 입력하세요"));
    }

    // Per item by name, the quantities in purchase units under the purchase
    // unit's name (a box of 300 is "BOX", not "EA").
    void inspectionsByItem()
    {
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS060> d;
        typeConditions(d);
        d.key(Qt::Key_F3);
        QCOMPARE(rows(d.form.cdsOC010MS, {"ITEM_CODE", "NORM_QTY", "BAD_QTY", "PUT_QTY", "GUMAE_UNIT_NM", "AMT"}),
                 (QStringList{"P3010001:1:0:1:EA:250", "S1010001:1.5:0.5:2:BOX:6000", "S2010001:5:0:5:롤:100",
                              "L1010001:7:0:7:KG:730", "L1010002:0.5:0:0.5:KG:10"}));
        QCOMPARE(footers(d.field<widgets::DataGrid>("rgdOC010MS"), {0, 2, 3, 4, 6, 7}),
                 (QStringList{"5", "15.0", "0.5", "15.5", "7,090", "636"}));
        QVERIFY(!d.field<QPushButton>("bbtPrint")->isVisible());
        d.field<QLineEdit>("medORDE_DATE_S")->clear();
        d.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("검수기간을 정확히 입력하세요"));
    }

    // A column per month: the amount over the quantity in stock units,
    // rounded to the won; empty where nothing was received.
    void monthlyUnitPrice_data()
    {
        QTest::addColumn<QString>("classCode");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("every class")
            << "" << QStringList{"L1010001:100002:::90:104::::::::", "L1010002:100002::::20::::::::",
                                 "P3010001:100025::::250::::::::", "S1010001:100019::::10::::::::",
                                 "S2010001:100002::::20::::::::"};
        QTest::newRow("consumables") << "S" << QStringList{"S1010001:100019::::10::::::::", "S2010001:100002::::20::::::::"};
    }
    void monthlyUnitPrice()
    {
        QFETCH(QString, classCode);
        QFETCH(QStringList, lines);
        DialogRecorder dialogs;
        ScreenDriver<TfrmOCS070> d;
        d.type("medYYMM", QStringLiteral("2025"));
        auto *major = d.field<QComboBox>("ComboBox1");
        major->setCurrentIndex(classCode.isEmpty() ? 0 : major->findData(classCode));
        d.key(Qt::Key_F3);
        QStringList fields{"ITEM_CODE", "C_CODE"};
        for (int m = 1; m <= 12; ++m)
            fields << QStringLiteral("AMT_%1").arg(m, 2, 10, QLatin1Char('0'));
        QCOMPARE(rows(d.form.cdsOC010MS, fields), lines);
        d.type("medYYMM", QStringLiteral("25"));
        d.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("조회기간을 정확히 입력하세요"));
        QCOMPARE(d.focused(), QStringLiteral("medYYMM"));
    }

    // "단가 추이": the chart of the current row's item over the year searched;
    // the unconfirmed inspection of another item is not on it.
    void priceChartOfTheRowItem()
    {
        DialogRecorder dialogs;
        QStringList shown;
        dialogs.dialogHandlers.enqueue([&](QDialog *window) {
            shown << fixtures::chartShown(window);
            return int(QDialog::Rejected);
        });
        ScreenDriver<TfrmOCS070> d;
        auto *chart = d.field<QPushButton>("bbtPriceChart");
        QTest::mouseClick(chart, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{"품목을 먼저 선택하세요"});
        d.type("medYYMM", QStringLiteral("2025"));
        d.key(Qt::Key_F3);
        QCOMPARE(d.form.cdsOC010MS->text(QStringLiteral("ITEM_CODE")), QStringLiteral("L1010001"));
        QTest::mouseClick(chart, Qt::LeftButton);
        QCOMPARE(shown, QStringList{"frmPriceChart [L1010001] 한우 등심 1+ 입고단가 추이 | 한우명가유통: 3"});
    }

    // The catalogue's reports of this area open with their parameters.
    void catalogueReports_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("sumField");
        QTest::addColumn<QString>("total");
        QTest::newRow("store_list") << "store_list.mrd" << "/rp [20250401][20250430][][][]" << "AMT" << "740";
        QTest::newRow("store_list of warehouse 13") << "store_list.mrd" << "/rp [20250401][20250430][][][13]" << "AMT" << "0";
        QTest::newRow("item_list of one item") << "item_list.mrd" << "/rp [20250401][20250430][][L1010002][]" << "AMT" << "10";
        QTest::newRow("input_total") << "input_total.mrd" << "/rp [2025-04-01][2025-04-30][100002][]" << "SUM_AMT" << "751";
    }
    void catalogueReports()
    {
        QFETCH(QString, report);
        QFETCH(QString, parameters);
        QFETCH(QString, sumField);
        QFETCH(QString, total);
        DialogRecorder dialogs;
        reports::ReportViewer *viewer =
            reports::openReportWindow(QStringLiteral("report/구매자재관리/") + report, parameters);
        QVERIFY2(viewer->hasPages(), qPrintable(viewer->message()));
        QCOMPARE(texts(viewer->pane()->document(), QStringLiteral("qrlSum") + sumField), QStringList{total});
        viewer->close();
    }

    void catalogueReportWithoutPeriod()
    {
        TfrmOCP090 window;
        window.setArgument(QStringLiteral("/rp [2025][20250430][][]"));
        window.show();
        QVERIFY(!window.hasPages());
        QVERIFY(window.message().contains(QStringLiteral("조회기간을 정확히 입력하세요")));
    }
};

QTEST_MAIN(TestReceivingReports)
#include "tst_receiving_reports.moc"
