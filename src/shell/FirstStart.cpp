/*
 * Counts the rows in the setup tables and shows a panel listing each setup step with its state,
 * hidden once every step is done. ReadSetupSteps runs one counting query and walks its columns in
 * the order of the steps' tables. FirstStartHint::refresh stores those steps, writes the import
 * command line and rebuilds the grid through showSteps. A step with a program id looks up its menu
 * entry through the menuEntry callback, and when one exists it gets a button that passes the id to
 * openProgram.
 */
#include "shell/FirstStart.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "framework/ZZI000.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows of each table a step looks at, in the order of the steps' tables.
// Menus and rights count for this program only: the launcher's tables hold
// those of the whole family.
const char *const kCounts =
    "SELECT (SELECT COUNT(*) FROM ZA040MS WHERE PROJECT_ID = :P), (SELECT COUNT(*) FROM ZA050MS WHERE PROJECT_ID = :P), "
    "       (SELECT COUNT(*) FROM ZA130MS WHERE PROJECT_ID = :P), (SELECT COUNT(*) FROM ZA140MS WHERE PROJECT_ID = :P), "
    "       (SELECT COUNT(*) FROM ZX010MS), (SELECT COUNT(*) FROM QA160MS), (SELECT COUNT(*) FROM QA010MS), "
    "       (SELECT COUNT(*) FROM VA050MS), (SELECT COUNT(*) FROM OX030MS), (SELECT COUNT(*) FROM OX060MS), "
    "       (SELECT COUNT(*) FROM OX010MS)";

// The tables must follow the column order of kCounts: 4 + 1 + 2 + 1 + 1 + 1 + 1 = 11 tables for
// its 11 columns.
QVector<SetupStep> plannedSteps()
{
    return {
        {QStringLiteral("메뉴와 사용 권한"), {"ZA040MS", "ZA050MS", "ZA130MS", "ZA140MS"}, {}, {}},
        {QStringLiteral("공통코드 (단위, 품목구분, 창고 업무구분 등)"), {"ZX010MS"}, {}, {}},
        {QStringLiteral("부서와 사원"), {"QA160MS", "QA010MS"}, {}, {}},
        {QStringLiteral("거래처"), {"VA050MS"}, {}, {}},
        {QStringLiteral("품목분류코드"), {"OX030MS"}, QStringLiteral("OXI020"), QStringLiteral("품목분류코드 등록")},
        {QStringLiteral("창고코드"), {"OX060MS"}, QStringLiteral("OXI060"), QStringLiteral("창고코드 등록")},
        {QStringLiteral("품목코드"), {"OX010MS"}, QStringLiteral("OXI010"), QStringLiteral("품목코드등록")},
    };
}

