/*
 * Builds the frame shared by every program screen: a main panel, a right-aligned button bar and a
 * four-panel status bar. It also supplies free helpers that create buttons and search panels and
 * place the first focus. TfrmZZI000 handles the keyboard: F12 closes the screen, but only when it
 * is not hosted. On first show, buttons whose captions name a function key get that key. Tab moves
 * only within the screen, and Enter presses the focused button. FormCreate writes the program id,
 * the user and the role read from the ini file into the status panels. A hosted screen closes by
 * removing its tab through TabHost.
 */
#include "framework/ZZI000.h"
#include "framework/ErrorDisplay.h"
#include "framework/ScreenLayout.h"
#include "framework/TabHost.h"
#include "session/Session.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTextEdit>

StatusPanels::StatusPanels(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("stbMessage"));
    setFixedHeight(22);
    // Four panels: 0 shows the program id, 1 the message (left-aligned), 2 the user and 3 the
    // role. Every panel index must be 0 to 3.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setAlignment(i == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

QString StatusPanels::text(int panel) const { return m_panels[panel]->text(); }

void StatusPanels::setText(int panel, const QString &text)
{
    // Unchanged text returns early, skipping the relayout and repaint.
    if (m_panels[panel]->text() == text)
        return;
    m_panels[panel]->setText(text);
    layoutPanels();
    // repaint() paints at once instead of at the next event-loop pass, as update() would.
    m_panels[panel]->repaint();
}

int StatusPanels::panelWidth(int panel) const { return m_panels[panel]->width(); }

void StatusPanels::resizeEvent(QResizeEvent *) { layoutPanels(); }

// Panels 0, 2 and 3 are as wide as their texts plus 20 pixels (3 vanishes
// when empty); the message panel takes the rest.
void StatusPanels::layoutPanels()
{
    const QFontMetrics fm(font());
    // Example: width 1000 with w0 = 80, w2 = 120 and an empty panel 3 (w3 = 0) leaves w1 = 800 for
    // the message.
    auto fitted = [&](int i) { return m_panels[i]->text().isEmpty() && i == 3 ? 0 : fm.horizontalAdvance(m_panels[i]->text()) + 20; };
    const int w0 = fitted(0), w2 = fitted(2), w3 = fitted(3);
    // qMax keeps the message panel at zero width when the fitted panels are wider than the bar.
    const int w1 = qMax(0, width() - w0 - w2 - w3);
    const int h = height();
    m_panels[0]->setGeometry(0, 0, w0, h);
    m_panels[1]->setGeometry(w0, 0, w1, h);
    m_panels[2]->setGeometry(w0 + w1, 0, w2, h);
    m_panels[3]->setGeometry(w0 + w1 + w2, 0, w3, h);
    m_panels[3]->setVisible(w3 > 0);
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setFixedHeight(25);
    b->setMinimumWidth(80);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);   // the layout gives it its caption's width
    b->resize(b->sizeHint().expandedTo(b->minimumSize()));
    // With autoDefault off, a focused button does not become the dialog's default. Enter then
    // reaches PressFocusedButton or the real default button.
    b->setAutoDefault(false);
    return b;
}

QFrame *makeButtonBar(QWidget *owner, QHBoxLayout *&layout)
{
    auto *bar = new QFrame(owner);
    bar->setObjectName(QStringLiteral("panButtons"));
    bar->setFixedHeight(40);
    bar->setFrameShape(QFrame::StyledPanel);
    layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // The leading stretch pushes every button added later to the right edge.
    layout->addStretch(1);
    return bar;
}

QFrame *makeSearchPanel(QWidget *owner, QHBoxLayout *&layout, QPushButton *&bbtSearch)
{
    auto *panel = new QFrame(owner);
    panel->setObjectName(QStringLiteral("panSearch"));
    panel->setFixedHeight(40);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    // The layout is handed back so the caller can add its search fields to the panel.
    layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addStretch(1);
    bbtSearch = makeButton(panel, QStringLiteral("bbtSearch"), QStringLiteral("조회(F3)"));
    layout->addWidget(bbtSearch);
    return panel;
}

