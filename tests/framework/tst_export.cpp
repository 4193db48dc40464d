// The spreadsheet export: the records written for each kind of source, the
// choice between number and text cells, hidden columns, the title, CP949
// text, the file dialog, overwrite and open questions, write errors and the
// "엑셀" button of the entry controller. Files are read back with a record
// reader of their own.

#include "framework/ExcelExport.h"
#include "framework/LongRun.h"
#include "framework/ZOI010.h"
#include "support/DialogRecorder.h"
#include "widgets/DataGrid.h"
#include "widgets/PlainGrid.h"
#include "widgets/RecordSet.h"

#include "support/BiffReader.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace widgets;

namespace {

// Keeps what the save dialog was offered as well.
class Recorder : public DialogRecorder {
public:
    // Counts each save dialog and keeps the proposed name and filter before the base class hands
    // back the next queued file name, so tests can check what was offered as well as what was
    // answered.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                         const QString &filter) override
    {
        ++saveDialogs;
        proposed = fileName;
        offeredFilter = filter;
        return DialogRecorder::saveFileName(parent, caption, fileName, filter);
    }
    int saveDialogs = 0;
    QString proposed;
    QString offeredFilter;
};

// An entry screen whose list is a plain grid.
class Screen : public TfrmZOI010 {
public:
    // The form code passed here, "ZZT020", is what the save dialog proposes as a file name, and
    // the title falls back to it as "frmZZT020".
    Screen() : TfrmZOI010(QStringLiteral("ZZT020"))
    {
        // The grid is named and laid out on panDisplay before FormCreate runs, so it is already a
        // child of the screen; the export finds the screen as the grid's parent.
        grid = new PlainGrid(panDisplay);
        grid->setObjectName(QStringLiteral("rgrList"));
        panDisplay->layout()->addWidget(grid);
        FormCreate();
    }
    // Until this registers the grid and subtitle and shows the button, bbtExcelClick exports
    // nothing, as excelButtonOfTheController checks.
    void offerExcel(const QString &subtitle)
    {
        setExcelGrid(grid, subtitle);
        bbtExcel->show();
    }
    PlainGrid *grid;
};

// Writes into an in-memory buffer and parses the bytes back, so the record layout can be checked
// without a save dialog, a question or a file; the title defaults to "제목".
template <typename Source>
biff::Sheet sheetOf(const Source &source, const QString &title = QStringLiteral("제목"))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    excel::writeSheet(buffer, title, source);
    return biff::parse(buffer.data());
}

// Returns an empty array when the file cannot be opened, so one comparison with an empty
// QByteArray also covers a file that does not exist.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The progress window of the run in force, once it shows.
QWidget *runWindow()
{
    // Matches by object name and visibility, so a progress window that is hidden or already closed
    // counts as none.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmLongRun") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets an opener that only records the path, so an open question answered Yes never
    // launches a program, and opened tells which files would have been opened.
    void init()
    {
        opened.clear();
        excel::setFileOpener([this](const QString &path) { opened.append(path); });
    }
    // Removes the recording opener after each test.
    void cleanup() { excel::setFileOpener({}); }

    void recordsOfADataBoundGrid();
    void numberOrTextCell_data();
    void numberOrTextCell();
    void hiddenColumnsAreLeftOut();
    void recordSetExportsEveryField();
    void koreanTextInCp949();
    void formatLimits();
    void title_data();
    void title();
    void extension_data();
    void extension();
    void saveDialogAndQuestions();
    void nothingToExport();
    void overwriteDeclinedKeepsTheOldFile();
    void writeErrors();
    void longListOffersXlsx();
    void xlsxChosenInTheDialog();
    void excelButtonOfTheController();
    void aStoppedExportWritesNothing_data();
    void aStoppedExportWritesNothing();

private:
    QStringList opened;
};

