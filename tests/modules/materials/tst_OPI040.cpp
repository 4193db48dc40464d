// Material receipts, issues and corrections entered as a user enters them:
// the running stock of every movement right after each save, the lines of a
// day shown whatever their document, materials taken over from the chooser
// and typed into their cells, lines of nothing refused or asked about,
// a failed save that keeps the lines, another workstation numbering at the
// same moment and the delete of the newest document only.

#include "db/Query.h"
#include "framework/ClassCombos.h"
#include "framework/PickList.h"
#include "framework/PopupBtn.h"
#include "modules/materials/MaterialWrite.h"
#include "modules/materials/OPI040.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString kDay = QStringLiteral("2026-04-06");
const QString kLamp = QStringLiteral("E1010001");       // 메탈할라이드 램프 250W, EA
const QString kCable = QStringLiteral("E2010001");      // CV 케이블 6㎟ 3C, MT
const QString kFilter = QStringLiteral("M1010002");     // 헤파필터 610x610

struct Screen : ScreenDriver<TfrmOPI040> {
    QComboBox *kind() { return field<QComboBox>("cbTAX_GUBUN"); }
    // The page of the day, warehouse and kind, searched.
    void openPage(const QString &strg, const QString &gubun)
    {
        field<widgets::MaskEdit>("medSILS_DATE_S")->setPlainText(kDay);
        type("edtSTRG_CODE_S", strg);
        QTest::keyClick(field<QLineEdit>("edtSTRG_CODE_S"), Qt::Key_Return);   // the single match is taken
        kind()->setCurrentIndex(kind()->findData(gubun));
        key(Qt::Key_F3);
    }
    // A material found by the beginning of its name, its quantity, price and remark, then "추가".
    void addLine(const QString &name, const QString &qty, const QString &price, const QString &remark = {})
    {
        type("edtITEM_NAME", name);
        QTest::keyClick(form.edtITEM_NAME, Qt::Key_Return);
        type("edtPUT_QTY", qty);
        type("edtCOST_AMT", price);
        type("edtBIGO1", remark);
        QTest::mouseClick(form.btnLineAppend, Qt::LeftButton);
    }
    // Types into a line's cell as the user does: the first key opens the
    // cell; it stays open until the user goes to another cell or a button.
    void typeCell(const QString &item, const char *field, const QString &text)
    {
        widgets::DataGrid *grid = form.linesGrid();
        grid->setFocus();
        grid->setCurrentCell(grid->columnIndex(QLatin1String(field)), form.lineRecords()->find(QStringLiteral("ITEM_CODE"), item));
        QTest::keyClicks(grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }
    QVariant line(const QString &item, const char *field)
    {
        return form.lineRecords()->value(form.lineRecords()->find(QStringLiteral("ITEM_CODE"), item), QLatin1String(field));
    }
    // The chooser's materials of the page taken over, all ticked.
    void takeOverAll()
    {
        QTest::mouseClick(form.picks->bbtQuery, Qt::LeftButton);
        QTest::mouseClick(form.picks->bbtSelectAll, Qt::LeftButton);
        QTest::mouseClick(form.bbtMove, Qt::LeftButton);
    }
    QStringList lineItems()
    {
        QStringList codes;
        for (int r = 0; r < form.lineRecords()->recordCount(); ++r)
            codes << form.lineRecords()->value(r, QStringLiteral("ITEM_CODE")).toString();
        return codes;
    }
};

// The running stock a movement row holds after its document was posted.
QString stock(TestSession &s, const QString &gubun, const QString &item)
{
    return s.scalar(QStringLiteral("SELECT STOC_QTY FROM OP040MS WHERE GUBUN = :G AND ITEM_CODE = :I AND STRG_CODE = '310' "
                                   "ORDER BY INSP_NUM DESC"),
                    {{QStringLiteral("G"), gubun}, {QStringLiteral("I"), item}});
}

int movements(TestSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS")).toInt(); }

} // namespace

class TestOPI040 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiptIssueAndCorrectionKeepTheRunningStock()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.form.windowTitle(), QStringLiteral("입출고관리"));
        QVERIFY(!s.form.bbtEdit->isVisible());
        QCOMPARE(s.form.RecordCount, 1);   // opened empty: one empty row

        s.key(Qt::Key_F3);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("창고를 선택하고 조회하세요.")});
        QCOMPARE(s.focused(), QStringLiteral("edtSTRG_CODE_S"));
        dialogs.clear();

        // A receipt: an empty day shows one empty row and a count of 1.
        s.openPage(QStringLiteral("310"), materials::kReceipt);
        QCOMPARE(s.field<QLineEdit>("edtSTRG_CODE_NM_S")->text(), QStringLiteral("시설자재창고"));
        QCOMPARE(s.form.lineRecords()->recordCount(), 1);
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : 1"));
        s.key(Qt::Key_F4);
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));
        QVERIFY(s.field<QLineEdit>("edtSTRG_CODE_S")->isReadOnly());
        QVERIFY(!s.form.PopupBtn(QStringLiteral("pbtnSTRG_CODE_S"))->isEnabled());
        QVERIFY(!s.kind()->isEnabled());
        QVERIFY(!s.form.startButton(QStringLiteral("bbtPrint_All"))->isEnabled());

        QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("품목코드는 반드시 입력하세요")});
        dialogs.clear();
        s.addLine(QStringLiteral("메탈"), QStringLiteral("4"), QStringLiteral("8500"));
        QCOMPARE(s.form.edtITEM_CODE->text(), QString());   // applied: the panel waits for the next
        s.addLine(QStringLiteral("CV"), QStringLiteral("100.25"), QStringLiteral("1234.5"), QStringLiteral("B동 배선"));
        s.addLine(QStringLiteral("메탈"), QStringLiteral("10.5"), QStringLiteral("8600"), QStringLiteral("단가 변경"));
        QCOMPARE(s.lineItems(), (QStringList{kLamp, kCable, ""}));   // the lamp's line took the new figures
        QCOMPARE(s.form.linesGrid()->footerText(0, s.form.linesGrid()->columnIndex(QStringLiteral("ITEM_NAME"))),
                 QStringLiteral("2"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(stock(session, materials::kReceipt, kLamp), QStringLiteral("10.5"));
        QCOMPARE(stock(session, materials::kReceipt, kCable), QStringLiteral("100.25"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COST_AMT FROM OP040MS WHERE ITEM_CODE = :I"), {{"I", kLamp}}),
                 QStringLiteral("8600"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT MIN(INSP_NUM) || MAX(INSP_NUM) FROM OP040MS")),
                 QStringLiteral("PR20260400001PR20260400001"));
        // The page again: its lines, sorted by name, and the empty row.
        QCOMPARE(s.lineItems(), (QStringList{kCable, kLamp, ""}));
        QCOMPARE(s.form.RecordCount, 3);
        QCOMPARE(s.focused(), QStringLiteral("medSILS_DATE_S"));
        QVERIFY(!s.field<QLineEdit>("edtSTRG_CODE_S")->isReadOnly());

        // An issue of the same day.
        s.openPage(QStringLiteral("310"), materials::kIssue);
        QCOMPARE(s.lineItems(), QStringList{""});
        s.key(Qt::Key_F4);
        s.addLine(QStringLiteral("메탈"), QStringLiteral("3"), QStringLiteral("8600"));
        s.addLine(QStringLiteral("CV"), QStringLiteral("0.75"), QStringLiteral("1234.5"));
        s.key(Qt::Key_F2);
        QCOMPARE(stock(session, materials::kIssue, kLamp), QStringLiteral("7.5"));
        QCOMPARE(stock(session, materials::kIssue, kCable), QStringLiteral("99.5"));

        // "정 정": a correction, whatever kind the box showed; the stock is what was counted.
        QTest::mouseClick(s.form.startButton(QStringLiteral("bbtPrint_All")), Qt::LeftButton);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.kind()->currentData().toString(), materials::kCorrection);
        s.addLine(QStringLiteral("메탈"), QStringLiteral("7"), QStringLiteral("8600"), QStringLiteral("실사"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(stock(session, materials::kCorrection, kLamp), QStringLiteral("7"));
        QCOMPARE(s.lineItems(), (QStringList{kLamp, ""}));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(DISTINCT INSP_NUM) FROM OP040MS")), QStringLiteral("3"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT U_EMP_NO FROM OP040MS WHERE GUBUN = 'M'")), QStringLiteral("A0000001"));
    }

    // The chooser lists the materials that have moved in the warehouse; the
    // ticked ones join the lines once, with nothing moved yet, and their
    // cells take the quantities.
    void tickedMaterialsAreTakenOver()
    {
        TestSession session;
        DialogRecorder dialogs;
        materials::writeMovement(session.conn(), {QStringLiteral("2026-04-01"), QStringLiteral("310"), materials::kReceipt,
                                                  {{kLamp, 5, 100, {}}, {kCable, 50, 10, {}}, {kFilter, 8, 50000, {}}}});
        materials::writeMovement(session.conn(), {QStringLiteral("2026-04-01"), QStringLiteral("320"), materials::kReceipt,
                                                  {{QStringLiteral("E1020001"), 2, 0, {}}}});
        Screen s;
        QTest::mouseClick(s.form.picks->bbtQuery, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("창고를 선택하고 조회하세요.")});
        dialogs.clear();
        s.openPage(QStringLiteral("310"), materials::kIssue);
        QTest::mouseClick(s.form.picks->bbtQuery, Qt::LeftButton);
        QCOMPARE(s.form.picks->records()->recordCount(), 3);
        s.form.types->box(1)->setCurrentIndex(s.form.types->box(1)->findData(QStringLiteral("E")));
        QTest::mouseClick(s.form.picks->bbtQuery, Qt::LeftButton);
        QCOMPARE(s.form.picks->records()->recordCount(), 2);   // the lamp and the cable
        QCOMPARE(s.form.picks->grid()->footerText(0, s.form.picks->grid()->columnIndex(QStringLiteral("ITEM_NAME"))),
                 QStringLiteral("2"));

        s.key(Qt::Key_F4);
        s.addLine(QStringLiteral("메탈"), QStringLiteral("1"), QStringLiteral("100"));
        QTest::mouseClick(s.form.picks->bbtSelectAll, Qt::LeftButton);
        QCOMPARE(s.form.picks->tickedRows().size(), 2);
        s.type("edtBIGO1", QStringLiteral("보수"));
        QTest::mouseClick(s.form.bbtMove, Qt::LeftButton);
        QCOMPARE(s.lineItems(), (QStringList{kLamp, kCable, ""}));   // the lamp is not taken twice
        const int cable = 1;
        QCOMPARE(s.form.lineRecords()->value(cable, QStringLiteral("PUT_QTY")).toDouble(), 0.0);
        QCOMPARE(s.form.lineRecords()->value(cable, QStringLiteral("BIGO1")).toString(), QStringLiteral("보수"));

        // The cable's quantity typed into its cell.
        widgets::DataGrid *grid = s.form.linesGrid();
        grid->setFocus();
        grid->setCurrentCell(grid->columnIndex(QStringLiteral("PUT_QTY")), cable);
        QTest::keyClick(grid, Qt::Key_1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.5"));
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(stock(session, materials::kIssue, kCable), QStringLiteral("37.5"));
        QCOMPARE(stock(session, materials::kIssue, kLamp), QStringLiteral("4"));
    }

    // What is typed into a line's cells is what the line keeps: "추가" on
    // that line writes it back as typed, also from a cell still open. A
    // line left at 0 moves nothing: the issue is refused, naming it.
    void typedCellsStayAndNothingIsNotIssued()
    {
        TestSession session;
        DialogRecorder dialogs;
        materials::writeMovement(session.conn(), {QStringLiteral("2026-04-01"), QStringLiteral("310"), materials::kReceipt,
                                                  {{kLamp, 31, 8500, {}}, {kCable, 50, 1200, {}}}});
        Screen s;
        s.openPage(QStringLiteral("310"), materials::kIssue);
        s.key(Qt::Key_F4);
        s.takeOverAll();
        QCOMPARE(s.form.lineRecords()->recordCount(), 3);
        s.typeCell(kLamp, "PUT_QTY", QStringLiteral("15"));
        s.typeCell(kLamp, "BIGO1", QStringLiteral("B-12"));
        s.typeCell(kLamp, "COST_AMT", QStringLiteral("9000"));   // still open
        QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.line(kLamp, "PUT_QTY").toDouble(), 15.0);
        QCOMPARE(s.line(kLamp, "COST_AMT").toDouble(), 9000.0);
        QCOMPARE(s.line(kLamp, "BIGO1").toString(), QStringLiteral("B-12"));

        s.key(Qt::Key_F2);
        const QString cable = session.scalar(QStringLiteral("SELECT ITEM_NAME FROM OP020MS WHERE ITEM_CODE = :I"), {{"I", kCable}});
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("[%1] 수량이 0 입니다. 수량을 입력하세요.").arg(cable)});
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(movements(session), 2);
        QCOMPARE(s.focused(), QStringLiteral("rgdOC010DT"));
        QCOMPARE(s.form.lineRecords()->value(s.form.lineRecords()->currentRow(), QStringLiteral("ITEM_CODE")).toString(), kCable);

        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(stock(session, materials::kIssue, kLamp), QStringLiteral("16"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COST_AMT FROM OP040MS WHERE GUBUN = 'O'")), QStringLiteral("9000"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT BIGO1 FROM OP040MS WHERE GUBUN = 'O'")), QStringLiteral("B-12"));
    }

    // A correction of 0 says that nothing is left: the stock becomes 0 only
    // once the user answers that it is so.
    void aCorrectionToNothingIsAsked()
    {
        TestSession session;
        DialogRecorder dialogs;
        materials::writeMovement(session.conn(), {QStringLiteral("2026-04-01"), QStringLiteral("310"), materials::kReceipt,
                                                  {{kLamp, 31, 8500, {}}}});
        Screen s;
        s.openPage(QStringLiteral("310"), materials::kReceipt);
        QTest::mouseClick(s.form.startButton(QStringLiteral("bbtPrint_All")), Qt::LeftButton);
        s.takeOverAll();
        s.key(Qt::Key_F2);
        const QString lamp = session.scalar(QStringLiteral("SELECT ITEM_NAME FROM OP020MS WHERE ITEM_CODE = :I"), {{"I", kLamp}});
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("[%1] 정정 수량이 0 입니다.\n재고를 0 으로 정정하시겠습니까?").arg(lamp)});
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(movements(session), 1);
        QCOMPARE(s.focused(), QStringLiteral("rgdOC010DT"));

        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(stock(session, materials::kCorrection, kLamp), QStringLiteral("0"));
    }

    // The save that fails says why and keeps the lines for another try.
    void failedSaveKeepsTheLines()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.openPage(QStringLiteral("310"), materials::kReceipt);
        s.key(Qt::Key_F2);   // nothing to save while browsing
        s.key(Qt::Key_F4);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("품목을 입력하세요")});
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));
        dialogs.clear();
        s.addLine(QStringLiteral("메탈"), QStringLiteral("2"), QStringLiteral("8500"));
        s.addLine(QStringLiteral("헤파"), QStringLiteral("1"), QStringLiteral("52000"));

        // A statement of the save fails: the error is shown, the lines stay.
        // Run as they are: the server does not prepare table changes.
        QSqlQuery ddl(session.conn().handle());
        QVERIFY(ddl.exec(QStringLiteral("ALTER TABLE OP040MS RENAME TO OP040MS_AWAY")));
        s.key(Qt::Key_F2);
        QVERIFY(ddl.exec(QStringLiteral("ALTER TABLE OP040MS_AWAY RENAME TO OP040MS")));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.lineItems(), (QStringList{kLamp, kFilter, ""}));
        QCOMPARE(movements(session), 0);
        dialogs.clear();

        // A material deleted meanwhile on another workstation: refused by name.
        db::exec(session.conn(), QStringLiteral("DELETE FROM OP020MS WHERE ITEM_CODE = :I"), {{"I", kFilter}});
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("[M1010002] 등록되지 않은 품목입니다.")});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Info);
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.lineItems(), (QStringList{kLamp, kFilter, ""}));
        QCOMPARE(movements(session), 0);

        // Without it the document goes, numbered as the first of its month.
        s.form.lineRecords()->moveTo(1);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(session.scalar(QStringLiteral("SELECT INSP_NUM || '/' || ITEM_CODE FROM OP040MS")),
                 QStringLiteral("PR20260400001/E1010001"));
    }

    // Another workstation has numbered a document of the month and not yet
    // committed: the user's save waits for it and takes the next number.
    void twoWorkstationsSavingAtOnce()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.openPage(QStringLiteral("310"), materials::kReceipt);
        s.key(Qt::Key_F4);
        s.addLine(QStringLiteral("메탈"), QStringLiteral("2"), QStringLiteral("8500"));
        OtherWorkstation other(session.alias());
        other.hold([](db::Connection &conn) {
            materials::writeMovement(conn, {QStringLiteral("2026-04-30"), QStringLiteral("330"), materials::kReceipt,
                                            {{QStringLiteral("M1010001"), 6, 0, {}}}});
        });
        s.key(Qt::Key_F2);
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(session.scalar(QStringLiteral("SELECT INSP_NUM FROM OP040MS WHERE STRG_CODE = '310'")),
                 QStringLiteral("PR20260400002"));
        QCOMPARE(s.form.lineRecords()->value(0, QStringLiteral("INSP_NUM")).toString(), QStringLiteral("PR20260400002"));
    }

    // Only the newest document of a warehouse is deleted; an older one is
    // corrected by a later document.
    void onlyTheNewestDocumentIsDeleted()
    {
        TestSession session;
        DialogRecorder dialogs;
        const materials::MovementKey older = materials::writeMovement(session.conn(),
            {kDay, QStringLiteral("310"), materials::kReceipt, {{kLamp, 5, 0, {}}}});
        const materials::MovementKey newer = materials::writeMovement(session.conn(),
            {kDay, QStringLiteral("310"), materials::kReceipt, {{kCable, 20, 0, {}}, {kFilter, 2, 0, {}}}});
        Screen s;
        s.openPage(QStringLiteral("310"), materials::kReceipt);
        QCOMPARE(s.lineItems(), (QStringList{kCable, kLamp, kFilter, ""}));
        s.form.lineRecords()->moveTo(1);   // the lamp, of the older document
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{materials::kMsgLaterDocuments});
        QCOMPARE(movements(session), 3);
        QVERIFY(s.form.statusText(1).isEmpty());

        dialogs.clear();
        s.form.lineRecords()->moveTo(2);   // the filter, of the newer one
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Confirm);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OP040MS WHERE INSP_NUM = :N"), {{"N", newer.number}}),
                 QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT STOC_QTY FROM OP040MS WHERE INSP_NUM = :N"), {{"N", older.number}}),
                 QStringLiteral("5"));
        QCOMPARE(s.lineItems(), QStringList{""});
        QCOMPARE(s.form.RecordCount, 1);
    }
};

QTEST_MAIN(TestOPI040)
#include "tst_OPI040.moc"
