/*
 * Base of the browse-and-edit screens, built on TfrmZZI010. It adds four navigation arrows and the
 * add, edit and delete buttons to the button bar, plus Excel, print and preview buttons that start
 * hidden. Below the bar it adds a master strip and a main area split into a display side (the list
 * and its record count) and a fixed-width input panel. WorkMode and RecordCount drive
 * glEnabledCheck, which each handler calls after changing the mode, so that only one panel takes
 * input at a time. Each handler checks that its button is usable, sets the status bar and the
 * mode, then runs the screen's gl* hook through guarded.
 */
#include "framework/ZOI010.h"
#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/ExcelExport.h"
#include "framework/LongRun.h"
#include "framework/Lookups.h"
#include "session/Session.h"
#include "session/Database.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/PlainGrid.h"
#include "widgets/RecordSet.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Every transaction the screens run goes through the session's dbsDB connection.
db::Connection &ScreenConnection() { return dbsDB(); }

namespace {

QToolButton *navButton(QWidget *parent, const QString &name, const QString &hint, Qt::ArrowType arrow)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setArrowType(arrow);
    b->setFixedSize(25, 25);
    return b;
}

} // namespace

TfrmZOI010::TfrmZOI010(const QString &programId, QWidget *parent) : TfrmZZI010(programId, parent)
{
    QFont f(QStringLiteral("NanumGothicCoding"));
    f.setPixelSize(12);
    setFont(f);

    // Navigation at the left of the button bar, then the optional and the entry buttons.
    auto *bar = static_cast<QHBoxLayout *>(panButtons->layout());
    sbtFirst = navButton(panButtons, QStringLiteral("sbtFirst"), QStringLiteral("처음 자료"), Qt::UpArrow);
    sbtPrior = navButton(panButtons, QStringLiteral("sbtPrior"), QStringLiteral("앞 자료"), Qt::LeftArrow);
    sbtNext = navButton(panButtons, QStringLiteral("sbtNext"), QStringLiteral("다음 자료"), Qt::RightArrow);
    sbtLast = navButton(panButtons, QStringLiteral("sbtLast"), QStringLiteral("마지막 자료"), Qt::DownArrow);
    // Inserting at 0 to 3 puts the arrows before the bar's existing buttons, in the order First,
    // Prior, Next, Last.
    int at = 0;
    for (QToolButton *b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
        bar->insertWidget(at++, b);
    // Each button is placed by addButton with bbtSave as its reference.
    bbtExcel = addButton(QStringLiteral("bbtExcel"), QStringLiteral("엑셀"), bbtSave);
    bbtPrint = addButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"), bbtSave);
    bbtPreview = addButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"), bbtSave);
    bbtAdd = addButton(QStringLiteral("bbtAdd"), QStringLiteral("신규(F4)"), bbtSave);
    bbtEdit = addButton(QStringLiteral("bbtEdit"), QStringLiteral("수정(F5)"), bbtSave);
    bbtDelete = addButton(QStringLiteral("bbtDelete"), QStringLiteral("삭제(F9)"), bbtSave);
    // A screen that prints or exports shows these buttons itself.
    for (QPushButton *b : {bbtExcel, bbtPrint, bbtPreview})
        b->hide();

    panMaster = new QFrame(this);
    panMaster->setObjectName(QStringLiteral("panMaster"));
    panMaster->setFixedHeight(45);
    panMaster->setFrameShape(QFrame::StyledPanel);
    panMaster->setFrameShadow(QFrame::Sunken);
    m_masterLayout = new QHBoxLayout(panMaster);
    m_masterLayout->setContentsMargins(6, 4, 6, 4);
    // Index 1 puts the master strip directly under the first item of the root layout.
    m_rootLayout->insertWidget(1, panMaster);

    auto *mainLayout = new QHBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    panDisplay = new QWidget(panMain);
    panDisplay->setObjectName(QStringLiteral("panDisplay"));
    panInput = new QFrame(panMain);
    panInput->setObjectName(QStringLiteral("panInput"));
    // The input panel keeps 364 pixels; the display side takes the rest through its stretch of 1.
    panInput->setFixedWidth(364);
    panInput->setFrameShape(QFrame::StyledPanel);
    mainLayout->addWidget(panDisplay, 1);
    mainLayout->addWidget(panInput);

    auto *displayLayout = new QVBoxLayout(panDisplay);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    displayLayout->setSpacing(0);
    panRecordCount = new QFrame(panDisplay);
    panRecordCount->setObjectName(QStringLiteral("panRecordCount"));
    panRecordCount->setFixedHeight(22);
    auto *countLayout = new QHBoxLayout(panRecordCount);
    countLayout->setContentsMargins(4, 0, 4, 0);
    countLayout->addStretch(1);
    panRecordCnt = new QLabel(panRecordCount);
    panRecordCnt->setObjectName(QStringLiteral("panRecordCnt"));
    countLayout->addWidget(panRecordCnt);
    displayLayout->addWidget(panRecordCount);

    connect(bbtAdd, &QPushButton::clicked, this, [this] { bbtAddClick(); });
    connect(bbtEdit, &QPushButton::clicked, this, [this] { bbtEditClick(); });
    connect(bbtDelete, &QPushButton::clicked, this, [this] { bbtDeleteClick(); });
    connect(sbtFirst, &QToolButton::clicked, this, [this] { sbtFirstClick(); });
    connect(sbtPrior, &QToolButton::clicked, this, [this] { sbtPriorClick(); });
    connect(sbtNext, &QToolButton::clicked, this, [this] { sbtNextClick(); });
    connect(sbtLast, &QToolButton::clicked, this, [this] { sbtLastClick(); });
    // F4, F5 and F9 call the same handlers as the buttons, so their usable() checks apply to the
    // keys as well.
    OnUserAction(bbtExcel, &QPushButton::clicked, this, [this] { bbtExcelClick(); });
    addHotKey(QStringLiteral("N1"), Qt::Key_F4, [this] { bbtAddClick(); });
    addHotKey(QStringLiteral("N2"), Qt::Key_F5, [this] { bbtEditClick(); });
    addHotKey(QStringLiteral("N3"), Qt::Key_F9, [this] { bbtDeleteClick(); });
}

// This must run after the screen has made its controls, since HookControls only reaches controls
// that exist. Starting in browse with 0 rows enables add and search but not edit, delete or the
// arrows.
void TfrmZOI010::FormCreate()
{
    stbMessage->setText(0, programId());
    stbMessage->setText(2, QStringLiteral("사용자 : ") + gEmpName);
    HookControls(this);
    WorkMode = wmBrowse;
    RecordCount = 0;
    glEnabledCheck();
}

void TfrmZOI010::HookControls(QWidget *container)
{
    HookFieldControls(container, this, hook::Fields | hook::Memos | hook::Grids, stbMessage);
}

// The Lookups object is made once, on first use; its predicate lets lookups act only while
// inserting or editing. Later calls add more lookups to the same object.
void TfrmZOI010::InstallLookups(const QList<Lookup> &lookups)
{
    if (!m_lookups)
        m_lookups = new Lookups(this, [this] { return WorkMode == wmEdit || WorkMode == wmInsert; });
    for (const Lookup &lookup : lookups)
        m_lookups->install(lookup);
}

// Null when no lookup has been installed yet.
TPopupBtn *TfrmZOI010::PopupBtn(const QString &objectName) const
{
    return m_lookups ? m_lookups->button(objectName) : nullptr;
}

bool TfrmZOI010::eventFilter(QObject *watched, QEvent *event)
{
    return m_fieldEvents.filter(watched, event);
}

// Yellow marks the control being entered; on leaving, glOnExitEvent restores the palette's base
// colour.
void TfrmZOI010::glOnEnterEvent(QWidget *control)
{
    SetFocusColor(control, Qt::yellow);
    if (m_lookups)
        m_lookups->entered(control);
}

void TfrmZOI010::glOnExitEvent(QWidget *control)
{
    SetFocusColor(control, palette().color(QPalette::Base));
    if (m_lookups)
        m_lookups->left(control);
    // Every date box of every screen (search fields, documents, run panels):
    // an impossible day is said and never left standing.
    if (auto *date = qobject_cast<widgets::MaskEdit *>(control); date && date->kind() == widgets::MaskEdit::Date)
        kit::CheckDateOnLeave(date);
}

// Returns true only when a lookup took the key. Otherwise the focus moves by the key and false is
// returned.
bool TfrmZOI010::glOnKeyDown(QWidget *control, QKeyEvent *event)
{
    if (qobject_cast<QAbstractItemView *>(control))
        return false;   // the screen decides what keys do in a grid
    if (m_lookups && m_lookups->keyDown(control, event))
        return true;
    MoveFocusByKey(this, control, event);
    return false;
}

void TfrmZOI010::glOnKeyPress(QWidget *, QKeyEvent *) {}

// In browse with rows, add, edit, delete, search and the arrows are enabled. While inserting or
// editing, only save, cancel and the input panel are, unless listUsableInEdit keeps the list and
// arrows usable. printWithoutRows allows printing an empty list.
void TfrmZOI010::glEnabledCheck()
{
    const bool editing = WorkMode == wmEdit || WorkMode == wmInsert;
    const bool rows = RecordCount != 0;
    bbtAdd->setEnabled(!editing);
    bbtEdit->setEnabled(rows && !editing);
    bbtDelete->setEnabled(rows && !editing);
    bbtSave->setEnabled(editing);
    bbtCancel->setEnabled(editing);
    bbtSearch->setEnabled(!editing);
    panInput->setEnabled(editing);
    panDisplay->setEnabled(!editing || listUsableInEdit);
    for (QToolButton *b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
        b->setEnabled(rows && (!editing || listUsableInEdit));
    bbtPrint->setEnabled(rows || printWithoutRows);
    bbtPreview->setEnabled(rows || printWithoutRows);
    // The focus must not stay in (or be lost with) a panel that was just locked.
    QWidget *focus = QApplication::focusWidget();
    // Focus moves only when the screen is visible and either no widget has focus or the focused
    // one is inside this screen but disabled; it goes to the first control of the panel now in
    // use.
    if (isVisible() && (!focus || (isAncestorOf(focus) && !focus->isEnabled())))
        FocusFirstIn(editing ? panInput : panDisplay);
}

// The date comes from the server, not from the workstation's clock.
QString TfrmZOI010::GetSystemDate() { return ServerDate(); }

// Only a QFrame, a QGroupBox or a plain QWidget is cleared, and only its direct children; nested
// panels keep their values. The casts are tried in this order, so a control matching several gets
// the first action. An empty combo box gets index -1.
void TfrmZOI010::ClearPanel(QWidget *panel)
{
    if (!panel || !(qobject_cast<QFrame *>(panel) || qobject_cast<QGroupBox *>(panel) || panel->metaObject() == &QWidget::staticMetaObject))
        return;
    for (QObject *child : panel->children()) {
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(child)) {
            spin->clear();
        } else if (auto *number = qobject_cast<widgets::NumEdit *>(child)) {
            number->setValue(0);   // its value, not only its text: focus shows the value again
        } else if (auto *line = qobject_cast<QLineEdit *>(child)) {
            line->clear();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(child)) {
            memo->clear();
        } else if (auto *text = qobject_cast<QTextEdit *>(child)) {
            text->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(child)) {
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        }
    }
}

void TfrmZOI010::ShowRecordCount()
{
    panRecordCnt->setText(QStringLiteral("RecordCount : %1").arg(RecordCount));
}

// Returns RunUserAction's result, which the handlers use to tell a hook that finished from one
// that failed.
bool TfrmZOI010::guarded(const std::function<void()> &operation) { return RunUserAction(operation); }

// A throw from body skips the commit and returns false. The quiet form shows only a lost
// connection, while the Reporting form shows every failure.
bool TfrmZOI010::RunInTransaction(FailureForm form, const std::function<void()> &body)
{
    db::Connection &conn = ScreenConnection();
    try {
        db::Transaction tx(conn);
        body();
        tx.commit();
        return true;
    } catch (const std::exception &e) {
        // Even the quiet form tells the user that the server is gone.
        if (form == FailureForm::Reporting || IsConnectionLost(e))
            ShowStandardError(e);
        return false;
    }
}

// The mode is set and the panels enabled before glInsert runs, so the hook finds the input panel
// open; if the hook fails, backToBrowse returns the screen to browse.
bool TfrmZOI010::bbtAddClick()
{
    if (!usable(bbtAdd, this))
        return false;
    ShowStatus(QStringLiteral("[ 신규 ] 상태"));
    WorkMode = wmInsert;
    glEnabledCheck();
    return guarded([this] { glInsert(); }) || backToBrowse();
}

bool TfrmZOI010::bbtEditClick()
{
    if (!usable(bbtEdit, this))
        return false;
    ShowStatus(QStringLiteral("[ 수정 ] 상태"));
    WorkMode = wmEdit;
    glEnabledCheck();
    return guarded([this] { glEdit(); }) || backToBrowse();
}

// A new document or an edit that could not start leaves the screen browsing,
// its status bar empty.
bool TfrmZOI010::backToBrowse()
{
    WorkMode = wmBrowse;
    ShowStatus(QString());
    glEnabledCheck();
    return false;
}

bool TfrmZOI010::bbtDeleteClick()
{
    if (!usable(bbtDelete, this))
        return false;
    // The status bar is cleared first, so that a message still there afterwards can only have come
    // from glDelete. The mode stays browse either way.
    ShowStatus(QString());
    bool deleted = false;
    const bool ok = guarded([&] { deleted = glDelete(); });
    // A screen whose delete takes back something else (a receipt) says in
    // the status bar what it did; its words stand.
    if (ok && deleted && statusText(1).isEmpty())
        ShowStatus(QStringLiteral("삭제가 완료 되었습니다"));
    glEnabledCheck();
    return ok;
}

// Unlike the other buttons, save leaves the status bar alone until it
// succeeds: a refused save keeps "[ 신규 ] 상태" in view.
bool TfrmZOI010::bbtSaveClick()
{
    if (!usable(bbtSave, this))
        return false;
    // The mode is read before glSave, since the success message depends on it. glSave must set
    // SaveOK itself: a hook that returns without setting it counts as refused and leaves the
    // screen in edit or insert mode.
    const bool wasEdit = WorkMode == wmEdit;
    SaveOK = false;
    // F2 leaves no field: a code still being typed is looked up first.
    if (m_lookups && !guarded([this] { m_lookups->left(QApplication::focusWidget()); }))
        return false;
    if (!guarded([this] { glSave(); }) || !SaveOK)
        return false;
    WorkMode = wmBrowse;
    ShowStatus(wasEdit ? QStringLiteral("수정이 정상적으로 완료되었습니다.")
                       : QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
    glEnabledCheck();
    return true;
}

// The screen returns to browse even if glCancel fails; the result only says whether glCancel
// finished.
bool TfrmZOI010::bbtCancelClick()
{
    if (!usable(bbtCancel, this))
        return false;
    ShowStatus(QStringLiteral("작업이 취소 되었습니다."));
    const bool ok = guarded([this] { glCancel(); });
    WorkMode = wmBrowse;
    glEnabledCheck();
    return ok;
}

bool TfrmZOI010::bbtSearchClick()
{
    if (!usable(bbtSearch, this))
        return false;
    ShowStatus(QString());
    bool stopped = false;
    // The run ends (its window closed) before a failure is shown.
    const bool ok = guarded([this, &stopped] {
        LongRun run(this, kSearching, kSearchStopped);
        try {
            glSelect();
        } catch (const ERunStopped &) {
            stopped = true;
            throw;
        }
    });
    if (stopped)
        afterStoppedSearch();
    glEnabledCheck();
    return ok;
}

// A stopped search leaves the screen as if it had found nothing: the list
// being read is empty already (Records.h), and the lists read before it go
// too, so that no count, footer or document speaks of half a search.
void TfrmZOI010::afterStoppedSearch()
{
    // Only grids in the screen's own window are cleared. A DataGrid without a record set falls
    // through to the PlainGrid test and keeps its rows, but its footers are still cleared.
    for (widgets::GridBase *grid : findChildren<widgets::GridBase *>()) {
        if (grid->window() != window())
            continue;   // a dialog of the screen's
        if (auto *data = qobject_cast<widgets::DataGrid *>(grid); data && data->recordSet())
            data->recordSet()->clear();
        else if (auto *plain = qobject_cast<widgets::PlainGrid *>(grid))
            plain->clearRows();
        grid->clearFooterTexts();
    }
    RecordCount = 0;
    ShowRecordCount();
}

// Without a list to move in, the arrows do nothing. First and Prior pass true, so only reaching
// the start can disable buttons.
void TfrmZOI010::sbtFirstClick()
{
    if (!usable(sbtFirst, this) || !m_list)
        return;
    m_list->first();
    afterNavigate(true);
}

void TfrmZOI010::sbtPriorClick()
{
    if (!usable(sbtPrior, this) || !m_list)
        return;
    m_list->prior();
    afterNavigate(true);
}

void TfrmZOI010::sbtNextClick()
{
    if (!usable(sbtNext, this) || !m_list)
        return;
    m_list->next();
    afterNavigate(false);
}

void TfrmZOI010::sbtLastClick()
{
    if (!usable(sbtLast, this) || !m_list)
        return;
    m_list->last();
    afterNavigate(false);
}

// Reaching the start disables First and Prior and enables the other two; reaching the end does the
// reverse. Any other move enables all four, without looking at the mode.
void TfrmZOI010::afterNavigate(bool towardsStart)
{
    if (towardsStart && m_list->bof()) {
        sbtFirst->setEnabled(false);
        sbtPrior->setEnabled(false);
        sbtNext->setEnabled(true);
        sbtLast->setEnabled(true);
    } else if (!towardsStart && m_list->eof()) {
        sbtNext->setEnabled(false);
        sbtLast->setEnabled(false);
        sbtFirst->setEnabled(true);
        sbtPrior->setEnabled(true);
    } else {
        for (QToolButton *b : {sbtFirst, sbtPrior, sbtNext, sbtLast})
            b->setEnabled(true);
    }
}

// Only the grid and the subtitle are stored; bbtExcelClick reads them.
void TfrmZOI010::setExcelGrid(widgets::GridBase *grid, const QString &subtitle)
{
    m_excelGrid = grid;
    m_excelSubtitle = subtitle;
}

// DataGrid and PlainGrid each have their own export; any other grid kind exports nothing.
void TfrmZOI010::bbtExcelClick()
{
    if (!usable(bbtExcel, this) || !m_excelGrid)
        return;
    if (auto *grid = qobject_cast<widgets::DataGrid *>(m_excelGrid.data()))
        ExportGridToExcel(grid, m_excelSubtitle, this);
    else if (auto *plain = qobject_cast<widgets::PlainGrid *>(m_excelGrid.data()))
        ExportGridToExcel(plain, m_excelSubtitle, this);
}

#include "moc_ZOI010.cpp"