// The whole record stream of a small list, in order.
void TestExport::recordsOfADataBoundGrid()
{
    RecordSet records;
    records.setFields({{"CODE"}, {"AMT", FieldKind::Number, "#,##0"}});
    records.beginLoad();
    records.appendRow({QStringLiteral("A1"), 1500.0});
    records.endLoad();
    DataGrid grid;
    grid.setColumns({{"CODE", "코드", 60}, {"AMT", "금액", 80, "#,##0"}});
    grid.setRecordSet(&records);

    // The title goes to row 0, row 1 stays empty, headings are row 2 and data start at row 3; the
    // other tests address cells with these row numbers.
    const biff::Sheet sheet = sheetOf(grid, QStringLiteral("목록 - 부분"));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Eight records in all: two at the start, one for each written cell (title, two headings, "A1"
    // and 1500) and a last one with an empty body; the empty row 1 gets no record.
    const QVector<quint16> expected{0x0809, 0x0042, 0x0204, 0x0204, 0x0204, 0x0204, 0x0203, 0x000A};
    QCOMPARE(sheet.types(), expected);
    QCOMPARE(sheet.records.at(0).data, QByteArray::fromHex("0000100000000000"));
    QCOMPARE(sheet.records.at(1).data, QByteArray::fromHex("b503"));   // 949
    QVERIFY(sheet.records.last().data.isEmpty());
    // Every cell carries format index 0, even the amount column, whose field and grid column both
    // carry "#,##0".
    for (const biff::Cell &cell : sheet.cells)
        QCOMPARE(cell.format, quint16(0));
    QCOMPARE(sheet.text(0, 0), QStringLiteral("목록 - 부분"));
    QCOMPARE(sheet.rowTexts(1), QStringList());
    QCOMPARE(sheet.rowTexts(2), (QStringList{"코드", "금액"}));
    QCOMPARE(sheet.text(3, 0), QStringLiteral("A1"));
    // The amount is a number cell holding its plain value 1500, not the text that the display
    // format would give.
    QVERIFY(sheet.cell(3, 1).isNumber());
    QCOMPARE(sheet.cell(3, 1).number, 1500.0);
}

void TestExport::numberOrTextCell_data()
{
    QTest::addColumn<bool>("plain");            // plain grid, else data-bound grid
    QTest::addColumn<int>("kind");              // field kind of the data-bound grid
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QVariant>("written");      // double or text

    const int text = int(FieldKind::Text), num = int(FieldKind::Number), date = int(FieldKind::Date);
    // A plain grid turns any text that reads as a number into a number cell: thousands separators,
    // leading blanks and leading zeros are accepted, so "0012" becomes 12; anything else, such as
    // "12a" or a date, stays text, and an empty cell becomes empty text.
    QTest::newRow("plain 1,234") << true << text << QVariant("1,234") << true << QVariant(1234.0);
    QTest::newRow("plain blank-led -12.5") << true << text << QVariant("  -12.5") << true << QVariant(-12.5);
    QTest::newRow("plain number value") << true << text << QVariant(0.1) << true << QVariant(0.1);
    QTest::newRow("plain leading zeros") << true << text << QVariant("0012") << true << QVariant(12.0);
    QTest::newRow("plain 12a") << true << text << QVariant("12a") << false << QVariant("12a");
    QTest::newRow("plain date") << true << text << QVariant("2004-03-01") << false << QVariant("2004-03-01");
    QTest::newRow("plain empty") << true << text << QVariant() << false << QVariant("");
    // A data-bound grid goes by the field kind instead: text fields stay text whatever they look
    // like, an empty number field is written as 0, and the date "20040301" is written as the text
    // "2004-03-01" through the field's yyyy-mm-dd format.
    QTest::newRow("bound text 1,234") << false << text << QVariant("1,234") << false << QVariant("1,234");
    QTest::newRow("bound text 0012") << false << text << QVariant("0012") << false << QVariant("0012");
    QTest::newRow("bound number") << false << num << QVariant(1234.5) << true << QVariant(1234.5);
    QTest::newRow("bound number empty") << false << num << QVariant() << true << QVariant(0.0);
    QTest::newRow("bound date") << false << date << QVariant("20040301") << false << QVariant("2004-03-01");
}

void TestExport::numberOrTextCell()
{
    QFETCH(bool, plain);
    QFETCH(int, kind);
    QFETCH(QVariant, stored);
    QFETCH(bool, number);
    QFETCH(QVariant, written);

    biff::Sheet sheet;
    if (plain) {
        PlainGrid grid;
        grid.setColumns({{"V", "값", 80}});
        grid.setRowCount(1);
        grid.setCellValue(0, 0, stored);
        sheet = sheetOf(grid);
    } else {
        RecordSet records;
        // Only date fields get a display format here, yyyy-mm-dd, which the "bound date" row
        // expects in the written text.
        records.setFields({{"V", FieldKind(kind), kind == int(FieldKind::Date) ? "yyyy-mm-dd" : ""}});
        records.beginLoad();
        records.appendRow({stored});
        records.endLoad();
        DataGrid grid;
        grid.setColumns({{"V", "값", 80}});
        grid.setRecordSet(&records);
        sheet = sheetOf(grid);
    }
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // Row 3, column 0 is the one data cell, below the title, the empty row and the heading.
    const biff::Cell cell = sheet.cell(3, 0);
    QCOMPARE(cell.isNumber(), number);
    if (number)
        QCOMPARE(cell.number, written.toDouble());
    else
        QCOMPARE(cell.text, written.toString());
}

// A hidden column is in neither headings nor data; the following ones move left.
void TestExport::hiddenColumnsAreLeftOut()
{
    // Column D has width 0 and column B is hidden below; both are left out, so only 가 and 다 remain
    // and "c" moves from column 2 to column 1.
    const QVector<GridColumn> columns{{"A", "가", 60}, {"B", "나", 60}, {"C", "다", 60}, {"D", "라", 0}};
    RecordSet records;
    records.setFields({{"A"}, {"B"}, {"C"}, {"D"}});
    records.beginLoad();
    records.appendRow({"a", "b", "c", "d"});
    records.endLoad();
    DataGrid bound;
    bound.setColumns(columns);
    bound.setRecordSet(&records);
    bound.setColumnVisible(1, false);
    PlainGrid plain;
    plain.setColumns(columns);
    plain.setRowCount(1);
    // setCells takes the column first, then the row, so this fills "a" to "d" across row 0.
    for (int c = 0; c < 4; ++c)
        plain.setCells(c, 0, QString(QChar(u'a' + c)));
    plain.setColumnVisible(1, false);

    // Both kinds of grid must give the same sheet.
    for (const biff::Sheet &sheet : {sheetOf(bound), sheetOf(plain)}) {
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        QCOMPARE(sheet.rowTexts(2), (QStringList{"가", "다"}));
        QCOMPARE(sheet.rowTexts(3), (QStringList{"a", "c"}));
        // Nothing is written in column 2, neither heading nor data, so the remaining columns close
        // the gap instead of leaving a blank column.
        QVERIFY(!sheet.has(2, 2) && !sheet.has(3, 2));
    }
}

void TestExport::recordSetExportsEveryField()
{
    // A record set exported on its own has no grid columns, so the field names become the
    // headings.
    RecordSet records;
    records.setFields({{"ITEM_CODE"}, {"QTY", FieldKind::Number, "#,##0.0"}});
    records.beginLoad();
    records.appendRow({"10000001", 2.5});
    records.appendRow({"10000002", 7.0});
    records.endLoad();
    const biff::Sheet sheet = sheetOf(records);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rowTexts(2), (QStringList{"ITEM_CODE", "QTY"}));
    // rowTexts renders the number 2.5 as "2.5"; the next line checks that the quantity in the
    // second data row really is a number cell.
    QCOMPARE(sheet.rowTexts(3), (QStringList{"10000001", "2.5"}));
    QVERIFY(sheet.cell(4, 1).isNumber());
    // Two data rows, at rows 3 and 4, after the title, the empty row and the headings.
    QCOMPARE(sheet.maxRow(), 4);
}

