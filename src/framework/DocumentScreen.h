#pragma once
// The shape every document entry screen shares: the documents found by the
// search fields in a read-only list, the current document's header in bound
// controls above its lines, a line panel right of them, and one cycle of new,
// edit, save, cancel and delete:
//
// - the list opens empty with its columns bound; moving in it shows the
//   document (header and lines);
// - new clears the header and opens the entry row of the lines; the screen's
//   defaults follow (startDocument);
// - edit asks the status gate first; the key controls are read-only while
//   editing, every header control is disabled while browsing;
// - save checks the header (and the screen's own refusal) and that there are
//   lines, then writes the document through the screen's store in one
//   transaction (the document's write unit draws its number); no box is shown
//   while it is open;
// - delete asks the gate, the screen's own refusal, then the user; the gate
//   again and the store remove it in one transaction;
// - a failed edit, save or delete leaves the user where the failure found him:
//   a document another workstation changed meanwhile ends the edit (it cannot be
//   saved any more) and shows the list as it is; any other failure keeps the
//   user's input on the screen and the database as it was.
//
// A document may also be named by the search fields themselves (a list kept
// per warehouse and date, namedBySearch): no list is shown, a search shows the
// document they name, the fields that name it are its key controls, and the
// record count is the count of its lines.
//
// Columns of the lines declared editable (readings, ticks) take input while
// a document is new or edited, and only then.
//
// A screen declares its spec, builds its header and line panel in its
// constructor with the framework's controls, hands them over with
// setHeader/setLines/setFocusPlan and calls completeForm(); it implements
// the store (writeDocument, removeDocument) and, where it really differs,
// the hooks.

#include "framework/Binding.h"
#include "framework/Documents.h"
#include "framework/ListParts.h"
#include "framework/ZOI010.h"

class LineEditor;
namespace history { struct Kind; }
class QGroupBox;
class QPushButton;
class QVBoxLayout;
namespace widgets { class DataGrid; class RecordSet; }

struct DocumentScreenSpec {
    QString caption;
    QVector<ListSearchField> search;
    QString listSql;               // parameters from the search fields
    ListGrid list;
    // The fields of a list row that name a document; the lines statement and
    // the gate take them as parameters of the same names.
    QStringList keyFields;
    // The current document's lines. None: a document of one record, shown in
    // its header only (no lines grid, no line panel).
    QString linesSql;
    ListGrid lines;
    StatusGate gate;
    QString noLinesMessage;        // a save without lines
    bool linesOptional = false;    // a document may be saved without lines
    QString deleteQuestion = QStringLiteral("선택된 자료를 삭제하시겠습니까?");
    bool printable = false;        // "출력(F11)"/"미리보기" (Shift+F11) print the current document (printDocument)
    // Where the line panel stands: right of the list and the document, or
    // below the list, right of the lines only (the list then spans the width),
    // or above the lines, right of a column the screen fills (sideColumn(),
    // e.g. an item chooser) over the list.
    enum class LinePanel { BesideAll, BesideLines, AboveLines };
    LinePanel linePanelPlace = LinePanel::BesideAll;
    // The search fields name the document: the key fields are parameters of
    // search fields, the list statement finds that one document (no row: there
    // is none yet) and is not shown. A new document takes its key from the
    // search fields when it is saved; an edit or a delete acts on the document
    // shown (fields typed over since are set back to its key), and an edit
    // locks the fields that name it (the screen passes them as key controls).
    bool namedBySearch = false;
    // Named by search, a list that is always there, empty until its first
    // lines (a warehouse's norms): new and edit both take up the list the
    // search fields name as it is stored (new adds to it), and so does a
    // delete; fields typed over since the search are searched first, and from
    // new or edit on they stay locked until the save or the cancel.
    bool listAlwaysThere = false;
    // The history of the kind's documents (framework/DocumentHistory.h): F7 and
    // the list's pop-up entry "변경 이력" show the current document's.
    const history::Kind *history = nullptr;
};

// Where the cursor goes: the first field of a new document, of an edit, and
// the line panel's last field, where Enter applies the line.
struct FocusPlan {
    QWidget *insert = nullptr;
    QWidget *edit = nullptr;
    QWidget *lastLineField = nullptr;
    // Enter there applies the line in an edit too; false: in a new document
    // only (in an edit it moves on like in any field).
    bool enterAppliesInEdit = true;
    // Where a save refused for want of lines puts the cursor; none: it stays.
    QWidget *noLines = nullptr;
    // Moving through the fields, the header leads into the line panel and the
    // lines grid comes after it; false: the lines grid comes between them.
    bool linesAfterPanel = false;
};

class DocumentScreen : public TfrmZOI010 {
    Q_OBJECT
public:
    DocumentScreen(const QString &programId, DocumentScreenSpec spec, QWidget *parent = nullptr);

