// What every document screen promises, shown on a small one: a memo with
// lines kept in the request tables, refused once approved. The save, the
// edit and the delete, refused or failing, leave the screen in a known mode
// with a known status text, and the database as it was. And a list named by
// its search fields (a warehouse and a date), with a chooser beside it.

#include "db/ProcedureCalls.h"
#include "db/Query.h"
#include "framework/Controls.h"
#include "framework/DocumentScreen.h"
#include "framework/LineEditor.h"
#include "session/Dialogs.h"
#include "support/DialogRecorder.h"
#include "support/OtherWorkstation.h"
#include "support/Session.h"
#include "support/Typing.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kApproved = QStringLiteral("결재된 메모는 고칠 수 없습니다.");
const QString kGone = QStringLiteral("다른 사용자가 삭제한 자료입니다. 다시 조회하십시오.");
const QString kToday = QStringLiteral("2026-12-11");

using Place = DocumentScreenSpec::LinePanel;

// Where the memo screen puts its lines: the line panel's place, and whether
// moving through the fields reaches the lines grid after the line panel; a
// memo of one record has no lines, another may be saved without them, and
// its quantities may be typed into the grid.
struct MemoShape {
    Place place = Place::BesideAll;
    bool linesAfterPanel = false;
    bool headerOnly = false;
    bool linesOptional = false;
    bool typedQty = false;
};

