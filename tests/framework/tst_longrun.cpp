// A search that takes a while says so at once (the wait cursor, the status
// bar), shows after a moment how many rows it has read, and stops at "중지":
// a stopped search leaves the screen as if it had found nothing.

#include "framework/ListScreen.h"
#include "framework/LongRun.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

enum Item { ItemCode, ItemName, CostAmt };

// Every item, and the class of the current one (from a table that is not
// there when the detail is to fail).
ListScreenSpec itemList(bool failingDetail)
{
    return {
        QStringLiteral("품목 목록"),
        {{QStringLiteral("품목코드"), QStringLiteral("edtITEM_CODE"), QStringLiteral("ITEM_CODE"), ListSearchField::Text, 8}},
        QStringLiteral("SELECT ITEM_CODE, ITEM_NAME, COST_AMT, DIVIDE_CODE FROM OX010MS "
                       "WHERE ITEM_CODE LIKE COALESCE(:ITEM_CODE,'') || '%' ORDER BY ITEM_CODE"),
        {QStringLiteral("rgdItems"),
         {{"ITEM_CODE", "품목코드", 80}, {"ITEM_NAME", "품 목 명", 160}, {"COST_AMT", "단  가", 90, "#,##0"}},
         {},
         0,
         {{QStringLiteral("합계"), ItemCode, {CostAmt}}}},
        failingDetail ? QStringLiteral("SELECT DIVIDE_CODE, DIVIDE_NAME FROM NO_SUCH_TABLE WHERE DIVIDE_CODE = :DIVIDE_CODE")
                      : QStringLiteral("SELECT DIVIDE_CODE, DIVIDE_NAME FROM OX030MS WHERE DIVIDE_CODE = :DIVIDE_CODE"),
        {QStringLiteral("rgdClass"), {{"DIVIDE_CODE", "분류코드", 70}, {"DIVIDE_NAME", "분 류 명", 160}}, {}, 0,
         {{QStringLiteral("갯수"), 0}}},
        true,
    };
}

class ItemList : public ListScreen {
public:
    explicit ItemList(bool failingDetail = false) : ListScreen(QStringLiteral("ZZT040"), itemList(failingDetail)) {}
};

struct FailingItemList : ItemList {
    FailingItemList() : ItemList(true) {}
};

// Says something once its rows are read, still inside the search.
struct TellingItemList : ItemList {
    void glSelect() override
    {
        ItemList::glSelect();
        ShowInfo(QStringLiteral("다 읽었습니다."));
    }
};

// The progress window, while it shows.
QWidget *runWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmLongRun") && w->isVisible())
            return w;
    return nullptr;
}

// What the user sees while the run reads its rows, looked at once.
struct Seen {
    QString status;
    QString progress;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool blocksTheScreen = false;
};

} // namespace

class TestLongRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { LongRun::setWindowDelay(0); }
    void cleanup() { LongRun::setWindowDelay(500); }

    void aStoppedSearchKeepsNothing()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<ItemList> s;
        const int items = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX010MS")).toInt();
        QVERIFY(items > 100);

        // Left to run, the window comes and goes and the whole list is there.
        Seen seen;
        const auto look = [&seen, &s] {
            QWidget *window = runWindow();
            QVERIFY(window);
            seen = {s.form.statusText(1), window->findChild<QLabel *>(QStringLiteral("lblRun"))->text(),
                    QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                    window->windowModality() == Qt::ApplicationModal};
        };
        QTimer::singleShot(0, look);
        s.key(Qt::Key_F3);
        QCOMPARE(seen.status, QStringLiteral("조회 중입니다..."));
        QCOMPARE(seen.progress, QStringLiteral("조회 중입니다...  (1건)"));
        QCOMPARE(seen.cursor, Qt::BusyCursor);
        QVERIFY(seen.blocksTheScreen);
        QCOMPARE(s.form.masterRecords()->recordCount(), items);
        QCOMPARE(s.form.detailRecords()->recordCount(), 1);
        QCOMPARE(s.form.statusText(1), QString());
        QVERIFY(!runWindow());
        QVERIFY(!QApplication::overrideCursor());
        const QString fullSum = s.form.findChild<widgets::DataGrid *>(QStringLiteral("rgdItems"))->footerText(0, CostAmt);
        QVERIFY(!fullSum.isEmpty());

        // The window gave the screen back its focus.
        QVERIFY(QTest::qWaitForWindowActive(&s.form));
        QCOMPARE(QApplication::focusWidget(), s.field<QWidget>("edtITEM_CODE"));
        // "중지" while the rows come: neither those read nor the list before stay.
        QTimer::singleShot(0, [] { runWindow()->findChild<QPushButton *>(QStringLiteral("bbtStop"))->click(); });
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.masterRecords()->recordCount(), 0);
        QCOMPARE(s.form.detailRecords()->recordCount(), 0);
        QCOMPARE(s.form.masterRecords()->fieldCount(), 4);   // the columns stay bound
        QCOMPARE(s.form.statusText(1), QStringLiteral("조회를 중지했습니다."));
        QCOMPARE(s.form.panRecordCnt->text(), QStringLiteral("RecordCount : 0"));
        QCOMPARE(s.form.findChild<widgets::DataGrid *>(QStringLiteral("rgdItems"))->footerText(0, CostAmt), QString());
        QVERIFY(!s.form.bbtPrint->isEnabled());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(!runWindow());
        QVERIFY(!QApplication::overrideCursor());

        // The next search reads the list again.
        s.key(Qt::Key_F3);
        QCOMPARE(s.form.masterRecords()->recordCount(), items);
        QCOMPARE(s.form.statusText(1), QString());
    }

    // A failing search ends its run (cursor, window, status) before the
    // error is shown.
    void aFailingSearchEndsItsRunFirst()
    {
        TestSession session;
        struct Recorder : DialogRecorder {
            bool runGoneAtTheBox = false;
            bool message(MessageKind kind, const QString &caption, const QString &text) override
            {
                runGoneAtTheBox = !QApplication::overrideCursor() && !runWindow() && !LongRun::current();
                return DialogRecorder::message(kind, caption, text);
            }
        } dialogs;
        ScreenDriver<FailingItemList> s;
        s.key(Qt::Key_F3);   // the detail fails after the list was read
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.runGoneAtTheBox);
        QVERIFY(s.form.statusText(1) != QStringLiteral("조회 중입니다..."));
    }

    // A box shown while the run is in force shows with the ordinary pointer
    // and without the progress window.
    void aBoxDuringTheRunPausesIt()
    {
        TestSession session;
        struct Recorder : DialogRecorder {
            bool inRun = false, window = true;
            Qt::CursorShape cursor = Qt::WaitCursor;
            bool message(MessageKind kind, const QString &caption, const QString &text) override
            {
                inRun = LongRun::current() != nullptr;
                window = runWindow() != nullptr;
                cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
                return DialogRecorder::message(kind, caption, text);
            }
        } dialogs;
        ScreenDriver<TellingItemList> s;
        s.key(Qt::Key_F3);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("다 읽었습니다.")});
        QVERIFY(dialogs.inRun);
        QVERIFY(!dialogs.window);
        QCOMPARE(dialogs.cursor, Qt::ArrowCursor);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(s.form.masterRecords()->recordCount() > 100);
    }
};

QTEST_MAIN(TestLongRun)
#include "tst_longrun.moc"
