// The stock count driven as a user: items picked and counted, a surplus and
// a shortfall posted and then deleted, a second count of the same day
// refused (also when both are saved at once on two workstations), the line
// entry rules, the stock carried into a month offered, sorting by a title,
// a count at the column's scale, a count deleted elsewhere, and the keyboard.

#include "ClosingScreenFixtures.h"
#include "framework/ClassCombos.h"
#include "framework/ErrorDisplay.h"
#include "framework/ItemPicker.h"
#include "modules/closing/CountWrite.h"
#include "modules/closing/OEI010.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace fixtures;

namespace {

const QString kBeef = QStringLiteral("L1010001");     // 22 in stock: counted 25, a surplus of 3
const QString kFillet = QStringLiteral("L1010002");   // 5 in stock: counted 3, a shortfall of 2
const QString kDay = QStringLiteral("2026-05-20");
const QString kDeleted = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");
const QString kCountedTwice = QStringLiteral("[2026-05-20] 110 창고의 실사 조정 자료가 이미 있습니다.\n삭제 후 다시 입력하세요.");

struct Screen : ScreenDriver<TfrmOEI010> {
    Screen() { form.resize(1400, 900); }
    void countOf(const QString &day, const QString &warehouse)
    {
        type("medSILS_DATE_S", day);
        type("edtSTRG_CODE_S", warehouse);
        key(Qt::Key_Tab);
    }
    int rowOf(const QString &item) const { return form.cdsOX050MS->find(QStringLiteral("ITEM_CODE"), item); }
    double line(const QString &item, const char *field) const
    {
        return form.cdsOX050MS->value(rowOf(item), QLatin1String(field)).toDouble();
    }
    // Types the counted quantity into the grid's yellow column and leaves the cell.
    void typeCounted(const QString &item, const QString &qty)
    {
        form.rgdOX050MS->setFocus();
        form.rgdOX050MS->setCurrentCell(6, rowOf(item));
        QTest::keyClicks(form.rgdOX050MS, qty.left(1));   // typing starts the edit
        auto *editor = form.rgdOX050MS->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor, qty.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(form.cdsOX050MS->value(rowOf(item), QStringLiteral("SILS_QTY")).toDouble(), qty.toDouble());
    }
    void pickAll()
    {
        form.picker->bbtItemSelect->click();
        form.picker->bbtSelectAll->click();
        form.bbtMove->click();
    }
    // The item typed by name into the line panel, picked from its search.
    void itemNamed(DialogRecorder &dialogs, const QString &name)
    {
        dialogs.dialogHandlers.enqueue([](QDialog *) { return QDialog::Accepted; });
        type("edtITEM_NAME", name);
        key(Qt::Key_Tab);
    }
    void clickTitle(widgets::GridBase *grid, const char *field)
    {
        QHeaderView *header = grid->horizontalHeader();
        const int col = grid->columnIndex(QLatin1String(field));
        const QPoint p(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
    }
    QStringList column(widgets::RecordSet *records, const char *field) const
    {
        QStringList values;
        for (int row = 0; row < records->recordCount(); ++row)
            values << records->value(row, QLatin1String(field)).toString();
        return values;
    }
};

// May 2026 in warehouse 110: two items with stock, one without, and an
// opening stock line on the count day that the count must leave alone.
void stockOfMay(TestSession &session)
{
    db::Connection &conn = session.conn();
    stockRow(conn, "202605", "110", kBeef, 10, 1000, 22);
    stockRow(conn, "202605", "110", kFillet, 5, 500, 5);
    stockRow(conn, "202605", "110", "L1010003", 0, 0, 0);
    silsLine(conn, kDay, "110", "L1010004", "1", 7, 10, 70);
}

QString stock(TestSession &session, const QString &item, const char *column = "STOC_QTY")
{
    return session.scalar(QStringLiteral("SELECT %1 FROM OZ010MS WHERE STOC_YYMM = '202605' AND STRG_CODE = '110' "
                                         "AND ITEM_CODE = :I").arg(QLatin1String(column)),
                          {{QStringLiteral("I"), item}});
}

QStringList countLines(TestSession &session)
{
    QStringList lines;
    db::Query q(session.conn(), QStringLiteral("SELECT ITEM_CODE, SILS_GUBUN, SILS_QTY, SILS_COST, SILS_AMT, U_EMP_NO "
                                               "FROM OZ020MS ORDER BY ITEM_CODE, SILS_GUBUN"));
    q.exec();
    while (q.next())
        lines << QStringList{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)}.join(QLatin1Char('|'));
    return lines;
}

} // namespace

