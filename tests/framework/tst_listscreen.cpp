// The declared list screen as a user meets it: it opens empty with its
// columns, a search fills the master grid, the detail grid follows the
// master's current row, footers count and sum, "엑셀" exports the master
// grid, print and preview reach the printer dialog and the preview window,
// a tick column is ticked row by row or all at once, and a failing detail
// or printout is shown, not thrown. A search panel in rows with class boxes,
// a year, a radio choice and a note; the month pivot; the report screen that
// shows a catalogue report for its fields.

#include "support/BiffReader.h"
#include "framework/ExcelExport.h"
#include "framework/ListScreen.h"
#include "framework/MonthPivot.h"
#include "framework/ReportScreen.h"
#include "framework/ZZP010.h"
#include "reports/Catalogue.h"
#include "reports/Viewer.h"
#include "reports/Preview.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum ClassColumn { DivideCode, DivideName };
enum ItemColumn { ItemCode, ItemName, CostAmt };

ListScreenSpec classList()
{
    return {
        QStringLiteral("시험 목록"),
        {{QStringLiteral("기준일"), QStringLiteral("medBASE_DATE"), QStringLiteral("BASE_DATE"), ListSearchField::Date},
         {QStringLiteral("분류코드"), QStringLiteral("edtDIVIDE_CODE_S"), QStringLiteral("DIVIDE_CODE"), ListSearchField::Text, 5}},
        QStringLiteral("SELECT DIVIDE_CODE, DIVIDE_NAME FROM OX030MS "
                       "WHERE DIVIDE_CODE LIKE COALESCE(:DIVIDE_CODE,'') || '%' "
                       "AND COALESCE(:BASE_DATE,'') = TO_CHAR(SYSDATE(),'YYYY-MM-DD') ORDER BY DIVIDE_CODE"),
        {QStringLiteral("rgdClasses"),
         {{"DIVIDE_CODE", "분류코드", 70}, {"DIVIDE_NAME", "분 류 명", 160}},
         {},
         1,
         {{QStringLiteral("갯수"), DivideCode}}},
        QStringLiteral("SELECT ITEM_CODE, ITEM_NAME, COST_AMT FROM OX010MS WHERE DIVIDE_CODE = :DIVIDE_CODE ORDER BY ITEM_CODE"),
        {QStringLiteral("rgdItems"),
         {{"ITEM_CODE", "품목코드", 80}, {"ITEM_NAME", "품 목 명", 160}, {"COST_AMT", "단  가", 90, "#,##0.00"}},
         {{QStringLiteral("품    목"), ItemCode, ItemName}},
         0,
         {{QStringLiteral("합계"), ItemCode, {CostAmt}}}},
        true,
        true,
        QStringLiteral("분류 리스트"),
    };
}

ListScreenSpec withPrintOnly(bool printOnly)
{
    ListScreenSpec spec = classList();
    spec.printOnly = printOnly;
    return spec;
}

// The class list with a printout of its rows; `failing` makes the printout's
// statement fail.
class ClassList : public ListScreen {
public:
    explicit ClassList(bool printOnly = false) : ListScreen(QStringLiteral("ZZT030"), withPrintOnly(printOnly)) {}
    bool failing = false;

protected:
    void printList(bool toPreview) override
    {
        TfrmZZP010 printout(QStringLiteral("ZZT031"));
        printout.setTitle(QStringLiteral("분류 목록"));
        printout.qryQuery = failing ? QStringLiteral("SELECT DIVIDE_CODE FROM NO_SUCH_TABLE")
                                    : QStringLiteral("SELECT DIVIDE_CODE FROM OX030MS");
        printout.openQuery({});
        printout.printOrPreview(toPreview, this);
    }
};

