#pragma once
// The first start on a database that `purchasing-db init` has just made:
// instead of an empty window and empty lists, the main window's empty area
// shows what to load first and in which order (the reference tables of the
// other systems by CSV import, then item classes, warehouses and items in
// their registers), each step marked done once its tables hold rows. It
// disappears when every step is done.

#include <QFrame>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db { class Connection; }
class QGridLayout;
class QLabel;

struct SetupStep {
    QString what;          // what is loaded, as the hint names it
    QStringList tables;    // the step is done when each holds rows (menus and rights: of this program)
    QString programId;     // the register that enters it; empty: loaded by `purchasing-db import`
    QString programName;   // its menu caption
    int rows = 0;          // rows the first table holds now
    bool done = false;
};

// The steps in the order they are done, with what the database holds now.
QVector<SetupStep> ReadSetupSteps(db::Connection &conn, const QString &projectId);

class FirstStartHint : public QFrame {
    Q_OBJECT
public:
    // `menuEntry` gives where the user's menu holds a register ("기준정보 >
    // 품목분류코드 등록"), empty when it does not; only then is "열기"
    // offered, which calls `openProgram` as the menu entry would.
    FirstStartHint(QWidget *parent, std::function<QString(const QString &programId)> menuEntry,
                   std::function<void(const QString &programId)> openProgram);

    // Reads the steps again; shown while one of them is not done. The
    // connection's alias (and user, for a server) goes into the import
    // command the hint gives.
    void refresh(db::Connection &conn, const QString &projectId);
    const QVector<SetupStep> &steps() const { return m_steps; }

private:
    void showSteps();

    std::function<QString(const QString &)> m_menuEntry;
    std::function<void(const QString &)> m_openProgram;
    QVector<SetupStep> m_steps;
    QGridLayout *m_grid;
    QLabel *m_command;
};
