// The resolution of a request and the request's printouts, reached from
// the request entry as a user reaches them: "결의서 등록" records the
// companies, their prices and the terms (a change of the terms alone is
// saved, "No" saves nothing) and an edit of the request keeps them; each
// entry of the preview and print menus opens its printout or report with
// the request's figures.

#include "db/Query.h"
#include "modules/requests/OAI010.h"
#include "modules/requests/OAI015.h"
#include "modules/requests/OAP030.h"
#include "modules/requests/OAP040.h"
#include "modules/requests/RequestsArea.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"
#include "RequestFixtures.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QtTest>

namespace {

// Request number shared by every test; the fixtures create it and `stored` binds it as :NO in
// every query.
const QString kNo = QStringLiteral("PU20260300001");

// Column indexes of the resolution grid, in column order, so ACost is 11, BCost 12 and CCost 13;
// `typeCell` passes these as column numbers, so reordering the enumerators would point the typing
// at other columns.
enum Grid { PurcDate, PurcNum, PurcNo, PurcSeq, StrgCode, ItemCode, ItemName, Standard, Unit, Qty, Remark, ACost, BCost, CCost };

// Drives the request entry form: the constructor fills in a March 2026 date range and presses F3,
// and the fixture requests dated 2026-03-02 fall inside that range.
struct Request : ScreenDriver<TfrmOAI010> {
    explicit Request(TestSession &session)
    {
        form.resize(1280, 860);
        form.medPURC_DATE_S->setPlainText(QStringLiteral("2026-03-01"));
        form.medPURC_DATE_E->setPlainText(QStringLiteral("2026-03-31"));
        key(Qt::Key_F3);
        // The session is only required as a parameter, so a Request cannot be built without one;
        // the constructor itself never reads it.
        Q_UNUSED(session);
    }
    // Finds the action by its object name among the menu's children and triggers it directly,
    // without opening the menu on screen.
    void choose(QMenu *menu, const char *entry) { menu->findChild<QAction *>(QLatin1String(entry))->trigger(); }
};

// Inside the resolution window: types over a price cell.
void typeCell(TfrmOAI015 *r, int column, int row, const QString &text)
{
    r->rgrGrid->setFocus();
    // Column comes before row here. The first character typed on the grid opens its inline editor,
    // which is then found as a QLineEdit in the viewport.
    r->rgrGrid->setCurrentCell(column, row);
    QTest::keyClicks(r->rgrGrid, text.left(1));
    auto *editor = r->rgrGrid->viewport()->findChild<QLineEdit *>();
    // On failure QVERIFY returns from this helper only; the failure is still recorded for the
    // running test.
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, text.mid(1));
    // Return commits the edited cell, and qWait(0) lets the queued events of the commit run before
    // the caller goes on.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(0);
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    // Selecting all first makes the typed text replace the box's old content instead of being
    // added to it.
    box->selectAll();
    typeText(box, text);
    // Tab moves the focus out of the box so its exit handling runs, such as the name lookup relied
    // on in the first test.
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(0);
}

// Runs one scalar query with :NO bound to kNo and returns the value as text.
QString stored(TestSession &session, const QString &sql) { return session.scalar(sql, {{QStringLiteral("NO"), kNo}}); }

} // namespace