// The class list whose items are those from a least price on: a parameter
// of the detail statement that no master field gives.
class PricedList : public ListScreen {
public:
    PricedList() : ListScreen(QStringLiteral("ZZT032"), pricedList()) {}
    QString leastPrice;

protected:
    Params detailParams() const override { return {{QStringLiteral("LEAST_COST"), leastPrice}}; }

private:
    static ListScreenSpec pricedList()
    {
        ListScreenSpec spec = classList();
        spec.detailSql = QStringLiteral("SELECT ITEM_CODE, ITEM_NAME, COST_AMT FROM OX010MS WHERE DIVIDE_CODE = :DIVIDE_CODE "
                                        "AND COST_AMT >= COALESCE(CAST(:LEAST_COST AS NUMERIC), 0) ORDER BY ITEM_CODE");
        return spec;
    }
};

// The classes with a tick column: ticked at any time, all or none at once.
class TickedList : public ListScreen {
public:
    TickedList() : ListScreen(QStringLiteral("ZZT033"), tickedList()) {}

private:
    static ListScreenSpec tickedList()
    {
        ListScreenSpec spec = classList();
        spec.masterSql.replace(QStringLiteral("SELECT DIVIDE_CODE"), QStringLiteral("SELECT '0' SEL, DIVIDE_CODE"));
        spec.master.columns.prepend({"SEL", "선택", 36, {}, widgets::col::Tick});
        spec.tickField = QStringLiteral("SEL");
        return spec;
    }
};

struct Screen : ScreenDriver<ClassList> {
    widgets::DataGrid *grid(const char *name) { return field<widgets::DataGrid>(name); }
    QPushButton *button(const char *name) { return field<QPushButton>(name); }
    int masterRows() { return form.masterRecords()->recordCount(); }
    int detailRows() { return form.detailRecords()->recordCount(); }
    QString currentClass() { return form.masterRecords()->text(QStringLiteral("DIVIDE_CODE")); }
    void search(const QString &code)
    {
        type("edtDIVIDE_CODE_S", code);
        key(Qt::Key_F3);
    }
};

// A search panel of two rows: a date, then the class boxes where they are
// declared, a year, a radio choice of what to print and a note.
ListScreenSpec rowsList()
{
    using Field = ListSearchField;
    ListScreenSpec s;
    s.caption = QStringLiteral("두 줄 조회");
    s.search = {{QStringLiteral("기준일"), QStringLiteral("medBASE_DATE"), {}, Field::Date},
                {{}, {}, {}, Field::NewRow},
                {QStringLiteral("품목유형 [대]"), {}, {}, Field::Classes},
                {QStringLiteral("년도"), QStringLiteral("edtYEAR"), QStringLiteral("YEAR"), Field::Year},
                {QStringLiteral("출력구분"), QStringLiteral("rgKind"), QStringLiteral("KIND"), Field::Radio, 0, 0, false,
                 {{QStringLiteral("건별"), QStringLiteral("1")}, {QStringLiteral("합계"), QStringLiteral("2")}}},
                {QStringLiteral("[ 참고 ]"), {}, {}, Field::Note}};
    s.classTable = QStringLiteral("OX030MS");
    s.masterSql = QStringLiteral("SELECT COALESCE(:YEAR, '-') YEAR_T, COALESCE(:KIND, '-') KIND_T, COALESCE(:DIVIDE_CODE, '-') DIVIDE_T");
    s.master = {QStringLiteral("rgdRows"), {{"YEAR_T", "년도", 60}, {"KIND_T", "구분", 60}, {"DIVIDE_T", "유형", 60}}};
    return s;
}

class RowsList : public ListScreen {
public:
    RowsList() : ListScreen(QStringLiteral("ZZT040"), rowsList()) {}
};

// A screen showing the catalogue's test report for its two fields.
class ReportList : public ReportScreen {
public:
    ReportList()
        : ReportScreen(QStringLiteral("ZZT050"),
                       {QStringLiteral("보고서"),
                        {{QStringLiteral("기간"), QStringLiteral("medDATE"), {}, ListSearchField::Date},
                         {QStringLiteral("코드"), QStringLiteral("edtCODE"), {}, ListSearchField::Code, 5}},
                        QStringLiteral("report/구매자재관리/zz_fields.mrd")})
    {
    }

protected:
    QString reportArgument() const override
    {
        return QStringLiteral("/rp [%1][%2]").arg(fieldText(QStringLiteral("medDATE")), fieldText(QStringLiteral("edtCODE")));
    }
};

