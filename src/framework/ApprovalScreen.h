#pragma once
// The shape that approval and confirmation screens share: search fields over
// a list of documents with a tick column, the lines of the current document,
// and a panel with a date, an employee and the button that runs the ticked
// documents. A ticked document not confirmed is confirmed, a confirmed one
// has its confirmation cancelled, whatever the button's caption says (it
// follows the current row only). A screen declares its fields, grids and
// statements and what confirming or cancelling one document writes.
//
// The run is one transaction. It takes the documents in the order of their
// keys, not in the order the list shows them: two workstations sort their
// lists as they like, and rows taken in two orders would deadlock. For each
// document it takes the row and reads the stored state again; a document
// another workstation changed or deleted since the search is passed over. A
// refusal of one document ends the run and takes all of it back. No box
// shows while the transaction is open: what was passed over or refused is
// told after the commit or the rollback, naming the documents.

#include "framework/ListParts.h"
#include "framework/ZOI010.h"

#include <functional>

class QLineEdit;
namespace history { struct Kind; }
class QProgressBar;
class QPushButton;
namespace widgets { class MaskEdit; }

// One ticked document in the run's transaction.
struct ApprovalDocument {
    const widgets::RecordSet *list;
    int row;
    Params key;                // the declared key fields with the row's values
    bool confirm;              // false: its confirmation is cancelled
    QString date;              // the panel's date, 'YYYY-MM-DD'
    QString empNo;             // the panel's employee
    QString empName;

    // A field of the document's row in the list, trimmed.
    QString text(const QString &field) const;
};

// The panel that runs the ticked documents.
struct ApprovalPanel {
    QString title;             // e.g. "[ 출고확정 ]"
    QString dateLabel;         // e.g. "확정일자"
    QString dateObject;        // e.g. "medAPPR_DATE"
    // e.g. "edtAPPR_EMP_NO"; the employee's name beside it is "edtAPPR_EMP_NO_NM",
    // its search button "pbtnAPPR_EMP_NO".
    QString employeeObject;
    QString confirmCaption;    // the button over a document not confirmed, e.g. "의뢰확정"
    QString cancelCaption;     // over a confirmed one, e.g. "확정취소"
    QString dateMissing;       // a run without a date, without an employee
    QString employeeMissing;
    bool signedInEmployee = true;      // opens with the signed-in employee, else empty
    // Leaving the employee: true, only a whole number (8 characters) is
    // looked up and anything else is no employee; false, any text is looked
    // up by prefix.
    bool wholeEmployeeNumber = false;
    bool tickAll = false;              // "전체선택" bbtSelectAll and "선택취소" bbtSelectCancel
    bool progress = false;             // a progress bar pbIng follows the run
};

struct ApprovalSpec {
    using Confirmed = std::function<bool(const widgets::RecordSet &, int row)>;
    using Act = std::function<void(db::Connection &, const ApprovalDocument &)>;
    using Mark = std::function<void(widgets::RecordSet &, const ApprovalDocument &)>;
    using Question = std::function<QString(db::Connection &, const QList<ApprovalDocument> &)>;

    QString caption;           // the screen's title
    QVector<ListSearchField> search;
    QString listSql;           // the documents, a parameter per search field; the tick SEL '0'
    ListGrid list;             // its tick column SEL is the only one typed into
    QString linesSql;          // the current document's lines; parameters from its fields named alike
    ListGrid lines;
    ApprovalPanel panel;

