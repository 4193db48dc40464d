// Code searches: the typed search with its single-match rule, the list
// window with its keys and its own search, and the lookups a screen
// declares, driven through the fields as a user types.

#include "db/Query.h"
#include "framework/Lookups.h"
#include "framework/PopupWnd.h"
#include "framework/ZOH010.h"
#include "framework/ZOI010.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The unit list carries three conditions and an ORDER BY. The first row of
// typedStatementFromTheFullList expects the typed condition on DETAIL to go after its last AND and
// before the ORDER BY, so the list's own conditions still hold for a typed code.
const QString kUnits = QStringLiteral(
    "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z0025' AND DETAIL <> ' ' AND ITEM1 = 'Y' ORDER BY DETAIL");
// Three columns, where the lookup gives the third a width of "0". hiddenColumnStillComesBack
// expects that column hidden in the window yet still returned, so its value reaches edtDEPT_CODE.
const QString kStores = QStringLiteral("SELECT STRG_CODE, STRG_NAME, DEPT_CODE FROM OX060MS ORDER BY STRG_CODE");
// Has no WHERE and no ORDER BY, so a search made in the window must start a WHERE of its own
// (windowSearchInAListWithoutConditions).
const QString kStoresBare = QStringLiteral("SELECT STRG_CODE, STRG_NAME FROM OX060MS");
// The scalar sub-select has its own WHERE inside parentheses, and the typed column is qualified
// (A.ITEM_NAME). By the clause splitting and condition placement the tests below expect, the name
// condition lands on the outer statement and its parameter drops the "A." qualifier.
const QString kItems = QStringLiteral(
    "SELECT A.ITEM_CODE, A.ITEM_NAME, A.ITEM_STANDARD1, "
    "(SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'Z0025' AND Z.DETAIL = A.GUMAE_UNIT) GUMAE_UNIT_NM "
    "FROM OX010MS A WHERE A.USE_YN = 'Y' ORDER BY A.ITEM_CODE");

