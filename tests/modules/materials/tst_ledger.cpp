// The material ledger as a user reads it: the movements of a material in
// the warehouse chosen over a period, with every decimal of the figures, on
// the ledger screen (OPS050), in its report window (OPP050) and in the
// ledger report screen (OPS060), which reads the warehouse chosen.

#include "modules/materials/MaterialWrite.h"
#include "modules/materials/MaterialsArea.h"
#include "modules/materials/OPP050.h"
#include "modules/materials/OPS050.h"
#include "modules/materials/OPS060.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QtTest>

using namespace materials;

namespace {

const QString kLamp = QStringLiteral("E1010001");
const QString kCable = QStringLiteral("E2010001");

// April: a receipt, an issue and a correction of the lamp in 310, a receipt
// in 320; in May one more issue.
void writeMovements(db::Connection &conn)
{
    writeMovement(conn, {"2026-04-01", "310", kReceipt, {{kLamp, 10.5, 8600.25, "정기"}, {kCable, 100.25, 1234.5, {}}}});
    writeMovement(conn, {"2026-04-02", "320", kReceipt, {{kLamp, 3, 8000, {}}}});
    writeMovement(conn, {"2026-04-02", "310", kIssue, {{kLamp, 2.25, 8600.25, "객실 조명"}}});
    writeMovement(conn, {"2026-04-03", "310", kCorrection, {{kLamp, 8, 0, "실사"}}});
    writeMovement(conn, {"2026-05-01", "310", kIssue, {{kLamp, 1, 0, {}}}});
}

template <typename Form>
void enter(ScreenDriver<Form> &s, const char *name, const QString &text)
{
    s.type(name, text);
    QTest::keyClick(s.template field<QLineEdit>(name), Qt::Key_Return);
}

template <typename Form>
void choose(ScreenDriver<Form> &s, const QString &strg)
{
    enter(s, "edtITEM_NAME", QStringLiteral("메탈"));
    enter(s, "edtSTRG_CODE_S", strg);
    s.template field<widgets::MaskEdit>("medORDE_DATE_S")->setPlainText(QStringLiteral("2026-04-01"));
    s.template field<widgets::MaskEdit>("medORDE_DATE_E")->setPlainText(QStringLiteral("2026-04-30"));
}

// Each row of the grid as its cells show them, the given columns joined.
QStringList shown(widgets::DataGrid *grid, const QStringList &fields)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (const QString &f : fields)
            cells << grid->cellText(grid->columnIndex(f), r);
        rows << cells.join(u'|');
    }
    return rows;
}

bool printed(const reports::Document &doc, const QString &text)
{
    for (const reports::Page &page : doc.pages)
        if (page.texts().contains(text))
            return true;
    return false;
}

} // namespace

class TestLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterMaterialsArea(); }

    void ledgerOfTheWarehouseChosen()
    {
        TestSession session;
        DialogRecorder dialogs;
        writeMovements(session.conn());
        ScreenDriver<TfrmOPS050> s;
        QCOMPARE(s.form.windowTitle(), QStringLiteral("품목별 재고수불부"));
        for (QWidget *w : std::initializer_list<QWidget *>{s.form.bbtAdd, s.form.bbtEdit, s.form.bbtDelete, s.form.bbtSave,
                                                           s.form.bbtCancel, s.form.bbtPrint, s.form.bbtExcel})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(s.form.bbtPrint_All->text(), QStringLiteral("출  력"));

        choose(s, QStringLiteral("310"));
        QCOMPARE(s.field<QLineEdit>("edtITEM_CODE")->text(), kLamp);
        QCOMPARE(s.field<QLineEdit>("edtSTRG_CODE_NM_S")->text(), QStringLiteral("시설자재창고"));
        s.key(Qt::Key_F3);
        auto *grid = s.form.findChild<widgets::DataGrid *>(QStringLiteral("RealDBGrid"));
        const QStringList columns{"INSP_DATE", "IN_QTY", "IN_COST", "IN_AMT", "OUT_QTY", "MO_QTY", "STOC_QTY", "BIGO1"};
        QCOMPARE(shown(grid, columns), (QStringList{
                     "2026-04-01|10.5|8,600.2500|90,302.625|0.0|0.0|10.5|정기",
                     "2026-04-02|0.0|0.0000|0|2.25|0.0|8.25|객실 조명",
                     "2026-04-03|0.0|0.0000|0|0.0|8.0|8.0|실사"}));
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : 3"));

        // Another warehouse: its own movements and stock.
        enter(s, "edtSTRG_CODE_S", QStringLiteral("320"));
        s.key(Qt::Key_F3);
        QCOMPARE(shown(grid, {"INSP_DATE", "IN_QTY", "STOC_QTY"}), QStringList{"2026-04-02|3.0|3.0"});

        // "출  력": the report window for the same choice, the dates as eight digits.
        enter(s, "edtSTRG_CODE_S", QStringLiteral("310"));
        TfrmOPP050 *window = s.form.bbtPrint_AllClick();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("자재수불현황"));
        QCOMPARE(window->parameterText(), QStringLiteral("/rp [E1010001][310][20260401][20260430]"));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(window->hasPages(), qPrintable(window->message()));
        const reports::Document &doc = window->pane()->document();
        QCOMPARE(doc.pages.at(0).text(QStringLiteral("qrlTitle")), QStringLiteral("자 재 수 불 현 황"));
        QVERIFY(printed(doc, QStringLiteral("◆창    고 : 310 시설자재창고")));
        QVERIFY(printed(doc, QStringLiteral("90,302.625")));
        QVERIFY(printed(doc, QStringLiteral("8.25")));
        QVERIFY(!printed(doc, QStringLiteral("3.0")));   // 320's receipt is not this warehouse's
        window->close();
    }

    // The report screen passes the warehouse chosen (not a fixed one) and
    // the period as dates; an empty material prints every material.
    void ledgerReportReadsTheWarehouseChosen()
    {
        TestSession session;
        DialogRecorder dialogs;
        writeMovements(session.conn());
        ScreenDriver<TfrmOPS060> s;
        QCOMPARE(s.form.windowTitle(), QStringLiteral("품목별자재수불부"));
        QCOMPARE(s.focused(), QStringLiteral("medORDE_DATE_S"));
        choose(s, QStringLiteral("320"));
        s.key(Qt::Key_F3);
        reports::ReportViewer *viewer = s.form.viewer();
        QCOMPARE(viewer->parameterText(), QStringLiteral("/rp  [E1010001] [320] [2026-04-01] [2026-04-30]"));
        QTRY_VERIFY2(viewer->hasPages(), qPrintable(viewer->message()));
        const reports::Document &doc = viewer->pane()->document();
        QCOMPARE(doc.pages.at(0).text(QStringLiteral("qrlTitle")), QStringLiteral("품목별 자재수불부"));
        QVERIFY(printed(doc, QStringLiteral("◆창    고 : 320 전기실")));
        QVERIFY(printed(doc, QStringLiteral("3.0")));
        QVERIFY(!printed(doc, QStringLiteral("10.5")));

        // Every material of 310.
        enter(s, "edtSTRG_CODE_S", QStringLiteral("310"));
        s.type("edtITEM_NAME", QString());
        QTest::keyClick(s.field<QLineEdit>("edtITEM_NAME"), Qt::Key_Backspace);
        QTest::keyClick(s.field<QLineEdit>("edtITEM_NAME"), Qt::Key_Return);
        QVERIFY(s.field<QLineEdit>("edtITEM_CODE")->text().isEmpty());
        s.key(Qt::Key_F3);
        QCOMPARE(viewer->parameterText(), QStringLiteral("/rp  [] [310] [2026-04-01] [2026-04-30]"));
        QTRY_VERIFY(viewer->hasPages());
        const reports::Document &all = viewer->pane()->document();
        QVERIFY(printed(all, QStringLiteral("◆품    목 : 전체")));
        QVERIFY(printed(all, QStringLiteral("100.25")));
        QVERIFY(printed(all, QStringLiteral("10.5")));
    }
};

QTEST_MAIN(TestLedger)
#include "tst_ledger.moc"
