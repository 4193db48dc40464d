// The opening stock driven as a user: a list posted, edited and deleted
// beside a stock count of the same day, whose lines and posting stay; the
// batch of the date; "추가" by the item; the warehouse and date locked while
// a list is edited; a list deleted meanwhile on another workstation.

#include "modules/closing/ClosingScreenFixtures.h"
#include "framework/ItemPicker.h"
#include "framework/ErrorDisplay.h"
#include "framework/LineEditor.h"
#include "modules/master/OpeningWrite.h"
#include "modules/master/OXI080.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QtTest>

using namespace fixtures;

namespace {

const QString kBeef = QStringLiteral("L1010001");
const QString kFillet = QStringLiteral("L1010002");
const QString kSirloin = QStringLiteral("L1010003");
const QString kDay = QStringLiteral("2026-05-20");
const QString kDeleted = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");

struct Screen : ScreenDriver<TfrmOXI080> {
    Screen() { form.resize(1400, 900); }
    void listOf(const QString &warehouse, const QString &day)
    {
        type("edtSTRG_CODE_S", warehouse);
        key(Qt::Key_Tab);
        type("medSILS_DATE_S", day);
        key(Qt::Key_F3);
    }
    void enterLine(DialogRecorder &dialogs, const QString &name, const QString &qty, const QString &cost)
    {
        dialogs.dialogHandlers.enqueue([](QDialog *) { return QDialog::Accepted; });
        type("edtITEM_NAME", name);
        key(Qt::Key_Tab);
        type("edtSils_Qty", qty);
        type("edtSils_Cost", cost);
        key(Qt::Key_Tab);
        form.btnLineAppend->click();
    }
    void clickLine(const QString &item)
    {
        const int row = form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item);
        const QRect cell = form.rgdOX050MS->visualRect(form.rgdOX050MS->model()->index(row, 3));
        QTest::mouseClick(form.rgdOX050MS->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(form.edtITEM_CODE->text(), item);
    }
    double line(const QString &item, const char *field) const
    {
        return form.cdsOX050MS->value(form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item), QLatin1String(field)).toDouble();
    }
};

QString stock(TestSession &session, const char *column)
{
    return session.scalar(QStringLiteral("SELECT %1 FROM OZ010MS WHERE STOC_YYMM = '202605' AND STRG_CODE = '110' "
                                         "AND ITEM_CODE = 'L1010001'").arg(QLatin1String(column)));
}

QStringList lines(TestSession &session)
{
    QStringList rows;
    db::Query q(session.conn(), QStringLiteral("SELECT ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST, SILS_AMT FROM OZ020MS "
                                               "ORDER BY ITEM_CODE, SILS_GUBUN"));
    q.exec();
    while (q.next())
        rows << QStringList{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)}.join(QLatin1Char('|'));
    return rows;
}

} // namespace