// Hangul of the extended code page (똠) and a sign outside it.
void TestExport::koreanTextInCp949()
{
    PlainGrid grid;
    grid.setColumns({{"V", "품목명", 80}});
    grid.setRowCount(2);
    // Column 0, row 0, then column 0, row 1.
    grid.setCells(0, 0, QStringLiteral("한글 똠방각하 €"));
    grid.setCells(0, 1, QStringLiteral("A😀B"));
    const biff::Sheet sheet = sheetOf(grid);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // The cell stores the code page 949 bytes of the text, not UTF-16 or UTF-8.
    QCOMPARE(sheet.cell(3, 0).bytes, QByteArray::fromHex("c7d1b1db208c63b9e6b0a2c7cf20a2e6"));
    QCOMPARE(sheet.text(2, 0), QStringLiteral("품목명"));
    // The emoji, one character made of two UTF-16 units, is replaced by a single '?'.
    QCOMPARE(sheet.cell(4, 0).bytes, QByteArray("A?B"));
}

// Row numbers and text lengths are 16 bits wide.
void TestExport::formatLimits()
{
    RecordSet records;
    records.setFields({{"V"}});
    records.beginLoad();
    records.appendRow({QString(40000, QChar(u'한'))});   // 80,000 bytes
    records.appendRow({QString(70000, QChar(u'x'))});
    // kMaxDataRows + 5 rows in all: the two long texts, then empty rows up to five more than the
    // sheet takes.
    for (int i = 2; i < excel::kMaxDataRows + 5; ++i)
        records.appendRow({QString()});
    records.endLoad();
    const biff::Sheet sheet = sheetOf(records);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    // A text cell holds at most 65527 bytes; for the two-byte text, 65527 would split the last
    // character, so 32763 whole characters (65526 bytes) are kept, while the one-byte text below
    // is cut at exactly 65527.
    QCOMPARE(sheet.cell(3, 0).bytes.size(), 65526);   // whole characters only
    QCOMPARE(sheet.cell(3, 0).text, QString(32763, QChar(u'한')));
    QCOMPARE(sheet.cell(4, 0).bytes.size(), 65527);
    // The last row written is 65535, the highest 16-bit row number: data take rows 3 to 65535,
    // that is kMaxDataRows (65,533) rows, and writeSheet drops the rest without an error.
    QCOMPARE(sheet.maxRow(), 65535);
}

