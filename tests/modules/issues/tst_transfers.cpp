// Transfers between warehouses driven as a user drives them: a transfer and
// a transfer issue-out with both legs in the monthly stock, the refusal of a
// transfer within one warehouse, a transfer issue-out cancelled, changed
// and deleted together with its issue, and one deleted meanwhile elsewhere.

#include "IssueFixtures.h"
#include "modules/issues/ODI020.h"
#include "modules/issues/ODI021.h"
#include "modules/issues/ODI030.h"
#include "modules/issues/ODI031.h"
#include "modules/issues/TransferWrite.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "reports/Preview.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QPushButton>

using namespace issuefx;

namespace {

// Warehouse and item codes. The preview shows 110 and 210 with their names, and 120 is the target
// of plain transfers.
const QString kStore = QStringLiteral("110");
const QString kDrinks = QStringLiteral("120");
const QString kKitchen = QStringLiteral("210");
const QString kTenderloin = QStringLiteral("L1010002");

// Entry driver for a transfer form. As used below, enter() fills source, target and quantity, and
// save() also saves them.
template <typename Form>
using Entry = TransferEntryScreen<Form>;

// Stock columns of a warehouse's row of the month: moved in, moved out, issued, stock.
QString movement(TestSession &s, const QString &strg, const QString &day)
{
    // Reads one warehouse's month row for the tenderloin as "in:out:issued:stock". An absent row
    // gives an empty string.
    return rows(s.conn(), QStringLiteral("SELECT CAST(MOVE_PUT_QTY AS INTEGER), CAST(MOVE_DELI_QTY AS INTEGER), "
                                         "CAST(CURR_DELI_QTY AS INTEGER), CAST(STOC_QTY AS INTEGER) FROM OZ010MS "
                                         "WHERE STRG_CODE = :S AND ITEM_CODE = :I AND STOC_YYMM = :M"),
                {{QStringLiteral("S"), strg}, {QStringLiteral("I"), kTenderloin}, {QStringLiteral("M"), QString(day).remove(u'-').left(6)}});
}

QString issueLeg(TestSession &s)
{
    // Joins each issue header to its lines by date, warehouse and number. Each line gives number,
    // warehouse, kind, approval, approval date, item and quantity.
    return rows(s.conn(), QStringLiteral("SELECT A.DELI_NO, A.STRG_CODE, A.DELI_GUBUN, A.APPR_GUBUN, A.APPR_DATE, B.ITEM_CODE, "
                                         "CAST(B.QTY AS INTEGER) FROM OD010MS A JOIN OD010DT B ON B.DELI_DATE = A.DELI_DATE "
                                         "AND B.STRG_CODE = A.STRG_CODE AND B.DELI_NUM = A.DELI_NUM"));
}

} // namespace

