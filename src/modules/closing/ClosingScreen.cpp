/*
 * Provides the shared base of the month and day closing screens, built on the entry screen
 * TfrmZOI010. The constructor hides that base's entry and navigation buttons, puts the month field
 * and the two action buttons in the search panel, puts the progress bar and "중지" in the master
 * panel, and places the list and item grids side by side. A derived screen calls declareGrids()
 * once in its constructor and implements the two click handlers. A long job brackets its work with
 * beginRun(), then nextStep() before each step, then endRun(). m_stopRequested is the only state
 * shared between the "중지" button and nextStep().
 */
#include "modules/closing/ClosingScreen.h"

#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/Records.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/GridColumn.h"
#include "widgets/RecordSet.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ClosingScreen::ClosingScreen(const QString &programId, const QString &caption, const QString &monthLabel,
                             QWidget *parent)
    : TfrmZOI010(programId, parent)
{
    setObjectName(QStringLiteral("frm") + programId);
    setWindowTitle(caption);
    // Batch screens: none of the entry cycle, no record navigation.
    panInput->hide();
    // The pointers have different types, so each is cast to QWidget* to form one braced list.
    for (QWidget *w : {static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
                       static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave),
                       static_cast<QWidget *>(bbtCancel), static_cast<QWidget *>(sbtFirst),
                       static_cast<QWidget *>(sbtPrior), static_cast<QWidget *>(sbtNext),
                       static_cast<QWidget *>(sbtLast)})
        w->hide();

    using namespace kit;
    medYYMM = MonthBox(panSearch, "medYYMM");
    bbEnd = makeButton(panSearch, QStringLiteral("bbEnd"), QStringLiteral("마감"));
    bbtEnd_Cancel = makeButton(panSearch, QStringLiteral("bbtEnd_Cancel"), QStringLiteral("마감취소"));
    FieldRow(m_searchLayout, {Labelled(monthLabel, {medYYMM}), Bare(bbEnd), Bare(bbtEnd_Cancel)});

    pgbEnd = new QProgressBar(panMaster);
    pgbEnd->setObjectName(QStringLiteral("pgbEnd"));
    pgbEnd->setTextVisible(true);
    // A range of 0..1 with value 0 and an empty format keeps the bar blank until beginRun() sets
    // the real range.
    pgbEnd->setRange(0, 1);
    pgbEnd->setValue(0);
    pgbEnd->setFormat(QString());
    bbtStop = makeButton(panMaster, QStringLiteral("bbtStop"), QStringLiteral("중지"));
    bbtStop->setEnabled(false);
    // Stretch 1 lets the bar take the row's spare width, while "중지" keeps its own size.
    m_masterLayout->addWidget(pgbEnd, 1);
    m_masterLayout->addWidget(bbtStop);

    using namespace widgets;
    cdsEnd = new RecordSet(this);
    cdsItem = new RecordSet(this);
    rgdEnd = new DataGrid(panDisplay);
    rgdEnd->setObjectName(QStringLiteral("rgdEnd"));
    rgdItem = new DataGrid(panDisplay);
    rgdItem->setObjectName(QStringLiteral("rgdItem"));
    auto *grids = new QWidget(panDisplay);
    auto *gridsLayout = new QHBoxLayout(grids);
    gridsLayout->setContentsMargins(0, 0, 0, 0);
    // Stretches of 2 and 5 give the list grid 2/7 and the item grid 5/7 of the width.
    gridsLayout->addWidget(rgdEnd, 2);
    gridsLayout->addWidget(rgdItem, 5);
    static_cast<QVBoxLayout *>(panDisplay->layout())->addWidget(grids, 1);

    OnUserAction(bbEnd, &QPushButton::clicked, this, [this] {
        if (usable(bbEnd, this))
            bbEndClick();
    });
    OnUserAction(bbtEnd_Cancel, &QPushButton::clicked, this, [this] {
        if (usable(bbtEnd_Cancel, this))
            bbtEnd_CancelClick();
    });
    // This is a plain connect, so the click is taken at any time. During a run it only sets the
    // flag, which the next nextStep() reads.
    connect(bbtStop, &QPushButton::clicked, this, [this] { m_stopRequested = true; });
}

