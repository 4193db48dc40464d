// Quotations driven as a user: the items still without a confirmed price
// quoted with a supplier typed in each row and a price, saved with the
// serials of their rows, applied to the request lines not yet ordered;
// deleting removes the ticked quotations only; a quotation without a
// supplier is not applied.

#include "db/Query.h"
#include "modules/requests/OAI030.h"
#include "modules/requests/QuotationWrite.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

using C = TfrmOAI030;

// Lines still to be priced (COST_AMT 0) of two requests, and one ordered line.
void unpricedLines(db::Connection &conn)
{
    // Both requests have PURC_NUM 1 but different dates; their status codes are 2 and 3.
    db::exec(conn, QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, APPR_GUBUN) VALUES "
                                  "('2026-03-02', '110', 1, 'PU20260300001', '2'), ('2026-03-03', '110', 1, 'PU20260300002', '3')"));
    // Each entry is date, PURC_NO, PURC_SEQ, ITEM_CODE and ORDER_SET_YN. Every line has QTY 2,
    // ESTI_AMT 1000 and COST_AMT 0. L1010001 sits in both requests, while L1010002 is unordered in
    // the first request and ordered in the second.
    const char *const lines[][5] = {{"2026-03-02", "PU20260300001", "1", "L1010001", "N"},
                                    {"2026-03-02", "PU20260300001", "2", "L1010002", "N"},
                                    {"2026-03-03", "PU20260300002", "1", "L1010001", "N"},
                                    {"2026-03-03", "PU20260300002", "2", "L1010003", "N"},
                                    {"2026-03-03", "PU20260300002", "3", "L1010002", "Y"}};
    for (const auto &l : lines)
        db::exec(conn, QStringLiteral("INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, PURC_NO, ITEM_CODE, QTY, "
                                      "ESTI_AMT, COST_AMT, ORDER_SET_YN) VALUES (:D, '110', 1, :S, :NO, :I, 2, 1000, 0, :O)"),
                 {{QStringLiteral("D"), QLatin1String(l[0])}, {QStringLiteral("NO"), QLatin1String(l[1])},
                  {QStringLiteral("S"), QLatin1String(l[2])}, {QStringLiteral("I"), QLatin1String(l[3])},
                  {QStringLiteral("O"), QLatin1String(l[4])}});
}

// Joins each row's columns with ':' and the rows with ',', giving strings such as
// "0:L1010001:100002:1500,1:...". No rows gives an empty string.
QString rows(db::Connection &conn, const QString &sql)
{
    db::Query q(conn, sql);
    q.exec();
    QStringList out;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.columns().size(); ++i)
            values << q.text(i);
        out << values.join(u':');
    }
    return out.join(u',');
}

struct Screen : ScreenDriver<TfrmOAI030> {
    Screen() { form.resize(1300, 800); }
    // Types over a cell: a blank opens it, then the text and Enter.
    void typeCell(int column, int row, const QString &text)
    {
        form.rgdOA020MS->setFocus();
        form.rgdOA020MS->setCurrentCell(column, row);
        QTest::keyClick(form.rgdOA020MS, Qt::Key_Space);
        auto *editor = form.rgdOA020MS->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        editor->selectAll();
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(0);
    }
    // Reads the quotation record set by row and by one of TfrmOAI030's column constants.
    QString cell(int column, int row) { return form.cdsOA020MS->value(row, column).toString(); }
    void quote(int row, const QString &supplier, const QString &price)
    {
        typeCell(C::FixeCName, row, supplier);
        typeCell(C::FixeCost, row, price);
    }
};

} // namespace