class TestTransfers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Out of the source, into the target.
    void warehouseTransfer()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        Entry<TfrmODI020> s;
        // Source 110, target 120, quantity 3.
        s.save(kStore, kDrinks, QStringLiteral("3"));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        // The transfer is stored with move kind 1, approval 2 and the save day as approval date,
        // and with an empty issue number.
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT MOVE_GUBUN, APPR_GUBUN, APPR_DATE, DELI_NO FROM OD020MS")),
                 QStringLiteral("1:2:%1:").arg(day));
        // Stock moves at once: 110 sends 3 of its 5 and keeps 2, and 120 receives 3.
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:3:0:2"));
        QCOMPARE(movement(session, kDrinks, day), QStringLiteral("3:0:0:3"));
        // A plain transfer creates no issue.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010MS")), QStringLiteral("0"));
        VERIFY_STOCK_INVARIANTS(session);
        QCOMPARE(s.form.cdsOD020MS->text(QStringLiteral("APPR_GUBUN_NM")), QStringLiteral("확    정"));
    }

    // Out of the source, into the target and issued there: the target's
    // stock stays, its issue carries the same lines.
    void transferIssueOut()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        Entry<TfrmODI030> s;
        // Source 110, target kitchen 210, quantity 3.
        s.save(kStore, kKitchen, QStringLiteral("3"));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        // The issue's number is drawn with the DE prefix. It is stored on the kind-2 transfer
        // header and shown on the form.
        const QString deliNo = session.scalar(QStringLiteral("SELECT DELI_NO FROM OD020MS WHERE MOVE_GUBUN = '2'"));
        QVERIFY(deliNo.startsWith(QStringLiteral("DE")));
        QCOMPARE(s.form.edtDELI_NO->text(), deliNo);
        // The issue sits in 210 with kind 2 and approval 2 on the save day, and carries the same
        // quantity of 3.
        QCOMPARE(issueLeg(session), QStringLiteral("%1:210:2:2:%2:%3:3").arg(deliNo, day, kTenderloin));
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:3:0:2"));
        // 210 receives 3 and issues 3, so its stock stays 0, while 110 keeps 5-3=2.
        QCOMPARE(movement(session, kKitchen, day), QStringLiteral("3:0:3:0"));
        VERIFY_STOCK_INVARIANTS(session);

        QTest::mouseClick(s.form.bbtPreview, Qt::LeftButton);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("이동불출의뢰서"));
        // The warehouse label names both warehouses, source first.
        QCOMPARE(page.text(QStringLiteral("qrlStrg_Code")), QStringLiteral("[110] 식품창고 에서 [210] 한식당 주방"));
        QCOMPARE(page.text(QStringLiteral("qrlSum")), QStringLiteral("0"));
    }

    // The number filter matches by prefix, an empty state filter lists every
    // state; a cancelled transfer leaves both warehouses as before.
    void transferConfirmation()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        stockfx::Documents docs(session.conn());
        // A transfer of 2 with an approval date, posted with INS through the stored procedure,
        // which answers Y.
        docs.transfer(QStringLiteral("MO20990100011"), QStringLiteral("1"), day, kStore, kDrinks, {{kTenderloin, 2}}, day);
        QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_MOVE_UPDATE"), QStringLiteral("I_MOVE_NO"),
                               QStringLiteral("MO20990100011"), QStringLiteral("INS")), QStringLiteral("Y"));
        // A second transfer of 1 with no approval date and APPR_GUBUN 3. It is never posted.
        docs.transfer(QStringLiteral("MO20990100020"), QStringLiteral("1"), day, kStore, kDrinks, {{kTenderloin, 1}}, QString());
        db::exec(session.conn(), QStringLiteral("UPDATE OD020MS SET APPR_GUBUN = '3' WHERE MOVE_NO = 'MO20990100020'"));

        ScreenDriver<TfrmODI021> s;
        s.key(Qt::Key_F3);
        // With empty filters, both transfers are listed whatever their state.
        QCOMPARE(s.form.listRecords()->recordCount(), 2);
        // The 11-character prefix matches both numbers. The 12-character one matches only
        // MO20990100011, because its twelfth character is 1 where the other number has 2.
        s.field<QLineEdit>("edtMOVE_NO_S")->setText(QStringLiteral("MO209901000"));
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.listRecords()->recordCount(), 2);
        s.field<QLineEdit>("edtMOVE_NO_S")->setText(QStringLiteral("MO2099010001"));
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.listRecords()->recordCount(), 1);
        QCOMPARE(s.form.runButton()->text(), QStringLiteral("확정취소"));
        // Ticking SEL on the one listed row selects it for the run.
        s.form.listRecords()->setValue(0, QStringLiteral("SEL"), QStringLiteral("1"));
        QTest::mouseClick(s.form.runButton(), Qt::LeftButton);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.listRecords()->text(QStringLiteral("APPR_GUBUN_NM")), QStringLiteral("확정취소"));
        // Cancelling reverses the posted 2: 110 is back to 5, 120 to 0, and neither has movement
        // left.
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:0:0:5"));
        QCOMPARE(movement(session, kDrinks, day), QStringLiteral("0:0:0:0"));
        VERIFY_STOCK_INVARIANTS(session);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("message");
        // Within one warehouse nothing would move.
        QTest::newRow("same warehouse") << kStore << QStringLiteral("3") << false << QStringLiteral("출고창고와 입고창고가 같습니다.");
        // The closed-day message carries the day, so the test builds it and this row's message
        // stays empty.
        QTest::newRow("closed day") << kDrinks << QStringLiteral("3") << true << QString();
        // Another workstation issued part of the stock after the line was added.
        QTest::newRow("stock taken meanwhile") << kDrinks << QStringLiteral("5") << false
                                               << QStringLiteral("출고 수량이 현재고 수량을 초과 하였습니다");
    }
    // Nothing is written, no number is drawn, the entry stays open.
    void refusedSaves()
    {
        QFETCH(QString, to);
        QFETCH(QString, qty);
        QFETCH(bool, closed);
        QFETCH(QString, message);
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        if (closed)
            db::exec(session.conn(), QStringLiteral("INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK) VALUES (:D, 'Y')"), {{"D", day}});
        Entry<TfrmODI020> s;
        // The entry is filled while all 5 are in stock, so the line is accepted before anything
        // else changes.
        s.enter(kStore, to, qty);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        // Only the stock-taken case enters 5. An issue of 1 is then posted elsewhere, leaving 4,
        // so saving 5 must fail.
        const bool taken = qty == QLatin1String("5");
        if (taken) {
            stockfx::Documents(session.conn()).issue(QStringLiteral("DE20990100001"), QStringLiteral("1"), day, kStore,
                                                     {{kTenderloin, 1}}, day);
            QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_DELI_UPDATE"), QStringLiteral("I_DELI_NO"),
                                   QStringLiteral("DE20990100001"), QStringLiteral("INS")), QStringLiteral("Y"));
        }
        s.key(Qt::Key_F2);
        // Each case must end in its refusal, with the form still inserting so the user can correct
        // the entry.
        QCOMPARE(dialogs.lastText(), closed ? day + QStringLiteral(" 해당 일자는 마감 완료 되었습니다.") : message);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        // The OZ090MS row for 'MO' stays absent, and neither transfer table has a row.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ090MS WHERE ADMIN_GUBUN = 'MO'")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD020MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD020DT")), QStringLiteral("0"));
        // The refusal box was not shown inside an open transaction.
        QVERIFY(!dialogs.shownInTransaction());
        VERIFY_STOCK_INVARIANTS(session);
    }

    // Cancelled in the confirmation screen the transfer and its issue are
    // reversed together and keep their date; changed, both are rewritten and
    // posted again; deleted, both are gone.
    void issueOutCancelledChangedDeleted()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        Entry<TfrmODI030> entry;
        entry.save(kStore, kKitchen, QStringLiteral("3"));
        // On an issue-out transfer, the issue's number is kept on the transfer header.
        const QString deliNo = session.scalar(QStringLiteral("SELECT DELI_NO FROM OD020MS"));

        {
            // The confirmation screen lives in its own scope, so it is gone before the entry form
            // is used again.
            ScreenDriver<TfrmODI031> confirm;
            // The run date is set to a day other than the save day. APPR_DATE later still reads
            // the save day, which shows that cancelling leaves dates unchanged.
            confirm.form.runDate()->setPlainText(QStringLiteral("2099-12-31"));
            confirm.key(Qt::Key_F3);
            QCOMPARE(confirm.form.listRecords()->recordCount(), 1);
            confirm.form.listRecords()->setValue(0, QStringLiteral("SEL"), QStringLiteral("1"));
            // Running on the selected row sets both the transfer and its issue back to approval 1.
            QTest::mouseClick(confirm.form.runButton(), Qt::LeftButton);
            QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        }
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT APPR_GUBUN, APPR_DATE FROM OD020MS")), QStringLiteral("1:%1").arg(day));
        QCOMPARE(issueLeg(session), QStringLiteral("%1:210:2:1:%2:%3:3").arg(deliNo, day, kTenderloin));
        // The cancel reversed both legs: 110 has its 5 again, and 210 has no movement.
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:0:0:5"));
        QCOMPARE(movement(session, kKitchen, day), QStringLiteral("0:0:0:0"));
        VERIFY_STOCK_INVARIANTS(session);

        // The entry form is made active again so that keys reach it after the confirmation screen
        // closed.
        entry.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&entry.form));
        // F3 reloads the list to see the cancelled state before F5 edits.
        entry.key(Qt::Key_F3);
        entry.form.rgdOD020MS->setFocus();
        entry.key(Qt::Key_F5);
        QCOMPARE(entry.form.WorkMode, quint8(wmEdit));
        entry.form.cdsOD020DT->moveTo(0);
        entry.form.edtQTY->setFocus();
        entry.form.edtQTY->selectAll();
        QTest::keyClicks(entry.form.edtQTY, QStringLiteral("4"));
        QTest::mouseClick(entry.form.btnLineAppend, Qt::LeftButton);
        entry.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        // Saving rewrites and reconfirms both documents: the issue is back at approval 2 with 4,
        // and the transfer line holds 4.
        QCOMPARE(issueLeg(session), QStringLiteral("%1:210:2:2:%2:%3:4").arg(deliNo, day, kTenderloin));
        QCOMPARE(session.scalar(QStringLiteral("SELECT CAST(QTY AS INTEGER) FROM OD020DT")), QStringLiteral("4"));
        // Posted again with 4: 110 keeps 5-4=1, and 210 receives and issues 4.
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:4:0:1"));
        QCOMPARE(movement(session, kKitchen, day), QStringLiteral("4:0:4:0"));
        VERIFY_STOCK_INVARIANTS(session);

        // Cancelled once more (as the confirmation screen does), then deleted.
        db::exec(session.conn(), QStringLiteral("UPDATE OD020MS SET APPR_GUBUN = '1'"));
        db::exec(session.conn(), QStringLiteral("UPDATE OD010MS SET APPR_GUBUN = '1'"));
        QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_MOVE_UPDATE"), QStringLiteral("I_MOVE_NO"),
                               session.scalar(QStringLiteral("SELECT MOVE_NO FROM OD020MS")), QStringLiteral("DEL")),
                 QStringLiteral("Y"));
        // After reloading, the delete is confirmed with yes. All four tables end empty, and 110
        // holds 5 again.
        entry.key(Qt::Key_F3);
        entry.form.rgdOD020MS->setFocus();
        dialogs.answerYes();
        entry.key(Qt::Key_F9);
        QCOMPARE(entry.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        for (const char *table : {"OD020MS", "OD020DT", "OD010MS", "OD010DT"})
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), QStringLiteral("0"));
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:0:0:5"));
        VERIFY_STOCK_INVARIANTS(session);
    }

    // A transfer issue-out written as the screen writes it, then cancelled
    // and deleted with its issue on another workstation: changing or
    // deleting it here is refused, and nothing of it comes back.
    void deletedMeanwhileIsRefused()
    {
        TestSession session;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        // Draft of an issue-out of 3 from 110 to 210 with no number yet. writeTransfer writes it
        // and fills in its numbers, which the next lines read back.
        issues::TransferDraft draft{{day, kStore, kKitchen, QString()}, issues::kTransferIssueOut,
                                    {{kTenderloin, 3, QString()}}, {}, {}};
        issues::writeTransfer(session.conn(), draft);
        // The draft now holds the drawn issue number, matching the stored issue.
        QCOMPARE(issueLeg(session), QStringLiteral("%1:210:2:2:%2:%3:3").arg(draft.deliNo, day, kTenderloin));
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:3:0:2"));

        // Reverse the posting, then delete the lines before their headers, as another workstation
        // would.
        QCOMPARE(stockfx::post(session.conn(), QStringLiteral("PR_O_DATE_STOCK_MOVE_UPDATE"), QStringLiteral("I_MOVE_NO"),
                               draft.moveNo, QStringLiteral("DEL")), QStringLiteral("Y"));
        for (const char *table : {"OD020DT", "OD020MS", "OD010DT", "OD010MS"})
            stockfx::exec(session.conn(), QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const QString deleted = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");
        try {
            // Writing the same draft again, now carrying the numbers of a document that no longer
            // exists, must throw EUserExcept with the deleted message.
            issues::writeTransfer(session.conn(), draft);
            QFAIL("a deleted transfer was written");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), deleted);
        }
        try {
            // Removing by the draft's key is refused the same way, rather than being reported as
            // deleted.
            issues::removeTransfer(session.conn(), draft.key, issues::kTransferIssueOut);
            QFAIL("a deleted transfer was reported deleted");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), deleted);
        }
        for (const char *table : {"OD020MS", "OD020DT", "OD010MS", "OD010DT"})
            QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), QStringLiteral("0"));
        // Neither refusal posted anything, so 110 keeps its 5.
        QCOMPARE(movement(session, kStore, day), QStringLiteral("0:0:0:5"));
        VERIFY_STOCK_INVARIANTS(session);
    }
};

QTEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
