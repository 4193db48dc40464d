// The demo as a new user meets it on the first start: a history up to
// today, the days up to the day before yesterday closed, today's work open
// in every state, and the first search of every program of the menu
// finding something to show.

#include "app/Areas.h"
#include "app/O0Main.h"
#include "demo/DemoHistory.h"
#include "framework/ZZI000.h"
#include "reports/Viewer.h"
#include "session/Session.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "widgets/GridBase.h"

#include <QAction>
#include <QDate>
#include <QMenuBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// Programs that show nothing before the user names what to show, or whose
// first search is a run rather than a list.
const QStringList kNothingByNature = {
    // A list named by a warehouse (and a day) the user chooses first.
    QStringLiteral("OXI050"), QStringLiteral("OXI080"), QStringLiteral("OEI010"), QStringLiteral("OPI040"),
    QStringLiteral("OES060"),
    // The ledger of the item the user chooses first.
    QStringLiteral("OES040"), QStringLiteral("OPS050"),
    // The fixed prices registered in the period, today's by default: they are
    // registered by hand, the demo registers none.
    QStringLiteral("OXI030"),
    // A printout of the day's findings: no list to search.
    QStringLiteral("OGS042"),
    // The stock's disagreements with the documents: none on a sound database.
    QStringLiteral("OEB040"),
};

// Whether the screen shows something found: a row of a list with a value
// in it, or a report with pages.
bool showsSomething(QWidget *screen)
{
    for (widgets::GridBase *grid : screen->findChildren<widgets::GridBase *>()) {
        if (!grid->isVisibleTo(screen))
            continue;
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->model()->columnCount(); ++col)
                if (!grid->cells(col, row).trimmed().isEmpty())
                    return true;
    }
    for (reports::ReportViewer *viewer : screen->findChildren<reports::ReportViewer *>())
        if (viewer->hasPages())
            return true;
    return false;
}

} // namespace

class TestAliveDemo : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestSession> m_session;
    QDate m_today;

private Q_SLOTS:
    void initTestCase()
    {
        m_session = std::make_unique<TestSession>();
        m_today = QDate::fromString(m_session->scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")), Qt::ISODate);
        demo::generateHistory(m_session->conn(), demo::aliveOn(m_today, 1));
        RegisterAreas();
    }

    // Closed up to the day before yesterday, no month after the last whole
    // one; today's work waits in every state a screen lists.
    void todayIsOpenInEveryState()
    {
        TestSession &s = *m_session;
        const QString today = m_today.toString(Qt::ISODate);
        QCOMPARE(s.scalar(QStringLiteral("SELECT MAX(CLOS_DATE) FROM OZ060MS WHERE CLOS_CHK = 'Y'")),
                 m_today.addDays(-2).toString(Qt::ISODate));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ030MS WHERE CLOS_YYMM = :M AND ORDE_CLOSE = 'Y'"),
                          {{QStringLiteral("M"), m_today.toString(QStringLiteral("yyyyMM"))}}),
                 QStringLiteral("0"));
        const QList<std::pair<const char *, const char *>> waiting = {
            {"requests to approve", "SELECT COUNT(*) FROM OA010MS WHERE PURC_DATE = :D AND APPR_GUBUN = '3'"},
            {"approved requests not ordered",
             "SELECT COUNT(*) FROM OA010MS A WHERE A.PURC_DATE = :D AND A.APPR_GUBUN = '2' AND NOT EXISTS "
             "(SELECT 1 FROM OB010MS B WHERE B.PURC_NO = A.PURC_NO)"},
            {"orders to confirm", "SELECT COUNT(*) FROM OB010MS WHERE ORDE_DATE = :D AND APPR_GUBUN = '3'"},
            {"confirmed orders partly received",
             "SELECT COUNT(*) FROM OB010MS A WHERE A.ORDE_DATE = :D AND A.APPR_GUBUN = '2' AND EXISTS (SELECT 1 FROM OB010DT B WHERE "
             "B.ORDE_NO = A.ORDE_NO AND B.PUT_QTY > 0) AND EXISTS (SELECT 1 FROM OB010DT C WHERE "
             "C.ORDE_NO = A.ORDE_NO AND COALESCE(C.PUT_END,'N') <> 'Y')"},
            {"receipts to confirm", "SELECT COUNT(*) FROM OC010MS WHERE INSP_DATE = :D AND PUT_DATE IS NULL"},
            {"issues to confirm", "SELECT COUNT(*) FROM OD010MS WHERE DELI_DATE = :D AND DELI_GUBUN = '1' AND APPR_GUBUN <> '2'"},
            {"transfers to confirm", "SELECT COUNT(*) FROM OD020MS WHERE MOVE_DATE = :D AND APPR_GUBUN <> '2'"},
            {"work requests to receive", "SELECT COUNT(*) FROM OF010MS WHERE JOB_DATE = :D AND WORK_YN = 'N'"},
        };
        for (const auto &[what, sql] : waiting)
            QVERIFY2(s.scalar(QString::fromLatin1(sql), {{QStringLiteral("D"), today}}).toInt() > 0, what);
    }

    // Every program of the menu, opened as the user opens it: its first
    // search (F3, as the screen has it) finds something to show.
    void firstSearchOfEveryProgramFindsRows()
    {
        DialogRecorder dialogs;
        TfrmO0Main main;
        QVERIFY(main.FormCreate());
        main.show();
        QStringList empty;
        int programs = 0;
        for (QAction *top : main.menuBar()->actions()) {
            if (!top->menu() || top->menu() == main.mmuMenuWindow)
                continue;
            for (QAction *entry : top->menu()->actions()) {
                const QString id = entry->objectName();
                if (id.isEmpty())
                    continue;
                ++programs;
                dialogs.clear();
                entry->trigger();
                auto *screen = qobject_cast<TfrmZZI000 *>(main.pgcTabs->currentWidget()->findChild<TfrmZZI000 *>());
                QVERIFY2(screen, qPrintable(id));
                QVERIFY2(screen->programId() == id, qPrintable(id));
                for (QAction *key : screen->actions()) {
                    if (key->shortcut() == QKeySequence(Qt::Key_F3) && key->isEnabled()) {
                        key->trigger();
                        break;
                    }
                }
                QCoreApplication::processEvents();
                if (!showsSomething(screen) && !kNothingByNature.contains(id)) {
                    QStringList said{dialogs.lastText()};
                    for (reports::ReportViewer *viewer : screen->findChildren<reports::ReportViewer *>())
                        said << viewer->message();
                    empty << QStringLiteral("%1 %2").arg(id, said.join(QLatin1Char(' ')).trimmed());
                }
                main.mmuMenuWindowCloseClick();
            }
        }
        QCOMPARE(programs, m_session->scalar(QStringLiteral("SELECT COUNT(*) FROM ZA050MS WHERE PROJECT_ID = 'PURCHASING'")).toInt());
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAliveDemo)
#include "tst_alive_demo.moc"
