/*
 * Builds the base modal dialog: a main panel above a button bar with OK (F10) and close (F12).
 * Clicks and keys go to the same handlers, which act only while their button is visible and
 * enabled. OK accepts the dialog and close rejects it. On first show the cursor goes to the
 * opening field. Enter on a focused button presses it before QDialog handles the key. TfrmZZH010
 * puts a search panel on top; its button and F3 run bbtSearchClick inside a LongRun.
 */
#include "framework/ZZH000.h"
#include "framework/ErrorDisplay.h"
#include "framework/LongRun.h"
#include "framework/ScreenLayout.h"
#include "framework/ZZI000.h"
#include "session/Dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmZZH000::TfrmZZH000(QWidget *owner) : QDialog(owner)
{
    resize(414, 149);
    m_rootLayout = new QVBoxLayout(this);
    m_rootLayout->setContentsMargins(0, 0, 0, 0);
    m_rootLayout->setSpacing(0);
    panMain = new QWidget(this);
    panMain->setObjectName(QStringLiteral("panMain"));
    QHBoxLayout *buttons = nullptr;
    panButtons = makeButtonBar(this, buttons);
    bbtOK = makeButton(panButtons, QStringLiteral("bbtOK"), QStringLiteral("확인(F10)"));
    // OK is the default button but never takes focus, so Enter presses it only when no other
    // button has the cursor; a focused close button is pressed by PressFocusedButton first.
    bbtOK->setDefault(true);
    bbtOK->setFocusPolicy(Qt::NoFocus);
    bbtClose = makeButton(panButtons, QStringLiteral("bbtClose"), QStringLiteral("종료(F12)"));
    buttons->addWidget(bbtOK);
    buttons->addWidget(bbtClose);
    // Stretch factor 1 gives panMain all the height left over by the fixed-height button bar.
    m_rootLayout->addWidget(panMain, 1);
    m_rootLayout->addWidget(panButtons);
    OnUserAction(bbtOK, &QPushButton::clicked, this, [this] { bbtOKClick(); });
    OnUserAction(bbtClose, &QPushButton::clicked, this, [this] { bbtCloseClick(); });
    // The keys call the same handlers as the clicks, so the usable() check applies to both.
    addHotKey(QStringLiteral("popHotkeyOK"), Qt::Key_F10, [this] { bbtOKClick(); });
    addHotKey(QStringLiteral("popHotkeyClose"), Qt::Key_F12, [this] { bbtCloseClick(); });
    KeepLayout(this);
}

void TfrmZZH000::addHotKey(const QString &objectName, const QKeySequence &key, std::function<void()> handler)
{
    auto *item = new QAction(this);
    item->setObjectName(objectName);
    item->setShortcut(key);
    // WindowShortcut lets the keys work from any control in the dialog.
    item->setShortcutContext(Qt::WindowShortcut);
    OnUserAction(item, &QAction::triggered, this, std::move(handler));
    addAction(item);
}

void TfrmZZH000::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_opened makes the focus placement happen on the first show only, so showing the dialog
    // again keeps the cursor where it was.
    if (!m_opened) {
        m_opened = true;
        FocusOpeningField(this);
    }
}

void TfrmZZH000::keyPressEvent(QKeyEvent *event)
{
    if (!PressFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}

bool TfrmZZH000::usable(const QPushButton *button) const { return TfrmZZI000::usable(button, this); }

bool TfrmZZH000::execute() { return dialogs().execDialog(this) == QDialog::Accepted; }

bool TfrmZZH000::bbtOKClick()
{
    // A hidden or disabled OK button turns F10 into a no-op that returns false.
    if (!usable(bbtOK))
        return false;
    accept();
    return true;
}

bool TfrmZZH000::bbtCloseClick()
{
    if (!usable(bbtClose))
        return false;
    reject();
    return true;
}

TfrmZZH010::TfrmZZH010(QWidget *owner) : TfrmZZH000(owner)
{
    panSearch = makeSearchPanel(this, m_searchLayout, bbtSearch);
    // Index 0 places the search panel above panMain and the button bar, which the base constructor
    // has already added.
    m_rootLayout->insertWidget(0, panSearch);
    // A search says it is working and may be stopped while it reads its rows.
    const auto search = [this] {
        LongRun run(this, kSearching, kSearchStopped);
        bbtSearchClick();
    };
    OnUserAction(bbtSearch, &QPushButton::clicked, this, search);
    // F3 shares the lambda with the click, so a keyboard search also runs under LongRun.
    addHotKey(QStringLiteral("popHotkeySearch"), Qt::Key_F3, search);
}

// The base search only reports whether its button is usable; an override does the actual reading.
bool TfrmZZH010::bbtSearchClick() { return usable(bbtSearch); }

#include "moc_ZZH000.cpp"
