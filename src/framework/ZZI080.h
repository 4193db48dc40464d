#pragma once
// The grid entry screen: many rows edited at once in one editable grid and
// saved together. A search loads the rows of the load statement; every row
// the user changes, adds or deletes is kept in a change log, and the save
// runs the save procedure once per logged row inside one transaction, its
// parameters bound by name: "A" + a field of the load statement takes that
// field's value, AU_EMP_NO and AU_IP the signed-in user and the workstation,
// AEDITSTATUS "1" (a loaded row changed), "2" (a new row) or "3" (a loaded
// row deleted). A screen of this shape declares its statement, its columns
// (one per field of the statement, in its order) and its procedure:
//
//     TfrmOAI015::TfrmOAI015(QWidget *parent) : TfrmZZI080(QStringLiteral("OAI015"), parent)
//     {
//         qryQuery = kLines;                // :PURC_NUM from searchParams()
//         prcProc = QStringLiteral("PR_OAI015_01");
//         setColumns({{"PURC_SEQ", "순번", 40}, …, {"A_COST_AMT", "A_단가", 80, "#,##0", col::Editable}});
//         FormCreate();
//     }
//
// The rows (tests/framework/tst_ZZI080.cpp holds the promises):
// - a new row (New(F4)) that is left with every cell empty disappears;
// - deleting a loaded row logs it as deleted; deleting a new row forgets it;
// - Ctrl held with Down copies the editable cells of the selected columns
//   (Ctrl with Right widens them) from the row the selection started on into
//   each row it reaches, which counts as changed;
// - a save without changes, or answered "No", changes nothing and keeps the
//   log; a failed save rolls back and keeps the whole log, so that the
//   user's work can be saved again once the fault is mended.

#include "db/Connection.h"
#include "framework/FieldHooks.h"
#include "framework/Records.h"
#include "framework/ZZI010.h"
#include "widgets/GridColumn.h"

#include <QPointer>

class Lookups;
class QToolButton;
class TPopupBtn;
struct Lookup;
namespace widgets { class DataGrid; class RecordSet; }

class TfrmZZI080 : public TfrmZZI010, public FieldHandlers {
    Q_OBJECT
public:
    // Row states kept per grid row.
    enum RowState { Inserting = 0, Loaded = 1, Added = 2, Deleted = 3 };

    TfrmZZI080(const QString &programId, QWidget *parent = nullptr);

    // The load statement (its parameters from searchParams()) and the save procedure.
    QString qryQuery;
    QString prcProc;

    bool bbtSearchClick() override;
    bool bbtAddClick();
    bool bbtDeleteClick();
    bool bbtSaveClick() override;
    bool bbtCancelClick() override;
    // In a window of its own (ExecScreenModal) the screen closes that window.
    bool bbtCloseClick() override;
    void sbtFirstClick();
    void sbtPriorClick();
    void sbtNextClick();
    void sbtLastClick();

    // Selects `column` (unless -1), focuses the grid and ends the operation
    // without a message: for a screen's checks.
    [[noreturn]] void ErrFocus(int column);

    // The grid's rows, their fields the load statement's plus RowID and the row state.
    widgets::RecordSet *rows() const { return m_rows; }
    // Whether anything waits to be saved.
    bool changed() const { return m_changed; }
    // The logged rows: per row the state and the field values of the load statement.
    struct LogRow {
        int rowId;
        RowState state;
        QHash<QString, QString> values;   // field of the load statement → text
    };
    QList<LogRow> changeLog() const;

    QToolButton *sbtFirst, *sbtPrior, *sbtNext, *sbtLast;
    QPushButton *bbtAdd, *bbtDelete;
    widgets::DataGrid *rgrGrid;

protected:
    // The grid's columns: one per field of the load statement, in its order.
    // Every title sorts by its column; only Editable columns take typing,
    // the others are painted light grey.
    void setColumns(QVector<widgets::GridColumn> columns);
    // Columns whose sum stands in the footer row (shown only with some).
    void setFooterSums(const QVector<int> &columns);
    void FormCreate();

    virtual Params searchParams() const { return {}; }
    // The search's work without the button rule (a screen searching again
    // after its save): the rows, the empty log, afterSearch().
    bool runSearch();
    // After the rows were loaded (the screen fills what lies outside the grid).
    virtual void afterSearch() {}
    // Whether a save has something to write; a screen with fields of its own
    // outside the grid adds their changes.
    virtual bool hasChanges() const { return m_changed; }
    // The save steps, inside the save's transaction: saveAll → saveGrid →
    // executeRow once per logged row. A screen may replace any of them, or
    // write more after saveAll (the same transaction).
    virtual void saveAll(db::Connection &conn);
    virtual void saveGrid(db::Connection &conn);
    virtual void executeRow(db::Connection &conn, const db::ProcInputs &inputs);
    // The inputs the procedure takes of `row`: "A" + field, AU_EMP_NO, AU_IP, AEDITSTATUS.
    db::ProcInputs procedureInputs(const LogRow &row) const;
    // A screen's own cell colours, after the framework's (read-only grey, fill-down selection).
    virtual void styleCell(int /*column*/, int /*row*/, widgets::CellStyle & /*style*/) const {}
    // After the user changed a cell (the row is logged already).
    virtual void cellChanged(int /*column*/, int /*row*/) {}

    // Code searches on the screen's own fields (TfrmZOI010::InstallLookups).
    void InstallLookups(const QList<Lookup> &lookups);
    TPopupBtn *PopupBtn(const QString &objectName) const;

    // The field handlers: light yellow while a field has the focus, Enter
    // and Down to the next field, F1 opens a field's code search.
    void glOnEnterEvent(QWidget *control) override;
    void glOnExitEvent(QWidget *control) override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;
    void glOnKeyPress(QWidget *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QFrame *panMaster;
    QHBoxLayout *m_masterLayout;

private:
    void loadRows();
    void logRow(int row);
    void forget(int rowId);
    // A new row left with every cell empty is dropped; true when it was.
    bool dropEmptyNewRow(int row);
    bool isEmptyRow(int row) const;
    int rowId(int row) const;
    RowState state(int row) const;
    void setState(int row, RowState state);
    void clearLog();
    void showFooters();
    void gridKey(QKeyEvent *event);
    void fillDown();
    void widenFill();
    void moveToNextCell();
    bool inFill(int column, int row) const;
    void navigate(int row);

    widgets::RecordSet *m_rows;
    QVector<widgets::GridColumn> m_columns;
    QStringList m_fields;                  // the load statement's fields, from the first search on
    QList<LogRow> m_log;
    QVector<int> m_footerSums;
    int m_rowCounter = 0;
    bool m_changed = false;
    int m_previousRow = -1;
    struct Fill {
        bool active = false;
        int startRow = -1;
        int firstColumn = -1;
        int lastColumn = -1;
    } m_fill;
    FieldEvents m_fieldEvents{*this};
    Lookups *m_lookups = nullptr;
};

// Shows `screen` as a modal window of `owner` through the dialog seam
// (session/Dialogs.h): a dialog named and captioned like the screen's form
// ("frmOAI015") holding it, closed by "Close(F12)". The dialog owns the
// screen, which is gone when this returns.
int ExecScreenModal(TfrmZZI080 *screen, QWidget *owner);
