#pragma once
// The event chooser: looks at what the program shows (the main window's
// current screen, a box, a code search window, a menu, another window) and
// sends one plausible input to it through the real X display, as a hurried
// user would. Its choices depend on the seed and on what it saw only, so a
// seed played again on the same database sends the same events.

#include "EventLog.h"
#include "RealInput.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <random>

class TfrmZZMain;
struct View;
struct Target;

// What is typed besides made-up text: codes the database holds (a user
// knows a few by heart) and the day dates are reckoned from.
struct TextPool {
    QStringList codes;
    QDate today;
};

struct Figures {
    int boxes = 0;          // message boxes answered
    int codeSearches = 0;   // code search windows answered
    int forced = 0;         // windows that took no key and were closed for the user
    QSet<QString> screens;  // program ids seen as the current screen
};

class Monkey {
public:
    Monkey(realinput::Driver &driver, TfrmZZMain &main, EventLog &log, quint64 seed, TextPool pool);

    // Sends one event; false once a box showed a text that is not one of the
    // program's own messages (then finding() says which).
    bool step();
    // Ends the session as a user ends the day: answers what is open and
    // closes every program tab with F12, for at most `budget` events. False
    // on a finding.
    bool closeEverything(int budget);

    QString finding() const { return m_finding; }
    const Figures &figures() const { return m_figures; }
    int menuEntries() const;

private:
    View look();
    // False, and the finding noted, for a box whose text the program did not word.
    bool ownMessage(const View &v);
    void answerBox(const View &v);
    void actOnScreen(const View &v, bool withMenus);
    void answerCodeSearch(const View &v);
    void answerPopup(const View &v);
    void openFromMenu(const View &v);
    void activate(const View &v);
    void forceClose(const View &v, const QString &how);

    void note(const View &v, const QString &what);
    void key(const View &v, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &why = {});
    void clickAt(QPoint global, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
    void click(const View &v, const Target &target, const QString &what, Qt::MouseButton button = Qt::LeftButton,
               bool twice = false);
    void typeSomething(const View &v);
    QString madeUpText();

    int below(int n) { return n <= 0 ? 0 : int(m_random() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

    realinput::Driver &m_driver;
    TfrmZZMain &m_main;
    EventLog &m_log;
    std::mt19937_64 m_random;
    TextPool m_pool;
    Figures m_figures;
    QString m_finding;
    // The window answered in the previous steps and how many steps in a row:
    // one that stays although it was answered is closed another way.
    quint64 m_lastWindow = 0;
    int m_sameWindow = 0;
};

// A box text the program did not word itself: the sign that gave it away
// (see Monkey.cpp), or empty for one of the program's own messages.
QString ForeignSign(const QString &text);