class TestOAI015 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registers the requests area once, before any test builds a form from it.
    void initTestCase() { RegisterRequestsArea(); }

    void aResolutionSavedOutlivesAnEditOfTheRequest()
    {
        TestSession session;
        fixtures::request(session.conn(), QStringLiteral("2026-03-02"), 1, kNo, QStringLiteral("3"),
                          {QStringLiteral("L1010001"), QStringLiteral("L1010002")});
        DialogRecorder dialogs;
        Request s(session);
        QString caption;
        // The handler must be queued before the click on BitBtn1 that brings up the dialog. It
        // returns -1 when the window never becomes active or the grid lacks the fixture's two
        // lines, and otherwise returns the dialog's own result.
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            caption = d->windowTitle();
            d->show();
            if (!QTest::qWaitForWindowActive(d))
                return -1;
            auto *r = d->findChild<TfrmOAI015 *>();
            // Two rows are expected because the fixture request was created with two item codes.
            if (r->rgrGrid->rowCount() != 2)
                return -1;
            typeInto(r->edt_deli_date, QStringLiteral("발주 후 3일"));
            typeInto(r->edt_deli_con, QStringLiteral("현장도착도"));
            typeInto(r->edt_pay_con, QStringLiteral("익월현금"));
            typeInto(r->edt_a_esti_name, QStringLiteral("한우명가"));   // looked up: code and whole name
            typeInto(r->edt_b_esti_name, QStringLiteral("비교상사"));
            typeInto(r->edt_c_esti_name, QStringLiteral("다른유통"));
            typeCell(r, ACost, 0, QStringLiteral("1100"));
            typeCell(r, BCost, 0, QStringLiteral("1200"));
            typeCell(r, CCost, 1, QStringLiteral("1300.5"));
            // The Yes answer is queued before F2 so that the save confirmation shown by F2 is
            // answered Yes.
            dialogs.answerYes();
            QTest::keyClick(r, Qt::Key_F2);
            QTest::keyClick(r, Qt::Key_F12);
            return d->result();
        });
        QTest::mouseClick(s.form.BitBtn1, Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("frmOAI015"));
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("저장 하시겠습니까?")});
        const QString header = QStringLiteral("SELECT DELI_DATE || '|' || DELI_CONDITION || '|' || PAY_CONDITION FROM OA010MS WHERE PURC_NO = :NO");
        const QString lines = QStringLiteral(
            "SELECT MIN(A_ESTI_CODE || '|' || A_ESTI_NAME || '|' || B_ESTI_NAME || '|' || C_ESTI_NAME) || '|' "
            "    || CAST(SUM(COALESCE(A_COST_AMT,0)) AS INTEGER) || '|' || CAST(SUM(COALESCE(B_COST_AMT,0)) AS INTEGER) || '|' "
            "    || CAST(SUM(COALESCE(C_COST_AMT,0) * 10) AS INTEGER) FROM OA010DT WHERE PURC_NO = :NO");
        const QString saved = QStringLiteral("100002|한우명가유통|비교상사|다른유통|1100|1200|13005");
        QCOMPARE(stored(session, header), QStringLiteral("발주 후 3일|현장도착도|익월현금"));
        QCOMPARE(stored(session, lines), saved);

        // The request edited and saved again: its lines are written anew, the resolution stays.
        s.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.form));
        // F5 puts the form into edit mode, checked next; the remark change followed by F2 writes
        // the request again.
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        s.type("dbeREMARK_MS", QStringLiteral("changed"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QCOMPARE(stored(session, QStringLiteral("SELECT REMARK FROM OA010MS WHERE PURC_NO = :NO")), QStringLiteral("changed"));
        // The header terms and the line prices are compared with the values from before the edit,
        // so rewriting the lines must carry the resolution over.
        QCOMPARE(stored(session, header), QStringLiteral("발주 후 3일|현장도착도|익월현금"));
        QCOMPARE(stored(session, lines), saved);
    }

    // The terms alone are worth a save; "No" leaves the database as it was.
    void theTermsAloneAreSavedAndNoSavesNothing()
    {
        TestSession session;
        fixtures::request(session.conn(), QStringLiteral("2026-03-02"), 1, kNo, QStringLiteral("3"), {QStringLiteral("L1010001")});
        DialogRecorder dialogs;
        // The resolution form is built directly for kNo here, without going through the request
        // form.
        TfrmOAI015 resolution;
        resolution.setRequest(kNo);
        resolution.show();
        QVERIFY(QTest::qWaitForWindowActive(&resolution));
        QCOMPARE(resolution.rgrGrid->rowCount(), 1);
        typeInto(resolution.edt_pay_con, QStringLiteral("현금"));
        typeCell(&resolution, ACost, 0, QStringLiteral("900"));
        // With No answered, neither the typed pay condition nor the typed price reaches the
        // database: the pay condition is still NULL, shown as '-', and the A price is still 0.
        dialogs.answerNo();
        QTest::keyClick(&resolution, Qt::Key_F2);
        QCOMPARE(stored(session, QStringLiteral("SELECT COALESCE(PAY_CONDITION,'-') FROM OA010MS WHERE PURC_NO = :NO")), QStringLiteral("-"));
        QCOMPARE(stored(session, QStringLiteral("SELECT COALESCE(A_COST_AMT,0) FROM OA010DT WHERE PURC_NO = :NO")).toDouble(), 0.0);

        QTest::keyClick(&resolution, Qt::Key_F8);   // the price change is dropped
        QTest::keyClick(&resolution, Qt::Key_F3);
        // Only the pay condition is typed this time, so this save holds a change of the terms with
        // no price change.
        typeInto(resolution.edt_pay_con, QStringLiteral("현금"));
        dialogs.answerYes();
        QTest::keyClick(&resolution, Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("저장 하시겠습니까?"));
        QCOMPARE(stored(session, QStringLiteral("SELECT PAY_CONDITION FROM OA010MS WHERE PURC_NO = :NO")), QStringLiteral("현금"));
        QCOMPARE(resolution.edt_pay_con->text(), QStringLiteral("현금"));   // read again after the save
    }

    // A round price is sent to the procedure as it was typed ("100000", not
    // "1e+05"): it is saved, and the line takes later changes.
    void roundPricesAreSavedAndTheLineChangedAgain_data()
    {
        QTest::addColumn<QString>("price");
        // Each row is a round price.
        QTest::newRow("a hundred thousand") << QStringLiteral("100000");
        QTest::newRow("two hundred thousand") << QStringLiteral("200000");
        QTest::newRow("a million") << QStringLiteral("1000000");
    }
    void roundPricesAreSavedAndTheLineChangedAgain()
    {
        QFETCH(QString, price);
        TestSession session;
        fixtures::request(session.conn(), QStringLiteral("2026-03-02"), 1, kNo, QStringLiteral("3"), {QStringLiteral("L1010001")});
        DialogRecorder dialogs;
        TfrmOAI015 resolution;
        resolution.setRequest(kNo);
        resolution.show();
        QVERIFY(QTest::qWaitForWindowActive(&resolution));
        const QString prices = QStringLiteral(
            "SELECT CAST(COALESCE(A_COST_AMT,0) AS INTEGER) || '|' || CAST(COALESCE(B_COST_AMT,0) AS INTEGER) "
            "FROM OA010DT WHERE PURC_NO = :NO");
        typeCell(&resolution, ACost, 0, price);
        dialogs.answerYes();
        QTest::keyClick(&resolution, Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("저장 하시겠습니까?")});
        // The B price was never typed, so it is still 0 after the first save.
        QCOMPARE(stored(session, prices), price + QStringLiteral("|0"));

        typeCell(&resolution, BCost, 0, QStringLiteral("1200"));
        dialogs.answerYes();
        QTest::keyClick(&resolution, Qt::Key_F2);
        // texts() keeps every confirmation shown in this test, so after the second save there are
        // two.
        QCOMPARE(dialogs.texts(), QStringList(2, QStringLiteral("저장 하시겠습니까?")));
        QCOMPARE(stored(session, prices), price + QStringLiteral("|1200"));
    }

    // The request form, the resolution and the works resolution from both menus.
    void everyPrintAndPreviewEntryShowsTheRequest()
    {
        TestSession session;
        fixtures::request(session.conn(), QStringLiteral("2026-03-02"), 1, kNo, QStringLiteral("3"),
                          {QStringLiteral("L1010001"), QStringLiteral("L1010002")});
        db::exec(session.conn(), QStringLiteral("UPDATE OA010DT SET ESTI_AMT = 1000.6, A_COST_AMT = 950, A_ESTI_NAME = '한우명가유통' "
                                                "WHERE PURC_SEQ = 1"));
        DialogRecorder dialogs;
        Request s(session);

        s.choose(s.form.PopupMenu1, "N4");
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("구 매 의 뢰 서"));
        QCOMPARE(page.text(QStringLiteral("qrlPURC_NO")), kNo);
        QCOMPARE(page.text(QStringLiteral("qrlS_AMT")), QStringLiteral("4,002"));   // 2 × 1,001 + 2 × 1,000
        // 1,001 is the rounded 1000.6, and 2,002 is twice that.
        QVERIFY(page.texts().contains(QStringLiteral("1,001")));
        QVERIFY(page.texts().contains(QStringLiteral("2,002")));
        preview->close();

        // Each entry is tried from both popup menus. last() takes the most recently created
        // window, because the one closed in the previous round may still be a child of the form.
        for (const auto &[menu, entry] : {std::pair{s.form.PopupMenu1, "PR1"}, std::pair{s.form.PopupMenu2, "MenuItem2"}}) {
            s.choose(menu, entry);
            auto *window = s.form.findChildren<TfrmOAP030 *>().last();
            // The report window is handed the request number in the form "/rp [number]".
            QCOMPARE(window->parameterText(), QStringLiteral("/rp [%1]").arg(kNo));
            QVERIFY2(window->hasPages(), qPrintable(window->message()));
            const QStringList texts = window->pane()->document().page(0).texts();
            QVERIFY(texts.contains(QStringLiteral("구 매 결 의 서")));
            QVERIFY(texts.contains(QStringLiteral("A : 한우명가유통")));
            QVERIFY(texts.contains(QStringLiteral("1,900")));   // 2 × 950
            window->close();
        }
        // The works resolution is opened from both menus the same way, and only its title is
        // checked.
        for (const auto &[menu, entry] : {std::pair{s.form.PopupMenu1, "N5"}, std::pair{s.form.PopupMenu2, "N6"}}) {
            s.choose(menu, entry);
            auto *window = s.form.findChildren<TfrmOAP040 *>().last();
            QVERIFY2(window->hasPages(), qPrintable(window->message()));
            QVERIFY(window->pane()->document().page(0).texts().contains(QStringLiteral("공사 및 수선 결의서")));
            window->close();
        }

        // Printed directly: the printer is asked for, the request laid out for it.
        bool asked = false;
        // The handler only records whether the dialog shown is a print dialog and rejects it, so
        // nothing is sent to a printer.
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            asked = qobject_cast<QPrintDialog *>(d) != nullptr;
            return int(QDialog::Rejected);
        });
        s.choose(s.form.PopupMenu2, "MenuItem1");
        QVERIFY(asked);
    }

    void aRequestWithoutLinesPrintsAnEmptyTotal()
    {
        TestSession session;
        // Only the header row is inserted, so this request has no lines in OA010DT.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) "
                                                "VALUES ('2026-03-02', '110', 1, :NO, '3')"), {{QStringLiteral("NO"), kNo}});
        DialogRecorder dialogs;
        Request s(session);
        s.choose(s.form.PopupMenu1, "N4");
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        // With no lines, the total label is an empty string, not "0".
        QCOMPARE(preview->pane()->document().page(0).text(QStringLiteral("qrlS_AMT")), QString());
    }
};

// Builds the test application's main function, which runs every slot of TestOAI015.
QTEST_MAIN(TestOAI015)
#include "tst_OAI015.moc"
