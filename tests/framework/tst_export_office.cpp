// An exported file, .xls and .xlsx, as an office suite reads it: converted
// to CSV by LibreOffice (text cells quoted, number cells bare), Korean
// legible and numbers as numbers; a list longer than an .xls sheet whole in
// the .xlsx file.

#include "framework/ExcelExport.h"
#include "support/DialogRecorder.h"
#include "widgets/DataGrid.h"
#include "widgets/PlainGrid.h"
#include "widgets/RecordSet.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace widgets;

namespace {

// One parsed CSV field; quoted tells a text cell from a number cell, because the filter quotes
// text cells and leaves numbers bare.
struct CsvCell {
    QString text;
    bool quoted = false;
    bool operator==(const CsvCell &o) const { return text == o.text && quoted == o.quoted; }
};
using CsvRows = QList<QList<CsvCell>>;

// Expected text cells are built quoted and number cells bare.
CsvCell txt(const QString &s) { return {s, true}; }
CsvCell num(const QString &s) { return {s, false}; }

// Reads the CSV that the filter writes: inside quotes a doubled quote is a literal quote, and
// commas and newlines are kept; outside quotes a comma ends a field, a newline ends a row, and a
// carriage return is dropped. Any quote marks the cell as quoted.
CsvRows parseCsv(const QString &data)
{
    CsvRows rows;
    QList<CsvCell> row;
    CsvCell cell;
    bool inQuotes = false;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const QChar c = data.at(i);
        if (inQuotes) {
            if (c == u'"' && i + 1 < data.size() && data.at(i + 1) == u'"') {
                cell.text += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                cell.text += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            cell.quoted = true;
        } else if (c == u',') {
            row.append(cell);
            cell = {};
        } else if (c == u'\n') {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell = {};
        } else if (c != u'\r') {
            cell.text += c;
        }
    }
    // A last row without a final newline is kept; after a trailing newline nothing is pending, so
    // no empty row is added.
    if (!cell.text.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

// Text as UTF-8, text cells quoted, numbers as shown under the general format.
const char *const kCsvFilter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,,true";

CsvRows convert(const QString &xls, const QString &outDir, QString *failure)
{
    // Without soffice on PATH the test fails with an install hint instead of starting a process.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        *failure = QStringLiteral("soffice not found; the test command (tools/install-deps.sh --tests) installs libreoffice-calc-nogui");
        return {};
    }
    // A profile of its own, so that parallel runs do not share one.
    QTemporaryDir profile;
    QProcess office;
    // Merged channels put LibreOffice's error output into the failure text when no CSV appears.
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QString::fromLatin1(kCsvFilter),
                           QStringLiteral("--outdir"), outDir, xls});
    // 300000 ms is the five minutes that the message names; a hung process is killed and waited
    // for before the test fails.
    if (!office.waitForFinished(300000)) {
        office.kill();
        office.waitForFinished();
        *failure = QStringLiteral("soffice did not finish in five minutes");
        return {};
    }
    // The output is named after the input's complete base name, so bound.xls and bound.xlsx both
    // give bound.csv in outDir; each is read right after its own conversion, before the next one
    // overwrites it.
    QFile csv(outDir + u'/' + QFileInfo(xls).completeBaseName() + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("no CSV written: ") + QString::fromLocal8Bit(office.readAll());
        return {};
    }
    return parseCsv(QString::fromUtf8(csv.readAll()));
}

// Renders parsed rows back for failure messages, quoting text cells; inner quotes are not doubled,
// so the result is for reading only.
QString dump(const CsvRows &rows)
{
    QStringList lines;
    for (const auto &row : rows) {
        QStringList cells;
        for (const CsvCell &c : row)
            cells << (c.quoted ? u'"' + c.text + u'"' : c.text);
        lines << cells.join(u',');
    }
    return lines.join(u'\n');
}

} // namespace

