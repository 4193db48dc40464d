// Returns to suppliers driven as a user drives them: an exchange return and
// a plain return with typed tax on one document, a repeated item merged, the
// remark kept within its column, a change of warehouse, the closed day, and a
// return deleted meanwhile on another workstation.

#include "IssueFixtures.h"
#include "modules/issues/ODI040.h"
#include "modules/issues/SupplierReturnWrite.h"
#include "framework/ZOI010.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "modules/issues/ODP045.h"
#include "reports/Preview.h"
#include "reports/Viewer.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"
#include "modules/issues/IssuesArea.h"

#include <QPushButton>
#include <QRadioButton>

using namespace issuefx;

namespace {

// Warehouse and item codes from the fixture data. The statement shows kStore as warehouse 110, and
// kDrinks is a second warehouse that these tests never receive into.
const QString kStore = QStringLiteral("110");
const QString kDrinks = QStringLiteral("120");
const QString kTenderloin = QStringLiteral("L1010002");
const QString kStriploin = QStringLiteral("L1010003");

using Screen = SupplierReturnScreen<TfrmODI040>;

// Returned and stock of the month for the item in the warehouse.
QString returned(TestSession &s, const QString &strg, const QString &item, const QString &day)
{
    // Reads the OZ010MS row for the warehouse, item and month as "returned:stock". The month key
    // is the day with its dashes removed, cut to six characters: its year and month. When no such
    // row exists, rows() gives an empty string, which deletedMeanwhile relies on.
    return rows(s.conn(), QStringLiteral("SELECT CAST(CURR_RETU_QTY AS INTEGER), CAST(STOC_QTY AS INTEGER) FROM OZ010MS "
                                         "WHERE STRG_CODE = :S AND ITEM_CODE = :I AND STOC_YYMM = :M"),
                {{QStringLiteral("S"), strg}, {QStringLiteral("I"), item}, {QStringLiteral("M"), QString(day).remove(u'-').left(6)}});
}

} // namespace

