// The recipe register as a user works it: a recipe typed in and costed at
// the closings' daily cost worked out by hand, its sums, loss and cost
// percentage; the refused saves that keep the input; an edit that replaces
// the lines; the copy to a new recipe from the list's pop-up menu; a delete
// that leaves no lines behind. And the write unit's own rules.

#include "RecipeFixtures.h"
#include "framework/ErrorDisplay.h"
#include "modules/recipes/OHI010.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace recipefx;

namespace {

struct Screen : ScreenDriver<TfrmOHI010> {
    void type(QWidget *e, const QString &text)
    {
        e->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(e))
            line->selectAll();
        typeText(e, text);
    }
    void enter() { key(Qt::Key_Return); }
    // An ingredient by its name and quantity; a cost typed over the computed
    // one when given. Enter in the cost box takes the line of a new recipe.
    void line(const QString &itemName, const QString &qty, const QString &cost = {})
    {
        type(form.edtITEM_NAME, itemName);
        enter();
        type(form.edtITEM_QTY, qty);
        enter();
        if (!cost.isEmpty())
            type(form.edtITEM_COST, cost);
        form.edtITEM_COST->setFocus();
        enter();
    }
    void search(const QString &menu = {})
    {
        type(form.edtMENU_ITEM_S, menu);
        key(Qt::Key_F3);
    }
    QString recipes(TestSession &s)
    {
        return rows(s.conn(), QStringLiteral("SELECT RECI_CODE, RECI_DATE, MENU_ITEM, PORTION, LOSS, MENU_PRICE, COST_SUM, "
                                             "COST_PER, PREP_INST FROM OH010MS ORDER BY RECI_CODE"));
    }
    QString lines(TestSession &s)
    {
        return rows(s.conn(), QStringLiteral("SELECT RECI_CODE, RECI_SEQ, ITEM_CODE, ITEM_QTY, ITEM_COST, RECI_BIGO FROM OH010DT "
                                             "ORDER BY RECI_CODE, RECI_SEQ"));
    }
};

} // namespace