class TestOXI080 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingStockPostedEditedAndDeleted()
    {
        TestSession session;
        // 22 in stock (10 carried in at April's closing cost of 100), a count
        // of the same day found 25 (posted).
        dailyCost(session.conn(), "2026-04-30", kBeef, 100);
        stockRow(session.conn(), "202605", "110", kBeef, 10, 1000, 22);
        silsLine(session.conn(), kDay, "110", kBeef, "2", 25, 3, 22);
        QCOMPARE(call(session.conn(), "PR_O_DATE_STOCK_SIL_UPDATE",
                      {{"I_SILS_DATE", kDay}, {"I_STRG_CODE", "110"}, {"I_FLAG", "INS"}, {"I_DIVE_CODE", ""}}),
                 QStringLiteral("Y"));
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("25"));

        DialogRecorder dialogs;
        Screen s;
        s.listOf("110", kDay);
        QCOMPARE(s.form.RecordCount, 0);   // the count line is no opening stock
        s.key(Qt::Key_F4);
        s.enterLine(dialogs, QStringLiteral("한우 등심"), "4", "120");
        QCOMPARE(s.form.edtSils_Amt->value(), 0.0);   // the panel is ready for the next line
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(lines(session), (QStringList{"L1010001|1|4|120|480", "L1010001|2|25|3|22"}));
        QCOMPARE(stock(session, "OVER_QTY"), QStringLiteral("14"));
        QCOMPARE(stock(session, "OVER_AMT"), QStringLiteral("1480"));
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("29"));
        QCOMPARE(s.form.RecordCount, 1);

        // Edited: the old quantity comes out, the new one goes in; the count stays.
        s.key(Qt::Key_F5);
        dialogs.clear();
        const QRect first = s.form.rgdOX050MS->visualRect(s.form.rgdOX050MS->model()->index(0, 3));
        QTest::mouseClick(s.form.rgdOX050MS->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(s.form.edtITEM_CODE->text(), kBeef);
        s.type("edtSils_Qty", "6");
        s.key(Qt::Key_Tab);
        s.form.btnLineAppend->click();
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QCOMPARE(s.form.cdsOX050MS->value(0, QStringLiteral("SILS_QTY")).toDouble(), 6.0);
        QCOMPARE(s.form.cdsOX050MS->value(0, QStringLiteral("SILS_AMT")).toDouble(), 720.0);
        s.key(Qt::Key_F2);
        QCOMPARE(lines(session), (QStringList{"L1010001|1|6|120|720", "L1010001|2|25|3|22"}));
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("31"));

        // The batch of the date posts the lists again: nothing changes.
        dialogs.clear();
        s.form.Button1->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("처리가 완료 되었습니다.")});
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("31"));

        // Deleted: only the opening stock and its effect go.
        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
        QCOMPARE(lines(session), QStringList{"L1010001|2|25|3|22"});
        QCOMPARE(stock(session, "OVER_QTY"), QStringLiteral("10"));
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("25"));
        QCOMPARE(stock(session, "STOC_ACTU_QTY"), QStringLiteral("-3"));
        QCOMPARE(s.form.cdsOX050MS->recordCount(), 0);
    }

    // Items ticked in the chooser join the list once, with nothing entered yet.
    void chooserAddsTickedItemsOnce()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.listOf("110", kDay);
        s.key(Qt::Key_F4);
        s.type("edtItem_name_s", QStringLiteral("한우 등심"));
        s.form.picker->bbtItemSelect->click();
        const int found = s.form.picker->cdsItem->recordCount();
        QVERIFY(found > 0);
        s.form.picker->bbtSelectAll->click();
        s.form.bbtMove->click();
        s.form.bbtMove->click();
        QCOMPARE(s.form.cdsOX050MS->recordCount(), found + 1);   // and the entry row
        QCOMPARE(s.form.rgdOX050MS->footerText(0, 3), QString::number(found));
        QCOMPARE(s.form.cdsOX050MS->value(0, QStringLiteral("SILS_QTY")).toDouble(), 0.0);
        s.form.picker->bbtSelectCancel->click();
        QCOMPARE(s.form.picker->cdsItem->value(0, QStringLiteral("SEL")).toString(), QStringLiteral("0"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void emptyListIsRefused()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.listOf("110", kDay);
        s.key(Qt::Key_F4);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("품목을 입력하세요")});
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(lines(session), QStringList());
    }

    // "추가" goes by the item, whichever line is selected: the item's own line
    // takes the panel, another item is appended; Enter in the price adds the
    // line as well. The list saves without a clash of two lines of one item.
    void addGoesByTheItem()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.listOf("110", kDay);
        s.key(Qt::Key_F4);
        s.enterLine(dialogs, QStringLiteral("한우 등심"), "4", "120");
        s.enterLine(dialogs, QStringLiteral("한우 안심"), "2", "150");

        s.clickLine(kBeef);
        s.enterLine(dialogs, QStringLiteral("한우 안심"), "5", "150");
        QCOMPARE(s.form.lines()->lineCount(), 2);
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 4.0);
        QCOMPARE(s.line(kFillet, "SILS_QTY"), 5.0);
        QCOMPARE(s.line(kFillet, "SILS_AMT"), 750.0);

        s.clickLine(kBeef);
        dialogs.dialogHandlers.enqueue([](QDialog *) { return QDialog::Accepted; });
        s.type("edtITEM_NAME", QStringLiteral("한우 채끝"));
        s.key(Qt::Key_Tab);
        s.type("edtSils_Qty", "1");
        s.type("edtSils_Cost", "90");
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.lines()->lineCount(), 3);
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 4.0);
        QCOMPARE(s.line(kSirloin, "SILS_AMT"), 90.0);
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));

        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(lines(session), (QStringList{"L1010001|1|4|120|480", "L1010002|1|5|150|750", "L1010003|1|1|90|90"}));
    }

    // The warehouse and the date name the list. Typed over after the search,
    // an edit sets them back to the list shown, and while it is edited they
    // are locked: the save goes to that list and nowhere else. An empty date
    // is asked for by the search, the save and the batch.
    void keyLockedWhileEditing()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.listOf("110", kDay);
        s.key(Qt::Key_F4);
        s.enterLine(dialogs, QStringLiteral("한우 등심"), "4", "120");
        s.key(Qt::Key_F2);

        s.type("edtSTRG_CODE_S", "120");
        s.key(Qt::Key_Tab);
        QCOMPARE(s.form.edtSTRG_CODE_NM_S->text(), QStringLiteral("음료창고"));
        s.type("medSILS_DATE_S", "20260521");
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QCOMPARE(s.form.edtSTRG_CODE_S->text(), QStringLiteral("110"));
        QCOMPARE(s.form.edtSTRG_CODE_NM_S->text(), QStringLiteral("식품창고"));
        QCOMPARE(s.form.medSILS_DATE_S->dateText(), kDay);
        QVERIFY(s.form.edtSTRG_CODE_S->isReadOnly() && s.form.medSILS_DATE_S->isReadOnly());
        QVERIFY(!s.form.findChild<QWidget *>(QStringLiteral("pbtnSTRG_CODE_S"))->isEnabled());
        s.type("edtSTRG_CODE_S", "120");
        s.type("medSILS_DATE_S", "20260521");
        QCOMPARE(s.form.edtSTRG_CODE_S->text(), QStringLiteral("110"));
        QCOMPARE(s.form.medSILS_DATE_S->dateText(), kDay);

        s.clickLine(kBeef);
        s.type("edtSils_Qty", "6");
        s.key(Qt::Key_Tab);
        s.form.btnLineAppend->click();
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QVERIFY(!s.form.edtSTRG_CODE_S->isReadOnly() && !s.form.medSILS_DATE_S->isReadOnly());
        db::Query stored(session.conn(), QStringLiteral("SELECT STRG_CODE, TO_CHAR(SILS_DATE,'YYYY-MM-DD'), SILS_QTY FROM OZ020MS"));
        stored.exec();
        QVERIFY(stored.next());
        QCOMPARE((QStringList{stored.text(0), stored.text(1), stored.text(2)}), (QStringList{"110", kDay, "6"}));
        QVERIFY(!stored.next());
        QVERIFY(dialogs.messages.isEmpty());

        const QString noDate = QStringLiteral("기초일자는 반드시 입력하세요");
        s.form.medSILS_DATE_S->clear();
        s.key(Qt::Key_F3);
        QCOMPARE(dialogs.texts(), QStringList{noDate});
        QCOMPARE(s.focused(), QStringLiteral("medSILS_DATE_S"));
        s.form.Button1->click();
        s.key(Qt::Key_F4);
        s.enterLine(dialogs, QStringLiteral("한우 안심"), "2", "150");
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList(3, noDate));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(lines(session).size(), 1);
    }

    // The list was deleted on another workstation: an edit of it, the save of
    // an edit begun before, and a delete are refused with that message; each
    // leaves the screen browsing with an empty status text, writes nothing,
    // and shows no box while a transaction is open.
    void deletedElsewhere_data()
    {
        QTest::addColumn<int>("refused");
        QTest::newRow("an edit") << int(Qt::Key_F5);
        QTest::newRow("the save of an edit") << int(Qt::Key_F2);
        QTest::newRow("a delete") << int(Qt::Key_F9);
    }
    void deletedElsewhere()
    {
        QFETCH(int, refused);
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.listOf("110", kDay);
        s.key(Qt::Key_F4);
        s.enterLine(dialogs, QStringLiteral("한우 등심"), "4", "120");
        s.key(Qt::Key_F2);
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("4"));
        if (refused == Qt::Key_F2) {
            s.key(Qt::Key_F5);
            s.clickLine(kBeef);
            s.type("edtSils_Qty", "6");
            s.key(Qt::Key_Return);
        }
        OtherWorkstation other(session.alias());
        other.hold([](db::Connection &conn) { master::removeOpening(conn, {kDay, QStringLiteral("110")}); }, 0);
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));

        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key(refused));
        QCOMPARE(dialogs.texts(), QStringList{kDeleted});
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QString());
        QCOMPARE(lines(session), QStringList());
        QCOMPARE(stock(session, "STOC_QTY"), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestOXI080)
#include "tst_OXI080.moc"
