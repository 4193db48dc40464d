// The order status lists over a small history worked out by hand
// (PurchaseReportFixture.h): each member's rows, its footer and the
// subtotals and total of its printout, which prints what the list shows
// (a warehouse with those below it, orders without a request, the archive);
// and the food items' orders of OBS040 in the catalogue report.

#include "PurchaseReportFixture.h"
#include "framework/ProgramTable.h"
#include "modules/orders/OBS040.h"
#include "modules/orders/OrderStatus.h"
#include "modules/orders/OrdersArea.h"
#include "reports/Preview.h"
#include "reports/Viewer.h"
#include "support/BiffReader.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// A member opened by its program id, shown and active, as the main window opens it.
struct Member {
    std::unique_ptr<orders::OrderStatusScreen> form;

    explicit Member(const QString &programId)
        : form(static_cast<orders::OrderStatusScreen *>(CreateRegisteredScreen(programId)))
    {
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    template <typename W = QLineEdit>
    W *field(const char *name) { return form->findChild<W *>(QLatin1String(name)); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), k, m);
    }
    void type(const char *name, const QString &text)
    {
        QLineEdit *e = field(name);
        QVERIFY2(e, name);
        e->setFocus();
        e->selectAll();
        typeText(e, text);
    }
    void tick(const char *name, bool on)
    {
        auto *box = field<QCheckBox>(name);
        QVERIFY2(box, name);
        box->setChecked(on);
    }
    // The period and the key as a user types them (a supplier by its name), then "조회(F3)".
    void search(const QString &start, const QString &end, const QString &key = {}, bool below = false)
    {
        type("medORDE_DATE_S", start);
        type("medORDE_DATE_E", end);
        const bool byWarehouse = field("edtSTRG_CODE_S") != nullptr;
        if (!key.isEmpty()) {
            type(byWarehouse ? "edtSTRG_CODE_S" : "edtC_CODE_NM_S", key);
            this->key(Qt::Key_Tab);   // leaving the field looks the code up
        }
        if (field<QCheckBox>("cbStat_yn"))
            tick("cbStat_yn", below);
        this->key(Qt::Key_F3);
    }
    // The lines as "key:order:item:amount", the key being the warehouse or the supplier.
    QStringList rows() const
    {
        const widgets::RecordSet *r = form->cdsOB010MS;
        const QString key = form->kind().key == orders::OrderStatusKind::ByWarehouse ? QStringLiteral("STRG_CODE")
                                                                                     : QStringLiteral("C_CODE");
        QStringList out;
        for (int i = 0; i < r->recordCount(); ++i)
            out << QStringLiteral("%1:%2:%3:%4").arg(r->value(i, key).toString(), r->value(i, "ORDE_NO").toString(),
                                                     r->value(i, "ITEM_CODE").toString(), r->value(i, "AMT").toString());
        return out;
    }
    // The preview of the printout (Shift+F11).
    reports::Document preview() { return reportfx::takePreview(form.get()); }
};

using reportfx::texts;

} // namespace

class TestOrderStatus : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSession> session;

