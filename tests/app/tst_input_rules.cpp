// The input rules every screen shares, met as a user meets them: numbers
// typed within the digits of their column and without a minus sign, a grid
// cell that refuses zero and nothing, codes that name nothing left empty and
// refused by the save, text within its column, the cursor in the first
// search field of a screen just opened, Tab from a field to the button that
// acts on it, Enter on a focused button, and captions read in full.

#include "app/Areas.h"
#include "app/O0Main.h"
#include "db/Catalogue.h"
#include "db/Query.h"
#include "framework/DocumentScreen.h"
#include "framework/LineEditor.h"
#include "framework/PopupWnd.h"
#include "framework/ProgramTable.h"
#include "framework/ZOI010.h"
#include "modules/receiving/OCI010.h"
#include "modules/receiving/OCI011.h"
#include "modules/receiving/ReceivingFixtures.h"
#include "support/Captions.h"
#include "support/DialogRecorder.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

const QString kOrder = QStringLiteral("OR20990100001");

// Reads the date from the database session rather than the test machine, so that fixtures are
// dated by the server's clock; the result is text in the form YYYY-MM-DD.
QString today(TestSession &s) { return s.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")); }

// Counts a table's rows. Tests read this before and after an attempt to show that nothing was
// stored. The table name is joined straight into the SQL, so only catalogue table names from the
// test data are passed.
int count(TestSession &s, const QString &table)
{
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// A program's screen in a window of its own, shown and active.
std::unique_ptr<TfrmZOI010> open(const QString &programId)
{
    // The registered screen is cast to TfrmZOI010. An unknown program id, or a screen of another
    // class, gives a null pointer, which is returned as is so that the caller's QVERIFY fails.
    std::unique_ptr<TfrmZOI010> screen(qobject_cast<TfrmZOI010 *>(CreateRegisteredScreen(programId)));
    if (!screen)
        return screen;
    // The unique_ptr owns the screen. Leaving delete-on-close on would let a close delete it a
    // second time.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    // Keys and focus only land in an active window. If the screen never becomes active, it is
    // deleted and null is returned.
    if (!QTest::qWaitForWindowActive(screen.get()))
        screen.reset();
    return screen;
}

// Searches the screen's children recursively by object name. The result is null when no child has
// that name or the child is not of type W (QLineEdit unless given).
template <typename W = QLineEdit>
W *field(QWidget *screen, const QString &name)
{
    return screen->findChild<W *>(name);
}

// Sends the key to whatever has focus, as a user's keystroke would go. The fallback only takes it
// when nothing in the application has focus. This is how F4 and F2 reach the screens.
void key(Qt::Key k, QWidget *fallback)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fallback, k);
}

// Goes into the field, types over its text and leaves it with Enter.
void enter(QLineEdit *e, const QString &text)
{
    // Tab as the focus reason enters the field as a user moving into it would, and selectAll makes
    // the typed text replace what was there. qWait(0) then lets the work queued by leaving the
    // field (a code search, say) finish before the caller checks.
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    typeText(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::qWait(0);
}

// Notes whether the next code search window opened and how many rows it
// listed, and closes it without a pick.
void watchLookupWindow(DialogRecorder &dialogs, int *listed)
{
    // The handler answers the next dialog the recorder sees. For a code search window it stores
    // the number of rows listed. It always rejects, so nothing is picked. If some other dialog
    // comes first, listed stays -1 and the caller's check for 0 fails. The int that listed points
    // to must outlive the handler.
    dialogs.dialogHandlers.enqueue([listed](QDialog *d) {
        if (auto *wnd = qobject_cast<TfrmPopupWnd *>(d))
            *listed = wnd->DBGrid->rowCount();
        return int(QDialog::Rejected);
    });
}

// The column of the catalogue an edit of a document screen is for: its name
// without the lower-case prefix, in capitals (dbeREMARK_MS: REMARK). "_S"
// marks a search field, "_MS" the header's table, "_DT" the lines' table; a
// code's name (C_CODE_NM) is the name column of that code's table.
const db::Column *columnOf(const QString &objectName, const QString &header, const QString &lines)
{
    // Traced: "edtSTRG_CODE_S" loses "edt" to become STRG_CODE_S, then loses "_S" to become
    // STRG_CODE, which is looked for in header, lines and OX010MS. "edtSils_Qty" stops stripping
    // at the capital S and becomes SILS_QTY.
    QString name = objectName;
    // Only the leading lower-case run is removed, so a name that is all lower case ends up empty
    // and matches no column.
    while (!name.isEmpty() && name.at(0).isLower())
        name.remove(0, 1);
    name = name.toUpper();
    // "_S" comes off before the table suffixes are checked. For example, C_CODE_NM_S becomes
    // C_CODE_NM and is then found in the map below.
    if (name.endsWith(QLatin1String("_S")))
        name.chop(2);
    // With no suffix, the tables are tried in this order and the first one holding the column
    // wins. OX010MS is only the last resort.
    QStringList tables{header, lines, QStringLiteral("OX010MS")};
    if (name.endsWith(QLatin1String("_MS")))
        name.chop(3), tables = QStringList{header};
    else if (name.endsWith(QLatin1String("_DT")))
        name.chop(3), tables = QStringList{lines};
    // These name fields show a name from the code's own table. The map is checked before the
    // tables above, so a mapped name never falls through to header or lines; for example,
    // STRG_CODE_NM resolves to OX060MS.STRG_NAME.
    static const QHash<QString, QPair<QString, QString>> names{
        {QStringLiteral("C_CODE_NM"), {QStringLiteral("VA050MS"), QStringLiteral("C_NAME")}},
        {QStringLiteral("STRG_CODE_NM"), {QStringLiteral("OX060MS"), QStringLiteral("STRG_NAME")}},
        {QStringLiteral("DEPT_CODE_NM"), {QStringLiteral("QA160MS"), QStringLiteral("AFF_DEPT_NAME")}},
        {QStringLiteral("WORK_DEPT_NM"), {QStringLiteral("QA160MS"), QStringLiteral("AFF_DEPT_NAME")}},
        {QStringLiteral("JOB_EMP_NO_NM"), {QStringLiteral("QA010MS"), QStringLiteral("EMP_K_NAME")}},
        {QStringLiteral("WORK_EMP_NO_NM"), {QStringLiteral("QA010MS"), QStringLiteral("EMP_K_NAME")}},
        {QStringLiteral("FACI_NAME"), {QStringLiteral("OG010MS"), QStringLiteral("FACI_NAME")}},
    };
    if (names.contains(name))
        return db::findColumn(*db::findTable(names.value(name).first), names.value(name).second);
    for (const QString &table : tables)
        if (const db::Column *c = db::findColumn(*db::findTable(table), name))
            return c;
    // Null when no table holds the column. The caller then reports the field with "unknown" as its
    // column size.
    return nullptr;
}

} // namespace