class TestOAI030 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void threeQuotationsAppliedToTheRequestLines()
    {
        TestSession session;
        unpricedLines(session.conn());
        DialogRecorder dialogs;
        Screen s;
        // Page 1 holds the entry: the quotation date is set, F4 begins a new entry, and
        // bbtItemSelect loads the unpriced items.
        s.form.pgcMain->setCurrentIndex(1);
        s.form.medESTI_DATE->setPlainText(QStringLiteral("2026-03-10"));
        s.key(Qt::Key_F4);
        s.form.bbtItemSelect->click();
        // Three items remain: L1010001 sums its two unordered lines (2 + 2 = 4), and the ordered
        // L1010002 line adds nothing.
        QCOMPARE(s.form.cdsOA020MS->recordCount(), 3);   // the ordered line asks for nothing
        QCOMPARE(s.cell(C::ItemCode, 0), QStringLiteral("L1010001"));
        QCOMPARE(s.form.cdsOA020MS->value(0, C::Qty).toDouble(), 4.0);   // two requests' lines of the item
        s.quote(0, QStringLiteral("한우명가"), QStringLiteral("1500"));
        s.quote(1, QStringLiteral("(주)대관령축"), QStringLiteral("2500"));
        s.quote(2, QStringLiteral("동해수산"), QStringLiteral("3500"));
        QCOMPARE(s.cell(C::FixeCCode, 0), QStringLiteral("100002"));
        QCOMPARE(s.cell(C::FixeCName, 0), QStringLiteral("한우명가유통"));
        QCOMPARE(s.cell(C::FixeCCode, 2), QStringLiteral("100003"));
        // All rows are ticked before F2, and the saved ESTI_SEQ values 0, 1 and 2 follow the row
        // order.
        s.form.bbtSelectAll->click();
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ESTI_SEQ, ITEM_CODE, FIXE_C_CODE, CAST(FIXE_COST AS INTEGER) FROM OA020MS "
                                                     "WHERE ESTI_DATE = '2026-03-10' ORDER BY ESTI_SEQ")),
                 QStringLiteral("0:L1010001:100002:1500,1:L1010002:100001:2500,2:L1010003:100003:3500"));

        // The confirmation is answered Yes. Applying gives every unordered line of each item its
        // supplier and price, so L1010001 gets 100002 at 1500 in both requests. The ordered line
        // PU20260300002/3 stays "-:0", and all three quotations get an APPL_DATE.
        dialogs.answerYes();
        s.form.bbtCostApprClick();
        QCOMPARE(dialogs.lastText(), QStringLiteral("정상적으로 처리 되었습니다."));
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT PURC_NO, PURC_SEQ, COALESCE(C_CODE,'-'), CAST(COST_AMT AS INTEGER) "
                                                     "FROM OA010DT ORDER BY PURC_NO, PURC_SEQ")),
                 QStringLiteral("PU20260300001:1:100002:1500,PU20260300001:2:100001:2500,"
                                "PU20260300002:1:100002:1500,PU20260300002:2:100003:3500,PU20260300002:3:-:0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA020MS WHERE APPL_DATE IS NOT NULL")), QStringLiteral("3"));
        // Priced now: nothing is left to quote.
        s.form.bbtItemSelect->click();
        QCOMPARE(s.form.cdsOA020MS->recordCount(), 0);
    }

    // A price typed and then cancelled (F8), or typed into a row left
    // unticked at the save, is not what the list shows afterwards, nor what
    // "단가적용" writes into the request lines: the stored quotation is.
    void aPriceNotSavedIsNeitherShownNorApplied_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("cancelled") << true;
        QTest::newRow("left unticked") << false;
    }
    void aPriceNotSavedIsNeitherShownNorApplied()
    {
        QFETCH(bool, cancelled);
        TestSession session;
        unpricedLines(session.conn());
        DialogRecorder dialogs;
        Screen s;
        s.form.pgcMain->setCurrentIndex(1);
        s.form.medESTI_DATE->setPlainText(QStringLiteral("2026-03-10"));
        s.key(Qt::Key_F4);
        s.form.bbtItemSelect->click();
        s.quote(0, QStringLiteral("한우명가"), QStringLiteral("1500"));
        s.quote(1, QStringLiteral("(주)대관령축"), QStringLiteral("2500"));
        s.form.bbtSelectAll->click();
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));

        // All ticks are cleared before F5 so the edit starts clean. 9999 is then either cancelled
        // with F8 or left in row 0 while only row 1 is ticked for the save. In both cases the list
        // goes back to the stored 1500.
        for (int r = 0; r < s.form.cdsOA020MS->recordCount(); ++r)
            s.form.cdsOA020MS->setValue(r, C::Sel, QStringLiteral("0"));
        s.key(Qt::Key_F5);
        s.typeCell(C::FixeCost, 0, QStringLiteral("9999"));
        if (cancelled) {
            s.key(Qt::Key_F8);
        } else {
            s.form.cdsOA020MS->setValue(1, C::Sel, QStringLiteral("1"));
            s.key(Qt::Key_F2);
        }
        QCOMPARE(s.form.cdsOA020MS->value(0, C::FixeCost).toDouble(), 1500.0);
        // Applying the ticked row 0 writes the stored 1500 into both L1010001 lines, which
        // DISTINCT reduces to a single value.
        s.form.cdsOA020MS->setValue(0, C::Sel, QStringLiteral("1"));
        dialogs.answerYes();
        s.form.bbtCostApprClick();
        QCOMPARE(dialogs.lastText(), QStringLiteral("정상적으로 처리 되었습니다."));
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT DISTINCT CAST(COST_AMT AS INTEGER) FROM OA010DT WHERE ITEM_CODE = 'L1010001'")),
                 QStringLiteral("1500"));
    }

    // A new entry begun over the quotations searched and cancelled after the
    // item query shows those quotations again, as stored; while it is open
    // nothing can be applied.
    void aCancelledEntryShowsTheSearchedQuotationsAgain()
    {
        TestSession session;
        unpricedLines(session.conn());
        // One stored quotation, serial 0 on 2026-03-10: item L1010001, supplier 100002, price
        // 1500.
        requests::InsertQuotations(session.conn(), QStringLiteral("2026-03-10"),
                                   {{0, {QString(), QString(), QStringLiteral("L1010001"), 4, 1000, 1000, QStringLiteral("100002"), 1500}}});
        DialogRecorder dialogs;
        Screen s;
        s.form.medESTI_DATE_S->setPlainText(QStringLiteral("2026-03-10"));
        s.form.medESTI_DATE_E->setPlainText(QStringLiteral("2026-03-10"));
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cdsOA020MS->recordCount(), 1);
        s.form.pgcMain->setCurrentIndex(1);
        s.form.medESTI_DATE->setPlainText(QStringLiteral("2026-03-11"));
        // While the new entry for 2026-03-11 is open, applying is disabled.
        s.key(Qt::Key_F4);
        QVERIFY(!s.form.bbtCostAppr->isEnabled());
        s.form.bbtItemSelect->click();
        QCOMPARE(s.form.cdsOA020MS->recordCount(), 3);
        s.quote(0, QStringLiteral("동해수산"), QStringLiteral("1700"));
        // F8 returns to browse mode with the one searched quotation reloaded from storage.
        // Applying is enabled again, and the table still holds only the 2026-03-10 row.
        s.key(Qt::Key_F8);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.RecordCount, 1);
        QCOMPARE(s.form.cdsOA020MS->value(0, C::EstiSeq).toDouble(), 0.0);
        QCOMPARE(s.cell(C::FixeCCode, 0), QStringLiteral("100002"));
        QCOMPARE(s.form.cdsOA020MS->value(0, C::FixeCost).toDouble(), 1500.0);
        QVERIFY(s.form.bbtCostAppr->isEnabled());
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ESTI_DATE, ESTI_SEQ, FIXE_C_CODE, CAST(FIXE_COST AS INTEGER) FROM OA020MS")),
                 QStringLiteral("2026-03-10:0:100002:1500"));
    }

    // Only the ticked quotations go, whichever row of their date is ticked.
    void deletingLeavesTheUntickedQuotations()
    {
        TestSession session;
        QVector<requests::NewQuotation> fresh;
        // Three quotations on one date with serials 0, 1 and 2, for items L1010001 to L1010003.
        for (int i = 0; i < 3; ++i)
            fresh.append({i, {QString(), QString(), QStringLiteral("L101000%1").arg(i + 1), 1, 1, 1, QStringLiteral("100002"), 100}});
        requests::InsertQuotations(session.conn(), QStringLiteral("2026-03-10"), fresh);
        DialogRecorder dialogs;
        Screen s;
        s.form.medESTI_DATE_S->setPlainText(QStringLiteral("2026-03-01"));
        s.form.medESTI_DATE_E->setPlainText(QStringLiteral("2026-03-31"));
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cdsOA020MS->recordCount(), 3);
        // Only row 1 is ticked. After the Yes to the delete question, serial 1 alone is removed
        // and the list reloads with two rows.
        s.form.cdsOA020MS->setValue(1, C::Sel, QStringLiteral("1"));
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), QStringLiteral("조회된 자료를 삭제하시겠습니까?"));
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ESTI_SEQ FROM OA020MS ORDER BY ESTI_SEQ")), QStringLiteral("0,2"));
        QCOMPARE(s.form.cdsOA020MS->recordCount(), 2);

        // Ticking the first row of the date takes that one only.
        s.form.cdsOA020MS->setValue(0, C::Sel, QStringLiteral("1"));
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ESTI_SEQ FROM OA020MS")), QStringLiteral("2"));
    }

    void aQuotationWithoutSupplierIsNotApplied()
    {
        TestSession session;
        unpricedLines(session.conn());
        // Serial 1 is stored with an empty supplier. With both rows ticked, applying is refused
        // outright: the message names that row's item, not even serial 0 is written into the
        // request lines, and the current row moves to row 1.
        requests::InsertQuotations(session.conn(), QStringLiteral("2026-03-10"),
                                   {{0, {QString(), QString(), QStringLiteral("L1010001"), 4, 1000, 1000, QStringLiteral("100002"), 1500}},
                                    {1, {QString(), QString(), QStringLiteral("L1010002"), 2, 1000, 1000, QString(), 2500}}});
        DialogRecorder dialogs;
        Screen s;
        s.form.medESTI_DATE_S->setPlainText(QStringLiteral("2026-03-10"));
        s.key(Qt::Key_F3);
        s.form.bbtSelectAll->click();
        s.form.bbtCostApprClick();
        QCOMPARE(dialogs.lastText(), QStringLiteral("[한우 안심 1+] 거래처가 없는 견적은 적용할 수 없습니다. 거래처를 입력하세요"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE COST_AMT <> 0")), QStringLiteral("0"));
        QCOMPARE(s.form.rgdOA020MS->currentRow(), 1);
    }
};

QTEST_MAIN(TestOAI030)
#include "tst_OAI030.moc"