DocumentScreenSpec MemoSpec(const MemoShape &shape)
{
    const QString keyed = QStringLiteral(" WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM");
    DocumentScreenSpec spec{
        .caption = QStringLiteral("메모"),
        .search = {{QStringLiteral("일자"), QStringLiteral("medDATE_S"), QStringLiteral("DATE_S"), ListSearchField::Date},
                   {QStringLiteral("~"), QStringLiteral("medDATE_E"), QStringLiteral("DATE_E"), ListSearchField::Date}},
        .listSql = QStringLiteral("SELECT PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, REMARK, APPR_GUBUN FROM OA010MS "
                                  "WHERE PURC_DATE BETWEEN :DATE_S AND :DATE_E ORDER BY PURC_NO"),
        .list = {QStringLiteral("rgdList"),
                 {{"PURC_DATE", "일자", 80}, {"STRG_CODE", "창고", 40}, {"PURC_NUM", "", 0}, {"PURC_NO", "번호", 100},
                  {"REMARK", "비고", 100}, {"APPR_GUBUN", "", 0}}},
        .keyFields = {QStringLiteral("PURC_DATE"), QStringLiteral("STRG_CODE"), QStringLiteral("PURC_NUM")},
        .linesSql = QStringLiteral("SELECT PURC_SEQ, ITEM_CODE, QTY FROM OA010DT") + keyed +
                    QStringLiteral(" ORDER BY PURC_SEQ"),
        .lines = {QStringLiteral("rgdLines"), {{"PURC_SEQ", "", 0}, {"ITEM_CODE", "품목", 80}, {"QTY", "수량", 60}}},
        .gate = {QStringLiteral("SELECT APPR_GUBUN FROM OA010MS") + keyed,
                 {QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = APPR_GUBUN") + keyed},
                 {{QStringLiteral("APPR_GUBUN"), QStringLiteral("1"), kApproved, kApproved}},
                 kGone},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        .linesOptional = shape.linesOptional,
        .linePanelPlace = shape.place,
    };
    if (shape.typedQty)
        spec.lines.columns[2] = {"QTY", "수량", 60, "#,##0", widgets::col::Editable};
    if (shape.headerOnly) {
        spec.linesSql.clear();
        spec.lines = {};
    }
    return spec;
}

class MemoScreen : public DocumentScreen {
public:
    // Beside the lines only, a note box below the line panel takes the
    // column's remaining height.
    explicit MemoScreen(MemoShape shape = {}) : DocumentScreen(QStringLiteral("ZZT010"), MemoSpec(shape))
    {
        firstSearchField = searchPanel().firstField();
        date = kit::DateBox(headerPanel(), "medPURC_DATE");
        strg = kit::TextBox(headerPanel(), "edtSTRG_CODE", 3);
        remark = kit::TextBox(headerPanel(), "edtREMARK", 30);
        kit::LabelledGrid(headerPanel(), {{kit::Labelled(QStringLiteral("일자"), {date}),
                                           kit::Labelled(QStringLiteral("창고"), {strg}),
                                           kit::Labelled(QStringLiteral("비고"), {remark})}});
        setHeader({{"PURC_DATE", date}, {"STRG_CODE", strg}, {"REMARK", remark}}, {date, strg});
        if (shape.headerOnly) {
            setFocusPlan({.insert = date, .edit = remark});
            completeForm();
            return;
        }
        item = kit::TextBox(linePanel(), "edtITEM_CODE", 8);
        qty = kit::NumberBox(linePanel(), "edtQTY", 2, kit::Positive);
        kit::LabelledGrid(linePanel(), {{kit::Labelled(QStringLiteral("품목"), {item})},
                                        {kit::Labelled(QStringLiteral("수량"), {qty})}});
        if (shape.place == Place::BesideLines) {
            note = new QGroupBox(QStringLiteral("참고"), linePanel()->parentWidget());
            lineColumn()->addWidget(note, 1);
        }
        setLines(new LineEditor(lineRecords(), linesGrid(), {{"ITEM_CODE", item}, {"QTY", qty, 1}},
                                {.seq = QStringLiteral("PURC_SEQ"),
                                 .checks = {{[this] { return !item->text().isEmpty(); }, QStringLiteral("품목?"), item}},
                                 .entryFocus = item},
                                this));
        setFocusPlan({.insert = date, .edit = remark, .lastLineField = qty, .linesAfterPanel = shape.linesAfterPanel});
        completeForm();
    }

    widgets::MaskEdit *date;
    QLineEdit *strg, *remark, *item = nullptr;
    QWidget *firstSearchField = nullptr;
    widgets::NumEdit *qty = nullptr;
    QGroupBox *note = nullptr;
    bool failWrite = false;    // the store's statement fails after the number was drawn
    QString refusal;           // the screen's own refusal of a save and a delete (a closed day)

protected:
    void startDocument() override { date->setPlainText(kToday); }
    bool refuseSave() override { return refused(); }
    bool refuseDelete(const Params &) override { return refused(); }
    bool refused() const
    {
        if (!refusal.isEmpty())
            ShowInfo(refusal);
        return !refusal.isEmpty();
    }
    QList<PanelCheck> headerChecks() const override
    {
        return {{IsFilled(date), QStringLiteral("일자를 입력하세요"), date},
                {IsFilled(strg), QStringLiteral("창고를 입력하세요"), strg}};
    }
    void writeDocument(db::Connection &conn, bool inserting) override
    {
        Params key = inserting ? documentKey(listRecords()->currentRow()) : editKey();
        if (inserting) {
            // As a document's write unit does: its number drawn in the save's transaction.
            setListValue(QStringLiteral("PURC_NO"), db::call::drawNumber(conn, QStringLiteral("PU"), key[0].second));
            key[2].second = db::Query::scalar(conn,
                QStringLiteral("SELECT COALESCE(MAX(PURC_NUM),0) + 1 FROM OA010MS WHERE PURC_DATE = :PURC_DATE "
                               "AND STRG_CODE = :STRG_CODE"), key.mid(0, 2));
            db::exec(conn, QStringLiteral("INSERT INTO OA010MS (PURC_DATE, STRG_CODE, PURC_NUM, PURC_NO, REMARK, APPR_GUBUN, "
                                          "U_EMP_NO, U_IP) VALUES (:PURC_DATE, :STRG_CODE, :PURC_NUM, :PURC_NO, :REMARK, '3', "
                                          "'A0000001', '127.0.0.1')"),
                     key + Params{{QStringLiteral("PURC_NO"), listText(QStringLiteral("PURC_NO"))},
                                  {QStringLiteral("REMARK"), listText(QStringLiteral("REMARK"))}});
            setListValue(QStringLiteral("PURC_NUM"), key[2].second.toInt());
        } else {
            db::exec(conn, QStringLiteral("UPDATE OA010MS SET REMARK = :REMARK WHERE PURC_DATE = :PURC_DATE "
                                          "AND STRG_CODE = :STRG_CODE AND PURC_NUM = :PURC_NUM"),
                     key + Params{{QStringLiteral("REMARK"), listText(QStringLiteral("REMARK"))}});
            removeLines(conn, key);
        }
        if (failWrite)
            db::exec(conn, QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        if (!lines())
            return;
        for (int row : lines()->lineRows())
            db::exec(conn, QStringLiteral("INSERT INTO OA010DT (PURC_DATE, STRG_CODE, PURC_NUM, PURC_SEQ, ITEM_CODE, QTY, "
                                          "U_EMP_NO, U_IP) VALUES (:PURC_DATE, :STRG_CODE, :PURC_NUM, :SEQ, :ITEM, :QTY, "
                                          "'A0000001', '127.0.0.1')"),
                     key + Params{{QStringLiteral("SEQ"), QString::number(row + 1)},
                                  {QStringLiteral("ITEM"), lines()->text(row, QStringLiteral("ITEM_CODE"))},
                                  {QStringLiteral("QTY"), lines()->text(row, QStringLiteral("QTY"))}});
    }
    void removeDocument(db::Connection &conn, const Params &key) override
    {
        removeLines(conn, key);
        db::exec(conn, QStringLiteral("DELETE FROM OA010MS WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE "
                                      "AND PURC_NUM = :PURC_NUM"), key);
    }

private:
    static void removeLines(db::Connection &conn, const Params &key)
    {
        db::exec(conn, QStringLiteral("DELETE FROM OA010DT WHERE PURC_DATE = :PURC_DATE AND STRG_CODE = :STRG_CODE "
                                      "AND PURC_NUM = :PURC_NUM"), key);
    }
};

// A list of items kept per warehouse and date, named by the search fields
// (opening stock lines, without their posting, hold it).
DocumentScreenSpec NamedSpec()
{
    const QString of = QStringLiteral(" WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE AND SILS_GUBUN = '1'");
    return {
        .caption = QStringLiteral("목록"),
        .search = {{QStringLiteral("창고"), QStringLiteral("edtSTRG_CODE_S"), QStringLiteral("STRG_CODE"), ListSearchField::Code, 3, 40},
                   {QStringLiteral("일자"), QStringLiteral("medSILS_DATE_S"), QStringLiteral("SILS_DATE"), ListSearchField::Date}},
        .listSql = QStringLiteral("SELECT DISTINCT SILS_DATE, STRG_CODE FROM OZ020MS") + of,
        .list = {QStringLiteral("rgdNamed"), {{"SILS_DATE", "", 0}, {"STRG_CODE", "", 0}}},
        .keyFields = {QStringLiteral("SILS_DATE"), QStringLiteral("STRG_CODE")},
        .linesSql = QStringLiteral("SELECT ITEM_CODE, SILS_QTY FROM OZ020MS") + of + QStringLiteral(" ORDER BY ITEM_CODE"),
        .lines = {QStringLiteral("rgdLines"), {{"ITEM_CODE", "품목", 80}, {"SILS_QTY", "수량", 60, "#,##0.0"}}},
        .gate = {QStringLiteral("SELECT ITEM_CODE FROM OZ020MS") + of,
                 {QStringLiteral("UPDATE OZ020MS SET SILS_QTY = SILS_QTY") + of},
                 {},
                 kGone},
        .noLinesMessage = QStringLiteral("품목을 입력하세요"),
        .linePanelPlace = Place::AboveLines,
        .namedBySearch = true,
    };
}

class NamedScreen : public DocumentScreen {
public:
    NamedScreen() : DocumentScreen(QStringLiteral("ZZT020"), NamedSpec())
    {
        strg = qobject_cast<QLineEdit *>(searchPanel().field(QStringLiteral("edtSTRG_CODE_S")));
        date = qobject_cast<QLineEdit *>(searchPanel().field(QStringLiteral("medSILS_DATE_S")));
        chooser = new QLabel(QStringLiteral("품목조회"), panMain);
        sideColumn()->insertWidget(0, chooser, 1);
        item = kit::TextBox(linePanel(), "edtITEM_CODE", 8);
        qty = kit::NumberBox(linePanel(), "edtSils_Qty", 1, kit::Positive);
        kit::LabelledGrid(linePanel(), {{kit::Labelled(QStringLiteral("품목"), {item}), kit::Labelled(QStringLiteral("수량"), {qty})}});
        setHeader({}, {strg, date});
        setLines(new LineEditor(lineRecords(), linesGrid(), {{"ITEM_CODE", item}, {"SILS_QTY", qty, 1}},
                                {.qty = QStringLiteral("SILS_QTY"), .entryFocus = item, .byItem = true}, this));
        setFocusPlan({.insert = item, .edit = item, .lastLineField = qty, .linesAfterPanel = true});
        completeForm();
    }

    QLineEdit *strg, *date, *item;
    widgets::NumEdit *qty;
    QLabel *chooser;

protected:
    void writeDocument(db::Connection &conn, bool inserting) override
    {
        const Params key = inserting ? documentKey(listRecords()->currentRow()) : editKey();
        removeDocument(conn, key);
        for (int row : lines()->lineRows())
            db::exec(conn, QStringLiteral("INSERT INTO OZ020MS (SILS_DATE, STRG_CODE, ITEM_CODE, SILS_GUBUN, SILS_QTY) "
                                          "VALUES (:SILS_DATE, :STRG_CODE, :ITEM, '1', :QTY)"),
                     key + Params{{QStringLiteral("ITEM"), lines()->text(row, QStringLiteral("ITEM_CODE"))},
                                  {QStringLiteral("QTY"), lines()->text(row, QStringLiteral("SILS_QTY"))}});
    }
    void removeDocument(db::Connection &conn, const Params &key) override
    {
        db::exec(conn, QStringLiteral("DELETE FROM OZ020MS WHERE SILS_DATE = :SILS_DATE AND STRG_CODE = :STRG_CODE "
                                      "AND SILS_GUBUN = '1'"), key);
    }
};

} // namespace

class TestDocumentScreen : public QObject {
    Q_OBJECT

    TestSession session;

    struct Screen {
        MemoScreen form;
        Screen()
        {
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
        }
        void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
        void type(QLineEdit *e, const QString &text)
        {
            e->setFocus();
            e->selectAll();
            typeText(e, text);
        }
        void search()
        {
            type(form.findChild<QLineEdit *>(QStringLiteral("medDATE_S")), QStringLiteral("20261211"));
            type(form.findChild<QLineEdit *>(QStringLiteral("medDATE_E")), QStringLiteral("20261211"));
            key(Qt::Key_F3);
        }
        // A new memo of warehouse 100 with one line of `qty` of an item.
        void enterNew(const QString &remark, const QString &qty = QStringLiteral("2"))
        {
            key(Qt::Key_F4);
            type(form.strg, QStringLiteral("100"));
            type(form.remark, remark);
            type(form.item, QStringLiteral("A0000001"));
            type(form.qty, qty);
            key(Qt::Key_Return);    // the last line field applies the line
        }
        QString status() const { return form.statusText(1); }
    };

    QString memoCount() { return session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS WHERE PURC_DATE = '2026-12-11'")); }
    QString counter() { return session.scalar(QStringLiteral("SELECT COALESCE(MAX(LAST_SERIAL),0) FROM OZ090MS")); }
    // Another workstation changes the stored memo `no` and commits.
    void elsewhere(const QString &sql, const QString &no)
    {
        OtherWorkstation other(session.alias());
        other.hold([&](db::Connection &conn) { db::exec(conn, sql, {{QStringLiteral("NO"), no}}); }, 0);
        QVERIFY(other.finish());
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
    }

private Q_SLOTS:
    void cleanup()
    {
        db::exec(session.conn(), QStringLiteral("DELETE FROM OZ020MS"));
        db::exec(session.conn(), QStringLiteral("DELETE FROM OA010DT WHERE PURC_DATE = '2026-12-11'"));
        db::exec(session.conn(), QStringLiteral("DELETE FROM OA010MS WHERE PURC_DATE = '2026-12-11'"));
    }

    void opensEmptyWithTheCursorInTheFirstSearchField()
    {
        Screen s;
        QCOMPARE(s.form.listRecords()->recordCount(), 0);
        QVERIFY(s.form.listRecords()->fieldIndex(QStringLiteral("APPR_GUBUN")) >= 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("medDATE_S"));
        QVERIFY(!s.form.headerPanel()->isEnabled());
    }

    // Tab goes down the screen: the header, the lines below it, then the line
    // panel; or, when the plan says so, from the header into the line panel
    // and then to the lines.
    void focusFollowsTheScreen_data()
    {
        QTest::addColumn<bool>("linesAfterPanel");
        QTest::newRow("lines after the header") << false;
        QTest::newRow("lines after the panel") << true;
    }
    void focusFollowsTheScreen()
    {
        QFETCH(bool, linesAfterPanel);
        MemoScreen form({.linesAfterPanel = linesAfterPanel});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        form.remark->setFocus();
        const QList<QWidget *> expected = linesAfterPanel
            ? QList<QWidget *>{form.item, form.qty, form.linesGrid()}
            : QList<QWidget *>{form.linesGrid(), form.item, form.qty};
        for (QWidget *next : expected) {
            tab();
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Beside everything or below the list beside the lines only, the line
    // panel takes input only while a document is new or edited; what a
    // screen adds below it with a stretch reaches down to the column's end.
    void linePanelPlaces_data()
    {
        QTest::addColumn<bool>("besideLines");
        QTest::newRow("beside all") << false;
        QTest::newRow("beside the lines") << true;
    }
    void linePanelPlaces()
    {
        QFETCH(bool, besideLines);
        MemoScreen form({.place = besideLines ? Place::BesideLines : Place::BesideAll});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto top = [&form](const QWidget *w) { return w->mapTo(&form, QPoint()).y(); };
        QCOMPARE(top(form.linePanel()) > top(form.headerPanel()), besideLines);
        QCOMPARE(form.linesGrid()->width() < form.listGrid()->width(), besideLines);
        if (besideLines)
            QCOMPARE(form.note->geometry().bottom(), form.linePanel()->parentWidget()->contentsRect().bottom());
        QVERIFY(!form.item->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QVERIFY(form.item->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QVERIFY(!form.item->isEnabled());
    }

    void saveRefusedKeepsTheInput()
    {
        DialogRecorder dialogs;
        Screen s;
        s.key(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), s.form.date);
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("창고를 입력하세요"));
        QCOMPARE(QApplication::focusWidget(), s.form.strg);
        s.type(s.form.strg, QStringLiteral("100"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), QStringLiteral("품목을 입력하세요"));
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.status(), QStringLiteral("[ 신규 ] 상태"));
        QCOMPARE(s.form.strg->text(), QStringLiteral("100"));
        QCOMPARE(memoCount(), QStringLiteral("0"));
    }

    void saveEditDelete()
    {
        DialogRecorder dialogs;
        Screen s;
        s.enterNew(QStringLiteral("첫 메모"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.status(), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QVERIFY(s.form.listRecords()->text(QStringLiteral("PURC_NO")).startsWith(QStringLiteral("PU")));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010DT WHERE PURC_DATE = '2026-12-11'")),
                 QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("medDATE_S"));

        // The key is locked while editing.
        s.form.listGrid()->setFocus();
        s.key(Qt::Key_Return);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        QVERIFY(s.form.strg->isReadOnly() && s.form.date->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), s.form.remark);
        s.type(s.form.remark, QStringLiteral("고친 메모"));
        s.key(Qt::Key_F2);
        QCOMPARE(s.status(), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT REMARK FROM OA010MS WHERE PURC_DATE = '2026-12-11'")),
                 QStringLiteral("고친 메모"));

        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(s.status(), QStringLiteral("삭제가 완료 되었습니다"));
        QCOMPARE(memoCount(), QStringLiteral("0"));
        QCOMPARE(s.form.listRecords()->recordCount(), 0);
        QVERIFY(!dialogs.shownInTransaction());
    }

    // Another workstation approved or deleted the memo: edit, save and
    // delete are refused, the screen browses with an empty status bar and
    // nothing is written.
    void changedElsewhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("approved") << QStringLiteral("UPDATE OA010MS SET APPR_GUBUN = '1' WHERE PURC_NO = :NO") << kApproved;
        QTest::newRow("deleted") << QStringLiteral("DELETE FROM OA010MS WHERE PURC_NO = :NO") << kGone;
    }
    void changedElsewhere()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        DialogRecorder dialogs;
        Screen s;
        s.enterNew(QStringLiteral("원래"));
        s.key(Qt::Key_F2);
        const QString no = s.form.listRecords()->text(QStringLiteral("PURC_NO"));

        // during an edit: the save is refused and ends the edit
        s.key(Qt::Key_F5);
        QCOMPARE(s.form.WorkMode, quint8(wmEdit));
        elsewhere(change, no);
        s.type(s.form.remark, QStringLiteral("고침"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.lastText(), refusal);
        // A refusal is a notice, not a failure: the information box.
        QCOMPARE(dialogs.messages.last().kind, MessageKind::Info);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.status(), QString());
        QCOMPARE(QApplication::focusWidget(), s.form.firstSearchField);
        QCOMPARE(s.form.remark->text(), QStringLiteral("원래"));
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OA010MS WHERE REMARK = '고침'")), QStringLiteral("0"));

        // an edit is refused at once
        dialogs.clear();
        s.key(Qt::Key_F5);
        QCOMPARE(dialogs.lastText(), refusal);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.status(), QString());

        // and so is a delete
        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.lastText(), refusal);
        QVERIFY(s.status() != QStringLiteral("삭제가 완료 되었습니다"));
        QVERIFY(!dialogs.shownInTransaction());
    }

    // A statement of the store fails: nothing is written, the drawn number
    // is given back, and the user's input stays on the screen to save again.
    void failedWriteLeavesNothing()
    {
        DialogRecorder dialogs;
        Screen s;
        const QString before = counter();
        s.form.failWrite = true;
        s.enterNew(QStringLiteral("실패"), QStringLiteral("3"));
        s.key(Qt::Key_F2);
        QVERIFY(!dialogs.messages.isEmpty());
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.status(), QStringLiteral("[ 신규 ] 상태"));
        QCOMPARE(s.form.remark->text(), QStringLiteral("실패"));
        QCOMPARE(s.form.lines()->lineCount(), 1);
        QCOMPARE(memoCount(), QStringLiteral("0"));
        QCOMPARE(counter(), before);
        // What the store wrote into the record went back with the rollback:
        // neither the number given back nor the serial is shown as the document's.
        QCOMPARE(s.form.listRecords()->text(QStringLiteral("PURC_NO")), QString());
        QCOMPARE(s.form.listRecords()->text(QStringLiteral("PURC_NUM")), QString());
        // The save reached the database: the cursor goes to the first search field.
        QCOMPARE(QApplication::focusWidget(), s.form.firstSearchField);

        s.form.failWrite = false;
        s.key(Qt::Key_F2);
        QCOMPARE(s.status(), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(session.scalar(QStringLiteral("SELECT QTY FROM OA010DT WHERE PURC_DATE = '2026-12-11'")),
                 QStringLiteral("3"));
    }

    // The screen refuses a save or a delete of its own (a closed day): it
    // says why, nothing is written, and a refused delete asks nothing.
    void screenRefuses()
    {
        DialogRecorder dialogs;
        Screen s;
        const QString closed = QStringLiteral("2026-12-11 해당 일자는 마감 완료 되었습니다.");
        s.form.refusal = closed;
        s.enterNew(QStringLiteral("마감일"));
        s.key(Qt::Key_F2);
        QCOMPARE(dialogs.texts(), QStringList{closed});
        QCOMPARE(s.form.WorkMode, quint8(wmInsert));
        QCOMPARE(s.status(), QStringLiteral("[ 신규 ] 상태"));
        QCOMPARE(memoCount(), QStringLiteral("0"));

        s.form.refusal.clear();
        s.key(Qt::Key_F2);
        QCOMPARE(s.status(), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        s.form.refusal = closed;
        dialogs.clear();
        dialogs.answerYes();
        s.key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{closed});
        QCOMPARE(s.status(), QString());
        QCOMPARE(memoCount(), QStringLiteral("1"));
    }

    // A document of one record: no lines grid and no line panel; it is
    // saved, edited and deleted by its header alone.
    void documentOfOneRecord()
    {
        DialogRecorder dialogs;
        MemoScreen form({.headerOnly = true});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!form.linesGrid() && !form.lines());
        QVERIFY(!form.panInput->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        form.strg->setText(QStringLiteral("100"));
        form.remark->setText(QStringLiteral("한 줄 메모"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(form.WorkMode, quint8(wmBrowse));
        QCOMPARE(memoCount(), QStringLiteral("1"));
        QVERIFY(dialogs.messages.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(QApplication::focusWidget(), form.remark);
        form.remark->setText(QStringLiteral("고침"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(session.scalar(QStringLiteral("SELECT REMARK FROM OA010MS WHERE PURC_DATE = '2026-12-11'")),
                 QStringLiteral("고침"));
    }

    // Lines that may be left out, and quantities typed into the grid while
    // the memo is edited (and only then).
    void optionalLinesTypedInTheGrid()
    {
        DialogRecorder dialogs;
        MemoScreen form({.linesOptional = true, .typedQty = true});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.linesGrid()->isReadOnly());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QVERIFY(!form.linesGrid()->isReadOnly());
        form.strg->setText(QStringLiteral("100"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(form.WorkMode, quint8(wmBrowse));
        QCOMPARE(memoCount(), QStringLiteral("1"));
        QVERIFY(form.linesGrid()->isReadOnly());
    }

    void cancelRestoresTheDocument()
    {
        DialogRecorder dialogs;
        Screen s;
        s.enterNew(QStringLiteral("그대로"));
        s.key(Qt::Key_F2);
        s.key(Qt::Key_F5);
        s.type(s.form.remark, QStringLiteral("버릴 것"));
        s.type(s.form.item, QStringLiteral("A0000002"));
        s.key(Qt::Key_Return);
        s.key(Qt::Key_F8);
        QCOMPARE(s.form.WorkMode, quint8(wmBrowse));
        QCOMPARE(s.form.remark->text(), QStringLiteral("그대로"));
        QCOMPARE(s.form.listRecords()->text(QStringLiteral("REMARK")), QStringLiteral("그대로"));
        QCOMPARE(s.form.lines()->lineCount(), 1);
    }

    // Named by its search fields, a list shows no list and no header: the
    // search shows the list they name, its lines counted as the records; a
    // new one takes its key from them when saved. The chooser stands left of
    // the line panel, the line panel above the lines.
    void namedBySearch()
    {
        DialogRecorder dialogs;
        NamedScreen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        const auto type = [](QLineEdit *e, const QString &text) {
            e->setFocus();
            e->selectAll();
            typeText(e, text);
        };
        const auto stored = [this] {
            return session.scalar(QStringLiteral("SELECT STRG_CODE || ':' || ITEM_CODE FROM OZ020MS"));
        };
        QCOMPARE(QApplication::focusWidget(), form.strg);
        QVERIFY(!form.listGrid()->isVisible() && !form.headerPanel()->isVisible());
        const auto at = [&form](const QWidget *w) { return w->mapTo(&form, QPoint()); };
        QVERIFY(at(form.chooser).x() < at(form.linePanel()).x());
        QVERIFY(at(form.linePanel()).y() < at(form.linesGrid()).y());

        type(form.strg, QStringLiteral("100"));
        type(form.date, QStringLiteral("20261211"));
        key(Qt::Key_F4);
        QCOMPARE(QApplication::focusWidget(), form.item);
        type(form.item, QStringLiteral("A0000001"));
        type(form.qty, QStringLiteral("2"));
        key(Qt::Key_Return);
        key(Qt::Key_F2);
        QCOMPARE(form.statusText(1), QStringLiteral("신규 입력이 정상적으로 완료되었습니다."));
        QCOMPARE(stored(), QStringLiteral("100:A0000001"));
        QCOMPARE(form.RecordCount, 1);

        type(form.strg, QStringLiteral("200"));
        key(Qt::Key_F3);
        QCOMPARE(form.RecordCount, 0);
        QCOMPARE(form.lines()->lineCount(), 0);
        QVERIFY(!form.bbtEdit->isEnabled());
        type(form.strg, QStringLiteral("100"));
        key(Qt::Key_F3);
        QCOMPARE(form.RecordCount, 1);

        // Typed over and edited without a search: the edit is of the list
        // shown, whose key comes back into the fields and stays there.
        type(form.strg, QStringLiteral("200"));
        key(Qt::Key_F5);
        QCOMPARE(form.WorkMode, quint8(wmEdit));
        QCOMPARE(form.strg->text(), QStringLiteral("100"));
        QVERIFY(form.strg->isReadOnly() && form.date->isReadOnly());
        type(form.item, QStringLiteral("A0000002"));
        type(form.qty, QStringLiteral("1"));
        key(Qt::Key_Return);
        key(Qt::Key_F2);
        QCOMPARE(form.statusText(1), QStringLiteral("수정이 정상적으로 완료되었습니다."));
        QVERIFY(!form.strg->isReadOnly());
        QCOMPARE(form.RecordCount, 2);
        QCOMPARE(session.scalar(QStringLiteral("SELECT COUNT(*) FROM OZ020MS WHERE STRG_CODE = '100'")), QStringLiteral("2"));

        // Deleted elsewhere: the delete is refused and the screen browses.
        elsewhere(QStringLiteral("DELETE FROM OZ020MS WHERE STRG_CODE = :NO"), QStringLiteral("100"));
        dialogs.answerYes();
        key(Qt::Key_F9);
        QCOMPARE(dialogs.texts(), QStringList{kGone});
        QCOMPARE(form.WorkMode, quint8(wmBrowse));
        QCOMPARE(form.statusText(1), QString());
        QVERIFY(!dialogs.shownInTransaction());
    }
};

QTEST_MAIN(TestDocumentScreen)
#include "tst_DocumentScreen.moc"