class TestOHI010 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new recipe of an unclosed day: sirloin at 05-03's 9,500 a kg (merged
    // when it comes again), tenderloin at its last cost 1,234.5, and
    // striploin, never costed, at a cost typed over the 0 it gets.
    void recipeCostedAtTheDailyCost()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        Screen s;
        QCOMPARE(s.focused(), QStringLiteral("edtMENU_ITEM_S"));
        QCOMPARE(s.form.cdsOH010MS->recordCount(), 0);

        s.key(Qt::Key_F4);
        QCOMPARE(s.focused(), QStringLiteral("medRECI_DATE"));
        QCOMPARE(s.form.edtPORTION->value(), 0.0);
        s.type(s.form.medRECI_DATE, QStringLiteral("20260504"));
        s.enter();
        QCOMPARE(s.focused(), QStringLiteral("edtMENU_ITEM"));
        // 05-04 is not closed: its costs are 05-03's, and the screen says so.
        QCOMPARE(s.form.edtCOST_DATE->text(), QStringLiteral("2026-05-03"));
        typeText(s.form.edtMENU_ITEM, QStringLiteral("한우 등심 구이"));
        s.enter();
        typeText(s.form.edtPORTION, QStringLiteral("2"));
        s.enter();
        typeText(s.form.edtMENU_PRICE, QStringLiteral("30000"));
        s.enter();
        typeText(s.form.edtLOSS, QStringLiteral("10"));
        s.enter();
        // Enter makes the instructions' lines; Tab leaves them.
        QCOMPARE(s.focused(), QStringLiteral("memPREP_INST"));
        typeText(s.form.memPREP_INST, QStringLiteral("굽는다"));
        s.enter();
        typeText(s.form.memPREP_INST, QStringLiteral("담는다"));
        s.key(Qt::Key_Tab);

        // The first line by keys alone: name, quantity, remark, unit cost, cost.
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));
        typeText(s.form.edtITEM_NAME, QStringLiteral("한우 등심 1+"));
        s.enter();
        QCOMPARE(s.form.edtITEM_CODE->text(), kSirloin);
        QCOMPARE(s.form.edtSOOBUL_UNIT_NM->text(), QStringLiteral("KG"));
        QCOMPARE(s.form.edtCOST->value(), 9500.0);
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_QTY"));
        typeText(s.form.edtITEM_QTY, QStringLiteral("0.3"));
        s.enter();
        QCOMPARE(s.form.edtITEM_COST->value(), 2850.0);
        QCOMPARE(s.focused(), QStringLiteral("edtRECI_BIGO"));
        s.enter();
        QCOMPARE(s.focused(), QStringLiteral("edtCOST"));
        s.enter();
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_COST"));
        s.enter();
        QCOMPARE(s.focused(), QStringLiteral("edtITEM_NAME"));
        QCOMPARE(s.form.cdsOH010DT->value(0, QStringLiteral("ITEM_COST")).toDouble(), 2850.0);
        s.line(QStringLiteral("한우 안심 1+"), QStringLiteral("0.25"));
        s.type(s.form.edtITEM_NAME, QStringLiteral("한우 채끝"));
        s.enter();
        QCOMPARE(s.form.edtCOST->value(), 0.0);
        // A typed cost keeps the five decimals its column stores.
        s.line(QStringLiteral("한우 채끝"), QStringLiteral("0.2"), QStringLiteral("500.10001"));
        s.line(QStringLiteral("한우 등심 1+"), QStringLiteral("0.1"));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        // The merged sirloin holds both quantities and both costs.
        QCOMPARE(s.form.rgdOH010DT->footerText(0, s.form.rgdOH010DT->columnIndex(QStringLiteral("ITEM_NAME"))),
                 QStringLiteral("3"));
        QCOMPARE(s.form.rgdOH010DT->footerText(0, s.form.rgdOH010DT->columnIndex(QStringLiteral("ITEM_COST"))),
                 QStringLiteral("4,608.7250"));
        // 3,800 + 308.625 + 500.10001 = 4,608.72501 (shown at four decimals);
        // with 10 % loss 5,069.59751, that is 16.90 % of 30,000.
        QCOMPARE(s.form.edtCOST_SUM->value(), 4608.725);
        QCOMPARE(s.form.edtCOST_SUM_LOSS->value(), 5069.5975);
        QCOMPARE(s.form.edtCOST_PER->text(), QStringLiteral("16.90"));

        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(s.recipes(session),
                 QStringLiteral("00000001:2026-05-04:한우 등심 구이:2:10:30000:4608.72501:16.89866:굽는다\n담는다"));
        QCOMPARE(s.lines(session), QStringLiteral("00000001:1:L1010001:0.4:3800:,00000001:2:L1010002:0.25:308.625:,"
                                                  "00000001:3:L1010003:0.2:500.10001:"));
        // Shown again from the database: the unit costs as of the recipe's
        // date, none for the item no day costed.
        widgets::RecordSet *lines = s.form.cdsOH010DT;
        QCOMPARE(lines->recordCount(), 3);
        QCOMPARE(lines->value(0, QStringLiteral("COST")).toDouble(), 9500.0);
        QCOMPARE(lines->value(1, QStringLiteral("COST")).toDouble(), 1234.5);
        QVERIFY(lines->value(2, QStringLiteral("COST")).isNull());
        QCOMPARE(s.form.cdsOH010MS->text(QStringLiteral("RECI_CODE")), QStringLiteral("00000001"));
        QCOMPARE(s.form.edtCOST_DATE->text(), QStringLiteral("2026-05-03"));
    }

    // A save refused keeps insert mode, the input and an empty table.
    void refusedSaves_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("date") << "date" << recipes::kMsgNoDate << "medRECI_DATE";
        QTest::newRow("portion 0") << "portion" << recipes::kMsgNoPortion << "edtPORTION";
        QTest::newRow("lines") << "lines" << recipes::kMsgNoLines << "edtITEM_NAME";
    }
    void refusedSaves()
    {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        Screen s;
        s.key(Qt::Key_F4);
        if (missing == QLatin1String("date"))
            s.form.medRECI_DATE->clear();
        s.type(s.form.edtMENU_ITEM, QStringLiteral("한우 등심 구이"));
        if (missing != QLatin1String("portion"))
            s.type(s.form.edtPORTION, QStringLiteral("4"));
        if (missing != QLatin1String("lines"))
            s.line(QStringLiteral("한우 등심 1+"), QStringLiteral("0.3"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(s.focused(), focus);
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.form.edtMENU_ITEM->text(), QStringLiteral("한우 등심 구이"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010DT")), QStringLiteral("0"));
    }

    // An edit: the first line's quantity changed (its cost follows), the
    // second removed, a note added; the lines are written again from 1.
    void editReplacesTheLines()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        const QString code = grilledSirloin(session.conn());
        Screen s;
        s.search(QStringLiteral("한우"));
        QCOMPARE(s.form.RecordCount, 1);
        QCOMPARE(s.form.edtCOST_SUM_LOSS->value(), 4519.4875);
        s.form.rgdOH010MS->setFocus();
        s.enter();   // Enter on the list edits the recipe
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QCOMPARE(s.focused(), QStringLiteral("medRECI_DATE"));
        s.form.cdsOH010DT->moveTo(0);
        QCOMPARE(s.form.edtCOST->value(), 9500.0);
        s.type(s.form.edtITEM_QTY, QStringLiteral("0.5"));
        s.enter();
        QCOMPARE(s.form.edtITEM_COST->value(), 4750.0);
        QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
        s.form.cdsOH010DT->moveTo(1);
        QTest::mouseClick(s.form.btnLineDelete, Qt::LeftButton);
        s.type(s.form.edtLOSS, QStringLiteral("0"));
        s.enter();
        QCOMPARE(s.form.edtCOST_SUM_LOSS->value(), 4750.0);
        s.key(Qt::Key_F2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        // 4,750 at no loss is 15.83 % of 30,000.
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT COST_SUM, LOSS, COST_PER FROM OH010MS")),
                 QStringLiteral("4750:0:15.83333"));
        QCOMPARE(s.lines(session), code + QStringLiteral(":1:L1010001:0.5:4750:굽기용"));
    }

    // "복사해서 새로만들기" from the list's pop-up menu, by keys: the next
    // code with the same date, menu, values and lines; the list searched again.
    void copiedToANewRecipe()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        grilledSirloin(session.conn());
        Screen s;
        s.search();
        s.form.rgdOH010MS->setFocus();
        s.key(Qt::Key_F10, Qt::ShiftModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("복사해서 새로만들기"));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(s.form.RecordCount, 2);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.cdsOH010MS->text(QStringLiteral("RECI_CODE")), QStringLiteral("00000002"));
        QCOMPARE(s.recipes(session),
                 QStringLiteral("00000001:2026-05-04:한우 등심 구이:2:10:30000:4108.625:15.06496:굽는다\n담는다,"
                                "00000002:2026-05-04:한우 등심 구이:2:10:30000:4108.625:15.06496:굽는다\n담는다"));
        QCOMPARE(s.lines(session), QStringLiteral("00000001:1:L1010001:0.4:3800:굽기용,00000001:2:L1010002:0.25:308.625:,"
                                                  "00000002:1:L1010001:0.4:3800:굽기용,00000002:2:L1010002:0.25:308.625:"));
        // While a recipe is edited the list offers no menu.
        s.key(Qt::Key_F5);
        s.form.rgdOH010MS->setFocus();
        s.key(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // A recipe deleted takes its lines with it.
    void deleteLeavesNoLines()
    {
        TestSession session;
        DialogRecorder dialogs;
        mayCosts(session.conn());
        grilledSirloin(session.conn());
        Screen s;
        s.search();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("선택된 자료를 삭제하시겠습니까?")});
        QCOMPARE(s.form.statusText(1), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(s.form.RecordCount, 0);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010MS")), QStringLiteral("0"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010DT")), QStringLiteral("0"));
        QCOMPARE(s.form.cdsOH010DT->recordCount(), 0);
    }

    // ---------------------------------------------------------------- the write unit

    // The unit cost as of a day: the day's own once closed, else the latest
    // closed day's before it, none before any.
    void dailyCostAsOfTheDay_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("cost");
        QTest::newRow("closed day") << kSirloin << "2026-05-03" << "9500";
        QTest::newRow("day not closed") << kSirloin << "2026-05-20" << "9500";
        QTest::newRow("before any closing") << kSirloin << "2026-05-02" << "";
        QTest::newRow("earlier closing") << kTenderloin << "2026-05-02" << "1234.5";
        QTest::newRow("never costed") << kStriploin << "2026-05-04" << "";
    }
    void dailyCostAsOfTheDay()
    {
        QFETCH(QString, item);
        QFETCH(QString, day);
        QFETCH(QString, cost);
        TestSession session;
        mayCosts(session.conn());
        const std::optional<double> found = recipes::DailyCost(session.conn(), item, day);
        QCOMPARE(found ? QString::number(*found) : QString(), cost);
    }

    // The figures a recipe derives: no price gives no cost percentage.
    void figures_data()
    {
        QTest::addColumn<double>("costSum");
        QTest::addColumn<double>("loss");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("lossSum");
        QTest::addColumn<double>("costPer");
        QTest::newRow("priced") << 2500.0 << 10.0 << 10000.0 << 2750.0 << 27.5;
        QTest::newRow("no price") << 2500.0 << 10.0 << 0.0 << 2750.0 << 0.0;
        QTest::newRow("no loss") << 2500.0 << 0.0 << 10000.0 << 2500.0 << 25.0;
        QTest::newRow("decimals") << 0.3 << 12.5 << 3.0 << 0.3375 << 11.25;
    }
    void figures()
    {
        QFETCH(double, costSum);
        QFETCH(double, loss);
        QFETCH(double, price);
        QFETCH(double, lossSum);
        QFETCH(double, costPer);
        const recipes::RecipeFigures f = recipes::Figures(costSum, loss, price);
        QCOMPARE(f.lossSum, lossSum);
        QCOMPARE(f.costPer, costPer);
    }

    // What the write unit refuses, whoever writes (the demo history, a
    // tool): nothing is written then.
    void writeUnitRefusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no date") << "date" << recipes::kMsgNoDate;
        QTest::newRow("portion 0") << "portion" << recipes::kMsgNoPortion;
        QTest::newRow("no lines") << "lines" << recipes::kMsgNoLines;
        QTest::newRow("quantity 0") << "quantity" << recipes::kMsgNoQuantity;
    }
    void writeUnitRefusals()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TestSession session;
        recipes::RecipeDraft d{QString(), QStringLiteral("2026-05-04"), QStringLiteral("비빔밥"), 12000, 1, 0, QString(),
                               {{kSirloin, 0.1, 950, QString()}}};
        if (fault == QLatin1String("date"))
            d.reciDate.clear();
        else if (fault == QLatin1String("portion"))
            d.portion = 0;
        else if (fault == QLatin1String("lines"))
            d.lines.clear();
        else
            d.lines[0].itemQty = 0.00001;   // nothing at the quantity's four decimals
        try {
            recipes::writeRecipe(session.conn(), d);
            QFAIL("written");
        } catch (const EUserExcept &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010MS")), QStringLiteral("0"));
    }

    // Two workstations save a new recipe at the same moment: each gets a
    // code of its own and keeps its lines.
    void twoWorkstationsTakeTheirOwnCodes()
    {
        TestSession session;
        session.conn().startTransaction();
        grilledSirloin(session.conn());   // 00000001, not committed yet
        OtherWorkstation other(session.alias());
        other.start([](db::Connection &conn) { grilledSirloin(conn, QStringLiteral("다른 작업장")); });
        QTest::qWait(300);   // it is now waiting on this one's row or lock
        session.conn().commit();
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty() && other.refusal.isEmpty(), qPrintable(other.error + other.refusal));
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT H.RECI_CODE, H.PREP_INST, COUNT(*) FROM OH010MS H "
                                                     "JOIN OH010DT L ON L.RECI_CODE = H.RECI_CODE "
                                                     "GROUP BY H.RECI_CODE, H.PREP_INST ORDER BY H.RECI_CODE")),
                 QStringLiteral("00000001:굽는다\n담는다:2,00000002:다른 작업장:2"));
    }

    // A recipe another workstation deleted: the edit's save and the delete are refused.
    void deletedMeanwhile()
    {
        TestSession session;
        mayCosts(session.conn());
        const QString code = grilledSirloin(session.conn());
        recipes::RecipeDraft d = recipes::readRecipe(session.conn(), code);
        QCOMPARE(d.lines.size(), 2);
        recipes::deleteRecipe(session.conn(), code);
        QVERIFY_THROWS_EXCEPTION(EDocumentRefused, recipes::writeRecipe(session.conn(), d));
        QVERIFY_THROWS_EXCEPTION(EDocumentRefused, recipes::deleteRecipe(session.conn(), code));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010DT")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestOHI010)
#include "tst_OHI010.moc"