// Selectable text lets the user copy a table name or the import command.
QLabel *label(QWidget *parent, const QString &text, const QString &objectName = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

QVector<SetupStep> ReadSetupSteps(db::Connection &conn, const QString &projectId)
{
    db::Query q(conn, QString::fromLatin1(kCounts));
    q.bind(QStringLiteral("P"), projectId).exec();
    // Moves to the single row the counting query returns.
    q.next();
    QVector<SetupStep> steps = plannedSteps();
    int column = 0;
    for (SetupStep &step : steps) {
        // A step is done only if every one of its tables has rows, but it shows the count of its
        // first table; a menu step with 12 rows in ZA040MS and none in ZA140MS stays undone and
        // shows 12.
        step.done = true;
        for (qsizetype t = 0; t < step.tables.size(); ++t) {
            // The column advances for every table, even once a step is known to be undone, so
            // later steps still read their own columns.
            const int rows = q.text(column++).toInt();
            if (t == 0)
                step.rows = rows;
            step.done = step.done && rows > 0;
        }
    }
    return steps;
}

FirstStartHint::FirstStartHint(QWidget *parent, std::function<QString(const QString &)> menuEntry,
                               std::function<void(const QString &)> openProgram)
    : QFrame(parent), m_menuEntry(std::move(menuEntry)), m_openProgram(std::move(openProgram))
{
    setObjectName(QStringLiteral("panFirstStart"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The Maximum size policy keeps the panel no larger than its contents.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    QLabel *title = label(this, QStringLiteral("처음 시작하기: 기준 자료를 아래 순서대로 등록하십시오."), QStringLiteral("lblFirstStart"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(label(this, QStringLiteral("이 데이터베이스에는 아직 업무에 필요한 기준 자료가 없습니다. 1~4는 다른 "
                                                 "시스템의 자료를 CSV 파일로 불러오고,\n5~7은 각 등록 화면에서 입력합니다. "
                                                 "다 등록되면 이 안내는 나타나지 않습니다.")));
    // Left empty here; refresh fills in the command once the connection is known.
    m_command = label(this, {}, QStringLiteral("lblImportCommand"));
    m_command->setFont(QFont(QStringLiteral("monospace")));
    layout->addWidget(m_command);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(16);
    layout->addLayout(m_grid);
    layout->addWidget(label(this, QStringLiteral("메뉴와 사용 권한을 불러온 뒤에는 프로그램을 다시 시작하십시오. 메뉴는 "
                                                 "프로그램이 시작할 때 만들어집니다.")));
}

void FirstStartHint::refresh(db::Connection &conn, const QString &projectId)
{
    m_steps = ReadSetupSteps(conn, projectId);
    // A single undone step is enough to show the panel.
    const bool pending = std::any_of(m_steps.cbegin(), m_steps.cend(), [](const SetupStep &s) { return !s.done; });
    if (pending) {
        const db::ConnectParams &params = conn.params();
        // "--user" is added only on PostgreSQL; a user "buyer" with the alias "main" gives
        // "purchasing-db --user buyer import main <표 이름> <파일.csv>".
        const QString user = conn.engine() == db::Engine::PostgreSQL ? QStringLiteral("--user %1 ").arg(params.user) : QString();
        m_command->setText(QStringLiteral("CSV 불러오기:  purchasing-db %1import %2 <표 이름> <파일.csv>").arg(user, params.alias));
        // The grid is rebuilt only when the panel is shown; a hidden panel keeps its old rows.
        showSteps();
    }
    setVisible(pending);
}

void FirstStartHint::showSteps()
{
    // Taking item 0 until none is left removes every row of the previous refresh; deleting the
    // widget first frees its labels and buttons, and delete of a null widget does nothing.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Each row holds the step number, the step with its tables, its state, where to enter the data
    // and, if available, an open button.
    for (int i = 0; i < m_steps.size(); ++i) {
        const SetupStep &step = m_steps.at(i);
        const int n = i + 1;
        m_grid->addWidget(label(this, QStringLiteral("%1.").arg(n)), i, 0);
        m_grid->addWidget(label(this, QStringLiteral("%1  (%2)").arg(step.what, step.tables.join(QStringLiteral(", ")))), i, 1);
        // Done steps show the row count of their first table, and undone ones are marked as not
        // registered.
        QLabel *state = label(this, step.done ? QStringLiteral("완료 (%1건)").arg(step.rows) : QStringLiteral("미등록"),
                              QStringLiteral("lblStepState%1").arg(n));
        state->setStyleSheet(step.done ? QStringLiteral("color: #008000") : QStringLiteral("color: #c00000"));
        m_grid->addWidget(state, i, 2);
        // Steps without a program are filled from CSV files, so they get no menu lookup and no
        // button.
        if (step.programId.isEmpty()) {
            m_grid->addWidget(label(this, QStringLiteral("CSV 파일 불러오기 (purchasing-db import)")), i, 3);
            continue;
        }
        // An empty entry means the program cannot be reached from the menu, so the row shows its
        // own name and gets no button.
        const QString entry = m_menuEntry(step.programId);
        m_grid->addWidget(label(this, entry.isEmpty() ? QStringLiteral("%1 (%2)").arg(step.programName, step.programId)
                                                       : QStringLiteral("메뉴 [%1] (%2)").arg(entry, step.programId)),
                          i, 3);
        if (entry.isEmpty())
            continue;
        QPushButton *open = makeButton(this, QStringLiteral("bbtOpen") + step.programId, QStringLiteral("열기"));
        // The id is copied into the lambda, so the button does not depend on m_steps, which the
        // next refresh replaces.
        const QString id = step.programId;
        OnUserAction(open, &QPushButton::clicked, this, [this, id] { m_openProgram(id); });
        m_grid->addWidget(open, i, 4);
    }
}

#include "moc_FirstStart.cpp"
