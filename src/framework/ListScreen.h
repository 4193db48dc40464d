#pragma once
// The shape that list and print screens share: search fields feeding the
// parameters of one statement, its rows in a read-only master grid, a detail
// grid that follows the master's current row, footer rows with counts and
// sums, print, preview and the spreadsheet export, and the navigation
// buttons moving through the list. A screen of this shape declares its
// fields, grids and statements; it writes only its printouts, or, a list
// entered in place (ListEntry), the rows its user ticks.
//
// Columns are referred to by their position in the declaration; a screen
// names the positions with an enum next to the column list:
//
//   enum Master { OrdeDate, CCode, CCodeNm, ... };
//   ListGrid master{"rgdOB010MS", {{"ORDE_DATE", "발주일자", 80, "yyyy-mm-dd"}, ...},
//                   {{"담 당 자", OrdeChar, InspTel}}, 0, {{"갯수", OrdeDate}}};

#include "framework/ListParts.h"
#include "framework/ZOI010.h"
#include "widgets/RecordSet.h"

class ClassCombos;
namespace history { struct Kind; }

namespace widgets { class DataGrid; }

// A list entered in place: its rows are what new, edit, save and delete act
// on, the ticked ones (the list's tick field). New and edit open the
// master's columns declared col::Editable to typing, and only they do; the
// list stays usable meanwhile (ticks, moving). A row is stored when every key
// field is filled: new writes the ticked rows not stored yet (rows the
// screen lists itself, e.g. from a query of its own), edit the ticked stored
// ones, a delete removes the ticked stored ones, the standard question
// first; each in one transaction through the screen's store (writeRows,
// removeRows). A cancel shows the list again as it stood when new or edit
// began, and a save shows the stored rows it did not write as they stood
// then (their ticks as the user left them): nothing typed and not saved
// stays in view, nor can anything act on it.
struct ListEntry {
    QStringList keyFields;
    QString nothingToSave;     // no ticked row for the save to write
    QString nothingToDelete;   // no ticked stored row
    QString deleteQuestion = QStringLiteral("선택된 자료를 삭제하시겠습니까?");
};

struct ListScreenSpec {
    QString caption;           // the screen's title
    QVector<ListSearchField> search;
    QString masterSql;
    ListGrid master;
    // The rows of the master's current row: parameters of detailSql take
    // the values of the master fields named alike. No detail grid without it.
    QString detailSql = {};
    ListGrid detail = {};
    bool printable = false;    // "출력(F11)" and "미리보기" (Shift+F11) run printList()
    // "엑셀" exports the master grid, the sheet titled caption - subtitle.
    bool excel = false;
    QString excelSubtitle = {};
    // A class table (OX030MS): its cascading boxes ComboBox1..3 stand where a
    // Classes search field puts them (else after the search fields), and the
    // statement's :DIVIDE_CODE gets the deepest code chosen (empty for "전체").
    QString classTable = {};
    // A printout of what the search fields name: no list and no search
    // button; print and preview are usable at once.
    bool printOnly = false;
    // The field of a tick column among the master's columns (col::Tick, e.g.
    // "SEL", '0'/'1'): the user ticks rows at any time, by a click or the
    // space bar; "전체선택" and "선택취소" tick or untick every row.
    QString tickField = {};
    // Entered in place (with a tick field): see ListEntry. No key fields: a list only.
    ListEntry entry = {};
    // The rows are documents with a history (framework/DocumentHistory.h): F7
    // and the list's pop-up entry "변경 이력" show the current row's.
    const history::Kind *history = nullptr;
};

class ListScreen : public TfrmZOI010 {
    Q_OBJECT
public:
    ListScreen(const QString &programId, ListScreenSpec spec, QWidget *parent = nullptr);

    widgets::RecordSet *masterRecords() const { return m_master; }
    // Null without a detail statement.
    widgets::RecordSet *detailRecords() const { return m_detail; }

    // "출력(F11)" and "미리보기": the button rule, then the screen's printout,
    // its failures shown by the standard error display.
    void bbtPrintClick(bool toPreview);

    // The ticked rows of the master, top to bottom (none without a tick field).
    QList<int> tickedRows() const;
    // "전체선택" and "선택취소"; null without a tick field.
    QPushButton *bbtSelectAll = nullptr;
    QPushButton *bbtSelectCancel = nullptr;

protected:
    void glSelect() override;
    // A list entered in place (ListEntry); else nothing.
    void glInsert() override;
    void glEdit() override;
    void glSave() override;
    void glCancel() override;
    bool glDelete() override;

    // The parameters of the master statement: the declared search fields'
    // texts (a date as 'YYYY-MM-DD'). A screen adds those it binds itself.
    virtual Params searchParams() const;
    // The master statement a search runs: the declared one, unless a screen
    // chooses among statements by its fields.
    virtual QString masterStatement() const { return m_spec.masterSql; }
    // The rows a search lists: the master statement's. A screen whose rows
    // are worked out rather than read (a check's findings) loads them itself,
    // in the fields of the master's columns, each row counted (CountRow) for
    // the search's LongRun.
    virtual void readMaster(widgets::RecordSet &records);
    // Parameters of the detail statement that are no fields of the master
    // row (e.g. a search field's value); they take precedence over the
    // master's fields of the same name.
    virtual Params detailParams() const { return {}; }
    // Prints or previews what the list shows.
    virtual void printList(bool /*toPreview*/) {}

    // The store of a list entered in place, inside the save's or the delete's
    // transaction. writeRows writes back into the rows what the save decided
    // (a serial); a failed save takes that back.
    virtual void writeRows(db::Connection & /*conn*/, const QList<int> & /*rows*/, bool /*inserting*/) {}
    virtual void removeRows(db::Connection & /*conn*/, const QList<int> & /*rows*/) {}
    // Controls of the screen's own that act on the stored rows (applying
    // them elsewhere): usable only while browsing.
    void setBrowseOnly(QList<QWidget *> controls) { m_browseOnly = std::move(controls); }
    // The count and the footers of rows the screen loaded itself.
    void showMasterCount();

    // The text of a search field as the statement gets it.
    QString searchText(const QString &objectName) const;
    widgets::DataGrid *masterGrid() const { return m_masterGrid; }
    widgets::DataGrid *detailGrid() const { return m_detailGrid; }
    // Null without a class table.
    ClassCombos *classCombos() const { return m_classes; }
    // A month field being left: a month that is no month gives "년월을
    // 정확히 입력하여 주십시오." and an empty field; fewer digits only empty it.
    void glOnExitEvent(QWidget *control) override;

private:
    void buildSearchPanel();
    void loadDetail();
    void followMaster();
    void buildTicks();
    void tickAll(bool ticked);

    // A list entered in place.
    bool entered() const { return !m_spec.entry.keyFields.isEmpty(); }
    bool stored(const QVector<QVariant> &row, const QVector<widgets::Field> &fields) const;
    void setTyping(bool typing);
    void beginEntry();
    void showStoredAgain(const QList<int> &written);

    ListScreenSpec m_spec;
    widgets::RecordSet *m_master;
    widgets::RecordSet *m_detail = nullptr;
    widgets::DataGrid *m_masterGrid;
    widgets::DataGrid *m_detailGrid = nullptr;
    SearchPanel m_search;
    ClassCombos *m_classes = nullptr;
    bool m_searching = false;              // the master is being read: the detail waits
    QList<QWidget *> m_browseOnly;
    // The list as new or edit found it, its fields with it (the screen may
    // load rows of other fields meanwhile).
    QVector<widgets::Field> m_shownFields;
    QList<QVector<QVariant>> m_shown;
};