private Q_SLOTS:
    void initTestCase()
    {
        RegisterOrdersArea();
        session = std::make_unique<TestSession>();
        reportfx::write(session->conn());
    }
    void cleanupTestCase() { session.reset(); }

    // Every member over April: its lines in the order of its key, the count
    // and amount in the footer, a subtotal per warehouse (or supplier) on the
    // printout and a total equal to the list's.
    void membersOverApril_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("below");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("subtotals");
        QTest::addColumn<QString>("total");
        const QStringList everyWarehouse{":OB3:L1010002:1500", "100:OB5:P3010001:500", "100:OB5:P3010001:175",
                                         "110:OB1:L1010001:1000", "110:OB1:S2010001:100", "210:OB2:S1010001:6001",
                                         "210:OB2:P3010001:750"};
        QTest::newRow("OBS020 every warehouse, an order without a request first")
            << "OBS020" << "" << false << everyWarehouse << QStringList{"1,500", "675", "1,100", "6,751"} << "10,026";
        QTest::newRow("OBS020 100 and those below it") << "OBS020" << "100" << true
            << everyWarehouse.mid(1, 4) << QStringList{"675", "1,100"} << "1,775";
        QTest::newRow("OBS020 100 alone") << "OBS020" << "100" << false
            << everyWarehouse.mid(1, 2) << QStringList{"675"} << "675";
        QTest::newRow("OBS030 every supplier, the order without a request too") << "OBS030" << "" << false
            << QStringList{"100002:OB1:L1010001:1000", "100002:OB1:S2010001:100", "100002:OB3:L1010002:1500",
                           "100019:OB2:S1010001:6001", "100019:OB2:P3010001:750", "100025:OB5:P3010001:500",
                           "100025:OB5:P3010001:175"}
            << QStringList{"2,600", "6,751", "675"} << "10,026";
        QTest::newRow("OBS030 one supplier by its name") << "OBS030" << "한우명가" << false
            << QStringList{"100002:OB1:L1010001:1000", "100002:OB1:S2010001:100", "100002:OB3:L1010002:1500"}
            << QStringList{"2,600"} << "2,600";
        QTest::newRow("OBS060 consumables by warehouse") << "OBS060" << "" << false
            << QStringList{"110:OB1:S2010001:100", "210:OB2:S1010001:6001"} << QStringList{"100", "6,001"} << "6,101";
        QTest::newRow("OBS070 consumables by supplier") << "OBS070" << "" << false
            << QStringList{"100002:OB1:S2010001:100", "100019:OB2:S1010001:6001"} << QStringList{"100", "6,001"} << "6,101";
        QTest::newRow("OBS090 construction by warehouse") << "OBS090" << "" << false
            << QStringList{"100:OB5:P3010001:500", "100:OB5:P3010001:175", "210:OB2:P3010001:750"}
            << QStringList{"675", "750"} << "1,425";
        QTest::newRow("OBS100 construction by supplier") << "OBS100" << "" << false
            << QStringList{"100019:OB2:P3010001:750", "100025:OB5:P3010001:500", "100025:OB5:P3010001:175"}
            << QStringList{"750", "675"} << "1,425";
    }
    void membersOverApril()
    {
        QFETCH(QString, program);
        QFETCH(QString, key);
        QFETCH(bool, below);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, subtotals);
        QFETCH(QString, total);
        DialogRecorder dialogs;
        Member m(program);
        m.search(QStringLiteral("20250401"), QStringLiteral("20250430"), key, below);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'\n')));
        QCOMPARE(m.rows(), lines);
        auto *grid = m.field<widgets::DataGrid>("rgdOB010MS");
        QCOMPARE(grid->footerText(0, 0), QString::number(lines.size()));
        QCOMPARE(grid->footerText(0, grid->columnCount() - 1), total);

        const reports::Document doc = m.preview();
        QVERIFY(doc.pageCount() > 0);
        QCOMPARE(texts(doc, "qrlSubAMT"), subtotals);
        QCOMPARE(texts(doc, "qrlSumAMT"), QStringList{total});
        QCOMPARE(texts(doc, "qrdORDE_NO").size(), lines.size());
        QCOMPARE(doc.page(0).text("qrlTitle"), m.form->kind().printTitle);
        QCOMPARE(doc.page(0).text("qrlProgramID"), QStringLiteral("OBP") + program.mid(3));
    }

    // The condition line names what was searched; the approval boxes and the
    // ordering company stand where the member prints them.
    void printoutHeader_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("approval");
        QTest::addColumn<QString>("company");
        QTest::newRow("OBS020") << "OBS020" << "100"
            << "◆발주기간 : 2025-04-01 ~ 2025-04-30     ◆창 고 명 : 100 (하위창고포함)"
            << QStringList{"담    당", "팀   장", "부  서  장", "본  부  장"} << "";
        QTest::newRow("OBS030") << "OBS030" << ""
            << "◆발주기간 : 2025-04-01 ~ 2025-04-30     ◆거래처명 : 전체"
            << QStringList{"담    당", "팀   장", "본  부  장"} << "(주)온비리조트";
        QTest::newRow("OBS070 without approval") << "OBS070" << ""
            << "◆발주기간 : 2025-04-01 ~ 2025-04-30     ◆거래처명 : 전체" << QStringList{} << "";
    }
    void printoutHeader()
    {
        QFETCH(QString, program);
        QFETCH(QString, key);
        QFETCH(QString, condition);
        QFETCH(QStringList, approval);
        QFETCH(QString, company);
        DialogRecorder dialogs;
        Member m(program);
        m.search(QStringLiteral("20250401"), QStringLiteral("20250430"), key, true);
        const reports::Page page = m.preview().page(0);
        QCOMPARE(page.text("qrlCondition"), condition);
        QStringList boxes;
        for (int i = 0; page.find(QStringLiteral("qrlApproval%1").arg(i)); ++i)
            boxes << page.text(QStringLiteral("qrlApproval%1").arg(i));
        QCOMPARE(boxes, approval);
        QCOMPARE(page.text("qrlCompanyVal0"), company);
        // Only the supplier printout with the ordering company prints the price instead of the date.
        QCOMPARE(bool(page.find("qrdCOST_AMT")), !company.isEmpty());
        QCOMPARE(bool(page.find("qrdORDE_DATE")), company.isEmpty());
    }

    // The archive of past years instead of the live orders; the printout
    // prints the archived lines the list shows.
    void archive()
    {
        DialogRecorder dialogs;
        Member m(QStringLiteral("OBS020"));
        m.search(QStringLiteral("20100301"), QStringLiteral("20100331"));
        QCOMPARE(m.rows(), QStringList{});
        QVERIFY(!m.field<QPushButton>("bbtPrint")->isEnabled() && !m.field<QPushButton>("bbtPreview")->isEnabled());
        m.tick("cbOld_yn", true);
        m.key(Qt::Key_F3);
        QCOMPARE(m.rows(), QStringList{"110:OB9:L1010001:200"});
        const reports::Document doc = m.preview();
        QCOMPARE(texts(doc, "qrlSumAMT"), QStringList{"200"});
        QVERIFY(doc.page(0).text("qrlCondition").endsWith(QStringLiteral("◆2011년 이전자료")));
        // The live April lines are not in the archive.
        m.search(QStringLiteral("20250401"), QStringLiteral("20250430"));
        QCOMPARE(m.rows(), QStringList{});
    }

    // The sheet is titled by the caption and the member's spreadsheet title.
    void excelTitle()
    {
        DialogRecorder dialogs;
        QTemporaryDir dir;
        Member m(QStringLiteral("OBS060"));
        m.search(QStringLiteral("20250401"), QStringLiteral("20250430"));
        dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("obs060.xls")));
        QTest::mouseClick(m.field<QPushButton>("bbtExcel"), Qt::LeftButton);
        const biff::Sheet sheet = biff::read(dir.filePath(QStringLiteral("obs060.xls")));
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        QCOMPARE(sheet.text(0, 0), QStringLiteral("소모품 창고별 발주현황 - 창고별 발주 현황"));
        QCOMPARE(sheet.maxRow(), 4);
    }

    // OBS040: the food items' confirmed orders of a period in "ItemSection.mrd",
    // a block per item with its quantity and amount, and the total.
    void itemSection_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("subtotals");
        QTest::addColumn<QString>("total");
        QTest::newRow("every food item") << "" << QStringList{"1,000", "1,500"} << "2,500";
        QTest::newRow("one item") << "L1010001" << QStringList{"1,000"} << "1,000";
    }
    void itemSection()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, subtotals);
        QFETCH(QString, total);
        DialogRecorder dialogs;
        ScreenDriver<TfrmOBS040> d;
        d.type("medtSTART", QStringLiteral("20250401"));
        d.type("medtEND", QStringLiteral("20250430"));
        d.field<QLineEdit>("edtMENU_CODE")->setText(item);   // what the item search fills
        d.key(Qt::Key_F3);
        reports::ReportViewer *viewer = d.form.viewer();
        QVERIFY2(viewer->hasPages(), qPrintable(viewer->message()));
        QCOMPARE(viewer->parameterText(), QStringLiteral("/rp  [2025/04/01] [2025/04/30] [%1]").arg(item));
        const reports::Document &doc = viewer->pane()->document();
        QCOMPARE(texts(doc, "qrlSubAMT"), subtotals);
        QCOMPARE(texts(doc, "qrlSumAMT"), QStringList{total});
        QVERIFY(dialogs.texts().isEmpty());
    }
};

QTEST_MAIN(TestOrderStatus)
#include "tst_order_status.moc"
