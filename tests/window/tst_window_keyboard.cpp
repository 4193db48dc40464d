// The keyboard at the real main window: the roads where a user's keys met a
// wrong figure, a dead key or a lost focus. Each runs through the real menu,
// real boxes and code search windows, with the window manager handing the
// activation back as it does on a desktop.

#include "RealWindow.h"
#include "db/Query.h"
#include "reports/Preview.h"
#include "framework/ZZI000.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using realinput::Driver;
using reports::PreviewWindow;

namespace {

bool yellow(Driver &d, QWidget *screen, const QString &name)
{
    return d.gui([&] {
        auto *w = screen->findChild<QWidget *>(name);
        return w && w->palette().color(QPalette::Base) == QPalette().color(QPalette::ToolTipBase);
    });
}

} // namespace

class TestWindowKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After a pick in the code search window the next number field takes
    // what is typed in place of its default, and the field left through the
    // window no longer looks focused.
    void numberAfterCodeSearchTakesWhatIsTyped()
    {
        RealWindow w;
        RUN_SCRIPT([&](Driver &d) {
            TfrmZZI000 *s = w.open(d, QStringLiteral("OAI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medPURC_DATE"), look::focused(d));
            d.key(Qt::Key_Return);
            d.type(QStringLiteral("110"));
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("medPLAN_DATE"), QStringLiteral("after the warehouse: ") + look::focused(d));
            for (int n = 0; n < 4; ++n)
                d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtITEM_NAME"), QStringLiteral("before the item: ") + look::focused(d));
            d.type(QStringLiteral("한우"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no code search window"));
            look::pickInCodeSearch(d, QStringLiteral("L1010003"));
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtNEED_QTY"); }),
                    QStringLiteral("after the pick: ") + look::focused(d));
            d.check(!yellow(d, s, QStringLiteral("edtITEM_NAME")), QStringLiteral("the item name still looks focused"));
            d.type(QStringLiteral("7"));
            d.check(look::text(d, s, QStringLiteral("edtNEED_QTY")) == QLatin1String("7"),
                    QStringLiteral("quantity field reads ") + look::text(d, s, QStringLiteral("edtNEED_QTY")));
            for (int n = 0; n < 4; ++n)
                d.key(Qt::Key_Return);
            d.key(Qt::Key_F2);
            const QString box = look::waitForModal(d, 1000);
            d.check(box.isEmpty(), QStringLiteral("the save said: ") + box);
        });
        QCOMPARE(w.scalar(QStringLiteral("SELECT QTY FROM OA010DT WHERE ITEM_CODE = 'L1010003' AND PURC_NO = "
                                         "(SELECT MAX(PURC_NO) FROM OA010MS)")),
                 QStringLiteral("7"));
    }

    // The same road on every document screen whose item search is followed
    // by a number field: picked in the code search window, the item is
    // followed by the figure typed, not by the default with the figure after it.
    void numberAfterCodeSearchOnEveryDocumentScreen_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("number");
        QTest::newRow("order") << "OBI010" << "edtQTY";
        QTest::newRow("receipt") << "OCI010" << "edtORDE_QTY";
        QTest::newRow("opening stock") << "OXI080" << "edtSils_Qty";
        QTest::newRow("recipe") << "OHI010" << "edtITEM_QTY";
        QTest::newRow("work record") << "OFI030" << "edtQTY";
    }
    void numberAfterCodeSearchOnEveryDocumentScreen()
    {
        QFETCH(QString, program);
        QFETCH(QString, number);
        RealWindow w;
        RUN_SCRIPT([&](Driver &d) {
            TfrmZZI000 *s = w.open(d, program);
            d.key(Qt::Key_F4);
            if (look::modal(d))
                d.key(Qt::Key_Escape);
            look::typeInto(d, s, QStringLiteral("edtITEM_NAME"), QStringLiteral("한우"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no code search window"));
            d.key(Qt::Key_Return);
            d.check(look::waitNoModal(d), QStringLiteral("the code search window stayed open"));
            d.check(d.waitFor([&] { return look::focused(d) == number; }), QStringLiteral("after the pick: ") + look::focused(d));
            d.type(QStringLiteral("7"));
            d.check(look::text(d, s, number) == QLatin1String("7"), QStringLiteral("the number reads ") + look::text(d, s, number));
            d.key(Qt::Key_F8);
        });
    }

    // Enter in the last field of a screen keeps the cursor in the screen,
    // where its function keys live: F2 still saves (here: refuses to).
    void enterInTheLastFieldKeepsTheKeysAlive()
    {
        RealWindow w;
        RUN_SCRIPT([&](Driver &d) {
            TfrmZZI000 *s = w.open(d, QStringLiteral("OFI010"));
            d.key(Qt::Key_F4);
            auto *last = d.gui([&] { return s->findChild<QWidget *>(QStringLiteral("edtWORK_DEPT_NM")); });
            d.click(last);
            d.key(Qt::Key_Return);
            d.check(look::focusInside(d, s), QStringLiteral("Enter took the cursor to ") + look::focused(d));
            d.key(Qt::Key_F2);
            const QString box = look::waitForModal(d);
            d.check(box == QStringLiteral("의뢰부서는 반드시 입력하세요"), QStringLiteral("F2 said: ") + box);
            d.key(Qt::Key_Return);
            d.check(look::waitNoModal(d), QStringLiteral("the box stayed"));
        });
    }

    // The recipes' list with its footer, searched at every height a user may
    // give the window: the program keeps answering (a layout that never
    // settled froze it at some of them).
    void recipesSearchedAtEveryHeight()
    {
        RealWindow w;
        RUN_SCRIPT([&](Driver &d) {
            w.open(d, QStringLiteral("OHI010"));
            for (int height = 860; height <= 1010; height += 3) {
                w.resize(d, QSize(1600, height));
                d.setContext(QStringLiteral("OHI010 searched at 1600×%1").arg(height));
                d.key(Qt::Key_F3);
            }
        });
    }

    // F4 puts the cursor at the start of the date, so that typed digits
    // replace today's date.
    void aDateTypedRightAfterF4()
    {
        RealWindow w;
        RUN_SCRIPT([&](Driver &d) {
            TfrmZZI000 *s = w.open(d, QStringLiteral("OAI010"));
            d.key(Qt::Key_F4);
            d.type(QStringLiteral("20261201"));
            d.check(look::text(d, s, QStringLiteral("medPURC_DATE")) == QLatin1String("2026/12/01"),
                    QStringLiteral("the date reads ") + look::text(d, s, QStringLiteral("medPURC_DATE")));
            d.key(Qt::Key_F8);
        });
    }

    // A function key shown on a button does what the button does: F11 opens
    // the printing of a request and of a return.
    void printKeyOfEveryDocumentScreen_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("dateField");
        QTest::addColumn<QString>("firstDate");
        QTest::newRow("request") << "OAI010" << "medPURC_DATE_S" << "SELECT MIN(PURC_DATE) FROM OA010MS";
        QTest::newRow("return") << "ODI040" << "medRETU_DATE_S" << "SELECT MIN(RETU_DATE) FROM OD030MS";
    }
    void printKeyOfEveryDocumentScreen()
    {
        QFETCH(QString, program);
        QFETCH(QString, dateField);
        QFETCH(QString, firstDate);
        RealWindow w;
        const QString first = w.scalar(firstDate);
        RUN_SCRIPT([&](Driver &d) {
            TfrmZZI000 *s = w.open(d, program);
            if (!first.isEmpty())
                look::typeInto(d, s, dateField, QString(first).remove(u'-'));
            d.key(Qt::Key_F3);
            d.key(Qt::Key_F11);
            d.check(d.waitFor([] { return QApplication::activeModalWidget() || QApplication::activePopupWidget(); }),
                    QStringLiteral("F11 opened nothing"));
            d.key(Qt::Key_Escape);
            look::waitNoModal(d);
        });
    }

    // A preview just opened answers the page keys at once.
    void previewPagesByKeys()
    {
        RealWindow w;
        RUN_SCRIPT([&](Driver &d) {
            w.open(d, QStringLiteral("OES050"));
            d.key(Qt::Key_F3);
            d.key(Qt::Key_F11, Qt::ShiftModifier);
            PreviewWindow *preview = nullptr;
            d.check(d.waitFor([&] {
                        preview = qobject_cast<PreviewWindow *>(QApplication::activeWindow());
                        return preview != nullptr;
                    }),
                    QStringLiteral("no preview came up"));
            const int pages = d.gui([&] { return preview->pane()->document().pageCount(); });
            d.check(pages > 2, QStringLiteral("%1 pages").arg(pages));
            const auto page = [&] { return d.gui([&] { return preview->pane()->currentPage(); }); };
            d.key(Qt::Key_PageDown);
            d.check(page() == 1, QStringLiteral("PageDown: page %1").arg(page() + 1));
            d.key(Qt::Key_End);
            d.check(page() == pages - 1, QStringLiteral("End: page %1").arg(page() + 1));
            d.key(Qt::Key_PageUp);
            d.check(page() == pages - 2, QStringLiteral("PageUp: page %1").arg(page() + 1));
            d.key(Qt::Key_Home);
            d.check(page() == 0, QStringLiteral("Home: page %1").arg(page() + 1));
            d.key(Qt::Key_Escape);
        });
    }

    // An approval run leaves the cursor off its button, whose caption now
    // offers the opposite: a second Enter undoes nothing. The list is a few
    // Tabs from the search fields, a row is ticked by Space, the run has its
    // key and says what it did.
    void aSecondEnterAfterAnApprovalRunUndoesNothing()
    {
        RealWindow w;
        const QString first = w.scalar(QStringLiteral("SELECT MIN(PURC_DATE) FROM OA010MS"));
        QVERIFY(!first.isEmpty());
        const auto states = [&w] {
            QStringList rows;
            db::Query q(w.conn(), QStringLiteral("SELECT PURC_NO, APPR_GUBUN FROM OA010MS ORDER BY PURC_NO"));
            q.exec();
            while (q.next())
                rows << q.text(0) + u'|' + q.text(1);
            return rows;
        };
        const QStringList before = states();
        QString status;
        RUN_SCRIPT([&](Driver &d) {
            TfrmZZI000 *s = w.open(d, QStringLiteral("OAI020"));
            look::typeInto(d, s, QStringLiteral("edtAPPR_EMP_NO"), QStringLiteral("P0000001"));
            d.key(Qt::Key_Tab);
            look::typeInto(d, s, QStringLiteral("medPURC_DATE_S"), QString(first).remove(u'-'));
            d.key(Qt::Key_F3);
            int tabs = 0;
            // The dates, the warehouse and its name, the number, the status, the search button, the list.
            for (; tabs < 7 && look::focused(d) != QLatin1String("rgdOA010MS"); ++tabs)
                d.key(Qt::Key_Tab);
            d.check(look::focused(d) == QLatin1String("rgdOA010MS"),
                    QStringLiteral("seven Tabs from the first search field end on ") + look::focused(d));
            d.check(d.gui([&] {
                        auto *grid = s->findChild<QWidget *>(QStringLiteral("rgdOA010MS"));
                        auto *ring = s->findChild<QWidget *>(QStringLiteral("focusRing"));
                        return ring && ring->isVisible() && ring->geometry().contains(grid->geometry());
                    }),
                    QStringLiteral("no ring shows where the cursor is"));
            d.key(Qt::Key_Home, Qt::ControlModifier);
            d.key(Qt::Key_Space);
            d.key(Qt::Key_F10);
            d.check(look::focused(d) != QLatin1String("bbtAppr"), QStringLiteral("the cursor stayed on the run button"));
            status = d.gui([&] { return s->statusText(1); });
            d.key(Qt::Key_Return);
            d.check(look::waitForModal(d, 500).isEmpty(), QStringLiteral("a box after the second Enter"));
        });
        const QStringList after = states();
        QStringList changed;
        for (qsizetype i = 0; i < after.size(); ++i)
            if (after.at(i) != before.value(i))
                changed << before.value(i) + QStringLiteral(" -> ") + after.at(i);
        QVERIFY2(changed.size() == 1, qPrintable(QStringLiteral("status: ") + status));
        QCOMPARE(status, changed.first().endsWith(u'1') ? QStringLiteral("확정 0건, 취소 1건 처리되었습니다.")
                                                        : QStringLiteral("확정 1건, 취소 0건 처리되었습니다."));
    }
};

int main(int argc, char **argv)
{
    if (!UseRealDisplay())
        return 1;
    QApplication app(argc, argv);
    TestWindowKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_keyboard.moc"