void TestExport::title_data()
{
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("title");
    // The title is the caption, " - " and the subtitle; an empty subtitle drops the separator as
    // well, and with no caption the form code prefixed by "frm" stands in.
    QTest::newRow("caption and subtitle") << "품목코드등록" << "품목 리스트" << "품목코드등록 - 품목 리스트";
    QTest::newRow("empty subtitle") << "품목코드등록" << "" << "품목코드등록";
    QTest::newRow("no caption: form name") << "" << "품목 리스트" << "frmZZT020 - 품목 리스트";
}

void TestExport::title()
{
    QFETCH(QString, windowTitle);
    QFETCH(QString, subtitle);
    QFETCH(QString, title);
    QTemporaryDir dir;
    Recorder dialogs;
    Screen screen;
    screen.setWindowTitle(windowTitle);
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("t.xls")));
    // Only the grid is passed in; the window title comes from the screen found as its parent.
    QVERIFY(ExportGridToExcel(screen.grid, subtitle));   // the screen found as the grid's parent
    QCOMPARE(biff::read(dir.filePath(QStringLiteral("t.xls"))).text(0, 0), title);
}

void TestExport::extension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // The last suffix is replaced by .xls unless it already is .xls in any letter case; a name
    // without a suffix gets .xls appended, and a dot in a folder name is not taken for a suffix.
    QTest::newRow(".txt") << "list.txt" << "list.xls";
    QTest::newRow("none") << "list" << "list.xls";
    QTest::newRow(".XLS") << "list.XLS" << "list.XLS";
    QTest::newRow("two dots") << "list.2004.txt" << "list.2004.xls";
    QTest::newRow("dotted folder") << "v1.0/list" << "v1.0/list.xls";
}

void TestExport::extension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(excel::withExtension(chosen, excel::Format::Xls), written);
}