class TestODI040 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterIssuesArea(); }  // the return report of the catalogue

    void exchangeAndPlainReturn()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        // Ten of each item are received first, so the returns below take stock from 10.
        receive(session, kStore, {{kTenderloin, 10}, {kStriploin, 10}}, day);
        Screen s;
        s.startReturn(kStore);
        // startReturn fills in the supplier code. The saved header and the key used in
        // deletedMeanwhile carry the same code, 100002.
        QCOMPARE(s.form.edtC_CODE->text(), QStringLiteral("100002"));
        // Quantity 2 at price 1000 gives the amount 2000 checked next. The final true makes this
        // an exchange line, stored later as RETU_GUBUN 1.
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("2"), QStringLiteral("1000"), QStringLiteral("200"), true);
        QCOMPARE(s.form.cdsOD030DT->value(0, QStringLiteral("AMT")).toDouble(), 2000.0);
        s.addLine(QStringLiteral("한우 채끝"), QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("50"), false,
                  QStringLiteral("포장 파손으로 반품하며 교환은 요청하지 않음 추가기재"));
        // The same item again: one line, its amount from its own price.
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("1"), QStringLiteral("9999"), QStringLiteral("0"), true);
        // F2 saves. No message box may appear, and the status bar reports the new entry.
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT C_CODE, RETU_NUM, STRG_CODE, RETU_REAS FROM OD030MS")),
                 QStringLiteral("100002:1:110:품질불량"));
        // The remark column keeps only the first 30 characters of the typed remark, so the
        // expected value is cut the same way.
        const QString remark = QStringLiteral("포장 파손으로 반품하며 교환은 요청하지 않음 추가기재").left(30);
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT RETU_SEQ, ITEM_CODE, ITEM_STANDARD, CAST(QTY AS INTEGER), "
                                                     "CAST(AMT AS INTEGER), CAST(TAX_AMT AS INTEGER), RETU_GUBUN, "
                                                     "COALESCE(REMARK,'') FROM OD030DT ORDER BY RETU_SEQ")),
                 QStringLiteral("1:%1:1kg/팩:3:3000:200:1:,2:%2:1kg/팩:1:500:50:2:%3").arg(kTenderloin, kStriploin, remark));
        // Returns raise the month's returned quantity and lower stock: tenderloin 10-3=7,
        // striploin 10-1=9.
        QCOMPARE(returned(session, kStore, kTenderloin, day), QStringLiteral("3:7"));
        QCOMPARE(returned(session, kStore, kStriploin, day), QStringLiteral("1:9"));
        VERIFY_STOCK_INVARIANTS(session);

        // The statement: amounts, tax and their totals.
        QTest::mouseClick(s.form.bbtPreview, Qt::LeftButton);
        // Clicking preview opens the report window as a child of the form, so it is found among
        // the form's children.
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text(QStringLiteral("qrlTitle")), QStringLiteral("반품명세서"));
        QCOMPARE(page.text(QStringLiteral("qrlStrg_Code")), QStringLiteral("[110] 식품창고"));
        // Totals over both lines: amount 3000+500=3500, tax 200+50=250, total 3500+250=3750.
        QCOMPARE(page.text(QStringLiteral("qrlSumAMT")), QStringLiteral("3,500"));
        QCOMPARE(page.text(QStringLiteral("qrlSumTAX_AMT")), QStringLiteral("250"));
        QCOMPARE(page.text(QStringLiteral("qrlSumTOT_AMT")), QStringLiteral("3,750"));
        // The exchange line's kind is printed as text on the page.
        QVERIFY(page.texts().contains(QStringLiteral("교환")));

        // "전체출력" with empty filters: empty brackets, every return of the period.
        TfrmODP045 *window = s.form.bbtPrint_AllClick();
        const QString digits = QString(day).remove(u'-');
        // The argument holds the period as two bracketed digit dates, both the save day, followed
        // by two empty filter brackets.
        QCOMPARE(window->argument(), QStringLiteral("/rp[%1][%1][][]").arg(digits));
        QVERIFY2(window->hasPages(), qPrintable(window->message()));
        const reports::Page &all = window->pane()->document().page(0);
        QCOMPARE(all.text(QStringLiteral("qrlSumTOT_AMT")), QStringLiteral("3,750"));
        // The supplier's name from the fixture appears on the all-returns report.
        QVERIFY(all.text(QStringLiteral("qrlReturn")).contains(QStringLiteral("한우명가")));
        window->close();
    }

    // The old lines leave the warehouse they were posted to.
    void warehouseChanged()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 10}}, day);
        Screen s;
        s.startReturn(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("2"), QStringLiteral("1000"), QStringLiteral("200"), false);
        s.key(Qt::Key_F2);
        // After the first save, the 2 returned are counted in warehouse 110: returned 2, stock
        // 10-2=8.
        QCOMPARE(returned(session, kStore, kTenderloin, day), QStringLiteral("2:8"));

        s.form.rgdOD030MS->setFocus();
        s.key(Qt::Key_F5);
        // F5 on the focused list enters edit mode. In edit mode the return date is read-only, but
        // the warehouse field can still be typed into.
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QVERIFY(s.form.medRETU_DATE->isReadOnly());
        s.type(s.form.edtSTRG_CODE, kDrinks);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(session.scalar(QStringLiteral("SELECT STRG_CODE FROM OD030MS")), kDrinks);
        // Moving the return takes the posting off 110, restoring 0:10, and posts it to 120.
        // Warehouse 120 received nothing, so its stock goes to 0-2=-2.
        QCOMPARE(returned(session, kStore, kTenderloin, day), QStringLiteral("0:10"));
        QCOMPARE(returned(session, kDrinks, kTenderloin, day), QStringLiteral("2:-2"));
        VERIFY_STOCK_INVARIANTS(session);
    }

    // A closed day refuses a new return and the deletion of an existing one;
    // once the day is open again the return can be deleted.
    void closedDay()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 10}}, day);
        Screen s;
        s.startReturn(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("2"), QStringLiteral("1000"), QStringLiteral("200"), false);
        s.key(Qt::Key_F2);
        // A row with CLOS_CHK 'Y' for the day closes it. The first return was saved before this.
        db::exec(session.conn(), QStringLiteral("INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK) VALUES (:D, 'Y')"), {{"D", day}});

        s.startReturn(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("100"), false);
        s.key(Qt::Key_F2);
        // The refusal names the day, and no second header is written.
        QCOMPARE(dialogs.lastText(), day + QStringLiteral(" 해당 일자는 마감 완료 되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD030MS")), QStringLiteral("1"));
        s.key(Qt::Key_F8);

        s.form.rgdOD030MS->setFocus();
        // Deleting the saved return on the closed day is refused too, and its line stays.
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), day + QStringLiteral(" 해당 일자는 마감 완료 되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD030DT")), QStringLiteral("1"));

        // Removing the closing row opens the day again. The recorder answers yes to the delete
        // confirmation.
        db::exec(session.conn(), QStringLiteral("DELETE FROM OZ060MS WHERE CLOS_DATE = :D"), {{"D", day}});
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OD030DT")), QStringLiteral("0"));
        // Deleting reverses the posting, back to returned 0 and stock 10.
        QCOMPARE(returned(session, kStore, kTenderloin, day), QStringLiteral("0:10"));
        VERIFY_STOCK_INVARIANTS(session);
    }

    // Deleted on another workstation while it is being changed here: the
    // save, an edit and the delete are refused and say so, the screen goes
    // back to browsing with an empty status bar, and nothing of it comes back.
    void deletedMeanwhile()
    {
        TestSession session;
        DialogRecorder dialogs;
        const QString day = today(session);
        receive(session, kStore, {{kTenderloin, 10}}, day);
        Screen s;
        s.startReturn(kStore);
        s.addLine(QStringLiteral("한우 안심"), QStringLiteral("2"), QStringLiteral("1000"), QStringLiteral("200"), false);
        s.key(Qt::Key_F2);
        s.form.rgdOD030MS->setFocus();
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        // The return is removed directly through the writer, using its key of day, supplier code
        // and return number, while the screen still holds it in edit mode.
        issues::removeSupplierReturn(session.conn(), {day, QStringLiteral("100002"), QStringLiteral("1")});

        const QString deleted = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");
        s.type(s.form.edtSTRG_CODE, kDrinks);
        // Saving the changed warehouse is refused with the deleted-by-another-user message, and
        // the screen drops back to browsing.
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), deleted);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QString());
        dialogs.clear();
        s.form.rgdOD030MS->setFocus();
        s.key(Qt::Key_F5);
        // Trying to edit again shows that one message only and stays in browse mode.
        QCOMPARE(dialogs.texts(), QStringList{deleted});
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QString());
        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        // The delete, confirmed with yes, gets the same single refusal.
        QCOMPARE(dialogs.texts(), QStringList{deleted});
        QCOMPARE(s.form.statusText(1), QString());
        // Headers and lines together count zero, so the refused save did not write the return
        // back.
        QCOMPARE(session.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM OD030MS) + (SELECT COUNT(*) FROM OD030DT)")),
                 QStringLiteral("0"));
        QCOMPARE(returned(session, kStore, kTenderloin, day), QStringLiteral("0:10"));
        // Warehouse 120 has no stock row at all, so the refused save posted nothing there.
        QCOMPARE(returned(session, kDrinks, kTenderloin, day), QString());
        VERIFY_STOCK_INVARIANTS(session);
    }
};

QTEST_MAIN(TestODI040)
#include "tst_ODI040.moc"
