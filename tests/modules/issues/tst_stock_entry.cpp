// The issue and transfer entry screens driven as a user drives them, when
// another workstation confirmed or deleted the document meanwhile: the save
// of the edit, a new edit and a delete are each refused with the reason,
// the screen browses with an empty status bar, nothing is written, and no
// box waits while a transaction is open.

#include "IssueFixtures.h"
#include "framework/LineEditor.h"
#include "modules/issues/ODI010.h"
#include "modules/issues/ODI020.h"
#include "modules/issues/ODI030.h"
#include "modules/issues/ODI050.h"
#include "support/DialogRecorder.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <memory>

using namespace issuefx;

namespace {

const QString kStore = QStringLiteral("110");
const QString kKitchen = QStringLiteral("210");
const QString kTenderloin = QStringLiteral("L1010002");
// The refusal shown for both edit and delete when the document was deleted on another workstation.
const QString kGone = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");

// Returns a new form for the program name, owned by the caller. Any name not matched gives the
// ODI030 form.
StockEntry *screenOf(const QString &program)
{
    if (program == QLatin1String("ODI010"))
        return new TfrmODI010;
    if (program == QLatin1String("ODI050"))
        return new TfrmODI050;
    if (program == QLatin1String("ODI020"))
        return new TfrmODI020;
    return new TfrmODI030;
}

// The document each screen finds, not confirmed (a disposal has no state).
void prepare(TestSession &s, const QString &program, const QString &day)
{
    // Writes, through the fixture, the one document each screen lists, each with a single line of
    // 1 tenderloin.
    stockfx::Documents docs(s.conn());
    const QList<stockfx::Line> lines{{kTenderloin, 1}};
    if (program == QLatin1String("ODI010")) {
        docs.issue(QStringLiteral("DE20990100001"), QStringLiteral("1"), day, kStore, lines);
        docs.setIssueApproval(QStringLiteral("DE20990100001"), QStringLiteral("1"), day);
    } else if (program == QLatin1String("ODI050")) {
        docs.issue(QStringLiteral("DE20990100001"), QStringLiteral("4"), day, kStore, lines);
    } else {
        // ODI030 also needs an issue in the kitchen, linked from its transfer of kind 2 by
        // DELI_NO. ODI020 gets a plain transfer of kind 1 and no issue.
        const bool issueOut = program == QLatin1String("ODI030");
        if (issueOut)
            docs.issue(QStringLiteral("DE20990100001"), QStringLiteral("2"), day, kKitchen, lines);
        docs.transfer(QStringLiteral("MO20990100001"), issueOut ? QStringLiteral("2") : QStringLiteral("1"), day, kStore,
                      kKitchen, lines, QString(), issueOut ? QStringLiteral("DE20990100001") : QString());
        docs.setTransferApproval(QStringLiteral("MO20990100001"), QStringLiteral("1"), day);
    }
}

// Every document row and line, to see that nothing was written.
QString documents(TestSession &s)
{
    // Concatenates every row of the issue and transfer header and line tables, so any write shows
    // up as a difference.
    QStringList all;
    for (const char *table : {"OD010MS", "OD010DT", "OD020MS", "OD020DT"})
        all << rows(s.conn(), QStringLiteral("SELECT * FROM ") + QLatin1String(table));
    return all.join(u'|');
}

} // namespace

class TestStockEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void changedElsewhere_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("editRefusal");
        QTest::addColumn<QString>("deleteRefusal");
        const QString confirmIssue = QStringLiteral("UPDATE OD010MS SET APPR_GUBUN = '2'");
        const QString confirmTransfer = QStringLiteral("UPDATE OD020MS SET APPR_GUBUN = '2'");
        // Lines are deleted before their headers. changedElsewhere splits this string on "; " and
        // runs each statement.
        const QString deleteAll = QStringLiteral("DELETE FROM OD020DT; DELETE FROM OD020MS; DELETE FROM OD010DT; DELETE FROM OD010MS");
        // A confirmed document gets its own edit and delete refusals, while a deleted one gets
        // kGone for both.
        QTest::newRow("issue confirmed") << "ODI010" << confirmIssue
                                         << "출고 확정 처리된 자료는 수정할 수 없습니다."
                                         << "출고 확정 처리된 자료는 삭제할 수 없습니다.";
        QTest::newRow("issue deleted") << "ODI010" << deleteAll << kGone << kGone;
        QTest::newRow("disposal deleted") << "ODI050" << deleteAll << kGone << kGone;
        QTest::newRow("transfer confirmed") << "ODI020" << confirmTransfer
                                            << "이동출고 확정 처리된 자료는 수정할 수 없습니다."
                                            << "이동출고 확정 처리된 자료는 삭제할 수 없습니다.";
        QTest::newRow("transfer deleted") << "ODI020" << deleteAll << kGone << kGone;
        QTest::newRow("issue-out confirmed") << "ODI030" << confirmTransfer
                                             << "이동불출 확정 처리된 자료는 수정할 수 없습니다."
                                             << "이동불출 확정 처리된 자료는 삭제할 수 없습니다.";
        QTest::newRow("issue-out deleted") << "ODI030" << deleteAll << kGone << kGone;
    }
    void changedElsewhere()
    {
        QFETCH(QString, program);
        QFETCH(QString, change);
        QFETCH(QString, editRefusal);
        QFETCH(QString, deleteRefusal);
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 5}}, day);
        prepare(session, program, day);
        // unique_ptr owns the form that screenOf allocated.
        std::unique_ptr<StockEntry> form(screenOf(program));
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Keys go to whichever widget has focus, as a user's keystrokes would.
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        key(Qt::Key_F3);
        // prepare wrote exactly one document, so the list holds one record.
        QCOMPARE(form->listRecords()->recordCount(), 1);
        form->listGrid()->setFocus();
        key(Qt::Key_Return);   // Enter on the list edits
        QCOMPARE(form->WorkMode, quint8(wmEdit));
        QCOMPARE(form->statusText(1), QStringLiteral("[ 수정 ] 상태"));

        // The other workstation's change comes only after edit mode was entered, so the screen
        // still holds the old state.
        for (const QString &statement : change.split(QStringLiteral("; ")))
            db::exec(session.conn(), statement);
        // Snapshot taken after the change, so any later write by the screen makes the comparisons
        // differ.
        const QString elsewhere = documents(session);
        form->lines()->records()->moveTo(0);
        form->edtQTY->setFocus();
        form->edtQTY->selectAll();
        QTest::keyClicks(form->edtQTY, QStringLiteral("2"));
        QTest::mouseClick(form->btnLineAppend, Qt::LeftButton);
        key(Qt::Key_F2);
        // The save is refused with the reason, the form returns to browsing with an empty status
        // bar, and no table changed.
        QCOMPARE(dialogs.lastText(), editRefusal);
        QCOMPARE(form->WorkMode, quint8(wmBrowse));
        QCOMPARE(form->statusText(1), QString());
        QCOMPARE(documents(session), elsewhere);

        dialogs.clear();
        form->listGrid()->setFocus();
        key(Qt::Key_F5);
        // Editing again gives exactly one message, the edit refusal, and the form does not enter
        // edit mode.
        QCOMPARE(dialogs.texts(), QStringList{editRefusal});
        QCOMPARE(form->WorkMode, quint8(wmBrowse));
        QCOMPARE(form->statusText(1), QString());

        dialogs.clear();
        // Answering yes beforehand lets the delete go as far as its check, so texts() then holds
        // the refusal alone.
        dialogs.answerYes();
        form->listGrid()->setFocus();
        key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{deleteRefusal});
        QCOMPARE(form->statusText(1), QString());
        QCOMPARE(documents(session), elsewhere);
        // No message box was shown while a database transaction was open.
        QVERIFY(!dialogs.shownInTransaction());
        // Stock is still the 5 received, since none of the refused steps posted anything.
        QCOMPARE(stock(session, kStore, kTenderloin, day), 5.0);
    }
};

QTEST_MAIN(TestStockEntry)
#include "tst_stock_entry.moc"
