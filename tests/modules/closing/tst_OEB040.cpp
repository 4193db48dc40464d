// 재고 점검 (OEB040) as the administrator uses it, on a month of a site's
// history: the check of a sound stock says so; after a row of it was changed
// by hand (five more received, carried into the next month, still adding
// up) the check lists the two rows with their figures and receipts; "재고
// 복구" asks first (No leaves the stock as it is), then repairs, shows the
// count before and after and marks each row mended.

#include "db/Query.h"
#include "db/StockCheck.h"
#include "demo/DemoHistory.h"
#include "modules/closing/OEB040.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QPushButton>
#include <QtTest>

namespace {

// November 2026 of a food store and a kitchen, every day and the month
// closed, the stock carried into December.
demo::HistoryOptions november()
{
    demo::HistoryOptions options;
    options.firstMonth = QDate(2026, 11, 1);
    options.months = 1;
    options.warehouses = {QStringLiteral("110"), QStringLiteral("210")};
    return options;
}

struct Screen : ScreenDriver<TfrmOEB040> {
    Screen() { form.resize(1400, 800); }
    widgets::RecordSet *list() { return form.masterRecords(); }
    QStringList column(const char *field)
    {
        QStringList out;
        for (int r = 0; r < list()->recordCount(); ++r)
            out << list()->text(r, QLatin1String(field));
        return out;
    }
};

} // namespace

class TestOEB040 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkAndRepairAsTheAdministrator()
    {
        TestSession session;
        demo::generateHistory(session.conn(), november());
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.form.bbtSearch->text(), QStringLiteral("점검(F3)"));

        // A sound stock.
        s.key(Qt::Key_F3);
        QCOMPARE(s.list()->recordCount(), 0);
        QVERIFY2(s.form.statusText(1).startsWith(QStringLiteral("재고가 전표와 일치합니다.")), qPrintable(s.form.statusText(1)));
        QVERIFY(!s.form.bbtRepair->isEnabled());

        // Five more received in November by hand, carried into December.
        const QString strg = QStringLiteral("110");
        const QString item = session.scalar(QStringLiteral(
            "SELECT MIN(O.ITEM_CODE) FROM OZ010MS O JOIN OZ010MS N ON N.STRG_CODE = O.STRG_CODE "
            "   AND N.ITEM_CODE = O.ITEM_CODE AND N.STOC_YYMM = '202612' "
            "WHERE O.STOC_YYMM = '202611' AND O.STRG_CODE = '110' AND O.CURR_PUT_QTY > 0 AND N.STOC_QTY > 0"));
        QVERIFY(!item.isEmpty());
        const QString stock = session.scalar(QStringLiteral(
            "SELECT STOC_QTY FROM OZ010MS WHERE STOC_YYMM = '202612' AND STRG_CODE = '110' AND ITEM_CODE = :I"), {{"I", item}});
        db::exec(session.conn(), QStringLiteral("UPDATE OZ010MS SET CURR_PUT_QTY = CURR_PUT_QTY + 5, STOC_QTY = STOC_QTY + 5 "
                                                "WHERE STOC_YYMM = '202611' AND STRG_CODE = '110' AND ITEM_CODE = :I"),
                 {{"I", item}});
        db::exec(session.conn(), QStringLiteral("UPDATE OZ010MS SET OVER_QTY = OVER_QTY + 5, STOC_QTY = STOC_QTY + 5 "
                                                "WHERE STOC_YYMM = '202612' AND STRG_CODE = '110' AND ITEM_CODE = :I"),
                 {{"I", item}});

        s.key(Qt::Key_F3);
        QCOMPARE(s.list()->recordCount(), 4);
        QCOMPARE(s.column("TABLE_NM"), QStringList(4, QStringLiteral("월재고")));
        QCOMPARE(s.column("PERIOD"), (QStringList{"202611", "202611", "202612", "202612"}));
        QCOMPARE(s.column("STRG_CODE"), QStringList(4, strg));
        QCOMPARE(s.column("ITEM_CODE"), QStringList(4, item));
        QCOMPARE(s.column("COLUMN_NM"), (QStringList{"입고", "현재고", "전월재고", "현재고"}));
        QCOMPARE(s.column("DIFF"), QStringList(4, QStringLiteral("5")));
        QCOMPARE(s.list()->value(3, QStringLiteral("STORED")).toDouble(), stock.toDouble() + 5);
        QCOMPARE(s.list()->value(3, QStringLiteral("DERIVED")).toDouble(), stock.toDouble());
        QVERIFY(!s.list()->text(0, QStringLiteral("ITEM_NAME")).isEmpty());
        QVERIFY(s.list()->text(0, QStringLiteral("DOCUMENTS")).startsWith(QStringLiteral("IN202611")));
        QCOMPARE(s.form.statusText(1).section(QLatin1Char(' '), 0, 2), QStringLiteral("재고 불일치 4건"));
        QCOMPARE(s.form.findChild<widgets::DataGrid *>(QStringLiteral("rgdCheck"))->footerText(0, 0), QStringLiteral("4"));
        QVERIFY(s.form.bbtRepair->isEnabled());

        // Asked first; No changes nothing.
        s.form.bbtRepair->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).kind, MessageKind::Question);
        QCOMPARE(dialogs.lastText(), QStringLiteral("재고 불일치 4건을 전표 기준으로 복구하시겠습니까?\n"
                                                    "해당 월의 재고를 다시 계산하고 마감된 일자와 월의 단가를 다시 처리합니다."));
        QCOMPARE(db::stockcheck::checkStock(session.conn()).findings.size(), 4);

        dialogs.answerYes();
        s.form.bbtRepair->click();
        QCOMPARE(dialogs.lastText(), QStringLiteral("재고 복구가 완료 되었습니다.\n복구 전 불일치: 4건\n복구 후 불일치: 0건"));
        QCOMPARE(dialogs.messages.at(dialogs.messages.size() - 1).kind, MessageKind::Info);
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.list()->recordCount(), 4);
        QCOMPARE(s.column("RESULT"), QStringList(4, QStringLiteral("복구")));
        QVERIFY(!s.form.bbtRepair->isEnabled());
        QVERIFY(db::stockcheck::checkStock(session.conn()).clean());
        QCOMPARE(session.scalar(QStringLiteral("SELECT STOC_QTY FROM OZ010MS WHERE STOC_YYMM = '202612' "
                                               "AND STRG_CODE = '110' AND ITEM_CODE = :I"), {{"I", item}}),
                 stock);

        // Checked again: sound.
        s.key(Qt::Key_F3);
        QCOMPARE(s.list()->recordCount(), 0);
    }
};

QTEST_MAIN(TestOEB040)
#include "tst_OEB040.moc"