void FocusFirstIn(QWidget *container)
{
    // The chain runs through the whole window in tab order; take the first
    // stop that lies inside the container.
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        // A stop qualifies when it lies inside the container, takes Tab focus, is enabled and is
        // visible relative to the container.
        if (container->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(container)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

namespace {

bool isInputField(const QWidget *w)
{
    // Buttons do not count as fields, so FocusFirstField skips them where FocusFirstIn would take
    // them.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const QRadioButton *>(w);
}

} // namespace

bool FocusFirstField(QWidget *container)
{
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && isInputField(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(container)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void FocusOpeningField(QWidget *screen)
{
    auto *search = screen->findChild<QWidget *>(QStringLiteral("panSearch"));
    // Focus order of preference: the first field of the search panel, then any field in the
    // screen, then any tab stop.
    if ((search && FocusFirstField(search)) || FocusFirstField(screen))
        return;
    FocusFirstIn(screen);
}

bool PressFocusedButton(QWidget *window, QKeyEvent *event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    // The focused button must be inside this window and enabled. Otherwise the function returns
    // false and the caller passes the key on.
    if (!enter || !button || !window->isAncestorOf(button) || !button->isEnabled())
        return false;
    // Accepting the event stops it from reaching the parent's own Enter handling.
    event->accept();
    button->click();
    return true;
}

TfrmZZI000::TfrmZZI000(const QString &programId, QWidget *parent)
    : QWidget(parent), m_programId(programId)
{
    setObjectName(QStringLiteral("frm") + programId);
    // The screen is deleted when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // What the user does here is done in this program (the document history
    // names it): the screen's actions say so as they run, and so does the
    // focus coming into the screen.
    setProperty("actingProgram", programId);
    // The static flag means the focusChanged connection is made only once per process, by the
    // first screen created while an application exists.
    static bool followingFocus = false;
    if (!followingFocus && qApp) {
        followingFocus = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
            if (now)
                ActInScreenOf(now);
        });
    }
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(12);
    setFont(f);
    resize(1008, 670);

    m_rootLayout = new QVBoxLayout(this);
    m_rootLayout->setContentsMargins(0, 0, 0, 0);
    m_rootLayout->setSpacing(0);
    panMain = new QWidget(this);
    panMain->setObjectName(QStringLiteral("panMain"));
    panButtons = makeButtonBar(this, m_buttonLayout);
    stbMessage = new StatusPanels(this);
    m_rootLayout->addWidget(panMain, 1);
    m_rootLayout->addWidget(panButtons);
    m_rootLayout->addWidget(stbMessage);

    bbtClose = addButton(QStringLiteral("bbtClose"), QStringLiteral("종료(F12)"));
    OnUserAction(bbtClose, &QPushButton::clicked, this, [this] { bbtCloseClick(); });
    // In a window the screen answers F12 itself; hosted, the main window's
    // hidden entry does (two live F12 keys would cancel each other out).
    m_closeKey = addHotKey(QStringLiteral("popHotkeyClose"), Qt::Key_F12, [this] { bbtCloseClick(); });
    KeepLayout(this, programId);
}

QPushButton *TfrmZZI000::addButton(const QString &objectName, const QString &caption, QPushButton *before)
{
    QPushButton *b = makeButton(panButtons, objectName, caption);
    // With no `before`, the button goes at the end. A `before` missing from the layout gives index
    // -1, which QBoxLayout also treats as the end.
    const int at = before ? m_buttonLayout->indexOf(before) : m_buttonLayout->count();
    m_buttonLayout->insertWidget(at, b);
    return b;
}

QAction *TfrmZZI000::addHotKey(const QString &objectName, const QKeySequence &key, std::function<void()> handler)
{
    // One key, one deed: a screen that declares a key its base declared
    // takes it over (two live shortcuts of one key cancel each other out).
    for (QAction *declared : actions()) {
        // Every earlier action with the same key is removed, so the newest declaration wins.
        if (declared->shortcut() == key) {
            removeAction(declared);
            declared->deleteLater();
        }
    }
    auto *item = new QAction(this);
    item->setObjectName(objectName);
    item->setShortcut(key);
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    OnUserAction(item, &QAction::triggered, this, std::move(handler));
    addAction(item);
    return item;
}

void TfrmZZI000::changeEvent(QEvent *event)
{
    // Each reparenting re-decides F12: it is live only while the screen is not hosted.
    if (event->type() == QEvent::ParentChange)
        m_closeKey->setEnabled(!isHosted());
    QWidget::changeEvent(event);
}

void TfrmZZI000::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs on the first show, after construction, so buttons the screen added while it was being
    // built get their keys too.
    if (!m_opened) {
        m_opened = true;
        keysOfTheButtons();
        FocusOpeningField(this);
    }
}

// A button whose caption names a function key ("출력(F11)") answers that key
// wherever the cursor is in the screen, unless the screen gave the key a
// deed of its own.
void TfrmZZI000::keysOfTheButtons()
{
    // Example: a caption ending "(F11)" captures "F11"; a caption without a parenthesised key is
    // skipped.
    static const QRegularExpression named(QStringLiteral("\\((F\\d{1,2})\\)$"));
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        const QRegularExpressionMatch m = named.match(button->text());
        // Buttons that belong to another top-level window are skipped.
        if (!m.hasMatch() || button->window() != window())
            continue;
        const QKeySequence key(m.captured(1));
        const QList<QAction *> declared = actions();
        // A key the screen already declared, such as F12 for close, keeps its own action.
        if (std::any_of(declared.cbegin(), declared.cend(), [&](const QAction *a) { return a->shortcut() == key; }))
            continue;
        // The QPointer and usable() make the key do nothing once the button is gone, hidden or
        // disabled.
        addHotKey(QStringLiteral("popHotkey") + m.captured(1), key, [this, button = QPointer<QAbstractButton>(button)] {
            if (button && usable(button, this))
                button->click();
        });
    }
}

