// Every program of the administrator's menu at the real main window: opened
// through the menu, searched and closed at the window sizes users have, with
// nothing cut and the program answering throughout; walked by Tab and Enter
// without the cursor ever leaving the screen; its function keys alive and
// each declared once.

#include "RealWindow.h"
#include "framework/ZZI000.h"
#include "support/Captions.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using realinput::Driver;

namespace {

// The programs of the menu, in menu order; PURCHASING_WINDOW_PROGRAMS (ids
// separated by commas) narrows them down when one is being looked into.
QStringList menuPrograms(TfrmO0Main &main)
{
    const QStringList only = qEnvironmentVariable("PURCHASING_WINDOW_PROGRAMS").split(u',', Qt::SkipEmptyParts);
    QStringList ids;
    for (QAction *top : main.menuBar()->actions()) {
        if (!top->menu() || top->menu() == main.mmuMenuWindow)
            continue;
        for (QAction *entry : top->menu()->actions())
            if (!entry->objectName().isEmpty() && (only.isEmpty() || only.contains(entry->objectName())))
                ids << entry->objectName();
    }
    return ids;
}

// Answers whatever box the program put up, as a hurried user does: Escape
// (which is OK on a message box and cancel on a code search window).
void answerBoxes(Driver &d)
{
    for (int n = 0; n < 5 && look::modal(d); ++n)
        d.key(Qt::Key_Escape);
}

bool isButton(Driver &d) { return d.gui([] { return qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr; }); }

// The tab stops of a screen: how far a walk must go to come round.
int tabStops(Driver &d, QWidget *screen)
{
    return d.gui([&] {
        int n = 0;
        for (QWidget *w : screen->findChildren<QWidget *>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen) && w->isEnabled())
                ++n;
        return n;
    });
}

// Every "(Fn)" a visible button of the screen shows is a key the screen
// declares exactly once; F12 is the main window's while the screen is hosted.
QStringList keysNotDeclaredOnce(Driver &d, TfrmZZI000 *screen)
{
    return d.gui([&] {
        static const QRegularExpression named(QStringLiteral("\\((F\\d{1,2})\\)$"));
        QStringList wrong;
        for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
            const QRegularExpressionMatch m = named.match(b->text());
            if (!m.hasMatch() || !b->isVisibleTo(screen) || m.captured(1) == QLatin1String("F12"))
                continue;
            const QKeySequence key(m.captured(1));
            int live = 0;
            for (QAction *a : screen->actions())
                live += a->shortcut() == key && a->isEnabled();
            if (live != 1)
                wrong << QStringLiteral("%1 %2: %3 keys").arg(b->objectName(), m.captured(1)).arg(live);
        }
        return wrong;
    });
}

} // namespace

class TestWindowScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyProgramAtEveryWindowSize()
    {
        RealWindow w;
        QStringList cut;
        RUN_SCRIPT([&](Driver &d) {
            const QStringList ids = d.gui([&] { return menuPrograms(w.main()); });
            d.check(ids.size() > 30 || qEnvironmentVariableIsSet("PURCHASING_WINDOW_PROGRAMS"),
                    QStringLiteral("only %1 programs in the menu").arg(ids.size()));
            for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1600, 900), QSize(1920, 1080)}) {
                w.resize(d, size);
                for (const QString &id : ids) {
                    const QString at = QStringLiteral("%1 at %2×%3").arg(id).arg(size.width()).arg(size.height());
                    TfrmZZI000 *screen = w.open(d, id);
                    d.setContext(at + QStringLiteral(", searched"));
                    d.key(Qt::Key_F3);
                    answerBoxes(d);
                    d.settle(100);
                    cut << d.gui([&] { return CutCaptions(screen, at); });
                    // PURCHASING_WINDOW_SHOTS=DIR keeps a picture of each screen, to look at.
                    if (const QString shots = qEnvironmentVariable("PURCHASING_WINDOW_SHOTS"); !shots.isEmpty())
                        d.gui([&] {
                            w.main().grab().save(QStringLiteral("%1/%2_%3x%4.png").arg(shots, id).arg(size.width()).arg(size.height()));
                        });
                    d.setContext(at + QStringLiteral(", closed"));
                    w.closeCurrent(d);
                }
            }
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    void tabAndEnterStayInEveryScreenAndItsKeysLive()
    {
        RealWindow w;
        QStringList faults;
        RUN_SCRIPT([&](Driver &d) {
            const QStringList ids = d.gui([&] { return menuPrograms(w.main()); });
            for (const QString &id : ids) {
                QPointer<TfrmZZI000> screen = w.open(d, id);
                faults << keysNotDeclaredOnce(d, screen);
                // A new document where the screen has one: its fields open.
                auto *add = d.gui([&] { return screen->findChild<QPushButton *>(QStringLiteral("bbtAdd")); });
                const bool inserting = add && d.gui([&] { return TfrmZZI000::usable(add, screen); });
                if (inserting) {
                    d.setContext(id + QStringLiteral(", new"));
                    d.key(Qt::Key_F4);
                    answerBoxes(d);
                }
                const int stops = tabStops(d, screen) + 2;
                d.setContext(id + QStringLiteral(", Tab"));
                for (int n = 0; n < stops && screen; ++n) {
                    d.key(Qt::Key_Tab);
                    answerBoxes(d);
                    if (screen && !look::focusInside(d, screen)) {
                        faults << QStringLiteral("%1: Tab left the screen for %2").arg(id, look::focused(d));
                        break;
                    }
                }
                d.setContext(id + QStringLiteral(", Enter"));
                for (int n = 0; n < stops && screen && !isButton(d); ++n) {
                    d.key(Qt::Key_Return);
                    answerBoxes(d);
                    if (screen && !look::focusInside(d, screen)) {
                        faults << QStringLiteral("%1: Enter left the screen for %2").arg(id, look::focused(d));
                        break;
                    }
                }
                if (!screen)
                    continue;
                if (inserting) {
                    // After the walk the keys still answer: F8 ends the new document.
                    d.setContext(id + QStringLiteral(", F8"));
                    d.key(Qt::Key_F8);
                    answerBoxes(d);
                    if (screen && !d.gui([&] { return TfrmZZI000::usable(add, screen); }))
                        faults << QStringLiteral("%1: F8 did not end the new document").arg(id);
                }
                if (screen) {
                    d.setContext(id + QStringLiteral(", closed"));
                    w.closeCurrent(d);
                }
            }
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
};

int main(int argc, char **argv)
{
    if (!UseRealDisplay())
        return 1;
    QApplication app(argc, argv);
    TestWindowScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_screens.moc"