// Each test builds its own TestSession and DialogRecorder before any screen opens. The recorder's
// queued handlers answer the dialogs a screen opens, and its texts() are the messages compared.
class TestInputRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any test, since every test opens screens by program id, directly or from
    // the menu.
    void initTestCase() { RegisterAreas(); }

    // ---------------------------------------------------------------- numbers

    void numbersTypedWithinTheirColumn_data()
    {
        // program is the screen's id, name the object name of a NumEdit, typed the keystrokes sent
        // to it, and value what value() must return afterwards.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // Twenty nines overflow every column here, so each row shows where the digits stop. At 8
        // digits, for example, the value is 99999999.
        const QString nines(20, u'9');
        // "-5" gives 5: the minus key is dropped and the digit still goes in.
        QTest::newRow("receipt quantity: no minus sign") << "OCI010" << "edtORDE_QTY" << "-5" << 5.0;
        QTest::newRow("receipt quantity: twenty 9s, 8 digits") << "OCI010" << "edtORDE_QTY" << nines << 99999999.0;
        // 1.1234567 gives 1.12: the digits after the two shown decimals are not taken.
        QTest::newRow("receipt quantity: as many decimals as shown") << "OCI010" << "edtORDE_QTY" << "1.1234567" << 1.12;
        QTest::newRow("issue quantity: twenty 9s") << "ODI010" << "edtQTY" << nines << 99999999.0;
        QTest::newRow("transfer quantity: no minus sign") << "ODI020" << "edtQTY" << "-7" << 7.0;
        QTest::newRow("transfer issue-out quantity: twenty 9s") << "ODI030" << "edtQTY" << nines << 99999999.0;
        QTest::newRow("other issue quantity: no minus sign") << "ODI050" << "edtQTY" << "-3" << 3.0;
        QTest::newRow("return quantity: twenty 9s") << "ODI040" << "edtQTY" << nines << 99999999.0;
        QTest::newRow("return price: no minus sign") << "ODI040" << "edtCOST_AMT" << "-3" << 3.0;
        // NUMERIC(19,5): 14 digits, whole won as typed.
        QTest::newRow("return tax: twenty 9s, 14 digits") << "ODI040" << "edtTAX_AMT" << nines << 99999999999999.0;
        QTest::newRow("returned issue quantity: no minus sign") << "OCI030" << "edtQTY" << "-5" << 5.0;
        // With whole units, the point and the 5 after it are both refused once the eight digits
        // are full, leaving 99999999.
        QTest::newRow("returned issue quantity: whole units, 8 digits") << "OCI030" << "edtQTY" << nines + ".5"
                                                                        << 99999999.0;
        // NUMERIC(12,0): whole numbers of 12 digits.
        QTest::newRow("required quantity: whole, 12 digits") << "OAI010" << "edtNEED_QTY" << "1234567890123.5"
                                                             << 123456789012.0;
        // NUMERIC(17,5): 12 digits before the point.
        QTest::newRow("order price: twenty 9s, 12 digits") << "OBI010" << "edtCOST_AMT" << nines << 999999999999.0;
        // Object names on these screens are in mixed case and are matched exactly as written.
        QTest::newRow("counted quantity: no minus sign") << "OEI010" << "edtSils_Qty" << "-5" << 5.0;
        QTest::newRow("counted quantity: twenty 9s") << "OEI010" << "edtSils_Qty" << nines << 99999999.0;
        QTest::newRow("opening quantity: no minus sign") << "OXI080" << "edtSils_Qty" << "-3" << 3.0;
        QTest::newRow("opening price: twenty 9s, 12 digits") << "OXI080" << "edtSils_Cost" << nines << 999999999999.0;
        // NUMERIC(9,4): 5 digits and four decimals; LOSS NUMERIC(4,2); PORTION NUMERIC(3,0).
        QTest::newRow("recipe quantity: twenty 9s, 5 digits") << "OHI010" << "edtITEM_QTY" << nines << 99999.0;
        // "0.123456" keeps four decimals, giving 0.1234.
        QTest::newRow("recipe quantity: four decimals") << "OHI010" << "edtITEM_QTY" << "0.123456" << 0.1234;
        // Traced: the minus is dropped, "12" fills both whole digits, "3" is refused, and of
        // ".456" only ".45" fits. The result is 12.45, cut rather than rounded up to 12.46.
        QTest::newRow("recipe loss: no minus sign, 2 digits") << "OHI010" << "edtLOSS" << "-123.456" << 12.45;
        // "1234.5" stops at three whole digits and takes no point, so the value is 123.
        QTest::newRow("recipe portions: whole, 3 digits") << "OHI010" << "edtPORTION" << "1234.5" << 123.0;
        QTest::newRow("material quantity: no minus sign") << "OPI040" << "edtPUT_QTY" << "-5" << 5.0;
        QTest::newRow("material price: as many decimals as shown") << "OPI040" << "edtCOST_AMT" << "1.1234567" << 1.12;
    }
    // F4 starts a new document so that the line fields are enabled; the isEnabled check fails
    // otherwise.
    void numbersTypedWithinTheirColumn()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(double, value);
        TestSession session;
        DialogRecorder dialogs;
        auto screen = open(program);
        QVERIFY(screen);
        key(Qt::Key_F4, screen.get());
        auto *number = field<widgets::NumEdit>(screen.get(), name);
        QVERIFY(number && number->isEnabled());
        number->setFocus();
        // Selecting first makes the keystrokes replace any value the field starts with. keyClicks
        // sends them one by one, so the edit's filtering is met key by key.
        number->selectAll();
        QTest::keyClicks(number, typed);
        QCOMPARE(number->value(), value);
    }

    // A quantity of zero makes no line.
    void zeroQuantityMakesNoLine_data()
    {
        // Each row types into a different field, by code or by part of a name, and both must
        // resolve to item L1010001 before the zero quantity is tried.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("item");       // the field the item is typed into
        QTest::addColumn<QString>("typed");
        // The partial name in the next row must match exactly one item, or the code check after
        // the first entry fails.
        QTest::newRow("return of issued goods") << "OCI030" << "edtITEM_CODE" << "L1010001";
        QTest::newRow("return to a supplier") << "ODI040" << "edtITEM_NAME" << "한우 등";
    }
    void zeroQuantityMakesNoLine()
    {
        QFETCH(QString, program);
        QFETCH(QString, item);
        QFETCH(QString, typed);
        TestSession session;
        DialogRecorder dialogs;
        auto screen = open(program);
        QVERIFY(screen);
        key(Qt::Key_F4, screen.get());
        enter(field(screen.get(), item), typed);
        // Proves that the item was taken, so the refusal that follows can only be about the
        // quantity.
        QCOMPARE(field(screen.get(), QStringLiteral("edtITEM_CODE"))->text(), QStringLiteral("L1010001"));
        enter(field(screen.get(), QStringLiteral("edtQTY")), QStringLiteral("0"));
        // The message must be the only one shown, and the line grid must stay empty.
        QTest::mouseClick(field<QPushButton>(screen.get(), QStringLiteral("btnLineAppend")), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("수량을 반드시 입력하세요")});
        QCOMPARE(qobject_cast<DocumentScreen *>(screen.get())->lines()->lineCount(), 0);
    }

    // The "입고" cell of the order lines taken into a receipt refuses a minus
    // sign, zero, nothing and digits beyond its column; what it refuses
    // leaves the quantity offered, which is what the receipt stores.
    void receiptCellOfAnOrderLine_data()
    {
        // stored is the value expected in both ORDE_QTY and PUT_QTY of the one line the receipt
        // saves.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The minus is dropped and the 1 after it kept, so 1 is both offered and received.
        QTest::newRow("a minus sign is not typed") << "-1" << "1";
        QTest::newRow("zero keeps the outstanding 2") << "0" << "2";
        QTest::newRow("nothing keeps the outstanding 2") << "" << "2";
        // Twenty nines stop at the column's 8 whole digits.
        QTest::newRow("twenty 9s: 8 digits") << QString(20, u'9') << "99999999";
        // Seven decimals keep five: 1.12345.
        QTest::newRow("seven decimals: 5") << "1.1234567" << "1.12345";
    }
    void receiptCellOfAnOrderLine()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestSession session;
        DialogRecorder dialogs;
        // 10 boxes of potatoes and 2 kg of beef ordered for warehouse 110.
        addConfirmedOrder(session.conn(), kOrder, today(session), QStringLiteral("100001"), QStringLiteral("110"),
                          {{1, QStringLiteral("L3020001"), 10, 30000}, {2, QStringLiteral("L1010001"), 2, 98000}});
        ScreenDriver<TfrmOCI010> s;
        s.key(Qt::Key_F4);
        enter(s.form.edtC_CODE_NM, QStringLiteral("(주)대관령축산"));
        enter(s.form.edtSTRG_CODE, QStringLiteral("110"));
        // The handler answers the order-picking dialog opened by bbtOrdeSerch. It shows the dialog
        // and makes it active so keys reach it, marks an order line with Space, takes it into
        // rgdInsp with BitBtn1, and edits the IN_QTY cell through its editor.
        dialogs.dialogHandlers.enqueue([typed](QDialog *d) {
            auto *dlg = qobject_cast<TfrmOCI011 *>(d);
            // Any other dialog is rejected, so the test goes on and fails at the stored-row check
            // instead.
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            if (!QTest::qWaitForWindowActive(dlg))
                return int(QDialog::Rejected);
            // This grid's setCurrentCell takes the column first, as the IN_QTY call below shows,
            // so (0, 1) is the first column of the second order line, the beef.
            dlg->rgdOrde->setCurrentCell(0, 1);   // the beef
            QTest::keyClick(dlg->rgdOrde, Qt::Key_Space);
            QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
            dlg->rgdInsp->setFocus();
            dlg->rgdInsp->setCurrentCell(dlg->rgdInsp->columnIndex(QStringLiteral("IN_QTY")), 0);
            // F2 opens the cell's editor as a QLineEdit inside the viewport. With no editor found,
            // the dialog is rejected.
            QTest::keyClick(dlg->rgdInsp, Qt::Key_F2);
            auto *editor = dlg->rgdInsp->viewport()->findChild<QLineEdit *>();
            if (!editor)
                return int(QDialog::Rejected);
            // Ctrl+A and Backspace empty the offered quantity, so the row that types nothing
            // really leaves the cell empty.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, typed);
            QTest::keyClick(editor, Qt::Key_Return);
            // Gives the grid time to commit the edit before OK reads the lines.
            QTest::qWait(20);
            QTest::mouseClick(dlg->bbtOK, Qt::LeftButton);
            // The result is read before hiding. Activating the main window again sends the later
            // F2 to the receipt screen rather than to the hidden dialog.
            const int result = dlg->result();
            dlg->hide();
            QApplication::setActiveWindow(dlg->parentWidget()->window());
            return result;
        });
        QTest::mouseClick(s.form.bbtOrdeSerch, Qt::LeftButton);
        s.key(Qt::Key_F2);
        // A refused cell must pass silently; any message fails the test and lists the messages
        // shown.
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.texts().join(u'|')));
        // Only the picked beef line may be stored, with ORDE_QTY and PUT_QTY equal. For instance,
        // typing 0 stores L1010001:2:2.
        QCOMPARE(rows(session.conn(), QStringLiteral("SELECT ITEM_CODE, ORDE_QTY, PUT_QTY FROM OC010DT")),
                 QStringLiteral("L1010001:%1:%1").arg(stored));
    }

    // ---------------------------------------------------------------- codes

    // A code that names nothing, typed and left (or saved straight away with
    // F2): the search finds nothing, code and name stay empty, and the save
    // refuses with the field's message; nothing is stored.
    void unknownCodeIsLeftEmpty_data()
    {
        // table is the one whose row count must be the same after the save as before it.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("before");   // "field=text" typed and left first
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("leaving");         // false: F2 while the code is being typed
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("table");
        // The receipt screen gets its supplier typed first, so the missing warehouse is what the
        // save refuses.
        const QStringList supplier{QStringLiteral("edtC_CODE_NM=(주)대관령축산")};
        QTest::newRow("receipt warehouse") << "OCI010" << supplier << "edtSTRG_CODE" << true
                                           << "창고는 반드시 입력하세요" << "OC010MS";
        QTest::newRow("receipt warehouse, F2 at once") << "OCI010" << supplier << "edtSTRG_CODE" << false
                                                       << "창고는 반드시 입력하세요" << "OC010MS";
        QTest::newRow("return of issued goods warehouse") << "OCI030" << QStringList() << "edtSTRG_CODE" << true
                                                          << "반입창고는 반드시 입력하세요" << "OD010MS";
        QTest::newRow("issue warehouse") << "ODI010" << QStringList() << "edtSTRG_CODE" << true
                                         << "출고창고는 반드시 입력하세요" << "OD010MS";
        QTest::newRow("transfer target") << "ODI020" << QStringList{QStringLiteral("edtFROM_STRG_CODE=110")}
                                         << "edtTO_STRG_CODE" << true << "입고창고는 반드시 입력하세요" << "OD020MS";
        QTest::newRow("transfer target, F2 at once") << "ODI020" << QStringList{QStringLiteral("edtFROM_STRG_CODE=110")}
                                                     << "edtTO_STRG_CODE" << false << "입고창고는 반드시 입력하세요"
                                                     << "OD020MS";
        QTest::newRow("transfer source") << "ODI020" << QStringList() << "edtFROM_STRG_CODE" << true
                                         << "출고창고는 반드시 입력하세요" << "OD020MS";
        QTest::newRow("transfer issue-out target") << "ODI030" << QStringList{QStringLiteral("edtFROM_STRG_CODE=110")}
                                                   << "edtTO_STRG_CODE" << true << "출고창고는 반드시 입력하세요"
                                                   << "OD020MS";
        QTest::newRow("other issue warehouse") << "ODI050" << QStringList() << "edtSTRG_CODE" << true
                                               << "출고창고는 반드시 입력하세요" << "OD010MS";
        QTest::newRow("return warehouse") << "ODI040" << QStringList{QStringLiteral("edtC_CODE_NM=한우명가")}
                                          << "edtSTRG_CODE" << true << "반품창고는 반드시 입력하세요" << "OD030MS";
        QTest::newRow("request warehouse") << "OAI010" << QStringList() << "edtSTRG_CODE" << true
                                           << "의뢰창고는 반드시 입력하세요" << "OA010MS";
        // On these screens the warehouse is a search field, so the message asks for a warehouse
        // and a search rather than naming a required field.
        QTest::newRow("count warehouse") << "OEI010" << QStringList() << "edtSTRG_CODE_S" << true
                                         << "창고를 선택하고 조회하세요." << "OZ020MS";
        QTest::newRow("opening stock warehouse, F2 at once") << "OXI080" << QStringList() << "edtSTRG_CODE_S" << false
                                                             << "창고를 선택하고 조회하세요." << "OZ020MS";
    }
    void unknownCodeIsLeftEmpty()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, before);
        QFETCH(QString, code);
        QFETCH(bool, leaving);
        QFETCH(QString, message);
        QFETCH(QString, table);
        TestSession session;
        DialogRecorder dialogs;
        const int stored = count(session, table);
        auto screen = open(program);
        QVERIFY(screen);
        key(Qt::Key_F4, screen.get());
        // Each entry is split at '=' into field name and text. section(u'=', 1) keeps only what
        // lies between the first and second '=', so the text must not contain one.
        for (const QString &typed : before)
            enter(field(screen.get(), typed.section(u'=', 0, 0)), typed.section(u'=', 1));
        QLineEdit *codeField = field(screen.get(), code);
        // The name field is found by naming: edtSTRG_CODE maps to edtSTRG_CODE_NM, and
        // edtSTRG_CODE_S maps to edtSTRG_CODE_NM_S.
        QLineEdit *nameField = field(screen.get(), QString(code).replace(QLatin1String("_CODE"), QLatin1String("_CODE_NM")));
        QVERIFY(codeField && nameField);
        // A real code first: its name shows.
        enter(codeField, QStringLiteral("120"));
        QCOMPARE(nameField->text(), QStringLiteral("음료창고"));

        int listed = -1;
        // The watch is queued before 999 is typed, so it catches the search window that the
        // unknown code opens, whether on Return or on F2.
        watchLookupWindow(dialogs, &listed);
        codeField->setFocus(Qt::TabFocusReason);
        codeField->selectAll();
        // typeText adds no Return, leaving the choice between leaving the field and pressing F2 at
        // once to the branch below.
        typeText(codeField, QStringLiteral("999"));
        // Leaving searches straight away: the window lists 0 rows, both fields are emptied, and no
        // message is shown yet.
        if (leaving) {
            QTest::keyClick(codeField, Qt::Key_Return);
            QCOMPARE(listed, 0);
            QCOMPARE(codeField->text(), QString());
            QCOMPARE(nameField->text(), QString());
            QVERIFY(dialogs.messages.isEmpty());
        }
        // Without the earlier Return, this F2 is what runs the search. In both paths the window
        // must have listed 0 rows and the save must show only the field's message.
        key(Qt::Key_F2, screen.get());
        QCOMPARE(listed, 0);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(codeField->text(), QString());
        QCOMPARE(nameField->text(), QString());
        // The refusal sends the cursor back to the code field and keeps the screen in insert mode,
        // so the user can retype. The row count proves that nothing was saved.
        QCOMPARE(QApplication::focusWidget(), codeField);
        QCOMPARE(screen->WorkMode, quint8(wmInsert));   // the user goes on with the document
        QCOMPARE(count(session, table), stored);
    }

    // An item or supplier typed (by code or by name) that matches nothing
    // leaves code and name empty: the line, or the save, is refused with the
    // field's message, and nothing is stored or posted.
    void unknownTypedEntryLeavesNothing_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("typed");      // the field the user types into
        QTest::addColumn<QString>("code");       // the code it fills
        QTest::addColumn<QString>("known");      // typed text of a single match
        QTest::addColumn<QString>("knownCode");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("apply");      // the line button; none: the save (F2)
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("table");
        QTest::newRow("receipt item by name") << "OCI010" << "edtITEM_NAME" << "edtITEM_CODE" << "한우 등" << "L1010001"
                                              << "없는 품목" << "btnLineAppend" << "품목코드를 반드시 입력하세요" << "OC010DT";
        // When typing by code, code names the name field it fills: L1010001 must fill it with the
        // item's name.
        QTest::newRow("returned issue item by code") << "OCI030" << "edtITEM_CODE" << "edtITEM_NAME" << "L1010001"
                                                     << "한우 등심 1+" << "ZZ999999" << "btnLineAppend"
                                                     << "품목코드는 반드시 입력하세요" << "OD010DT";
        QTest::newRow("issue item by name") << "ODI010" << "edtITEM_NAME" << "edtITEM_CODE" << "한우 등" << "L1010001"
                                            << "없는 품목" << "btnLineAppend" << "품목코드를 반드시 입력하세요" << "OD010DT";
        QTest::newRow("transfer issue-out item by name") << "ODI030" << "edtITEM_NAME" << "edtITEM_CODE" << "한우 등"
                                                         << "L1010001" << "없는 품목" << "btnLineAppend"
                                                         << "품목코드는 반드시 입력하세요" << "OD020DT";
        QTest::newRow("supplier return item by name") << "ODI040" << "edtITEM_NAME" << "edtITEM_CODE" << "한우 등"
                                                      << "L1010001" << "없는 품목" << "btnLineAppend"
                                                      << "품목코드는 반드시 입력하세요" << "OD030DT";
        // The supplier is a header field, so an empty apply makes the save (F2) the refusal
        // checked.
        QTest::newRow("supplier return supplier by name") << "ODI040" << "edtC_CODE_NM" << "edtC_CODE" << "한우명가"
                                                          << "100002" << "없는 거래처" << ""
                                                          << "거래처는 반드시 입력하세요" << "OD030MS";
    }
    void unknownTypedEntryLeavesNothing()
    {
        QFETCH(QString, program);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, known);
        QFETCH(QString, knownCode);
        QFETCH(QString, unknown);
        QFETCH(QString, apply);
        QFETCH(QString, message);
        QFETCH(QString, table);
        TestSession session;
        DialogRecorder dialogs;
        // Counted before the screen opens, so anything the attempt writes would show as a change.
        const int stored = count(session, table);
        auto screen = open(program);
        QVERIFY(screen);
        key(Qt::Key_F4, screen.get());
        QLineEdit *typedField = field(screen.get(), typed);
        QLineEdit *codeField = field(screen.get(), code);
        QVERIFY(typedField && codeField);
        // A known entry first fills the code, so the unknown one must clear it rather than merely
        // leave it empty.
        enter(typedField, known);
        QCOMPARE(codeField->text(), knownCode);

        int listed = -1;
        watchLookupWindow(dialogs, &listed);
        typedField->setFocus();   // entering a name again lets go of what it named
        enter(typedField, unknown);
        QCOMPARE(listed, 0);
        QCOMPARE(typedField->text(), QString());
        QCOMPARE(codeField->text(), QString());
        // With a line button, its refusal is checked and the messages are cleared. The F2 that
        // follows then only has to leave the table's row count unchanged.
        if (!apply.isEmpty()) {
            QTest::mouseClick(field<QPushButton>(screen.get(), apply), Qt::LeftButton);
            QCOMPARE(dialogs.texts(), QStringList{message});
            QCOMPARE(qobject_cast<DocumentScreen *>(screen.get())->lines()->lineCount(), 0);
            dialogs.clear();
        }
        key(Qt::Key_F2, screen.get());
        if (apply.isEmpty())
            QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(count(session, table), stored);
    }

    // ---------------------------------------------------------------- text

    // Every text field of the document screens takes as many characters as
    // its column holds, no more and no fewer.
    void textWithinItsColumn_data()
    {
        // header and lines are the tables columnOf searches. Screens with a single table pass it
        // as both.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("lines");
        QTest::newRow("requests") << "OAI010" << "OA010MS" << "OA010DT";
        QTest::newRow("orders") << "OBI010" << "OB010MS" << "OB010DT";
        QTest::newRow("receipts") << "OCI010" << "OC010MS" << "OC010DT";
        QTest::newRow("returns of issued goods") << "OCI030" << "OD010MS" << "OD010DT";
        QTest::newRow("issues") << "ODI010" << "OD010MS" << "OD010DT";
        QTest::newRow("other issues") << "ODI050" << "OD010MS" << "OD010DT";
        QTest::newRow("transfers") << "ODI020" << "OD020MS" << "OD020DT";
        QTest::newRow("transfer issue-outs") << "ODI030" << "OD020MS" << "OD020DT";
        QTest::newRow("returns to suppliers") << "ODI040" << "OD030MS" << "OD030DT";
        QTest::newRow("stock counts") << "OEI010" << "OZ020MS" << "OZ020MS";
        QTest::newRow("opening stock") << "OXI080" << "OZ020MS" << "OZ020MS";
        QTest::newRow("work requests") << "OFI010" << "OF010MS" << "OF010MS";
        QTest::newRow("work records") << "OFI030" << "OF020MS" << "OF020DT";
        QTest::newRow("inspection sheets") << "OGI020" << "OG020MS" << "OG020DT";
        QTest::newRow("maintenance jobs") << "OGI030" << "OG030MS" << "OG030DT";
        QTest::newRow("inspections") << "OGI040" << "OG040MS" << "OG040DT";
    }
    void textWithinItsColumn()
    {
        QFETCH(QString, program);
        QFETCH(QString, header);
        QFETCH(QString, lines);
        TestSession session;
        DialogRecorder dialogs;
        auto screen = open(program);
        QVERIFY(screen);
        key(Qt::Key_F4, screen.get());
        QStringList wrong;
        int checked = 0;
        // Combo boxes with an editable text take the combo's name and visibility, because the
        // inner QLineEdit carries neither.
        for (QLineEdit *e : screen->findChildren<QLineEdit *>()) {
            auto *combo = qobject_cast<QComboBox *>(e->parentWidget());
            QWidget *shown = combo ? static_cast<QWidget *>(combo) : e;
            // Numeric and masked edits are skipped, as are read-only, hidden and item-view
            // children; only free text fields are held to their column's size.
            if (qobject_cast<widgets::NumEdit *>(e) || qobject_cast<widgets::MaskEdit *>(e) || e->isReadOnly()
                || !shown->isVisibleTo(screen.get()) || qobject_cast<QAbstractItemView *>(shown->parentWidget()))
                continue;
            ++checked;
            const db::Column *column = columnOf(shown->objectName(), header, lines);
            // A field counts as wrong when no column is found, the column is not text, or the
            // length differs in either direction.
            if (!column || column->type != db::ColumnType::Text || column->size != e->maxLength())
                wrong << QStringLiteral("%1 takes %2, its column %3").arg(shown->objectName()).arg(e->maxLength())
                             .arg(column ? QString::number(column->size) : QStringLiteral("unknown"));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        // At least two fields must be checked, so a screen whose fields were all skipped by the
        // filter cannot pass empty.
        QVERIFY(checked >= 2);
    }

    // ---------------------------------------------------------------- keyboard

    // Chosen from the menu, a screen opens with the cursor in its first
    // search field: what the user types goes there.
    void openedScreenTakesTyping_data()
    {
        // first is the object name that must hold focus right after the menu entry is triggered.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("first");
        QTest::newRow("receipts") << "OCI010" << "medINSP_DATE_S";
        QTest::newRow("transfers") << "ODI020" << "medMOVE_DATE_S";
        QTest::newRow("transfer issue-outs") << "ODI030" << "medMOVE_DATE_S";
        QTest::newRow("issues") << "ODI010" << "medDELI_DATE_S";
        QTest::newRow("other issues") << "ODI050" << "medDELI_DATE_S";
        QTest::newRow("returns of issued goods") << "OCI030" << "medDELI_DATE_S";
        QTest::newRow("returns to suppliers") << "ODI040" << "medRETU_DATE_S";
        QTest::newRow("receipt confirmation") << "OCI020" << "medINSP_DATE_S";
        // Not every screen starts on a date: here the first search field is a warehouse code.
        QTest::newRow("opening stock") << "OXI080" << "edtSTRG_CODE_S";
        QTest::newRow("stock counts") << "OEI010" << "medSILS_DATE_S";
        QTest::newRow("month closing") << "OEB010" << "medYYMM";
        QTest::newRow("warehouse register") << "OXI060" << "edtStrg_code";
        QTest::newRow("order list") << "OBS010" << "medORDE_DATE_S";
        QTest::newRow("work requests") << "OFI010" << "medJOB_DATE_S";
        QTest::newRow("work records") << "OFI030" << "medWORK_DATE_S";
        QTest::newRow("recipes") << "OHI010" << "edtMENU_ITEM_S";
        QTest::newRow("recipe sheet") << "OHS020" << "edtRECI_CODE";
        QTest::newRow("material movements") << "OPI040" << "medSILS_DATE_S";
    }
    void openedScreenTakesTyping()
    {
        QFETCH(QString, program);
        QFETCH(QString, first);
        TestSession session;
        DialogRecorder dialogs;
        // The whole main window is used, so the test opens each screen from the menu as a user
        // would, into a tab.
        TfrmO0Main w;
        QVERIFY(w.FormCreate());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The menu action is looked up by an object name equal to the program id.
        QAction *entry = w.findChild<QAction *>(program);
        QVERIFY(entry);
        entry->trigger();
        // Focus is read straight after the trigger, without waiting, so it must already be set
        // when the screen opens.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), first);
        // The focused field must lie on the current tab's page, not on a page opened earlier.
        QVERIFY(w.pgcTabs->currentWidget()->isAncestorOf(focus));
        // Ctrl+A replaces whatever the field shows. The check is contains rather than equals,
        // since a date field may show more than the two typed characters.
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, QStringLiteral("11"));
        QVERIFY2(qobject_cast<QLineEdit *>(focus)->text().contains(QLatin1String("11")),
                 qPrintable(qobject_cast<QLineEdit *>(focus)->text()));
    }

    // The buttons without a hot key come right after the fields they act on.
    void tabReachesTheButtonAfterItsFields_data()
    {
        QTest::addColumn<QString>("program");
        // inserting: F4 is pressed first, as the existing comment says, because the line buttons
        // only follow fields that take input.
        QTest::addColumn<bool>("inserting");   // F4 first: the line panel takes input
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("then");
        // then lists the object names that focus must reach, one Tab apiece, starting from from.
        QTest::newRow("month closing") << "OEB010" << false << "medYYMM" << QStringList{"bbEnd", "bbtEnd_Cancel", "bbtSearch"};
        QTest::newRow("day closing") << "OEB030" << false << "medYYMM" << QStringList{"bbEnd", "bbtEnd_Cancel", "bbtSearch"};
        QTest::newRow("opening stock batch") << "OXI080" << false << "medSILS_DATE_S" << QStringList{"Button1", "bbtSearch"};
        QTest::newRow("receipt confirmation") << "OCI020" << false << "edtPUT_EMP_NO" << QStringList{"bbtAppr"};
        QTest::newRow("issue confirmation") << "ODI011" << false << "edtAPPR_EMP_NO" << QStringList{"bbtAppr"};
        QTest::newRow("receipts: the search button") << "OCI010" << false << "edtINSP_NO_S" << QStringList{"bbtSearch"};
        QTest::newRow("returns of issued goods: the search button") << "OCI030" << false << "edtSTRG_CODE_S"
                                                                    << QStringList{"edtSTRG_CODE_NM_S", "bbtSearch"};
        QTest::newRow("returns of issued goods: the line buttons") << "OCI030" << true << "edtREMARK"
                                                                   << QStringList{"btnLineAppend", "btnLineAdd", "btnLineDelete"};
        QTest::newRow("returns to suppliers: the search button") << "ODI040" << false << "edtC_CODE_NM_S"
                                                                 << QStringList{"bbtSearch"};
        QTest::newRow("returns to suppliers: the line buttons") << "ODI040" << true << "edtREMARK"
                                                                << QStringList{"btnLineAppend", "btnLineDelete"};
        QTest::newRow("material movements: the search button") << "OPI040" << false << "edtItem_index"
                                                               << QStringList{"bbtSearch"};
        QTest::newRow("material movements: the line buttons") << "OPI040" << true << "edtBIGO1"
                                                              << QStringList{"btnLineAppend", "btnLineDelete"};
    }
    void tabReachesTheButtonAfterItsFields()
    {
        QFETCH(QString, program);
        QFETCH(bool, inserting);
        QFETCH(QString, from);
        QFETCH(QStringList, then);
        TestSession session;
        DialogRecorder dialogs;
        auto screen = open(program);
        QVERIFY(screen);
        if (inserting)
            key(Qt::Key_F4, screen.get());
        QWidget *start = screen->findChild<QWidget *>(from);
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // One Tab per expected name. A Tab that leaves nothing focused records an empty name, and
        // the whole list is compared at once so every step is checked.
        for (int i = 0; i < then.size(); ++i) {
            key(Qt::Key_Tab, screen.get());
            reached << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        QCOMPARE(reached, then);
    }

    // Enter on a focused button presses it: "조회" searches; in a dialog the
    // focused button is pressed, not the dialog's OK.
    void enterPressesTheFocusedButton()
    {
        TestSession session;
        DialogRecorder dialogs;
        // The confirmed order gives the pick dialog one line; the receipt gives the search one
        // document to find.
        addConfirmedOrder(session.conn(), kOrder, today(session), QStringLiteral("100001"), QStringLiteral("110"),
                          {{1, QStringLiteral("L3020001"), 10, 30000}});
        addReceipt(session.conn(), today(session), QStringLiteral("100001"), QStringLiteral("110"),
                   {{QStringLiteral("L1010001"), 1, 98000, QStringLiteral("1: 과  세"), {}, {}, {}}});
        ScreenDriver<TfrmOCI010> s;
        // Nothing is listed before a search, so the count of 1 below can only come from Return on
        // the button.
        QCOMPARE(s.form.cdsOC010MS->recordCount(), 0);
        s.field<QLineEdit>("edtINSP_NO_S")->setFocus();
        s.key(Qt::Key_Tab);
        QCOMPARE(s.focused(), QStringLiteral("bbtSearch"));
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.cdsOC010MS->recordCount(), 1);

        // F4 starts a new receipt and the supplier is entered, so bbtOrdeSerch can open the
        // order-picking dialog.
        s.key(Qt::Key_F4);
        enter(s.form.edtC_CODE_NM, QStringLiteral("(주)대관령축산"));
        int taken = -1;
        bool stillOpen = false;
        // The handler captures taken and stillOpen by reference. It runs during the bbtOrdeSerch
        // click, while they are still in scope.
        dialogs.dialogHandlers.enqueue([&](QDialog *d) {
            auto *dlg = qobject_cast<TfrmOCI011 *>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->show();
            QApplication::setActiveWindow(dlg);
            if (!QTest::qWaitForWindowActive(dlg))
                return int(QDialog::Rejected);
            // First column, first row: the only order line. Space marks it.
            dlg->rgdOrde->setCurrentCell(0, 0);
            QTest::keyClick(dlg->rgdOrde, Qt::Key_Space);
            // Return on the focused BitBtn1 must take the marked line into cdsInsp, giving 1
            // record, and must not accept the dialog. stillOpen records that the dialog is still
            // shown and not accepted.
            dlg->BitBtn1->setFocus();
            QTest::keyClick(dlg->BitBtn1, Qt::Key_Return);
            taken = dlg->cdsInsp->recordCount();
            stillOpen = dlg->isVisible() && dlg->result() != QDialog::Accepted;
            dlg->hide();
            QApplication::setActiveWindow(dlg->parentWidget()->window());
            // Rejected, so the test ends without anything being taken into the receipt.
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(s.form.bbtOrdeSerch, Qt::LeftButton);
        QCOMPARE(taken, 1);
        QVERIFY(stillOpen);
    }

    // ---------------------------------------------------------------- captions

    // No program shows a cut button caption or column title.
    void captionsReadInFull()
    {
        TestSession session;
        DialogRecorder dialogs;
        // Every program of the PURCHASING project, in id order. Ids with no registered screen are
        // skipped.
        db::Query programs(session.conn(),
                           QStringLiteral("SELECT PROGRAM_ID FROM ZA050MS WHERE PROJECT_ID = 'PURCHASING' ORDER BY PROGRAM_ID"));
        programs.exec();
        QStringList cut;
        int screens = 0;
        while (programs.next()) {
            const QString id = programs.text(0);
            std::unique_ptr<QWidget> screen(CreateRegisteredScreen(id));
            if (!screen)
                continue;
            ++screens;
            // Owned by the unique_ptr, so it must not delete itself on close. It is destroyed at
            // the end of each pass.
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
            screen->show();
            // Exposed rather than active: captions only need the screen laid out and drawn, not
            // focused.
            QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
            cut << CutCaptions(screen.get(), id);
        }
        // More than 30 screens must have opened, so a query or registration that found few
        // programs cannot pass with an empty list.
        QVERIFY(screens > 30);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestInputRules)
#include "tst_input_rules.moc"
