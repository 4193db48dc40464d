#pragma once
// The shape of a journal kept by hand, page by page: the search fields name
// a page (a date, a place, a kind), the search shows every line entered on
// that page whatever entry it belongs to, and the user adds entries to the
// page and takes them back whole. An entry is never changed: a later entry
// corrects it.
//
// - the page opens empty with its columns bound; the grid always ends with
//   one empty row, and the count is the rows it shows;
// - new (or a further start button, which first sets a choice of the page,
//   e.g. the kind of a correction) empties the grid to that row, locks the
//   fields that name the page and their code searches, opens the line panel
//   and lets the user type into the grid's editable cells (light yellow);
// - save checks the page, takes over a cell still being typed in, drops the
//   empty rows, refuses an entry without lines and writes the entry through
//   the screen's store in one transaction; then the page is shown again. A
//   refusal of the store (EUserExcept) is shown as information once the
//   transaction is over, any other failure by the standard error display;
//   either way the lines stay on the screen and the entry goes on;
// - cancel leaves the page empty (the empty row) and unlocks it;
// - delete takes back the entry of the current line (on the empty row, that
//   of the first line): the screen's own refusal, the standard question,
//   then the store in one transaction; the grid is emptied to the empty row.
//
// A screen puts its chooser in sideColumn() (usable in every mode), its line
// panel's controls on linePanel() and widgets of its own below it in
// lineColumn() (both usable while an entry is new), hands over its
// LineEditor with setLines and its focus with setFocusPlan, calls
// completeForm() and implements the store:
//
//   TfrmOPI040::TfrmOPI040(QWidget *parent) : JournalScreen(QStringLiteral("OPI040"), Spec(), parent)
//   {
//       buildChooser();          // sideColumn()
//       buildLinePanel();        // linePanel(), a LineEditor over lineRecords()/linesGrid(): setLines()
//       setFocusPlan({.insert = edtITEM_NAME, .lastLineField = edtBIGO1, .noLines = edtITEM_NAME});
//       completeForm();
//   }
//   void writeEntry(db::Connection &conn) override;                      // through the kind's write unit
//   void removeEntry(db::Connection &conn, const Params &key) override;

#include "framework/Binding.h"
#include "framework/ListParts.h"
#include "framework/ZOI010.h"

class LineEditor;
namespace history { struct Kind; }
class QGroupBox;
class QVBoxLayout;
namespace widgets { class DataGrid; class RecordSet; }

// A further button that starts an entry ("정 정"): it first chooses an
// entry of a choice field of the page.
struct JournalStart {
    QString objectName;
    QString caption;
    QString choiceField;       // object name of a page field of kind Choice
    QString choiceCode;        // the code of the entry it chooses
};

struct JournalScreenSpec {
    QString caption;
    QVector<ListSearchField> page;     // the fields that name a page
    QString linesSql;                  // every line of the page; parameters from the page fields
    ListGrid lines;                    // columns declared col::Editable take typing while an entry is new
    QStringList entryFields;           // the fields of a line that name its entry: the key removeEntry gets
    QString noLinesMessage;            // a save without lines
    QString deleteQuestion = QStringLiteral("선택된 자료를 삭제하시겠습니까?");
    QVector<JournalStart> starts = {};
    // The history of the kind's entries (framework/DocumentHistory.h): F7 and
    // the grid's pop-up entry "변경 이력" show the current line's entry's.
    const history::Kind *history = nullptr;
};

// Where the cursor goes: the first field of a new entry, the line panel's
// last field (Enter there applies the line), where a save without lines
// sends it, and where it waits after a save or a cancel (the first page
// field when none is named).
struct JournalFocus {
    QWidget *insert = nullptr;
    QWidget *lastLineField = nullptr;
    QWidget *noLines = nullptr;
    QWidget *browse = nullptr;
};

class JournalScreen : public TfrmZOI010 {
    Q_OBJECT
public:
    JournalScreen(const QString &programId, JournalScreenSpec spec, QWidget *parent = nullptr);

    widgets::RecordSet *lineRecords() const { return m_lineRecords; }
    widgets::DataGrid *linesGrid() const { return m_linesGrid; }
    LineEditor *lines() const { return m_lines; }
    QGroupBox *linePanel() const { return m_linePanel; }
    QVBoxLayout *lineColumn() const { return m_lineColumn; }
    QVBoxLayout *sideColumn() const { return m_sideColumn; }
    QPushButton *startButton(const QString &objectName) const;
    // A further row of the search panel, below the page's fields, for
    // conditions that do not name the page (a chooser's): usable in every mode.
    QHBoxLayout *addSearchRow();

    // A start button: the button rule, its choice, then "신규(F4)".
    bool startClick(const JournalStart &start);

protected:
    void setLines(LineEditor *lines) { m_lines = lines; }
    void setFocusPlan(JournalFocus plan) { m_focus = plan; }
    void completeForm();

    // The store, inside the save's or delete's transaction: writeEntry reads
    // the page from pageText() and the lines from lines().
    virtual void writeEntry(db::Connection &conn) = 0;
    virtual void removeEntry(db::Connection &conn, const Params &key) = 0;

    // Hooks.
    // The page's conditions for a search and a save, in order.
    virtual QList<PanelCheck> pageChecks() const { return {}; }
    // The screen's own refusal of a delete, before the question, after
    // telling the user why. True: refused.
    virtual bool refuseDelete(const Params & /*key*/) { return false; }
    // A new entry's defaults, after the grid was emptied.
    virtual void startEntry() {}

    // A page field's text as the statement gets it.
    QString pageText(const QString &objectName) const { return m_search.text(objectName); }
    const SearchPanel &searchPanel() const { return m_search; }
    // The entry of a line as parameters (no line: every field empty).
    Params entryKey(int row) const;
    // The entry a delete takes back: the current line's, else the first line's.
    Params currentEntry() const;
    // Reads the page again: its lines and the empty row, the first line current.
    void showPage();

    void glSelect() override;
    void glInsert() override;
    void glSave() override;
    void glCancel() override;
    bool glDelete() override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;
    void glOnExitEvent(QWidget *control) override;
    void showEvent(QShowEvent *event) override;

private:
    void arrange();
    void setEntering(bool entering);
    void emptyPage();
    void showCount();
    void focusBrowse();
    QWidget *firstPageField() const;

    JournalScreenSpec m_spec;
    SearchPanel m_search;
    QHBoxLayout *m_pageRow = nullptr;
    QVBoxLayout *m_searchRows = nullptr;
    widgets::RecordSet *m_lineRecords = nullptr;
    widgets::DataGrid *m_linesGrid = nullptr;
    QGroupBox *m_linePanel = nullptr;
    QVBoxLayout *m_lineColumn = nullptr;
    QVBoxLayout *m_sideColumn = nullptr;
    QList<QPushButton *> m_starts;
    LineEditor *m_lines = nullptr;
    JournalFocus m_focus;
    bool m_started = false;
};