class TestExportOffice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readByLibreOffice()
    {
        QTemporaryDir dir;
        DialogRecorder dialogs;

        RecordSet records;
        records.setFields({{"ITEM_CODE"}, {"ITEM_NAME"}, {"PURC_DATE", FieldKind::Date, "yyyy-mm-dd"},
                           {"QTY", FieldKind::Number, "#,##0.0"}, {"AMT", FieldKind::Number, "#,##0"}, {"MEMO"}});
        records.beginLoad();
        records.appendRow({"00012", "배추 (국산)", "2004-03-01", 12.5, 1234567.0, "1,234"});
        records.appendRow({"00013", "똠얌 소스, \"특\"", "20040302", 3.0, QVariant(), "비고"});
        records.endLoad();
        DataGrid bound;
        bound.setColumns({{"ITEM_CODE", "품목코드", 60}, {"ITEM_NAME", "품  목  명", 120}, {"PURC_DATE", "일자", 80},
                          {"QTY", "수량", 60, "#,##0.0"}, {"AMT", "금액", 80, "#,##0"}, {"MEMO", "비고", 0}});
        bound.setRecordSet(&records);

        PlainGrid plain;
        plain.setColumns({{"C", "코드", 60}, {"N", "이름", 80}, {"Q", "수량", 60}});
        plain.setRowCount(1);
        plain.setCells(0, 0, QStringLiteral("00012"));
        plain.setCells(1, 0, QStringLiteral("가나다"));
        plain.setCells(2, 0, QStringLiteral("1,234.5"));

        // Every row has five fields because the MEMO column has width 0 and is left out, and
        // shorter rows are padded with empty bare fields; the empty AMT becomes 0, "20040302"
        // becomes the text 2004-03-02, and numbers appear without separators.
        const CsvRows expectedBound{
            {txt("품목 리스트"), {}, {}, {}, {}},   // no screen: the subtitle alone
            {{}, {}, {}, {}, {}},
            {txt("품목코드"), txt("품  목  명"), txt("일자"), txt("수량"), txt("금액")},
            {txt("00012"), txt("배추 (국산)"), txt("2004-03-01"), num("12.5"), num("1234567")},
            {txt("00013"), txt("똠얌 소스, \"특\""), txt("2004-03-02"), num("3"), num("0")},
        };
        // Whatever reads as a number in a plain grid becomes one, codes included.
        const CsvRows expectedPlain{
            {txt("코드"), txt("이름"), txt("수량")},
            {num("12"), txt("가나다"), num("1234.5")},
        };
        // The same two exports run for each format; the recorder hands out the two queued names in
        // order, first to the bound grid, then to the plain one.
        for (const QString ext : {QStringLiteral(".xls"), QStringLiteral(".xlsx")}) {
            const QString boundFile = dir.filePath(QStringLiteral("bound") + ext);
            const QString plainFile = dir.filePath(QStringLiteral("plain") + ext);
            dialogs.fileNames << boundFile << plainFile;
            QVERIFY(ExportGridToExcel(&bound, QStringLiteral("품목 리스트")));
            QVERIFY(ExportGridToExcel(&plain, QString()));

            QString failure;
            const CsvRows b = convert(boundFile, dir.path(), &failure);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY2(b == expectedBound, qPrintable(ext + u'\n' + dump(b)));
            const CsvRows p = convert(plainFile, dir.path(), &failure);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            // The plain export has neither caption nor subtitle, so its first two rows are only
            // counted; mid(2) compares the headings and the data.
            QVERIFY2(p.size() == 4 && p.mid(2) == expectedPlain, qPrintable(ext + u'\n' + dump(p)));
        }
    }

    void longListWholeInXlsx()
    {
        QTemporaryDir dir;
        DialogRecorder dialogs;
        RecordSet records;
        records.setFields({{"NO", FieldKind::Number, "#,##0"}, {"NAME"}});
        // kMaxDataRows + 1000 rows, more than an .xls sheet holds.
        const int rows = excel::kMaxDataRows + 1000;
        records.beginLoad(rows);
        for (int i = 1; i <= rows; ++i)
            records.appendRow({double(i), QStringLiteral("행 %1").arg(i)});
        records.endLoad();
        // long.xls is chosen, and the Yes to the format offer writes long.xlsx, the file converted
        // below.
        dialogs.fileNames << dir.filePath(QStringLiteral("long.xls"));
        dialogs.answerYes();   // take .xlsx
        QVERIFY(ExportGridToExcel(&records, QString()));

        QString failure;
        const CsvRows csv = convert(dir.filePath(QStringLiteral("long.xlsx")), dir.path(), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Three leading rows (title, empty row and headings) plus every data row, so nothing was
        // cut.
        QCOMPARE(csv.size(), rows + 3);
        QCOMPARE(csv.at(3), (QList<CsvCell>{num("1"), txt("행 1")}));
        QCOMPARE(csv.last(), (QList<CsvCell>{num(QString::number(rows)), txt(QStringLiteral("행 %1").arg(rows))}));
    }
};

QTEST_MAIN(TestExportOffice)
#include "tst_export_office.moc"