// Dialog, extension rule, open question and the opener, on a plain grid
// that is exported even when it has no rows.
void TestExport::saveDialogAndQuestions()
{
    QTemporaryDir dir;
    Recorder dialogs;
    Screen screen;
    screen.grid->setColumns({{"CODE", "코드", 60}});
    // The .txt name chosen in the dialog is changed to .xls before writing, and only the changed
    // name is created.
    const QString chosen = dir.filePath(QStringLiteral("목록.txt"));
    const QString written = dir.filePath(QStringLiteral("목록.xls"));
    dialogs.fileNames.enqueue(chosen);
    // Yes to the open question that follows a successful save.
    dialogs.answerYes();
    QVERIFY(ExportGridToExcel(screen.grid, QString()));

    // With a screen, the proposed name is its form code, without a suffix.
    QCOMPARE(dialogs.proposed, QStringLiteral("ZZT020"));
    QCOMPARE(dialogs.offeredFilter, QStringLiteral("Excel 파일(*.xls);;Excel 통합 문서(*.xlsx)"));
    QVERIFY(!QFile::exists(chosen));
    const biff::Sheet sheet = biff::read(written);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.rowTexts(2), QStringList{"코드"});
    // A grid with columns but no rows is still exported: title, empty row and headings, with
    // nothing below row 2.
    QCOMPARE(sheet.maxRow(), 2);
    // The only message is the open question; a new file raises no overwrite question.
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].kind, MessageKind::Question);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Excel"));
    QCOMPARE(dialogs.messages[0].text, QStringLiteral("저장한 파일(") + written + QStringLiteral(")을 Excel로 불러 올까요?"));
    // The opener receives the written .xls path, not the name chosen in the dialog.
    QCOMPARE(opened, QStringList{written});

    // Declining the open question opens nothing; cancelling the dialog says so.
    dialogs.clear();
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("b.xls")));
    dialogs.answerNo();
    // The save succeeds, but after No the opener is not called again.
    QVERIFY(ExportGridToExcel(screen.grid, QString()));
    QCOMPARE(opened.size(), 1);
    // No file name is queued now, so the dialog counts as cancelled: the export fails and field 1
    // of the screen's status bar says that no name was given.
    QVERIFY(!ExportGridToExcel(screen.grid, QString()));
    QCOMPARE(screen.statusText(1), QStringLiteral("저장할 파일 이름을 지정하지 않았습니다."));

    // Without a screen the proposed name is "Temp".
    PlainGrid loose;
    // A grid without a screen still gets the dialog, offered "Temp"; with no name queued it fails
    // as a cancel does.
    QVERIFY(!ExportGridToExcel(&loose, QString()));
    QCOMPARE(dialogs.proposed, QStringLiteral("Temp"));
}

// A data-bound grid or record set that was never searched asks nothing.
void TestExport::nothingToExport()
{
    Recorder dialogs;
    Screen screen;
    // A data-bound grid with no record set, one bound to a record set that has no fields, and that
    // record set itself.
    DataGrid unbound(screen.panDisplay);
    RecordSet closed(&screen);   // no fields yet
    DataGrid bound(screen.panDisplay);
    bound.setRecordSet(&closed);
    // Each of the three fails before any dialog or message; the status text reaches the screen,
    // which is the parent of both grids' panel and of the record set.
    QVERIFY(!ExportGridToExcel(&unbound, QString()));
    QVERIFY(!ExportGridToExcel(&bound, QString()));
    QVERIFY(!ExportGridToExcel(&closed, QString()));
    QCOMPARE(dialogs.saveDialogs, 0);
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(screen.statusText(1), QStringLiteral("조회 결과가 없습니다. 조회를 먼저 하십시오."));
}

