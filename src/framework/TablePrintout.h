#pragma once
// The declared table printout: a page frame whose body is a table of the
// printout's rows. A printout declares its columns (relative widths, the
// kind of cell, formats), headings over groups of columns, the fields it
// adds up, the look of the table and the condition lines under the title;
// the table lays out the column heading on every page, a line per row and
// the summary row "[ 합    계 ]" with the sums under their columns. Lines
// may be grouped by a field, each group closed by a subtotal row; approval
// boxes may stand at the right of the title. A printout that prints more (a
// document's header block, signatures, a block per document) adds its own
// bands to `report`.
//
//     TablePrintout p({.programId = "OEP060", .title = "창고별 수불금액 집계표",
//                      .columns = {{"STRG_CODE", "코드", 5, TableColumn::Centred},
//                                  {"STRG_NAME", "창 고 명", 14, TableColumn::Wrapped},
//                                  {"STOC_AMT", "재고금액", 9, TableColumn::Number, "#,##0"}},
//                      .sums = {"STOC_AMT"}});
//     p.qryQuery = sql;
//     p.Execute(params, toPreview, parent);

#include "framework/ZZP010.h"

#include <functional>

struct TableColumn {
    // How a cell sets its text; none is drawn over the next column.
    enum Kind : quint8 {
        Text,        // left, one line, cut at the cell's edge (codes, short texts)
        Wrapped,     // left, wrapped within the cell, the line growing to hold it (names, standards)
        Centred,     // centred, one line, cut at the cell's edge (dates, units, kinds)
        Number,      // right, in `format`, never wrapped: a figure wider than its cell is set smaller
        LineNumber,  // the running line number, centred
    };
    QString field;            // empty for the line number
    QString title;
    double width;             // relative to the other columns
    Kind kind = Text;
    QString format = {};
    // The cell's text where it is not the field's value (a figure left blank without its cost).
    std::function<QString(const reports::Row &)> text = {};
};

// A heading over the columns first..last, whose titles go under it.
struct TableHeading {
    QString title;
    int first;
    int last;
};

// A condition line under the title: its element and its caption, e.g. {"qrlYYMM", "◆년    월 : "}.
struct TableCondition {
    QString name;
    QString caption;
};

// Lines with the same value of `field` (the rows come sorted by it): after
// the last line of each, a subtotal row of the summed columns under `caption`.
struct TableGroup {
    QString field;
    QString caption = QStringLiteral("[ 소    계 ]");
};

// The approval boxes at the right of the title band: the side caption in a
// narrow box (wrapped at its blanks) and a box to sign under each title.
struct TableApproval {
    QStringList boxes;                              // none: no approval boxes
    QString side = QStringLiteral("결\n\n재");
};

// How the table looks: by default a ruled document (every title and cell in
// a box); lists set open lines, shading and their own sizes.
struct TableLook {
    bool ruled = true;              // every cell boxed; open lines print a rule over the sums
    bool shaded = false;            // every second line light grey
    bool shadeFirst = false;        // shaded from the first line on (grey, white, grey …)
    bool headingBar = false;        // the titles on one shaded bar, placed as their cells, instead of boxes
    double headingHeight = 24;      // headings over columns take its upper half
    double lineHeight = 22;
    double inset = 0;               // between the texts of open cells and the cells' sides
    QFont headingFont = reports::reportPixelFont(QStringLiteral("굴림"), 13, true);
    QFont lineFont = reports::reportPixelFont(QStringLiteral("굴림"), 13);
    QColor headingFill = QColor(235, 235, 235);
};

struct TableSpec {
    QString programId;
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<TableColumn> columns;
    QVector<TableHeading> headings = {};
    // Fields added up over the printed lines in fixed point (a field need not be a column).
    QStringList sums = {};
    // The summary row: "[ 합    계 ]" over the columns before the first summed
    // column, the sums of the summed columns under them in their format.
    bool sumRow = true;
    TableLook look = {};
    // Side by side in equal parts under the title (or one under another).
    QVector<TableCondition> conditions = {};
    // Groups of lines with subtotals, the outermost first.
    QVector<TableGroup> groups = {};
    QString sumCaption = QStringLiteral("[ 합    계 ]");
    // Summed fields left blank in the summary row, summed per group only: a
    // quantity over items of different units adds to nothing.
    QStringList groupSumsOnly = {};
    TableApproval approval = {};
    // The condition lines one under another at the left, the last above the table.
    bool stackedConditions = false;
};

// The table takes the report's beforePrint (its sums start at 0 on each
// run) and the detail band's events; a printout's own bands are its own.
class TablePrintout : public TfrmZZP010 {
public:
    explicit TablePrintout(TableSpec spec);

    // The condition lines' values, in the declared order, after their captions; an empty value prints nothing.
    void setConditions(const QStringList &values);
    // A summed field's total over the lines laid out so far, in ten-thousandths.
    qint64 sumUnits(const QString &field) const;
    // Reads the rows of `qryQuery` and lays out the pages.
    reports::Document build(db::Connection &conn, const Params &params);
    // Lays out the pages over `rows` (a list a screen shows), read as they are.
    reports::Document build(const widgets::RecordSet &rows);
    // The printout run: the rows of `qryQuery` on the program's connection to the preview or the printer.
    bool Execute(const Params &params, bool toPreview, QWidget *parent = nullptr);
    // The printout run over the rows a screen lists: the paper shows what the list shows.
    bool Execute(const widgets::RecordSet &rows, bool toPreview, QWidget *parent = nullptr);

    // The light grey of every second shaded line (14737632).
    static const QColor kShade;

private:
    void buildApproval();
    void buildConditions();
    void buildHeading();
    void buildLines();
    void buildSumRows();
    // A row of sums under the summed columns: the caption over the columns
    // before the first one, the figures from `units` (ten-thousandths per declared sum).
    void sumRow(reports::Band &band, const QString &prefix, const QString &caption,
                std::function<qint64(int)> units, const QStringList &blank = {});
    int firstSummedColumn() const;
    // The text area of column c in a band: the cell, or inside the inset of open lines.
    QRectF cell(int c, double top, double height) const;

    TableSpec m_spec;
    QVector<double> m_x, m_w;     // columns' left edges and widths in band pixels
    QVector<qint64> m_sums;       // per declared sum, in ten-thousandths
    QVector<QVector<qint64>> m_groupSums;   // per group, per declared sum
    double m_conditionsWidth = 0;           // left of the approval boxes
};