void ClosingScreen::declareGrids(const QVector<widgets::GridColumn> &endColumns,
                                 const QVector<widgets::GridColumn> &itemColumns)
{
    // One loop serves both grids. The comparison with rgdEnd picks the columns and the record set
    // for each.
    for (widgets::DataGrid *grid : {rgdEnd, rgdItem}) {
        grid->setColumns(grid == rgdEnd ? endColumns : itemColumns);
        grid->setRecordSet(grid == rgdEnd ? cdsEnd : cdsItem);
        grid->setFooterCount(1);
        grid->setFooterTitle(0, QStringLiteral("갯수"));
    }
    // Only the item grid is forced read-only. Whether the list grid can be edited is left to its
    // columns and to the derived screen.
    rgdItem->setReadOnly(true);
    setListRecords(cdsEnd);
}

void ClosingScreen::loadItems(const QString &sql, const QList<QPair<QString, QString>> &params)
{
    OpenRecords(*cdsItem, ScreenConnection(), sql, params);
    rgdItem->showRowCount(0, 1);
}

void ClosingScreen::glOnExitEvent(QWidget *control)
{
    // The base handling runs first. Only leaving medYYMM gets the checks below.
    TfrmZOI010::glOnExitEvent(control);
    if (control != medYYMM)
        return;
    const QString digits = medYYMM->plainText();
    // Fewer than six digits clears the field without a message, so a typed "2024" is simply
    // dropped.
    if (digits.size() < 6) {
        medYYMM->clear();
        return;
    }
    // "01" is appended to form a whole date. For example, "202413" becomes "20241301", which is
    // invalid, so the user is told and the field is cleared and refocused. "202402" becomes
    // "20240201", which is valid, so it is kept.
    if (!QDate::fromString(digits + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid()) {
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
        medYYMM->clear();
        medYYMM->setFocus();
    }
}

void ClosingScreen::beginRun(int steps)
{
    // The flag is reset here; otherwise a "중지" pressed in an earlier run would end this one before
    // its first step.
    m_stopRequested = false;
    for (QWidget *w : {static_cast<QWidget *>(bbEnd), static_cast<QWidget *>(bbtEnd_Cancel),
                       static_cast<QWidget *>(bbtSearch), static_cast<QWidget *>(bbtClose),
                       static_cast<QWidget *>(rgdEnd), static_cast<QWidget *>(medYYMM)})
        w->setEnabled(false);
    bbtStop->setEnabled(true);
    // qMax keeps at least 0..1 for a run of zero steps. A 0..0 range would make QProgressBar show
    // its busy indicator instead.
    pgbEnd->setRange(0, qMax(steps, 1));
    pgbEnd->setValue(0);
}

bool ClosingScreen::nextStep(int done, const QString &step)
{
    // With 3 steps and done 0, the text reads "step  (1 / 3)". The value 0 means the bar fills
    // only with steps already finished.
    pgbEnd->setFormat(QStringLiteral("%1  (%2 / %3)").arg(step).arg(done + 1).arg(pgbEnd->maximum()));
    pgbEnd->setValue(done);
    // The run blocks the event loop, so events are processed here to repaint the bar and deliver a
    // pending "중지" click.
    QCoreApplication::processEvents();
    // The flag is tested before the step runs, so a stop always falls between steps, never inside
    // one.
    return !m_stopRequested;
}

void ClosingScreen::endRun()
{
    pgbEnd->setValue(pgbEnd->minimum());   // emptied for the next run
    pgbEnd->setFormat(QString());
    bbtStop->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(bbEnd), static_cast<QWidget *>(bbtEnd_Cancel),
                       static_cast<QWidget *>(bbtSearch), static_cast<QWidget *>(bbtClose),
                       static_cast<QWidget *>(rgdEnd), static_cast<QWidget *>(medYYMM)})
        w->setEnabled(true);
    // The base screen's own enable rules are applied last, so they win over the blanket re-enable
    // above.
    glEnabledCheck();
}

#include "moc_ClosingScreen.cpp"