class TestOEI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Picked, counted, saved, refused a second time, deleted under another
    // class choice: the stock comes back exactly.
    void countWithSurplusAndShortfall()
    {
        TestSession session;
        stockOfMay(session);
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        QCOMPARE(s.form.edtSTRG_CODE_NM_S->text(), QStringLiteral("식품창고"));
        s.key(Qt::Key_F4);
        s.pickAll();
        // Only items with stock or issues are offered.
        QCOMPARE(s.form.picker->cdsItem->recordCount(), 2);
        QCOMPARE(s.form.cdsOX050MS->recordCount(), 3);   // two lines and the entry row
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 0.0);
        QCOMPARE(s.line(kBeef, "STOC_QTY"), 22.0);
        QCOMPARE(s.line(kBeef, "GG_QTY"), 0.0);

        s.typeCounted(kBeef, "25");
        QCOMPARE(s.line(kBeef, "GG_QTY"), 3.0);
        s.typeCounted(kFillet, "3");
        QCOMPARE(s.line(kFillet, "GG_QTY"), -2.0);
        QCOMPARE(s.form.rgdOX050MS->footerText(0, 3), QStringLiteral("2"));

        dialogs.answerYes();
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.messages.first().text, QStringLiteral("해당일 [2026/05/20] 실사 조정일이 맞는지 확인하세요?"));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(countLines(session), (QStringList{"L1010001|2|25|3|22|A0000001", "L1010002|2|3|-2|5|A0000001",
                                                   "L1010004|1|7|10|70|"}));
        QCOMPARE(stock(session, kBeef), QStringLiteral("25"));
        QCOMPARE(stock(session, kFillet), QStringLiteral("3"));
        QCOMPARE(stock(session, kFillet, "STOC_ACTU_QTY"), QStringLiteral("2"));
        QCOMPARE(s.form.RecordCount, 2);
        QVERIFY(s.form.rgdOX050MS->isReadOnly());

        // A second count of the day and warehouse is refused; nothing changes.
        s.key(Qt::Key_F4);
        s.pickAll();
        s.typeCounted(kBeef, "30");
        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("[2026-05-20] 110 창고의 실사 조정 자료가 이미 있습니다.\n삭제 후 다시 입력하세요."));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(stock(session, kBeef), QStringLiteral("25"));
        QCOMPARE(countLines(session).size(), 3);
        s.key(Qt::Key_F8);

        // Searched again and deleted with a class chosen: the whole count goes.
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.cdsOX050MS->recordCount(), 2);
        QCOMPARE(s.line(kFillet, "GG_QTY"), -2.0);
        QCOMPARE(s.form.cdsOX050MS->value(0, QStringLiteral("CHK")).toString(), QStringLiteral("1"));
        s.form.picker->classes->box(1)->setCurrentIndex(1);
        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
        QCOMPARE(countLines(session), QStringList{"L1010004|1|7|10|70|"});
        QCOMPARE(stock(session, kBeef), QStringLiteral("22"));
        QCOMPARE(stock(session, kFillet), QStringLiteral("5"));
        QCOMPARE(stock(session, kFillet, "STOC_ACTU_QTY"), QStringLiteral("0"));
        QCOMPARE(stock(session, kFillet, "CURR_DELI_QTY"), QStringLiteral("0"));
    }

    // "추가" takes an item once (a repeat replaces its line), needs an item,
    // and the adjustment is counted − book; items not stock-managed are not
    // moved; declining the date question saves nothing.
    void lineEntry()
    {
        TestSession session;
        stockOfMay(session);
        exec(session.conn(), "UPDATE OX010MS SET SOOBUL_YN = 'N' WHERE ITEM_CODE = :I", {{"I", kFillet}});
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        s.key(Qt::Key_F4);

        s.form.btnLineAppend->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("품목코드는 반드시 입력하세요")});

        for (const QString &qty : {QStringLiteral("20"), QStringLiteral("21")}) {
            dialogs.dialogHandlers.enqueue([](QDialog *) { return QDialog::Accepted; });
            s.type("edtITEM_NAME", QStringLiteral("한우 등심"));
            s.key(Qt::Key_Tab);
            QCOMPARE(s.form.edtITEM_CODE->text(), kBeef);
            QCOMPARE(s.form.edtStoc_Qty->value(), 22.0);
            s.type("edtSils_Qty", qty);
            s.key(Qt::Key_Tab);
            s.form.btnLineAppend->click();
        }
        QCOMPARE(s.form.cdsOX050MS->recordCount(), 2);
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 21.0);
        QCOMPARE(s.line(kBeef, "GG_QTY"), -1.0);

        // The stock item query lists every item of the month's stock; the
        // one not stock-managed stays behind.
        s.form.picker->pgcPick->setCurrentIndex(1);
        s.type("medYYMM", "202605");
        s.form.picker->bbtStock->click();
        QCOMPARE(s.form.picker->cdsItem->recordCount(), 3);
        s.form.picker->bbtSelectAll->click();
        s.form.bbtMove->click();
        QCOMPARE(s.rowOf(kFillet), -1);
        QVERIFY(s.rowOf(QStringLiteral("L1010003")) >= 0);
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 21.0);

        dialogs.clear();
        dialogs.answerNo();
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts().last(), QStringLiteral("실자조정 작업을 취소합니다"));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(countLines(session).size(), 1);
    }

    // A count is stored and posted at the column's scale: 0.333 counted of a
    // book of 0.7 − 0.4 keeps exactly 0.333, the adjustment 0.033 and the book
    // 0.3, and leaves 0.333 in stock. Deleted, it is gone; deleting it again
    // (another workstation was first) is refused.
    void countAtTheColumnScale()
    {
        TestSession session;
        stockRow(session.conn(), "202605", "110", kFillet, 0, 0, 0.3);
        const double book = 0.7 - 0.4;
        const closing::CountKey key{kDay, QStringLiteral("110")};
        closing::writeCount(session.conn(), {key, {{kFillet, 0.333, 0.333 - book, book}}});
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ020MS WHERE SILS_GUBUN = '2' AND SILS_QTY = 0.333 "
                                               "AND SILS_COST = 0.033 AND SILS_AMT = 0.3")),
                 QStringLiteral("1"));
        QCOMPARE(stock(session, kFillet), QStringLiteral("0.333"));

        closing::removeCount(session.conn(), key);
        QCOMPARE(stock(session, kFillet), QStringLiteral("0.3"));
        try {
            closing::removeCount(session.conn(), key);
            QFAIL("a count deleted elsewhere was reported deleted");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오."));
        }
        QCOMPARE(countLines(session), QStringList());
    }

    // At the start of a month an item's stock has no row of the month yet: the
    // earlier month carries it. Both pages of the chooser offer it with that
    // stock, as line entry finds it; a carried stock of nothing stays out.
    void carriedStockIsOffered()
    {
        TestSession session;
        db::Connection &conn = session.conn();
        stockRow(conn, "202604", "110", kBeef, 0, 0, 12);
        stockRow(conn, "202603", "110", kFillet, 0, 0, 4);
        stockRow(conn, "202604", "110", kFillet, 4, 400, 0);
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        s.key(Qt::Key_F4);
        s.form.picker->bbtItemSelect->click();
        QCOMPARE(s.column(s.form.picker->cdsItem, "ITEM_CODE"), QStringList{kBeef});
        QCOMPARE(s.form.picker->cdsItem->value(0, QStringLiteral("STOC_QTY")).toDouble(), 12.0);
        QCOMPARE(s.form.picker->cdsItem->value(0, QStringLiteral("DELI_QTY")).toDouble(), 0.0);

        s.form.picker->pgcPick->setCurrentIndex(1);
        s.type("medYYMM", "202605");
        s.form.picker->bbtStock->click();
        QCOMPARE(s.column(s.form.picker->cdsItem, "ITEM_CODE"), QStringList{kBeef});
        QCOMPARE(s.form.picker->cdsItem->value(0, QStringLiteral("STOC_QTY")).toDouble(), 12.0);
        s.form.picker->bbtSelectAll->click();
        s.form.bbtMove->click();
        QCOMPARE(s.line(kBeef, "STOC_QTY"), 12.0);

        s.itemNamed(dialogs, QStringLiteral("한우 등심"));
        QCOMPARE(s.form.edtStoc_Qty->value(), 12.0);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A click on a title sorts the chooser and the count by that column, down
    // first and then up; the entry row of the count stays last.
    void titlesSort()
    {
        TestSession session;
        stockOfMay(session);
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        s.key(Qt::Key_F4);
        s.pickAll();
        widgets::RecordSet *found = s.form.picker->cdsItem;
        QCOMPARE(s.column(found, "ITEM_CODE"), (QStringList{kBeef, kFillet}));   // by name
        s.clickTitle(s.form.picker->rgdItem, "STOC_QTY");
        QCOMPARE(s.column(found, "ITEM_CODE"), (QStringList{kBeef, kFillet}));   // 22, 5
        s.clickTitle(s.form.picker->rgdItem, "STOC_QTY");
        QCOMPARE(s.column(found, "ITEM_CODE"), (QStringList{kFillet, kBeef}));

        s.typeCounted(kBeef, "25");
        s.typeCounted(kFillet, "30");
        s.clickTitle(s.form.rgdOX050MS, "SILS_QTY");
        QCOMPARE(s.column(s.form.cdsOX050MS, "ITEM_CODE"), (QStringList{kFillet, kBeef, QString()}));
        s.clickTitle(s.form.rgdOX050MS, "SILS_QTY");
        QCOMPARE(s.column(s.form.cdsOX050MS, "ITEM_CODE"), (QStringList{kBeef, kFillet, QString()}));
        s.clickTitle(s.form.rgdOX050MS, "ITEM_NAME");
        QCOMPARE(s.column(s.form.cdsOX050MS, "ITEM_CODE"), (QStringList{kFillet, kBeef, QString()}));   // 안심, 등심
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Two first counts of the day and warehouse saved at the same moment on
    // two workstations: the second waits for the first, finds it and is
    // refused, so one count stands, posted once.
    void twoFirstCountsAtOnce()
    {
        TestSession session;
        stockOfMay(session);
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        s.key(Qt::Key_F4);
        s.itemNamed(dialogs, QStringLiteral("한우 등심"));
        s.type("edtSils_Qty", "25");
        s.key(Qt::Key_Return);
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 25.0);

        OtherWorkstation other(session.alias());
        other.hold([](db::Connection &conn) {
            closing::writeCount(conn, {{kDay, QStringLiteral("110")}, {{kFillet, 3, -2, 5}}});
        });
        dialogs.answerYes();
        s.key(Qt::Key_F2);
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));
        QCOMPARE(dialogs.lastText(), kCountedTwice);
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(countLines(session), (QStringList{"L1010002|2|3|-2|5|A0000001", "L1010004|1|7|10|70|"}));
        QCOMPARE(stock(session, kBeef), QStringLiteral("22"));
        QCOMPARE(stock(session, kFillet), QStringLiteral("3"));
    }

    // Counted quantities take no minus sign and no more digits than their
    // column, in the line panel and in the grid; 0.333 typed into the grid is
    // kept exactly at the column's scale, and so is its adjustment.
    void countedQuantityRules()
    {
        TestSession session;
        stockRow(session.conn(), "202605", "110", kFillet, 0, 0, 0.7 - 0.4);
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        s.key(Qt::Key_F4);
        s.itemNamed(dialogs, QStringLiteral("한우 안심"));
        QCOMPARE(s.form.edtStoc_Qty->value(), 0.3);
        for (const auto &[typed, value] : {std::pair{QStringLiteral("-5"), 5.0}, {QString(20, u'9'), 99999999.0}}) {
            s.type("edtSils_Qty", typed);
            QCOMPARE(s.form.edtSils_Qty->value(), value);
        }
        s.type("edtSils_Qty", "1");
        s.form.btnLineAppend->click();

        s.form.rgdOX050MS->setFocus();
        s.form.rgdOX050MS->setCurrentCell(6, s.rowOf(kFillet));
        QTest::keyClicks(s.form.rgdOX050MS, QStringLiteral("0"));   // typing starts the edit
        auto *editor = s.form.rgdOX050MS->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor, QStringLiteral(".333"));
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClicks(editor, QStringLiteral("-"));
        QCOMPARE(editor->text(), QStringLiteral("0.333"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(s.line(kFillet, "SILS_QTY"), 0.333);
        QCOMPARE(s.line(kFillet, "GG_QTY"), 0.033);

        dialogs.answerYes();
        s.key(Qt::Key_F2);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ020MS WHERE SILS_GUBUN = '2' AND SILS_QTY = 0.333 "
                                               "AND SILS_COST = 0.033 AND SILS_AMT = 0.3")),
                 QStringLiteral("1"));
        QCOMPARE(stock(session, kFillet), QStringLiteral("0.333"));
    }

    // The count was deleted on another workstation: deleting it here is
    // refused with that message, and the screen browses with an empty status.
    void deletedElsewhere()
    {
        TestSession session;
        stockOfMay(session);
        closing::writeCount(session.conn(), {{kDay, QStringLiteral("110")}, {{kBeef, 25, 3, 22}}});
        DialogRecorder dialogs;
        Screen s;
        s.countOf(kDay, "110");
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.RecordCount, 1);
        OtherWorkstation other(session.alias());
        other.hold([](db::Connection &conn) { closing::removeCount(conn, {kDay, QStringLiteral("110")}); }, 0);
        QVERIFY(other.finish());

        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{kDeleted});
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.statusText(1), QString());
        QCOMPARE(stock(session, kBeef), QStringLiteral("22"));
    }

    // The keyboard alone: the cursor opens in the count date, Enter goes on to
    // the warehouse; a new count starts in the item name, Enter in the counted
    // quantity takes the line and comes back for the next; Tab reaches
    // "품목조회 자료 가져오기" right after the chooser's grid.
    void keyboardRoad()
    {
        TestSession session;
        stockOfMay(session);
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.focused(), QStringLiteral("medSILS_DATE_S"));
        s.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20260520"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("edtSTRG_CODE_S"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("110"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.edtSTRG_CODE_NM_S->text(), QStringLiteral("식품창고"));

        s.key(Qt::Key_F4);
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));
        dialogs.dialogHandlers.enqueue([](QDialog *) { return QDialog::Accepted; });
        typeText(QApplication::focusWidget(), QStringLiteral("한우 등심"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("edtSils_Qty"));
        s.key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("24"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.line(kBeef, "SILS_QTY"), 24.0);
        QCOMPARE(s.line(kBeef, "GG_QTY"), 2.0);
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));

        s.form.picker->rgdItem->setFocus();
        s.key(Qt::Key_Tab);
        QCOMPARE(s.focused(), QStringLiteral("bbtMove"));
        QVERIFY(s.form.bbtMove->width() >= s.form.bbtMove->sizeHint().width());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void warehouseIsRequired()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F3);
        s.form.picker->bbtItemSelect->click();
        QCOMPARE(dialogs.texts(), QStringList(2, QStringLiteral("창고를 선택하고 조회하세요.")));
        QCOMPARE(s.focused(), QStringLiteral("edtSTRG_CODE_S"));
    }
};

QTEST_MAIN(TestOEI010)
#include "tst_OEI010.moc"
