// Confirmed supplier prices driven as a user: a price with decimals keeps
// them through an edit, a second price of an item on one day is refused,
// continuous entry opens the next record only after a save that succeeded,
// and the contract price report of the search.

#include "modules/master/MasterArea.h"
#include "modules/master/OXI030.h"
#include "modules/master/OXP030.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QCheckBox>
#include <QtTest>

namespace {

// Drives the price entry form through keys and typed text; F4 opens a new record and F2 saves it,
// as the status texts checked in the tests show.
struct Screen : ScreenDriver<TfrmOXI030> {
    Screen() { form.resize(1300, 800); }
    void newPrice(const QString &itemName, const QString &supplierName, const QString &price)
    {
        // Tab after each name leaves the field, so the name becomes the item and supplier codes
        // later found in OX020MS.
        key(Qt::Key_F4);
        type("dbeITEM_NAME", itemName);
        key(Qt::Key_Tab);
        type("dbeC_CODE_NM", supplierName);
        key(Qt::Key_Tab);
        type("edtCOST_AMT", price);
        key(Qt::Key_F2);
    }
};

// Reads the date from the database server, so it matches ADD_DATE, which the server also sets.
QString today(TestSession &session) { return session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")); }

} // namespace

class TestOXI030 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test.
    void initTestCase() { RegisterMasterArea(); }

    // The list once showed the price formatted on the server, rounded to
    // whole won, and an edit saved that figure back.
    void aPriceKeepsItsDecimalsThroughAnEdit()
    {
        // Each test opens its own session; the counts and single-row selects below assume OX020MS
        // holds only what this test writes.
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.newPrice(QStringLiteral("한우 채끝"), QStringLiteral("한우명가"), QStringLiteral("1234.5678"));
        // The recorder keeps every message box shown, so an empty list means the save raised no
        // error.
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT ITEM_CODE || ':' || C_CODE || ':' || TO_CHAR(ADD_DATE,'YYYY-MM-DD') FROM OX020MS")),
                 QStringLiteral("L1010003:100002:") + today(session));

        s.key(Qt::Key_F3);
        QCOMPARE(s.form.grid()->rowCount(), 1);
        // The grid groups the thousands and keeps all four decimals, and the editor below holds
        // the exact value that an edit saves back.
        QCOMPARE(s.form.grid()->cellText(s.form.grid()->columnIndex(QStringLiteral("COST_AMT")), 0), QStringLiteral("1,234.5678"));
        QCOMPARE(s.form.edtCOST_AMT->value(), 1234.5678);
        // Only the date is changed, so the price check after the save shows that the edit wrote
        // the unrounded figure.
        s.key(Qt::Key_F5);
        s.type("medUSE_DATE", QStringLiteral("2026-01-02"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COST_AMT FROM OX020MS")).toDouble(), 1234.5678);
        QCOMPARE(session.scalar(QStringLiteral("SELECT TO_CHAR(USE_DATE,'YYYY-MM-DD') FROM OX020MS")), QStringLiteral("2026-01-02"));
    }

    void oneRegistrationPerItemAndDay()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        // With continuous entry ticked, a successful save opens a blank record straight away.
        s.form.cbContinue->setChecked(true);
        s.newPrice(QStringLiteral("한우 채끝"), QStringLiteral("한우명가"), QStringLiteral("90000"));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));   // continuous entry: the next record is open
        QCOMPARE(s.form.input(QStringLiteral("ITEM_NAME"))->text(), QString());
        // Here the item of the first price is entered again on the same day with another price.
        s.type("dbeITEM_NAME", QStringLiteral("한우 채끝"));
        s.key(Qt::Key_Tab);
        s.type("edtCOST_AMT", QStringLiteral("91000"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("이미 등록된 자료 입니다. 확인 하시고 등록 하십시오."));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));   // refused: still the same record
        QCOMPARE(s.form.input(QStringLiteral("ITEM_NAME"))->text(), QStringLiteral("한우 채끝"));
        // One row and the first price still stored show that the refused save wrote nothing.
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX020MS")), QStringLiteral("1"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT MAX(COST_AMT) FROM OX020MS")).toDouble(), 90000.0);
    }

    void theContractPriceReportOfTheSearch()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.newPrice(QStringLiteral("한우 채끝"), QStringLiteral("한우명가"), QStringLiteral("1234.5678"));
        TfrmOXP030 *window = s.form.bbtPrint_AllClick();
        // For example, 2026-05-20 becomes 20260520, the form the report expects for both ends of
        // the date range.
        const QString digits = QString(today(session)).remove(u'-');
        QCOMPARE(window->argument(), QStringLiteral("/rp [][][%1][%1]").arg(digits));
        QVERIFY2(window->hasPages(), qPrintable(window->message()));
        const QStringList texts = window->pane()->document().page(0).texts();
        QVERIFY(texts.contains(QStringLiteral("한우 채끝")));
        QVERIFY(texts.contains(QStringLiteral("1,234.5678")));
        // The report prints the supplier's stored name, which is longer than the text typed at
        // entry.
        QVERIFY(texts.contains(QStringLiteral("한우명가유통")));
        window->close();
    }
};

// Builds a main that runs each private slot in the order it is declared.
QTEST_MAIN(TestOXI030)
#include "tst_OXI030.moc"