void TestExport::overwriteDeclinedKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xls"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    Recorder dialogs;
    Screen screen;
    screen.grid->setColumns({{"CODE", "코드", 60}});
    // The .txt name is changed to old.xls, which exists, so the overwrite question comes before
    // anything is written.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("old.txt")));   // becomes old.xls
    dialogs.answerNo();
    // No to the overwrite question makes the export fail, leaves the old bytes and skips the open
    // question, so only one message is recorded.
    QVERIFY(!ExportGridToExcel(screen.grid, QString()));
    QCOMPARE(fileBytes(path), QByteArray("old content"));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].kind, MessageKind::Question);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("덮어쓰기"));
    QCOMPARE(dialogs.messages[0].text,
             QStringLiteral("이미 존재하는 파일(") + path + QStringLiteral(") 입니다.\n\n새 내용으로 덮어쓸까요?"));

    // Yes replaces it.
    dialogs.clear();
    dialogs.fileNames.enqueue(path);
    dialogs.answerYes();
    QVERIFY(ExportGridToExcel(screen.grid, QString()));
    // The file now begins with the header of the first record seen in recordsOfADataBoundGrid:
    // type 0x0809 and an eight-byte body, both little-endian.
    QVERIFY(fileBytes(path).startsWith(QByteArray::fromHex("09080800")));
}

// A file that cannot be created, and a full disk: the error box; what was
// written stays.
void TestExport::writeErrors()
{
    QTemporaryDir dir;
    // A regular file named "plain" makes plain/list.xls impossible to create, since a part of that
    // path is not a folder.
    QFile blocker(dir.filePath(QStringLiteral("plain")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // full.xls exists as a link to /dev/full, so it raises the overwrite question, opens, and then
    // fails on write because that device reports a full disk; the test needs a system that has
    // /dev/full.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), dir.filePath(QStringLiteral("full.xls"))));

    Recorder dialogs;
    Screen screen;
    screen.grid->setColumns({{"CODE", "코드", 60}});
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("plain/list.xls")));
    QVERIFY(!ExportGridToExcel(screen.grid, QString()));
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("full.xls")));
    dialogs.answerYes();   // overwrite
    QVERIFY(!ExportGridToExcel(screen.grid, QString()));

    // Three messages: the error for plain/list.xls, the overwrite question for full.xls, and the
    // error from the full disk, so indexes 0 and 2 are the errors.
    QCOMPARE(dialogs.messages.size(), 3);
    for (int i : {0, 2}) {
        QCOMPARE(dialogs.messages[i].kind, MessageKind::Error);
        QCOMPARE(dialogs.messages[i].caption, QStringLiteral("저장오류"));
        QCOMPARE(dialogs.messages[i].text, QStringLiteral("Excel 파일로 저장할 수 없습니다."));
    }
    // A failed save never reaches the open question.
    QVERIFY(opened.isEmpty());
}

// A list longer than an .xls sheet: the user is told and offered .xlsx; Yes
// writes the whole list as .xlsx, No the rows that fit into the .xls file,
// and the status bar says how many were left out.
void TestExport::longListOffersXlsx()
{
    QTemporaryDir dir;
    Recorder dialogs;
    Screen screen;
    RecordSet records(&screen);
    records.setFields({{"N", FieldKind::Number, "#,##0"}});
    records.beginLoad();
    // kMaxDataRows + 2 rows, the 65,535 of the message below: two more than the 65,533 that fit
    // below the three leading rows of an .xls sheet.
    for (int i = 0; i < excel::kMaxDataRows + 2; ++i)
        records.appendRow({double(i)});
    records.endLoad();
    const QString offer = QStringLiteral("조회된 자료 65,535건은 .xls 파일에 다 들어가지 않습니다(최대 65,533건).\n\n"
                                         ".xlsx 파일로 저장할까요?\n(아니오: 앞의 65,533건만 .xls 파일로 저장합니다.)");

    // long.xls is chosen, but Yes to the format offer writes long.xlsx instead, and no long.xls is
    // created.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("long.xls")));
    dialogs.answerYes();
    QVERIFY(ExportGridToExcel(&records, QString()));
    QCOMPARE(dialogs.messages.at(0).text, offer);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("long.xls"))));
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("long.xlsx"))).startsWith("PK\x03\x04"));
    // The one queued Yes goes to the format offer, and nothing is opened; no rows were left out,
    // so the status bar stays empty.
    QCOMPARE(opened, QStringList());
    QCOMPARE(screen.statusText(1), QString());

    dialogs.clear();
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("cut.txt")));
    dialogs.answerNo(2);   // .xls after all, and do not open it
    QVERIFY(ExportGridToExcel(&records, QString()));
    QCOMPARE(dialogs.messages.at(0).text, offer);
    // cut.txt is written as cut.xls.
    const biff::Sheet sheet = biff::read(dir.filePath(QStringLiteral("cut.xls")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.maxRow(), 65535);
    // Values start at 0 in row 3, so the last row kept, 65535, holds kMaxDataRows - 1, and the
    // last two values are left out.
    QCOMPARE(sheet.cell(65535, 0).number, double(excel::kMaxDataRows - 1));
    QCOMPARE(screen.statusText(1), QStringLiteral("전체 65,535건 중 앞의 65,533건만 저장했습니다."));

    // A list that fits asks nothing about the format.
    records.removeRows(0, 2);
    dialogs.clear();
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("fits.xls")));
    QVERIFY(ExportGridToExcel(&records, QString()));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.at(0).caption, QStringLiteral("Excel"));
    QVERIFY(dialogs.messages.at(0).text.startsWith(QStringLiteral("저장한 파일(")));
    QCOMPARE(biff::read(dir.filePath(QStringLiteral("fits.xls"))).maxRow(), 65535);
}