    widgets::RecordSet *listRecords() const { return m_list; }
    widgets::DataGrid *listGrid() const { return m_listGrid; }
    // Null for a document without lines.
    widgets::DataGrid *linesGrid() const { return m_linesGrid; }
    LineEditor *lines() const { return m_lines; }
    // The records of the lines grid, for the screen's LineEditor.
    widgets::RecordSet *lineRecords() const { return m_lineRecords; }
    QGroupBox *headerPanel() const { return m_headerPanel; }
    // The group box of the line panel, at the top of its column; a screen may
    // add more below it to the column's layout (one added with a stretch takes
    // the height the column has left).
    QGroupBox *linePanel() const { return m_linePanel; }
    QVBoxLayout *lineColumn() const { return m_lineColumn; }
    // LinePanel::AboveLines: the column left of the lines, the list (or, named
    // by search, its record count) at its foot; the screen inserts its own
    // widgets above it (insertWidget(0, …)).
    QVBoxLayout *sideColumn() const { return m_sideColumn; }

protected:
    // Hand-over of what the screen built; completeForm() last.
    void setHeader(RecordBinding binding, QList<QWidget *> keyControls);
    void setLines(LineEditor *lines);
    // The line panel's "추가" and "삭제": while a document is new or edited they
    // apply the panel to the lines and remove the current line.
    void setLineButtons(QPushButton *append, QPushButton *remove);
    void setFocusPlan(FocusPlan plan) { m_focus = plan; }
    void completeForm();

    // The store, inside the save's or delete's transaction. writeDocument reads
    // the header from the list's current record (the header controls were
    // written into it) and the lines from lines(); it writes back into that
    // record what the save decided (a serial, totals). An edit's key is
    // editKey(): the key as it was when the edit began (of a list always
    // there, new's too).
    virtual void writeDocument(db::Connection &conn, bool inserting) = 0;
    virtual void removeDocument(db::Connection &conn, const Params &key) = 0;

    // Hooks.
    // A new document's defaults, after the header was cleared.
    virtual void startDocument() {}
    // The header's conditions for a save, in order.
    virtual QList<PanelCheck> headerChecks() const { return {}; }
    // The search fields' conditions for a search, in order; a list always
    // there asks them of new, edit and delete as well.
    virtual QList<PanelCheck> searchChecks() const { return {}; }
    // The screen's own refusal, after telling the user why (e.g. a closed
    // day): of a save, once the header's checks hold and before the lines are
    // looked at; of a delete, once the gate let it pass and before the
    // question. True: refused, nothing is written.
    virtual bool refuseSave() { return false; }
    virtual bool refuseDelete(const Params & /*key*/) { return false; }
    // The list's current document was shown (row -1: none).
    virtual void documentShown(int /*row*/) {}
    virtual void printDocument(bool /*toPreview*/) {}

    // The key of a list row as parameters (no row: every field empty).
    Params documentKey(int row) const;
    Params editKey() const { return m_editKey; }
    // The list row's field as text.
    QString listText(const QString &field) const;
    void setListValue(const QString &field, const QVariant &value);
    // The search panel, for a screen that binds a parameter of its own.
    const SearchPanel &searchPanel() const { return m_search; }
    virtual Params searchParams() const { return m_search.params(); }
    const DocumentScreenSpec &documentSpec() const { return m_spec; }
    // Shows the current document again (after a change the screen made).
    void showCurrentDocument();
    // The cursor to the first search field.
    void focusSearch();

    void glSelect() override;
    void glInsert() override;
    void glEdit() override;
    void glSave() override;
    void glCancel() override;
    bool glDelete() override;
    bool glOnKeyDown(QWidget *control, QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildSearchPanel();
    void buildLists();
    void offerHistory();
    void arrange();
    void followScreenWithFocus();
    void setHeaderEditable(bool editable, bool keyLocked);
    void showCount();
    // namedBySearch: the search fields show the key of the list's row.
    void showKeyInSearch(int row);
    void search();
    // listAlwaysThere: the key the search fields name; the list it names,
    // searched when another is shown (false when the fields name none); new
    // or edit taking it up.
    Params namedKey() const;
    bool showNamedList();
    void takeUpNamedList(QWidget *focus);
    // The edit ends without a save: the list's record as it was, browse mode.
    void abandonEdit();
    void printClicked(bool toPreview);

    DocumentScreenSpec m_spec;
    SearchPanel m_search;
    widgets::RecordSet *m_list = nullptr;
    widgets::RecordSet *m_lineRecords = nullptr;
    widgets::DataGrid *m_listGrid = nullptr;
    widgets::DataGrid *m_linesGrid = nullptr;
    QGroupBox *m_headerPanel = nullptr;
    QGroupBox *m_linePanel = nullptr;
    QVBoxLayout *m_lineColumn = nullptr;
    QVBoxLayout *m_sideColumn = nullptr;
    RecordBinding m_header;
    QList<QWidget *> m_keyControls;
    LineEditor *m_lines = nullptr;
    FocusPlan m_focus;
    Params m_editKey;
    bool m_started = false;
};