    QString numberField;       // the document's number as the messages name it, e.g. "DELI_NO"
    QString numberLabel;       // e.g. "출고번호"
    QStringList keyFields;     // the fields naming a document in the statements below; the run's order
    QString lockSql;           // takes the document's row
    // The document's stored state: each column must still hold what the
    // list's field of its name shows, or the document is passed over. Its
    // number is among them: a document deleted meanwhile and another saved
    // under its key is not the one the user ticked.
    QString stateSql;
    Confirmed confirmed;       // whether a row of the list shows a confirmed document
    bool openDayOnly = false;  // the panel's date may not be a closed day
    // Confirms or cancels one document; EUserExcept refuses it.
    Act act;
    // A question put before the run, on the ticked documents, when what it
    // would do needs the user's word (empty text: none). Anything but Yes
    // leaves everything as it was.
    Question askFirst = {};
    // What the list shows of a document the run confirmed or cancelled; none:
    // the list is searched again after the run.
    Mark mark = {};
    // A failed statement: Reporting shows it, Quiet only takes the run back
    // (a lost connection is told either way).
    FailureForm failure = FailureForm::Reporting;
    // The history of the kind's documents (framework/DocumentHistory.h): F7 and
    // the list's pop-up entry "변경 이력" show the current document's.
    const history::Kind *history = nullptr;
};

// The row shows a confirmed document when `field` holds `value`.
ApprovalSpec::Confirmed ConfirmedWhen(const QString &field, const QString &value);
// "확정구분" cobAPPR_GUBUN feeding :APPR_GUBUN: the names of every state, of
// '1', '2' and '3', each entry the name padded to 100 characters and its code.
ListSearchField StateChoice(const QStringList &names, int width);
// A document whose APPR_GUBUN the run set: '2' or '1' and its name
// (APPR_GUBUN_NM), the employee (APPR_EMP_NO, APPR_EMP_NO_NM) and the date
// (APPR_DATE; of a cancelled one only when `dateOnCancel`).
ApprovalSpec::Mark MarkState(std::function<QString(const QString &code)> stateName, bool dateOnCancel);

class ApprovalScreen : public TfrmZOI010 {
    Q_OBJECT
public:
    ApprovalScreen(const QString &programId, ApprovalSpec spec, QWidget *parent = nullptr);

    widgets::RecordSet *listRecords() const { return m_list; }
    widgets::DataGrid *listGrid() const { return m_listGrid; }
    widgets::RecordSet *lineRecords() const { return m_lines; }
    widgets::DataGrid *linesGrid() const { return m_linesGrid; }
    widgets::MaskEdit *runDate() const { return m_date; }
    QLineEdit *employee() const { return m_employee; }
    QLineEdit *employeeName() const { return m_employeeName; }
    QPushButton *runButton() const { return m_run; }
    // Null unless declared.
    QProgressBar *progressBar() const { return m_progress; }

    // Confirms or cancels every ticked document.
    void bbtApprClick();
    void tickAll(bool ticked);

protected:
    void glSelect() override;
    void glOnExitEvent(QWidget *control) override;
    // The list's current document was shown, its lines read (row -1: none).
    virtual void documentShown(int /*row*/) {}

private:
    void buildPanel();
    void showCurrentDocument();
    void employeeLeft();
    static QString runSummary(const QList<ApprovalDocument> &done);
    QList<int> tickedInKeyOrder() const;
    ApprovalDocument document(int row, const QString &date, const QString &empNo) const;
    // Takes the document's row; false when its stored state is no longer what the list shows.
    bool takeAsShown(db::Connection &conn, const ApprovalDocument &doc) const;
    QString number(int row) const;
    void showRun(const QList<ApprovalDocument> &done);
    void showProgress(int value, int maximum);

    ApprovalSpec m_spec;
    SearchPanel m_search;
    widgets::RecordSet *m_list;
    widgets::DataGrid *m_listGrid;
    widgets::RecordSet *m_lines;
    widgets::DataGrid *m_linesGrid;
    QStringList m_lineKey;                 // the list's fields the lines statement names
    widgets::MaskEdit *m_date = nullptr;
    QLineEdit *m_employee = nullptr;
    QLineEdit *m_employeeName = nullptr;
    TPopupBtn *m_employeeSearch = nullptr;
    QPushButton *m_run = nullptr;
    QProgressBar *m_progress = nullptr;
};
