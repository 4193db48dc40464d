#pragma once
// Root of the tab screens: button bar, work area and status bar, hot keys,
// hosted or window behaviour, focus colouring.

#include <QFrame>
#include <QPushButton>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QHBoxLayout;
class QVBoxLayout;

// The four-panel status bar: program id, message, user, role.
class StatusPanels : public QFrame {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget *parent);
    QString text(int panel) const;
    void setText(int panel, const QString &text);
    int panelWidth(int panel) const;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void layoutPanels();
    QLabel *m_panels[4];
};

class TfrmZZI000 : public QWidget {
    Q_OBJECT
public:
    // `programId` is the form name without "frm", e.g. "OPI010".
    TfrmZZI000(const QString &programId, QWidget *parent = nullptr);

    QString programId() const { return m_programId; }
    // A screen without a host window of its own is hosted in a tab.
    bool isHosted() const { return !isWindow(); }

    void ShowStatus(const QString &text);
    QString statusText(int panel) const;

    // The button rule: a hidden or disabled button does nothing.
    static bool usable(const QAbstractButton *button, const QWidget *screen);

    virtual bool bbtCloseClick();

    QPushButton *bbtClose;
    QWidget *panButtons;
    QWidget *panMain;
    StatusPanels *stbMessage;

protected:
    // A button 80 × 25 placed into the button bar, right of the stretch.
    QPushButton *addButton(const QString &objectName, const QString &caption, QPushButton *before = nullptr);
    // A hot key that runs `handler` anywhere inside the screen, under the
    // standard error display.
    QAction *addHotKey(const QString &objectName, const QKeySequence &key, std::function<void()> handler);
    void FormCreate();
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Opened, the screen puts the cursor in its first search field.
    void showEvent(QShowEvent *event) override;
    // Enter on a focused button presses it, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Enter go round the screen's own fields: hosted in a tab, the
    // cursor never leaves for the tab bar, where the screen's keys are dead.
    bool focusNextPrevChild(bool next) override;

    QVBoxLayout *m_rootLayout;
    QHBoxLayout *m_buttonLayout;

private:
    void readRole();
    void keysOfTheButtons();

    QAction *m_closeKey;
    QString m_programId;
    bool m_opened = false;
};

// The button bar of screens and dialogs: 40 pixels, buttons right-aligned
// after a stretch in `layout`.
QFrame *makeButtonBar(QWidget *owner, QHBoxLayout *&layout);
// The search panel: 40 pixels, the fields go left of the stretch in
// `layout`, "조회(F3)" at the right edge.
QFrame *makeSearchPanel(QWidget *owner, QHBoxLayout *&layout, QPushButton *&bbtSearch);

// Gives the focus to the first tab stop inside `container`.
void FocusFirstIn(QWidget *container);
// Gives the focus to the first input field (an edit, a combo box, a check
// box; no button, no grid) inside `container` that Tab reaches. False when
// there is none.
bool FocusFirstField(QWidget *container);
// Where the cursor starts in a screen or dialog just opened: its first
// search field (panSearch), else its first field, else its first tab stop.
void FocusOpeningField(QWidget *screen);
// Enter or Return on a focused, enabled button inside `window` presses it,
// as Space does; true when the key was used.
bool PressFocusedButton(QWidget *window, QKeyEvent *event);

// A push button as the screens have it: 25 high, 80 wide or, in a layout, as
// wide as its caption needs (also a caption set later), object name.
QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption);