// InstallLookups names its fields by objectName, so the name given here is what ties an edit to a
// lookup. Read-only fields are the ones the focus passes over after a pick and the ones a lookup
// fills from its other columns.
QLineEdit *lineEdit(QWidget *parent, const QString &name, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// An entry screen with the lookups of the kinds the screens use: a unit
// code in data-aware edits, a warehouse with a hidden third column and a
// button the screen placed itself, an item searched by its name, and a
// warehouse on the search panel.
class Screen : public TfrmZOI010 {
public:
    // All named fields are built first and the lookups are installed last, after FormCreate, so
    // every name listed in InstallLookups already refers to a widget on the screen.
    Screen() : TfrmZOI010(QStringLiteral("ZZT020"))
    {
        // The two fields the DbEdits are bound to. typedCodeSearch compares them with what the
        // edits show, so a lookup result has to reach the record as well as the screen.
        records = new widgets::RecordSet(this);
        records->setFields({{QStringLiteral("GUMAE_UNIT")}, {QStringLiteral("GUMAE_UNIT_NM")}});

        // The search-panel pair goes in at positions 0 and 1 of m_searchLayout, ahead of anything
        // already in that layout.
        searchCode = lineEdit(panSearch, QStringLiteral("edtSTRG_CODE_S"));
        searchName = lineEdit(panSearch, QStringLiteral("edtSTRG_CODE_NM_S"), true);
        m_searchLayout->insertWidget(0, searchCode);
        m_searchLayout->insertWidget(1, searchName);

        // row puts the given widgets on one horizontal line of panInput, in the order given, which
        // is also the order the focus takes through them.
        auto *form = new QVBoxLayout(panInput);
        auto row = [&](std::initializer_list<QWidget *> widgets) {
            auto *line = new QHBoxLayout;
            for (QWidget *w : widgets)
                line->addWidget(w);
            form->addLayout(line);
        };
        // No button is made here for the unit lookup, unlike the warehouse one. The tests still
        // reach pbtnGUMAE_UNIT through PopupBtn and click it.
        unit = new widgets::DbEdit(records, QStringLiteral("GUMAE_UNIT"), panInput);
        unit->setObjectName(QStringLiteral("dbeGUMAE_UNIT"));
        unitName = new widgets::DbEdit(records, QStringLiteral("GUMAE_UNIT_NM"), panInput);
        unitName->setObjectName(QStringLiteral("dbeGUMAE_UNIT_NM"));
        // Read-only, so after a pick or a typed code the focus moves on to edtSTRG_CODE instead of
        // stopping here (f1OpensTheListAndAPickMovesOn).
        unitName->setReadOnly(true);
        row({unit, unitName});
        strgCode = lineEdit(panInput, QStringLiteral("edtSTRG_CODE"));
        // The screen places this button itself under the lookup's name. hiddenColumnStillComesBack
        // reads its ReturnValue after the pick.
        strgButton = new TPopupBtn(panInput);
        strgButton->setObjectName(QStringLiteral("pbtnSTRG_CODE"));
        strgName = lineEdit(panInput, QStringLiteral("edtSTRG_CODE_NM"), true);
        // Takes the third, hidden column of kStores. It is read-only, so the focus skips it too
        // and goes on to the item row.
        deptCode = lineEdit(panInput, QStringLiteral("edtDEPT_CODE"), true);
        row({strgCode, strgButton, strgName, deptCode});
        // The item is looked up by name (TypedIn::Name), so the user types into edtITEM_NAME while
        // the code field stays read-only and is filled only by a pick.
        itemCode = lineEdit(panInput, QStringLiteral("edtITEM_CODE"), true);
        itemName = lineEdit(panInput, QStringLiteral("edtITEM_NAME"));
        itemStandard = lineEdit(panInput, QStringLiteral("edtITEM_STANDARD1"), true);
        itemUnit = lineEdit(panInput, QStringLiteral("edtGUMAE_UNIT_NM"), true);
        row({itemCode, itemName, itemStandard, itemUnit});
        remark = lineEdit(panInput, QStringLiteral("edtREMARK"));
        row({remark});
        FormCreate();

        // Each entry gives the button name, the fields that take the statement's columns in order,
        // the statement, the typed column, and optionally what is typed, the window's captions,
        // the column widths and handlers. For the warehouse the widths 10 + 40 + 0 give 50 digits;
        // hiddenColumnStillComesBack checks the window width against that figure.
        InstallLookups({
            {QStringLiteral("pbtnGUMAE_UNIT"), {QStringLiteral("dbeGUMAE_UNIT"), QStringLiteral("dbeGUMAE_UNIT_NM")},
             kUnits, QStringLiteral("DETAIL")},
            {QStringLiteral("pbtnSTRG_CODE"),
             {QStringLiteral("edtSTRG_CODE"), QStringLiteral("edtSTRG_CODE_NM"), QStringLiteral("edtDEPT_CODE")},
             kStores, QStringLiteral("STRG_CODE"), TypedIn::Code,
             {QStringLiteral("코드"), QStringLiteral("창고명"), QStringLiteral("부서")},
             {QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("0")}},
            {QStringLiteral("pbtnITEM_CODE"),
             {QStringLiteral("edtITEM_CODE"), QStringLiteral("edtITEM_NAME"), QStringLiteral("edtITEM_STANDARD1"),
              QStringLiteral("edtGUMAE_UNIT_NM")},
             kItems, QStringLiteral("A.ITEM_NAME"), TypedIn::Name, {}, {},
             {.afterPick =
                  [this](TPopupBtn &b) {
                      // The throw comes before the append. So a failed pick records nothing, and
                      // the single entry that failingPickHandlerIsShown finds comes from the
                      // second, clean pick.
                      if (!pickFailure.isEmpty())
                          throw db::DbError(pickFailure);
                      // Column 0 of the returned row is the item code. value(0) gives an empty
                      // string if the list is empty.
                      itemPicks << b.ReturnValue.value(0);
                  },
              .afterClear = [this] { ++itemClears; }}},
            {QStringLiteral("pbtnSTRG_CODE_S"), {QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("edtSTRG_CODE_NM_S")},
             kStoresBare, QStringLiteral("STRG_CODE")},
        });
    }

    // Owned by the screen through its parent and kept for the tests to read the bound field
    // values.
    widgets::RecordSet *records;
    widgets::DbEdit *unit, *unitName;
    QLineEdit *searchCode, *searchName, *strgCode, *strgName, *deptCode, *itemCode, *itemName, *itemStandard,
        *itemUnit, *remark;
    // Kept so tests can read ReturnValue, the full row of the last pick, including columns no
    // field shows.
    TPopupBtn *strgButton;
    // The codes the item lookup's afterPick saw, in order.
    QStringList itemPicks;
    // Counts afterClear calls. searchByName expects exactly one more when the name field only gets
    // the focus again.
    int itemClears = 0;
    // Empty lets the handler record the pick normally.
    QString pickFailure;   // the screen's pick handler fails with this

protected:
    // startInsert expects the focus on the unit edit after bbtAddClick, and the append gives the
    // DbEdits a record to write into.
    void glInsert() override
    {
        records->append();
        unit->setFocus();
    }
};

// Filled by answerWindow only when a pointer is passed. codes is read before act runs, so it holds
// the list as first opened, not after a search in the window.
struct Opened {
    bool shown = false;
    QStringList codes;   // column 0 of the list as the window showed it
};

// Answers the next code search window: notes what it listed, then lets
// `act` work in it and returns the window's result.
void answerWindow(DialogRecorder &dialogs, Opened *opened, std::function<void(TfrmPopupWnd &)> act)
{
    // Each call queues one handler, and each dialog uses up the next one. Tests check
    // dialogHandlers.isEmpty() to see that a window did open, and a handler left queued means none
    // did.
    dialogs.dialogHandlers.enqueue([opened, act](QDialog *d) {
        auto *wnd = qobject_cast<TfrmPopupWnd *>(d);
        // A dialog that isn't the code window is rejected without running act.
        if (!wnd)
            return int(QDialog::Rejected);
        if (opened) {
            opened->shown = true;
            for (int row = 0; row < wnd->DBGrid->rowCount(); ++row)
                opened->codes << wnd->DBGrid->cellText(0, row);
        }
        if (act)
            act(*wnd);
        // Returns whatever result act left behind, such as Accepted after Enter on the grid or
        // Rejected after Escape.
        return wnd->result();
    });
}

// Chooses the row whose column 0 shows `code` and presses Enter on the grid.
void pickCode(TfrmPopupWnd &wnd, const QString &code)
{
    // There is no break, so if a code appears in several rows the last one wins. If it appears in
    // none, the current row stays and Enter picks that row.
    for (int row = 0; row < wnd.DBGrid->rowCount(); ++row) {
        if (wnd.DBGrid->cellText(0, row) == code)
            wnd.DBGrid->setCurrentRow(row);
    }
    QTest::keyClick(wnd.DBGrid, Qt::Key_Return);
}

// The combo index matches the grid column to search in. The text box is emptied first so earlier
// text can't join the new search, and Enter runs the window's own search.
void search(TfrmPopupWnd &wnd, int column, const QString &text)
{
    wnd.ComboBox->setCurrentIndex(column);
    wnd.Edit->clear();
    typeText(wnd.Edit, text);
    QTest::keyClick(wnd.Edit, Qt::Key_Return);
}

// Reads one grid column top to bottom as the window shows it, so its result reflects the latest
// search in the window.
QStringList column(const TfrmPopupWnd &wnd, int col)
{
    QStringList texts;
    for (int row = 0; row < wnd.DBGrid->rowCount(); ++row)
        texts << wnd.DBGrid->cellText(col, row);
    return texts;
}

void startInsert(Screen &s)
{
    // bbtAddClick must succeed and leave the focus on the unit edit, which the lookup tests then
    // type into.
    QVERIFY(s.bbtAddClick());
    QCOMPARE(QApplication::focusWidget(), s.unit);
}

// Types into the field that has the focus and leaves it with Enter.
void typeAndLeave(QWidget *field, const QString &text)
{
    // Keys go to the field given, and the focus set here makes Enter leave this field as it would
    // for a user.
    field->setFocus();
    // Select all and delete clear any earlier text, so the typed text replaces it. An empty text
    // leaves the field empty, which leavingAnEmptyCodeClearsCodeAndName relies on.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
    // Leaving with Enter is what starts the typed search or the clearing.
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

// Each test builds its own session, dialog recorder and screen. Window handlers are queued before
// the key that opens the window, since the window is answered while it is being opened.
class TestLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // clauseLines is expected to break a statement before clause words only outside parentheses
    // and quotes. Existing line breaks and indents are dropped, and words that merely contain a
    // keyword, such as DATE_FROM, stay whole.
    void statementLines_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("clauses outside parentheses and quotes") << QStringLiteral(
            "SELECT A, (SELECT MAX(B) FROM U WHERE U.K = T.K) M FROM T WHERE X = 'a and b' AND Y = 1 ORDER BY A")
            << QStringList{"SELECT A, (SELECT MAX(B) FROM U WHERE U.K = T.K) M", "FROM T", "WHERE X = 'a and b'",
                           "AND Y = 1", "ORDER BY A"};
        QTest::newRow("lines kept, words containing keywords not split")
            << QStringLiteral("SELECT BRAND, DATE_FROM\n  FROM T\n GROUP BY BRAND, DATE_FROM")
            << QStringList{"SELECT BRAND, DATE_FROM", "FROM T", "GROUP BY BRAND, DATE_FROM"};
    }
    void statementLines()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, lines);
        QCOMPARE(popup::clauseLines(sql), lines);
    }

    // prefixStatement is expected to add "column LIKE :param || '%'" as a WHERE or an AND line. In
    // the third row the column A.PURC_NO gives the parameter :PURC_NO, without its qualifier.
    void typedStatementFromTheFullList_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        QTest::newRow("condition before ORDER BY") << kUnits << "DETAIL"
            << "SELECT DETAIL, DETAIL_NAME\nFROM ZX010MS\nWHERE HEAD = 'Z0025'\nAND DETAIL <> ' '\nAND ITEM1 = 'Y'\n"
               "AND DETAIL LIKE :DETAIL || '%'\nORDER BY DETAIL";
        QTest::newRow("no condition yet: the WHERE") << "SELECT C_CODE, C_NAME FROM VA050MS" << "C_NAME"
            << "SELECT C_CODE, C_NAME\nFROM VA050MS\nWHERE C_NAME LIKE :C_NAME || '%'";
        QTest::newRow("before GROUP BY, parameter without qualifier")
            << "SELECT A.PURC_DATE, MAX(A.PURC_NO) PURC_NO FROM OA010MS A WHERE A.APPR_GUBUN = '2' "
               "GROUP BY A.PURC_DATE ORDER BY A.PURC_DATE"
            << "A.PURC_NO"
            << "SELECT A.PURC_DATE, MAX(A.PURC_NO) PURC_NO\nFROM OA010MS A\nWHERE A.APPR_GUBUN = '2'\n"
               "AND A.PURC_NO LIKE :PURC_NO || '%'\nGROUP BY A.PURC_DATE\nORDER BY A.PURC_DATE";
    }
    void typedStatementFromTheFullList()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        QCOMPARE(popup::prefixStatement(sql, column), expected);
    }

    // The condition C goes after the last AND that follows the WHERE. An AND of a join before the
    // WHERE does not count, and a sub-select kept whole on the WHERE line hides its inner ANDs.
    // With no WHERE, it becomes a WHERE line before GROUP BY or ORDER BY, or at the end.
    void searchConditionPlacement_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no WHERE, GROUP BY, ORDER BY: one WHERE line appended")
            << QStringList{"SELECT A, B", "FROM T"} << QStringList{"SELECT A, B", "FROM T", "WHERE C"};
        QTest::newRow("before ORDER BY") << QStringList{"SELECT A", "FROM T", "ORDER BY A"}
                                         << QStringList{"SELECT A", "FROM T", "WHERE C", "ORDER BY A"};
        QTest::newRow("before GROUP BY")
            << QStringList{"SELECT A", "FROM T", "GROUP BY A", "ORDER BY A"}
            << QStringList{"SELECT A", "FROM T", "WHERE C", "GROUP BY A", "ORDER BY A"};
        QTest::newRow("after the last AND of the WHERE")
            << QStringList{"SELECT A", "FROM T", "WHERE X = 1", "AND Y = 2", "ORDER BY A"}
            << QStringList{"SELECT A", "FROM T", "WHERE X = 1", "AND Y = 2", "AND C", "ORDER BY A"};
        QTest::newRow("AND of a join before the WHERE")
            << QStringList{"SELECT A", "FROM T JOIN U ON T.K = U.K", "AND T.L = U.L", "WHERE X = 1", "ORDER BY A"}
            << QStringList{"SELECT A", "FROM T JOIN U ON T.K = U.K", "AND T.L = U.L", "WHERE X = 1", "AND C", "ORDER BY A"};
        QTest::newRow("WHERE without AND")
            << QStringList{"SELECT A", "FROM T", "WHERE X = 1", "ORDER BY A"}
            << QStringList{"SELECT A", "FROM T", "WHERE X = 1", "AND C", "ORDER BY A"};
        QTest::newRow("sub-select on the WHERE line")
            << QStringList{"SELECT A", "FROM T", "WHERE X IN (SELECT D FROM U WHERE E = 1 AND F = 2)", "ORDER BY A"}
            << QStringList{"SELECT A", "FROM T", "WHERE X IN (SELECT D FROM U WHERE E = 1 AND F = 2)", "AND C", "ORDER BY A"};
    }
    void searchConditionPlacement()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QCOMPARE(popup::withSearchCondition(lines, QStringLiteral("C")), expected);
    }

    // typed is what the user leaves in the unit edit, and window says whether the list opens.
    // listed holds the codes it shows, and code and name are what the edit, its name field and the
    // record end with.
    void typedCodeSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("window");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("pick");     // empty: Escape
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("full code: taken without a window") << "HD" << false << QStringList() << "" << "HD" << "마리";
        QTest::newRow("prefix: just those codes, one picked")
            << "B" << true << QStringList{"BG", "BN", "BT", "BX"} << "BX" << "BX" << "BOX";
        // A code that names nothing is never left in the fields.
        QTest::newRow("prefix cancelled: emptied") << "M" << true << QStringList{"MG", "ML", "MT"} << "" << "" << "";
        QTest::newRow("no match: an empty list, emptied") << "ZZ" << true << QStringList() << "" << "" << "";
        // GL is kept out by one of kUnits' own conditions, so its typed search lists nothing and
        // the fields are emptied.
        QTest::newRow("a condition of the list holds: emptied") << "GL" << true << QStringList() << "" << "" << "";
    }
    void typedCodeSearch()
    {
        QFETCH(QString, typed);
        QFETCH(bool, window);
        QFETCH(QStringList, listed);
        QFETCH(QString, pick);
        QFETCH(QString, code);
        QFETCH(QString, name);
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        // A code and name are set first, so the cancelled and no-match rows show that earlier
        // values are emptied rather than kept.
        typeAndLeave(s.unit, QStringLiteral("HD"));   // a code and its name there before
        QCOMPARE(s.unitName->text(), QStringLiteral("마리"));
        Opened opened;
        // Queued even when no window is expected. In the full-code row it simply stays unused and
        // opened.shown stays false.
        answerWindow(dialogs, &opened, [pick](TfrmPopupWnd &wnd) {
            if (pick.isEmpty())
                QTest::keyClick(wnd.DBGrid, Qt::Key_Escape);
            else
                pickCode(wnd, pick);
        });
        typeAndLeave(s.unit, typed);
        QCOMPARE(opened.shown, window);
        QCOMPARE(opened.codes, listed);
        QCOMPARE(s.unit->text(), code);
        QCOMPARE(s.unitName->text(), name);
        // The bound record must agree with the edits, so the lookup writes through the data-aware
        // fields.
        QCOMPARE(s.records->text(QStringLiteral("GUMAE_UNIT")), code);   // the record holds what the fields show
        QCOMPARE(s.records->text(QStringLiteral("GUMAE_UNIT_NM")), name);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void searchByName()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        // Only one item name starts with this text, so it is taken without a window and afterPick
        // runs once.
        typeAndLeave(s.itemName, QStringLiteral("한우 채"));   // one item: no window
        QCOMPARE(s.itemCode->text(), QStringLiteral("L1010003"));
        QCOMPARE(s.itemName->text(), QStringLiteral("한우 채끝"));
        QCOMPARE(s.itemStandard->text(), QStringLiteral("1kg/팩"));
        QCOMPARE(s.itemUnit->text(), QStringLiteral("KG"));
        QCOMPARE(s.itemPicks, QStringList{QStringLiteral("L1010003")});

        // Entering the name again clears the code and what came with it.
        const int clearsBefore = s.itemClears;
        // Only giving the name field the focus clears the code and the fields filled with it, and
        // calls afterClear once. The name itself stays for the user to change.
        s.itemName->setFocus();
        QCOMPARE(s.itemCode->text(), QString());
        QCOMPARE(s.itemStandard->text(), QString());
        QCOMPARE(s.itemName->text(), QStringLiteral("한우 채끝"));
        QCOMPARE(s.itemClears, clearsBefore + 1);

        Opened opened;
        answerWindow(dialogs, &opened, [](TfrmPopupWnd &wnd) { pickCode(wnd, QStringLiteral("L1010005")); });
        typeAndLeave(s.itemName, QStringLiteral("한우 "));
        // A shorter prefix matches six items, so the window opens with six rows.
        QCOMPARE(opened.codes.size(), 6);
        QCOMPARE(s.itemName->text(), QStringLiteral("한우 사태"));
        QCOMPARE(s.itemCode->text(), QStringLiteral("L1010005"));
    }

    void hiddenColumnStillComesBack()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        bool checked = false;
        answerWindow(dialogs, nullptr, [&checked](TfrmPopupWnd &wnd) {
            // The window title, and three combo entries for three columns, show the hidden column
            // is still offered as a search column.
            QCOMPARE(wnd.windowTitle(), QStringLiteral("코드검색"));
            QVERIFY(wnd.DBGrid->isColumnVisible(0));
            QVERIFY(wnd.DBGrid->isColumnVisible(1));
            QVERIFY(!wnd.DBGrid->isColumnVisible(2));
            QCOMPARE(wnd.ComboBox->count(), 3);   // the chooser offers every column
            QCOMPARE(wnd.ComboBox->itemText(1), QStringLiteral("창고명"));
            const int digit = wnd.DBGrid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
            // 10 + 40 = 50 digit widths of '0', plus two scroll-bar widths plus 15. The zero-width
            // column adds nothing to this lower bound.
            QVERIFY(wnd.width() >= 2 * wnd.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 50 * digit + 15);
            pickCode(wnd, QStringLiteral("110"));
            checked = true;
        });
        s.strgCode->setFocus();
        QTest::keyClick(s.strgCode, Qt::Key_F1);
        QVERIFY(checked);
        // The returned row includes the hidden third column, which is where edtDEPT_CODE's 1300
        // comes from.
        QCOMPARE(s.strgButton->ReturnValue, (QStringList{"110", "식품창고", "1300"}));
        QCOMPARE(s.strgName->text(), QStringLiteral("식품창고"));
        QCOMPARE(s.deptCode->text(), QStringLiteral("1300"));
        // The focus moves on past the lookup's own read-only fields.
        QCOMPARE(QApplication::focusWidget(), s.itemCode);
    }

    void nullNameComesBackAsOneBlank()
    {
        TestSession session;
        // A unit whose name is NULL, added only for this test's session.
        db::exec(session.conn(), QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Z0025', 'QQ', NULL, 'Y')"));
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        typeAndLeave(s.unit, QStringLiteral("QQ"));
        TPopupBtn *button = s.PopupBtn(QStringLiteral("pbtnGUMAE_UNIT"));
        QVERIFY(button);
        QCOMPARE(button->ModalResult, QDialog::Accepted);
        // The NULL name comes back in ReturnValue as a single blank. Both the name field and the
        // record still end empty.
        QCOMPARE(button->ReturnValue, (QStringList{"QQ", " "}));
        QCOMPARE(s.unitName->text(), QString());
        QCOMPARE(s.records->text(QStringLiteral("GUMAE_UNIT_NM")), QString());
    }

    void windowSearchTakesTheTextAsItIs()
    {
        TestSession session;
        // A name with a doubled quote, so the stored name holds one apostrophe.
        db::exec(session.conn(),
                 QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Z0025', 'QT', 'O''Brien 통', 'Y')"));
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        QStringList found, injected;
        answerWindow(dialogs, nullptr, [&](TfrmPopupWnd &wnd) {
            // Text meant to break out of a quoted condition. Taken as plain text, it matches no
            // name and the list is empty.
            search(wnd, 1, QStringLiteral("' OR 'a'='a"));
            injected = column(wnd, 0);
            // The same apostrophe used as ordinary text finds the one stored name, and Enter on
            // the grid then picks that row.
            search(wnd, 1, QStringLiteral("O'Bri"));
            found = column(wnd, 1);
            QTest::keyClick(wnd.DBGrid, Qt::Key_Return);
        });
        s.unit->setFocus();
        QTest::keyClick(s.unit, Qt::Key_F1);
        QCOMPARE(injected, QStringList());
        QCOMPARE(found, QStringList{QStringLiteral("O'Brien 통")});
        QCOMPARE(s.unit->text(), QStringLiteral("QT"));
        QCOMPARE(s.unitName->text(), QStringLiteral("O'Brien 통"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void windowSearchInAListWithoutConditions()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        // Both counts are read from the database, so the test depends on no fixed row numbers.
        // named must lie strictly between 0 and all so the search really narrows the list.
        const int stores = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX060MS")).toInt();
        const int named = session.scalar(QStringLiteral("SELECT COUNT(*) FROM OX060MS WHERE STRG_NAME LIKE '%창고%'")).toInt();
        QVERIFY(named > 0 && named < stores);
        int all = 0;
        QStringList names, codes, retrieved;
        answerWindow(dialogs, nullptr, [&](TfrmPopupWnd &wnd) {
            all = wnd.DBGrid->rowCount();
            search(wnd, 1, QStringLiteral("창고"));                 // the name column, Enter in the text box
            names = column(wnd, 1);
            // Ctrl+A in the text box also runs a search, here on the code column. The check below
            // only asks that each code contain '2'.
            wnd.ComboBox->setCurrentIndex(0);                        // the code column, Ctrl+A
            wnd.Edit->clear();
            typeText(wnd.Edit, QStringLiteral("2"));
            QTest::keyClick(wnd.Edit, Qt::Key_A, Qt::ControlModifier);
            codes = column(wnd, 0);
            // With an empty text the retrieve button lists every row again, as the count check on
            // retrieved shows.
            wnd.Edit->clear();                                        // an empty text lists all again
            wnd.SpeedButtonRetrieve->click();
            retrieved = column(wnd, 0);
            pickCode(wnd, QStringLiteral("320"));
        });
        // A search-panel lookup works in browse mode.
        s.searchCode->setFocus();
        QTest::keyClick(s.searchCode, Qt::Key_F1);
        // The window opens with every warehouse, since kStoresBare has no conditions.
        QCOMPARE(all, stores);
        QCOMPARE(names.size(), named);
        for (const QString &name : std::as_const(names))
            QVERIFY2(name.contains(QStringLiteral("창고")), qPrintable(name));
        QVERIFY(!codes.isEmpty());
        for (const QString &code : std::as_const(codes))
            QVERIFY2(code.contains(QLatin1Char('2')), qPrintable(code));
        QCOMPARE(retrieved.size(), stores);
        QCOMPARE(s.searchCode->text(), QStringLiteral("320"));
        QCOMPARE(s.searchName->text(), QStringLiteral("전기실"));
        QVERIFY(dialogs.messages.isEmpty());

        // Leaving it empty clears code and name, in browse mode too.
        typeAndLeave(s.searchCode, QString());
        // Leaving the search code empty clears its name, as on the input panel.
        QCOMPARE(s.searchName->text(), QString());
    }

    // Escape is sent to each of the window's three input widgets in turn, and the cancel button is
    // clicked instead.
    void escapeCancels_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("grid") << "DBGrid";
        QTest::newRow("text box") << "Edit";
        QTest::newRow("column chooser") << "ComboBox";
        QTest::newRow("cancel button") << "SpeedButtonCancel";
    }
    void escapeCancels()
    {
        QFETCH(QString, where);
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        typeAndLeave(s.unit, QStringLiteral("KG"));
        answerWindow(dialogs, nullptr, [where](TfrmPopupWnd &wnd) {
            QWidget *w = wnd.findChild<QWidget *>(where);
            QVERIFY(w);
            // The cancel button is a QToolButton and is clicked. The other widgets get an Escape
            // key.
            if (auto *b = qobject_cast<QToolButton *>(w))
                b->click();
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        s.unit->setFocus();
        QTest::keyClick(s.unit, Qt::Key_F1);
        TPopupBtn *button = s.PopupBtn(QStringLiteral("pbtnGUMAE_UNIT"));
        // A cancelled window leaves ModalResult Rejected and an empty ReturnValue.
        QCOMPARE(button->ModalResult, QDialog::Rejected);
        QCOMPARE(button->ReturnValue, QStringList());
        QCOMPARE(s.unit->text(), QStringLiteral("KG"));
        // The name for KG is shown as "KG" from the earlier typed code. Cancelling leaves both
        // fields and the focus as they were.
        QCOMPARE(s.unitName->text(), QStringLiteral("KG"));
        QCOMPARE(QApplication::focusWidget(), s.unit);
    }

    void f1OpensTheListAndAPickMovesOn()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        Opened opened;
        answerWindow(dialogs, &opened, [](TfrmPopupWnd &wnd) { pickCode(wnd, QStringLiteral("EA")); });
        QTest::keyClick(s.unit, Qt::Key_F1);
        QVERIFY(opened.shown);
        // The full list is every row meeting kUnits' conditions, counted here with the same WHERE.
        QCOMPARE(opened.codes.size(),
                 session.scalar(QStringLiteral("SELECT COUNT(*) FROM ZX010MS WHERE HEAD = 'Z0025' AND DETAIL <> ' ' AND ITEM1 = 'Y'")).toInt());
        QCOMPARE(s.unit->text(), QStringLiteral("EA"));
        QCOMPARE(s.unitName->text(), QStringLiteral("EA"));
        QCOMPARE(QApplication::focusWidget(), s.strgCode);   // past the read-only name
        // The handler was used by the F1 window, and no second window opened when the focus left
        // the picked code.
        QVERIFY(dialogs.dialogHandlers.isEmpty());           // leaving the picked code searched nothing

        // F1 in the name field opens the same list; a click on the button too.
        answerWindow(dialogs, &opened, nullptr);
        s.unitName->setFocus();
        QTest::keyClick(s.unitName, Qt::Key_F1);
        QVERIFY(dialogs.dialogHandlers.isEmpty());
        answerWindow(dialogs, &opened, nullptr);
        s.PopupBtn(QStringLiteral("pbtnGUMAE_UNIT"))->click();
        QVERIFY(dialogs.dialogHandlers.isEmpty());
    }

    void leavingAnEmptyCodeClearsCodeAndName()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        typeAndLeave(s.strgCode, QStringLiteral("110"));
        QCOMPARE(s.strgName->text(), QStringLiteral("식품창고"));
        QCOMPARE(s.deptCode->text(), QStringLiteral("1300"));
        // Leaving the code empty also clears edtDEPT_CODE, filled from the hidden column.
        typeAndLeave(s.strgCode, QString());
        QCOMPARE(s.strgCode->text(), QString());
        QCOMPARE(s.strgName->text(), QString());
        QCOMPARE(s.deptCode->text(), QString());
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A new document empties the fields; the same code typed again must
    // bring its name and the rest back.
    void sameCodeAgainAfterTheFieldsWereCleared()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        typeAndLeave(s.strgCode, QStringLiteral("110"));
        QCOMPARE(s.strgName->text(), QStringLiteral("식품창고"));
        // ClearPanel empties the fields behind the lookup's back. The same code typed next must
        // still run its search instead of counting as unchanged.
        TfrmZOI010::ClearPanel(s.panInput);
        QCOMPARE(s.deptCode->text(), QString());
        typeAndLeave(s.strgCode, QStringLiteral("110"));
        QCOMPARE(s.strgName->text(), QStringLiteral("식품창고"));
        QCOMPARE(s.deptCode->text(), QStringLiteral("1300"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A failing pick handler is shown like any failed action; the screen goes on.
    void failingPickHandlerIsShown()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        s.pickFailure = QStringLiteral("could not read the stock");
        typeAndLeave(s.itemName, QStringLiteral("한우 채"));
        // The recorded message has a full stop added to the handler's text and is of kind Error.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("could not read the stock.")});
        QCOMPARE(dialogs.messages.first().kind, MessageKind::Error);
        // The fields are already filled when afterPick throws, so the failure leaves the pick on
        // screen.
        QCOMPARE(s.itemCode->text(), QStringLiteral("L1010003"));   // the pick itself stands
        s.pickFailure.clear();
        typeAndLeave(s.itemName, QStringLiteral("한우 채"));
        QCOMPARE(s.itemPicks, QStringList{QStringLiteral("L1010003")});
        QCOMPARE(dialogs.messages.size(), 1);
    }

    void windowKeys()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<Screen> screen;
        Screen &s = screen.form;
        startInsert(s);
        QStringList focus;   // names: the window is gone once the click ends
        // The window is not shown here: its own focus (the field it gives
        // the keys to once active) is what the keys move.
        answerWindow(dialogs, nullptr, [&focus](TfrmPopupWnd &wnd) {
            // Notes names, not pointers: the window is destroyed once the answering click ends.
            auto noteFocus = [&focus, &wnd] { focus << (wnd.focusWidget() ? wnd.focusWidget()->objectName() : QString()); };
            noteFocus();                                             // a list to pick from: the grid
            wnd.Edit->setFocus();
            // From the text box, Left moves to the column chooser, Right moves back, and Down goes
            // to the grid, giving the sequence checked below.
            QTest::keyClick(wnd.Edit, Qt::Key_Left);
            noteFocus();
            QTest::keyClick(wnd.ComboBox, Qt::Key_Right);
            noteFocus();
            QTest::keyClick(wnd.Edit, Qt::Key_Down);
            noteFocus();
            // Down in the grid moves from the first row to the second, so Enter picks BN.
            QTest::keyClick(wnd.DBGrid, Qt::Key_Down);               // the grid moves its row
            QTest::keyClick(wnd.DBGrid, Qt::Key_Return);
        });
        QTest::keyClick(s.unit, Qt::Key_F1);
        QCOMPARE(focus, (QStringList{"DBGrid", "ComboBox", "Edit", "DBGrid"}));
        QCOMPARE(s.unit->text(), QStringLiteral("BN"));   // the second code
    }

    void pickingDialog()
    {
        TestSession session;
        DialogRecorder dialogs;
        // A dialog-style form with one unit lookup. name has NoFocus, so both Enter and Up skip
        // it.
        class Dialog : public TfrmZOH010 {
        public:
            Dialog()
            {
                auto *layout = new QHBoxLayout(panMain);
                code = lineEdit(panMain, QStringLiteral("edtDETAIL"));
                name = lineEdit(panMain, QStringLiteral("edtDETAIL_NAME"), true);
                name->setFocusPolicy(Qt::NoFocus);
                other = lineEdit(panMain, QStringLiteral("edtOTHER"));
                layout->addWidget(code);
                layout->addWidget(name);
                layout->addWidget(other);
                FormCreate();
                InstallLookups({{QStringLiteral("pbtnDETAIL"), {QStringLiteral("edtDETAIL"), QStringLiteral("edtDETAIL_NAME")},
                                 kUnits, QStringLiteral("DETAIL")}});
            }
            QLineEdit *code, *name, *other;
        } d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.code->setFocus();
        // The field with the focus is shown with a yellow base.
        QCOMPARE(d.code->palette().color(QPalette::Base), QColor(Qt::yellow));
        typeText(d.code, QStringLiteral("TR"));
        // Enter after a typed code fills the name and moves the focus on without accepting the
        // dialog.
        QTest::keyClick(d.code, Qt::Key_Return);   // moves on; the dialog stays open
        QVERIFY(d.isVisible());
        QCOMPARE(d.name->text(), QStringLiteral("판"));
        QCOMPARE(QApplication::focusWidget(), d.other);
        QTest::keyClick(d.other, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), d.code);
        // GetSystemDate is expected to match the database's date in yyyy-mm-dd form.
        QCOMPARE(d.GetSystemDate(), session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'yyyy-mm-dd')")));
    }
};

// The .moc include is needed because TestLookup, a Q_OBJECT class, is declared in this .cpp.
// QTEST_MAIN runs each private slot as a test, and each _data slot's rows feed the test of the
// same name.
QTEST_MAIN(TestLookup)
#include "tst_lookup.moc"