// .xlsx chosen in the dialog (any case) is written as .xlsx, with the same
// overwrite question; a file that cannot be created gives the error box.
void TestExport::xlsxChosenInTheDialog()
{
    QTemporaryDir dir;
    Recorder dialogs;
    Screen screen;
    screen.grid->setColumns({{"CODE", "코드", 60}});
    // The upper-case .XLSX is kept as chosen and the file is still written as .xlsx; the opener
    // gets this path unchanged.
    const QString path = dir.filePath(QStringLiteral("list.XLSX"));
    dialogs.fileNames.enqueue(path);
    dialogs.answerYes();
    QVERIFY(ExportGridToExcel(screen.grid, QString()));
    QVERIFY(fileBytes(path).startsWith("PK\x03\x04"));
    QCOMPARE(opened, QStringList{path});

    dialogs.clear();
    // The same path now exists, so No to the overwrite question makes the export fail.
    dialogs.fileNames.enqueue(path);
    dialogs.answerNo();
    QVERIFY(!ExportGridToExcel(screen.grid, QString()));
    QCOMPARE(dialogs.messages.at(0).caption, QStringLiteral("덮어쓰기"));

    dialogs.clear();
    // The folder does not exist, so the file cannot be created; the error box is the only message,
    // with no overwrite question before it.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("missing/list.xlsx")));
    QVERIFY(!ExportGridToExcel(screen.grid, QString()));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.at(0).caption, QStringLiteral("저장오류"));
    QCOMPARE(dialogs.messages.at(0).text, QStringLiteral("Excel 파일로 저장할 수 없습니다."));
}