void TfrmZZI000::keyPressEvent(QKeyEvent *event)
{
    if (!PressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}

bool TfrmZZI000::focusNextPrevChild(bool next)
{
    QWidget *from = QApplication::focusWidget();
    // When the focus is outside this screen, the walk starts from the screen itself, so Tab stays
    // within it even inside a larger window.
    if (!isAncestorOf(from))
        from = this;
    for (QWidget *w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // A full circle with no qualifying stop returns false.
        if (w == from)
            return false;
        // Widgets with a focus proxy, and widgets that are hidden or disabled, are passed over.
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(this)
            && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void TfrmZZI000::FormCreate()
{
    stbMessage->setText(0, m_programId);
    stbMessage->setText(2, QStringLiteral("사용자 : ") + gEmpName);
    readRole();
}

void TfrmZZI000::readRole()
{
    // The ini file is named after the executable ("erp.exe" gives "erp.ini") and appended to
    // gAppDir without adding a separator.
    const QString iniName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
    const QSettings ini(gAppDir + iniName, QSettings::IniFormat);
    const int type = ini.value(QStringLiteral("Role/Type"), 0).toInt();
    const QString code = ini.value(QStringLiteral("Role/Code")).toString();
    const QString name = ini.value(QStringLiteral("Role/Name")).toString();
    QString label;
    // Role types 1, 2 and 3 fill the site, team or outlet globals. Any other type returns without
    // writing panel 3.
    switch (type) {
    case 1:
        gRoleSiteCode = code, gRoleSiteName = name, label = QStringLiteral("사업장 - ");
        break;
    case 2:
        gRoleTeamCode = code, gRoleTeamName = name, label = QStringLiteral("팀 - ");
        break;
    case 3:
        gRoleOutletCode = code, gRoleOutletName = name, label = QStringLiteral("영업장 - ");
        break;
    default:
        return;
    }
    // With an empty name, panel 3 stays empty, and layoutPanels hides it.
    if (!name.isEmpty())
        stbMessage->setText(3, label + name);
}

void TfrmZZI000::ShowStatus(const QString &text) { stbMessage->setText(1, text); }

QString TfrmZZI000::statusText(int panel) const { return stbMessage->text(panel); }

bool TfrmZZI000::usable(const QAbstractButton *button, const QWidget *screen)
{
    // The const_cast is needed only because isVisibleTo takes a non-const pointer.
    return button && button->isVisibleTo(const_cast<QWidget *>(screen)) && button->isEnabled();
}

bool TfrmZZI000::bbtCloseClick()
{
    if (!usable(bbtClose, this))
        return false;
    ShowStatus(QString());
    if (!isHosted()) {
        close();
        return true;
    }
    // When hosted, the tab host closes the active tab. If the window is not a TabHost, nothing
    // closes, yet the call still reports true.
    if (auto *host = dynamic_cast<TabHost *>(window()))
        host->closeActiveTab();
    return true;
}

void TfrmZZI000::closeEvent(QCloseEvent *event)
{
    if (!isHosted()) {
        // When not hosted, the close is accepted and WA_DeleteOnClose deletes the screen.
        event->accept();
        return;
    }
    // Hosted: the tab goes, and the screen with it.
    event->ignore();
    if (auto *host = dynamic_cast<TabHost *>(window()))
        host->removeActiveTab();
}

#include "moc_ZZI000.cpp"