void addFixture(TestSession &session)
{
    for (const char *sql : {"INSERT INTO OX030MS (DIVIDE_CODE, DIVIDE_NAME) VALUES ('Z91', '시험분류 하나')",
                            "INSERT INTO OX030MS (DIVIDE_CODE, DIVIDE_NAME) VALUES ('Z92', '시험분류 둘')",
                            "INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE, COST_AMT) VALUES ('Z9100001', '시험품목 가', 'Z91', 1000.5)",
                            "INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE, COST_AMT) VALUES ('Z9100002', '시험품목 나', 'Z91', 2000.25)"})
        db::Query(session.conn(), QString::fromUtf8(sql)).exec();
}

} // namespace

class TestListScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensEmptyWithItsColumns()
    {
        TestSession session;
        DialogRecorder dialogs;
        Screen s;
        QCOMPARE(s.form.windowTitle(), QStringLiteral("시험 목록"));
        QCOMPARE(s.masterRows(), 0);
        QCOMPARE(s.detailRows(), 0);
        QCOMPARE(s.grid("rgdClasses")->column(DivideName).title, QStringLiteral("분 류 명"));
        QVERIFY(s.form.masterRecords()->fieldIndex(QStringLiteral("DIVIDE_NAME")) >= 0);
        QCOMPARE(s.grid("rgdClasses")->footerText(0, DivideCode), QStringLiteral("0"));
        QCOMPARE(s.field<widgets::MaskEdit>("medBASE_DATE")->dateText(), session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")));
        // Nothing to print yet; nothing of an entry screen shows.
        QVERIFY(s.button("bbtPrint")->isVisible() && !s.button("bbtPrint")->isEnabled());
        QVERIFY(s.button("bbtPreview")->isVisible() && !s.button("bbtPreview")->isEnabled());
        QVERIFY(s.button("bbtExcel")->isVisible());
        for (const char *name : {"bbtAdd", "bbtEdit", "bbtDelete", "bbtSave", "bbtCancel"})
            QVERIFY2(!s.button(name)->isVisible(), name);
        QVERIFY(!s.field<QWidget>("panInput")->isVisible());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void searchFillsMasterAndDetailFollows()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        Screen s;
        s.search(QStringLiteral("Z9"));
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.masterRows(), 2);
        QCOMPARE(s.form.RecordCount, 2);
        QCOMPARE(s.grid("rgdClasses")->footerText(0, DivideCode), QStringLiteral("2"));
        QVERIFY(s.button("bbtPrint")->isEnabled() && s.button("bbtPreview")->isEnabled());

        // The first class's items, counted and summed as the database sums them.
        QCOMPARE(s.currentClass(), QStringLiteral("Z91"));
        QCOMPARE(s.detailRows(), 2);
        widgets::DataGrid *items = s.grid("rgdItems");
        QCOMPARE(items->footerText(0, ItemCode), QStringLiteral("2"));
        const double sum = session.scalar(QStringLiteral("SELECT SUM(COST_AMT) FROM OX010MS WHERE DIVIDE_CODE = 'Z91'")).toDouble();
        QCOMPARE(sum, 3000.75);
        QCOMPARE(items->footerText(0, CostAmt), QStringLiteral("3,000.75"));

        // Moving in the master list, by the navigation buttons and by keys.
        QTest::mouseClick(s.field<QToolButton>("sbtNext"), Qt::LeftButton);
        QCOMPARE(s.currentClass(), QStringLiteral("Z92"));
        QCOMPARE(s.detailRows(), 0);
        QCOMPARE(items->footerText(0, ItemCode), QStringLiteral("0"));
        s.grid("rgdClasses")->setFocus();
        s.key(Qt::Key_Up);
        QCOMPARE(s.currentClass(), QStringLiteral("Z91"));
        QCOMPARE(s.detailRows(), 2);
        QCOMPARE(s.form.detailRecords()->value(1, QStringLiteral("ITEM_NAME")).toString(), QStringLiteral("시험품목 나"));
    }

    // A move in the master list whose detail cannot be read: the standard
    // error display, and the list stays usable.
    void failingDetailIsShown()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        Screen s;
        s.search(QStringLiteral("Z9"));
        // Run as they are: the server does not prepare table changes.
        QSqlQuery ddl(session.conn().handle());
        QVERIFY(ddl.exec(QStringLiteral("ALTER TABLE OX010MS RENAME TO OX010MS_GONE")));
        QTest::mouseClick(s.field<QToolButton>("sbtNext"), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).kind, MessageKind::Error);
        QCOMPARE(s.currentClass(), QStringLiteral("Z92"));
        QVERIFY(ddl.exec(QStringLiteral("ALTER TABLE OX010MS_GONE RENAME TO OX010MS")));
        QTest::mouseClick(s.field<QToolButton>("sbtPrior"), Qt::LeftButton);
        QCOMPARE(s.detailRows(), 2);
        QCOMPARE(dialogs.messages.size(), 1);
    }

    // The detail takes the screen's own parameters beside the master row's
    // fields, read again at each move in the master list.
    void detailTakesTheScreensParameters()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        ScreenDriver<PricedList> s;
        s.type("edtDIVIDE_CODE_S", QStringLiteral("Z9"));
        s.form.leastPrice = QStringLiteral("1500");
        s.key(Qt::Key_F3);
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.lastText()));
        QCOMPARE(s.form.detailRecords()->recordCount(), 1);
        QCOMPARE(s.form.detailRecords()->value(0, QStringLiteral("ITEM_CODE")).toString(), QStringLiteral("Z9100002"));
        s.form.leastPrice.clear();
        s.form.masterRecords()->last();
        s.form.masterRecords()->first();
        QCOMPARE(s.form.detailRecords()->recordCount(), 2);
    }

    // A tick column takes a click or the space bar, the other columns no
    // input; "전체선택" and "선택취소" tick and untick every row.
    void ticks()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        ScreenDriver<TickedList> s;
        s.type("edtDIVIDE_CODE_S", QStringLiteral("Z9"));
        s.key(Qt::Key_F3);
        widgets::DataGrid *grid = s.field<widgets::DataGrid>("rgdClasses");
        QCOMPARE(s.form.tickedRows(), QList<int>{});
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(s.form.tickedRows(), QList<int>{1});
        grid->setCurrentCell(2, 0);   // the name: no input
        QTest::keyClick(grid, Qt::Key_Space);
        QTest::keyClicks(grid, QStringLiteral("X"));
        QCOMPARE(s.form.masterRecords()->value(0, QStringLiteral("DIVIDE_NAME")).toString(), QStringLiteral("시험분류 하나"));
        QCOMPARE(s.form.tickedRows(), QList<int>{1});
        QTest::mouseClick(s.form.bbtSelectAll, Qt::LeftButton);
        QCOMPARE(s.form.tickedRows(), (QList<int>{0, 1}));
        QTest::mouseClick(s.form.bbtSelectCancel, Qt::LeftButton);
        QCOMPARE(s.form.tickedRows(), QList<int>{});
        QVERIFY(dialogs.messages.isEmpty());
    }

    void emptyResult()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        Screen s;
        s.search(QStringLiteral("Z9"));
        s.search(QStringLiteral("Q#!"));
        QCOMPARE(s.masterRows(), 0);
        QCOMPARE(s.detailRows(), 0);
        QCOMPARE(s.form.RecordCount, 0);
        QCOMPARE(s.grid("rgdClasses")->footerText(0, DivideCode), QStringLiteral("0"));
        QCOMPARE(s.grid("rgdItems")->footerText(0, ItemCode), QStringLiteral("0"));
        QVERIFY(!s.button("bbtPrint")->isEnabled() && !s.button("bbtPreview")->isEnabled());
        s.key(Qt::Key_F11);   // disabled: nothing happens
        QVERIFY(dialogs.messages.isEmpty());
    }

    void excelExportsTheMasterGrid()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        QTemporaryDir dir;
        Screen s;
        s.search(QStringLiteral("Z9"));
        dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("classes.xls")));
        QTest::mouseClick(s.button("bbtExcel"), Qt::LeftButton);
        const biff::Sheet sheet = biff::read(dir.filePath(QStringLiteral("classes.xls")));
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        QCOMPARE(sheet.text(0, 0), QStringLiteral("시험 목록 - 분류 리스트"));
        QCOMPARE(sheet.rowTexts(2), (QStringList{"분류코드", "분 류 명"}));
        QCOMPARE(sheet.rowTexts(3), (QStringList{"Z91", "시험분류 하나"}));
        QCOMPARE(sheet.rowTexts(4), (QStringList{"Z92", "시험분류 둘"}));
        QCOMPARE(sheet.maxRow(), 4);
    }

    void printAndPreview()
    {
        TestSession session;
        DialogRecorder dialogs;
        addFixture(session);
        Screen s;
        s.search(QStringLiteral("Z9"));

        // F11 asks for the printer through the dialog seam; declined, nothing prints.
        QString asked;
        dialogs.dialogHandlers.enqueue([&asked](QDialog *d) {
            asked = d->objectName();
            return int(QDialog::Rejected);
        });
        s.key(Qt::Key_F11);
        QCOMPARE(asked, QStringLiteral("dlgPrint"));

        // Shift+F11 shows the preview window with the printout's pages.
        s.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = s.form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        QVERIFY(preview->pane()->document().pageCount() > 0);
        preview->close();
        QVERIFY(dialogs.messages.isEmpty());

        // A printout whose statement fails: the standard error display, the screen stays.
        s.form.failing = true;
        QTest::mouseClick(s.button("bbtPreview"), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.at(0).kind, MessageKind::Error);
        QVERIFY(s.form.isVisible());
        QCOMPARE(s.masterRows(), 2);
    }

    // Rows one under another, the class boxes where the fields put them with
    // their caption, Tab along the rows to the search button, and the year,
    // the radio choice and the deepest class bound as the statement's parameters.
    void searchPanelInRows()
    {
        TestSession session;
        DialogRecorder dialogs;
        ScreenDriver<RowsList> s;
        auto *panel = s.field<QWidget>("panSearch");
        QCOMPARE(panel->height(), 70);
        auto *first = s.field<QComboBox>("ComboBox1");
        QVERIFY(first->y() > s.field<QWidget>("medBASE_DATE")->y() + 10);   // the second row
        QLabel *caption = nullptr;
        for (QLabel *l : s.form.findChildren<QLabel *>())
            if (l->buddy() == first)
                caption = l;
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("품목유형 [대]"));
        QVERIFY(caption->x() < first->x() && first->x() < s.field<QWidget>("edtYEAR")->x());
        QCOMPARE(s.field<QLineEdit>("edtYEAR")->text(), session.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY')")));

        QCOMPARE(s.focused(), QStringLiteral("medBASE_DATE"));
        QStringList stops;
        for (int i = 0; i < 8 && s.focused() != QLatin1String("bbtSearch"); ++i) {
            s.key(Qt::Key_Tab);
            stops << s.focused();
        }
        QCOMPARE(stops.mid(0, 5), (QStringList{"ComboBox1", "ComboBox2", "ComboBox3", "edtYEAR", "rgKind0"}));
        QCOMPARE(stops.last(), QStringLiteral("bbtSearch"));

        first->setCurrentIndex(first->findData(QStringLiteral("L")));
        s.type("edtYEAR", QStringLiteral("2025"));
        QTest::mouseClick(s.field<QRadioButton>("rgKind1"), Qt::LeftButton);
        s.key(Qt::Key_F3);
        const widgets::RecordSet *r = s.form.masterRecords();
        QCOMPARE(r->recordCount(), 1);
        QCOMPARE((QStringList{r->value(0, "YEAR_T").toString(), r->value(0, "KIND_T").toString(), r->value(0, "DIVIDE_T").toString()}),
                 (QStringList{"2025", "2", "L"}));
        s.type("edtYEAR", QStringLiteral("20"));   // no year yet
        s.key(Qt::Key_F3);
        QCOMPARE(r->value(0, "YEAR_T").toString(), QStringLiteral("-"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // One row per key with a figure under its month, empty elsewhere, on both engines.
    void monthPivot()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        const QString sql = QStringLiteral("SELECT P.K, %1 FROM (SELECT 'A' K, '01' MM, 10 V UNION ALL SELECT 'A', '03', 30 "
                                           "UNION ALL SELECT 'B', '12', 5) P GROUP BY P.K ORDER BY P.K")
                                .arg(pivot::MonthColumns(QStringLiteral("P.MM"), QStringLiteral("P.V"), QStringLiteral("AMT_")));
        db::Query q(session.conn(), sql);
        q.exec();
        QStringList rows;
        while (q.next()) {
            QStringList months{q.text(0)};
            for (int m = 1; m <= 12; ++m)
                months << q.text(QStringLiteral("AMT_%1").arg(m, 2, 10, QLatin1Char('0')));
            rows << months.join(u',');
        }
        QCOMPARE(rows, (QStringList{"A,10,,30,,,,,,,,,", "B,,,,,,,,,,,,5"}));
        const QVector<widgets::GridColumn> columns = pivot::MonthGridColumns(QStringLiteral("AMT_"), 60, QStringLiteral("#,##0"));
        QCOMPARE(columns.size(), 12);
        QCOMPARE(columns.first().title, QStringLiteral("1월"));
        QCOMPARE(columns.last().field, QStringLiteral("AMT_12"));
        QCOMPARE(pivot::YearEnd(QStringLiteral("2024")), QStringLiteral("2024-12-31"));
        QCOMPARE(pivot::YearStart(QStringLiteral("24")), QString());
    }

    // The viewer stays hidden until a search, which opens the report for the
    // fields; a report that cannot be made is explained inside the viewer.
    void reportScreen()
    {
        TestSession session;
        DialogRecorder dialogs;
        reports::registerReport(QStringLiteral("zz_fields.mrd"), [](db::Connection &, const QStringList &parameters) {
            if (parameters.value(1) == QLatin1String("BAD"))
                throw std::runtime_error("잘못된 코드");
            TfrmZZP010 form(QStringLiteral("ZZT051"));
            form.setTitle(parameters.join(u'|'));
            return form.prepare();
        });
        ScreenDriver<ReportList> s;
        QVERIFY(!s.form.viewer()->isVisible());
        QCOMPARE(s.focused(), QStringLiteral("medDATE"));
        s.type("medDATE", QStringLiteral("20250401"));
        s.type("edtCODE", QStringLiteral("ab"));
        s.key(Qt::Key_F3);
        QVERIFY(s.form.viewer()->isVisible());
        QVERIFY(!s.form.viewer()->isWindow());
        QVERIFY(s.form.viewer()->hasPages());
        QCOMPARE(s.form.viewer()->pane()->document().page(0).text("qrlTitle"),
                 s.field<QLineEdit>("medDATE")->text() + QStringLiteral("|AB"));
        s.type("edtCODE", QStringLiteral("bad"));
        s.key(Qt::Key_F3);
        QVERIFY(s.form.viewer()->message().contains(QStringLiteral("잘못된 코드")));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A printout of what the search fields name: no list, no search; print
    // and preview at once.
    void printOnly()
    {
        TestSession session;
        DialogRecorder dialogs;
        ClassList form(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!form.panDisplay->isVisible() && !form.bbtSearch->isVisible());
        QVERIFY(form.bbtPreview->isEnabled() && form.bbtPrint->isEnabled());
        QTest::keyClick(&form, Qt::Key_F3);
        QCOMPARE(form.masterRecords()->recordCount(), 0);
        QTest::keyClick(&form, Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = form.findChild<reports::PreviewWindow *>();
        QVERIFY(preview);
        preview->close();
        QVERIFY(dialogs.messages.isEmpty());
    }
};

QTEST_MAIN(TestListScreen)
#include "tst_listscreen.moc"