// "엑셀" of the controller exports the screen's list grid with its subtitle;
// hidden, it does nothing.
void TestExport::excelButtonOfTheController()
{
    QTemporaryDir dir;
    Recorder dialogs;
    Screen screen;
    screen.setWindowTitle(QStringLiteral("품목코드등록"));
    screen.grid->setColumns({{"ITEM_CODE", "품목코드", 70}, {"QTY", "수량", 60}});
    // setCells takes the column, then the row, so the code and the quantity both go to row 0.
    screen.grid->setRowCount(1);
    screen.grid->setCells(0, 0, QStringLiteral("10000001"));
    screen.grid->setCells(1, 0, QStringLiteral("1,234.5"));
    // The screen is shown and exposed so that the mouse click below reaches a visible button.
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    // Before offerExcel no grid is registered and the button is hidden; calling its handler
    // directly still opens no dialog.
    screen.bbtExcelClick();   // not offered yet
    QCOMPARE(dialogs.saveDialogs, 0);

    screen.offerExcel(QStringLiteral("품목 리스트"));
    // A name without a suffix, written as list.xls.
    dialogs.fileNames.enqueue(dir.filePath(QStringLiteral("list")));
    QTest::mouseClick(screen.bbtExcel, Qt::LeftButton);
    QCOMPARE(dialogs.saveDialogs, 1);
    const biff::Sheet sheet = biff::read(dir.filePath(QStringLiteral("list.xls")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.text(0, 0), QStringLiteral("품목코드등록 - 품목 리스트"));
    QCOMPARE(sheet.rowTexts(2), (QStringList{"품목코드", "수량"}));
    // The plain grid writes the code "10000001" and "1,234.5" as number cells.
    QCOMPARE(sheet.cell(3, 0).number, 10000001.0);
    QCOMPARE(sheet.cell(3, 1).number, 1234.5);
}


// "중지" while a long list is written: no file where there was none, an
// existing one as it was, no half of either; the status bar says so, and
// nothing is offered to open.
void TestExport::aStoppedExportWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::newRow(".xls, new") << "list.xls" << false;
    QTest::newRow(".xls over an old file") << "list.xls" << true;
    QTest::newRow(".xlsx, new") << "list.xlsx" << false;
    QTest::newRow(".xlsx over an old file") << "list.xlsx" << true;
}

void TestExport::aStoppedExportWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (existing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old list");
    }
    Recorder dialogs;
    Screen screen;
    RecordSet records(&screen);
    records.setFields({{"CODE"}, {"N", FieldKind::Number, "#,##0"}});
    records.beginLoad();
    // Enough rows that the export is still running when the stop arrives.
    for (int i = 0; i < 3000; ++i)
        records.appendRow({QStringLiteral("C%1").arg(i), double(i)});
    records.endLoad();
    screen.show();

    // A window delay of 0 lets the progress window show at once; the delay is set back to 500
    // after the export.
    LongRun::setWindowDelay(0);
    QString shown;
    // The zero-time timer fires once the export lets events run, which the label shows to be after
    // the first row; it reads the label and presses the stop button. Without a visible window
    // QVERIFY returns from the lambda only, and the empty shown fails the comparison below.
    QTimer::singleShot(0, [&] {
        QWidget *window = runWindow();
        QVERIFY(window);
        shown = window->findChild<QLabel *>(QStringLiteral("lblRun"))->text();
        window->findChild<QPushButton *>(QStringLiteral("bbtStop"))->click();
    });
    dialogs.fileNames.enqueue(path);
    // The queued Yes is used only when the old file exists and the overwrite question is asked.
    dialogs.answerYes();   // overwrite, when asked
    // The screen is passed in explicitly as the one whose status bar reports the outcome.
    QVERIFY(!ExportGridToExcel(&records, QString(), &screen));
    LongRun::setWindowDelay(500);

    QCOMPARE(shown, QStringLiteral("엑셀 파일로 저장하고 있습니다...  (1 / 3,000건)"));
    QCOMPARE(fileBytes(path), existing ? QByteArray("the old list") : QByteArray());
    QCOMPARE(QFileInfo::exists(path), existing);
    // Hidden files are counted too, so no temporary or partial file may be left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
    QCOMPARE(screen.statusText(1), QStringLiteral("엑셀 파일 저장을 중지했습니다. 파일은 저장하지 않았습니다."));
    QCOMPARE(dialogs.messages.size(), existing ? 1 : 0);   // the overwrite question only
    QVERIFY(opened.isEmpty());
    // After the stop, the progress window is gone and no override cursor is left.
    QVERIFY(!runWindow());
    QVERIFY(!QApplication::overrideCursor());

    // Not stopped, the same export writes the whole list.
    dialogs.clear();
    dialogs.fileNames.enqueue(path);
    // Two Yes answers cover the overwrite question, asked only when a file exists, and the open
    // question.
    dialogs.answerYes(2);
    QVERIFY(ExportGridToExcel(&records, QString(), &screen));
    QVERIFY(fileBytes(path).size() > 3000);
    // A finished export leaves the status line empty, replacing the stop message.
    QCOMPARE(screen.statusText(1), QString());
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
