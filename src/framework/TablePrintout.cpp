/*
 * Builds the bands of a declared table printout from its TableSpec and keeps its running sums
 * while the report lays out. The constructor turns the relative column widths into band pixels,
 * then builds the approval boxes, condition labels, column heading, detail line and sum rows in
 * that order. buildApproval must come before buildConditions, because it narrows m_conditionsWidth
 * and moves the condition line. Sums are fixed-point integers in ten-thousandths: the detail
 * band's afterPrint adds each line to the total and to every group, each group footer prints and
 * resets its own group, and the report's beforePrint zeroes them all at the start of each run.
 */
#include "framework/TablePrintout.h"

#include "framework/ErrorDisplay.h"
#include "reports/Fit.h"
#include "session/Database.h"
#include "widgets/Format.h"

#include <algorithm>
#include <cmath>

using reports::Band;
using reports::Element;
using reports::Row;

const QColor TablePrintout::kShade = QColor::fromRgb(0xE0, 0xE0, 0xE0);

namespace {

// Where the condition lines stand: in the frame's condition line under the title box.
const double kConditionTop = 48;
// The height of one condition label; stacked lines step by kStackedLine, two pixels more, so
// neighbouring labels never touch.
const double kConditionHeight = 18;
const double kStackedLine = 20;
// The approval boxes: the side caption's width, each box's width, the title and the signing space.
const double kApprovalSide = 26;
const double kApprovalBox = 70;
const double kApprovalTitle = 22;
const double kApprovalSign = 68;

// Text and Wrapped go left and Number goes right; Centred and LineNumber fall out of the switch to
// the centre.
Qt::Alignment alignmentOf(TableColumn::Kind kind)
{
    switch (kind) {
    case TableColumn::Text:
    case TableColumn::Wrapped:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TableColumn::Number:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TableColumn::Centred:
    case TableColumn::LineNumber:
        break;
    }
    return Qt::AlignCenter;
}

} // namespace

// The height of a heading of two lines of the 13-pixel heading font.
constexpr double kTwoLineHeading = 40;

// The heading height is only ever raised to kTwoLineHeading, never lowered below what the spec
// asked for.
TablePrintout::TablePrintout(TableSpec spec) : TfrmZZP010(spec.programId, spec.orientation), m_spec(std::move(spec))
{
    setTitle(m_spec.title);
    // Headings over columns put the titles under them on a second line, and
    // so does a title of two lines: the heading holds two lines of its font.
    const bool twoLines = !m_spec.headings.isEmpty()
                          || std::any_of(m_spec.columns.cbegin(), m_spec.columns.cend(),
                                         [](const TableColumn &c) { return c.title.contains(u'\n'); });
    if (twoLines)
        m_spec.look.headingHeight = std::max(m_spec.look.headingHeight, kTwoLineHeading);
    // Widths are scaled so the columns fill the band exactly: widths 5, 14 and 9 (total 28) on a
    // 700-pixel band give 125, 350 and 225, with left edges at 0, 125 and 475.
    double total = 0;
    for (const TableColumn &c : m_spec.columns)
        total += c.width;
    double at = 0;
    for (const TableColumn &c : m_spec.columns) {
        m_x << at;
        m_w << c.width / total * bandWidth();
        at += m_w.back();
    }
    // One counter per declared sum, and for each group a vector of the same length, indexed like
    // m_spec.sums.
    m_sums.resize(m_spec.sums.size());
    m_groupSums.fill(QVector<qint64>(m_spec.sums.size()), m_spec.groups.size());
    // Conditions span the whole band unless buildApproval, called next, narrows them to the left
    // of its boxes.
    m_conditionsWidth = bandWidth();
    buildApproval();
    buildConditions();
    buildHeading();
    buildLines();
    buildSumRows();
    // Zeroing here lets the same printout be previewed and then printed without the second run
    // adding onto the first.
    report.beforePrint = [this](reports::Report &) {
        m_sums.fill(0);
        for (QVector<qint64> &group : m_groupSums)
            group.fill(0);
    };
}

// The boxes stand flush right. With 3 boxes on a 700-pixel band, left = 700 - 26 - 210 = 464, and
// the header grows to at least 48 + 90 + 6 = 144 pixels.
void TablePrintout::buildApproval()
{
    const QStringList &boxes = m_spec.approval.boxes;
    if (boxes.isEmpty())
        return;
    const double w = bandWidth();
    const double left = w - kApprovalSide - boxes.size() * kApprovalBox;
    const double top = kConditionTop, height = kApprovalTitle + kApprovalSign;
    Band &b = *qrbHeader;
    b.setHeight(qMax(b.height(), int(top + height + 6)));
    b.label(QStringLiteral("qrlApproval"), QRectF(left, top, kApprovalSide, height), m_spec.approval.side)
        .wrap().align(Qt::AlignCenter).frame(reports::FrameBox);
    for (int i = 0; i < boxes.size(); ++i) {
        const double x = left + kApprovalSide + i * kApprovalBox;
        b.label(QStringLiteral("qrlApproval%1").arg(i), QRectF(x, top, kApprovalBox, kApprovalTitle), boxes[i])
            .align(Qt::AlignCenter).frame(reports::FrameBox);
        b.shape(QStringLiteral("qrsApproval%1").arg(i), QRectF(x, top + kApprovalTitle, kApprovalBox, kApprovalSign));
    }
    // The conditions keep left of the boxes, their last line standing on the table.
    m_conditionsWidth = left - 10;
    // The condition line moves to the bottom of the now taller header, 4 pixels above its edge.
    qrlCondition->setRect(QRectF(0, b.height() - kConditionHeight - 4, m_conditionsWidth, kConditionHeight));
}

// Ruled cells use the whole column; open cells are narrowed by the inset on both sides, never less
// than reports::kOpenInset.
QRectF TablePrintout::cell(int c, double top, double height) const
{
    // Open cells keep their texts apart by more than a blank: a figure flush
    // with its cell's right side would read as one word with the name beside it.
    const double inset = m_spec.look.ruled ? 0 : std::max(m_spec.look.inset, reports::kOpenInset);
    return QRectF(m_x[c] + inset, top, m_w[c] - 2 * inset, height);
}

// Only empty labels are made here; setConditions fills them in before printing.
void TablePrintout::buildConditions()
{
    const int count = int(m_spec.conditions.size());
    if (count == 0)
        return;
    Band &b = *qrbHeader;
    const bool approval = !m_spec.approval.boxes.isEmpty();
    for (int i = 0; i < count; ++i) {
        QRectF rect;
        if (m_spec.stackedConditions) {
            b.setHeight(qMax(b.height(), int(kConditionTop + count * kStackedLine + 8)));
            const double top = b.height() - 4 - (count - i) * kStackedLine;
            rect = QRectF(0, top, m_conditionsWidth, kConditionHeight);
        } else {
            // Side by side, each condition takes an equal part of the width. With approval boxes
            // they share the bottom line of the header, otherwise they start at kConditionTop.
            const double part = m_conditionsWidth / count;
            rect = QRectF(i * part, approval ? b.height() - kConditionHeight - 4 : kConditionTop, part, kConditionHeight);
        }
        b.label(m_spec.conditions[i].name, rect, QString()).font(reports::reportFont(QStringLiteral("굴림"), 10));
    }
}

// Values are matched to conditions by position: a missing value reads as empty and extra values
// are ignored. An empty value clears the label, caption included.
void TablePrintout::setConditions(const QStringList &values)
{
    for (int i = 0; i < m_spec.conditions.size(); ++i) {
        const QString value = values.value(i);
        (*qrbHeader)[m_spec.conditions[i].name].setText(value.isEmpty() ? QString() : m_spec.conditions[i].caption + value);
    }
}

// A heading over columns takes the upper half from the left edge of h.first to the right edge of
// h.last, and the titles of its columns start at that half. h.first and h.last must be valid
// column indexes.
void TablePrintout::buildHeading()
{
    const TableLook &look = m_spec.look;
    Band &heading = report.columnHeader(int(look.headingHeight));
    const auto box = [&](Element &e) -> Element & {
        return e.font(look.headingFont).align(Qt::AlignCenter).frame(reports::FrameBox).fill(look.headingFill);
    };
    QVector<bool> grouped(m_spec.columns.size(), false);
    const double half = look.headingHeight / 2;
    for (int g = 0; g < m_spec.headings.size(); ++g) {
        const TableHeading &h = m_spec.headings[g];
        box(heading.label(QStringLiteral("qrlHeading%1").arg(g),
                          QRectF(m_x[h.first], 0, m_x[h.last] + m_w[h.last] - m_x[h.first], half), h.title));
        for (int c = h.first; c <= h.last; ++c)
            grouped[c] = true;
    }
    // With headingBar, one shaded shape lies behind unboxed titles aligned like their cells. The
    // upper-half placement of grouped titles applies only to boxed headings.
    if (look.headingBar)
        heading.shape(QStringLiteral("qrsHeading"), QRectF(0, 0, bandWidth(), look.headingHeight)).fill(look.headingFill);
    for (int c = 0; c < m_spec.columns.size(); ++c) {
        const QString name = QStringLiteral("qrlHead%1").arg(c);
        const QString &title = m_spec.columns[c].title;
        if (look.headingBar) {
            heading.label(name, cell(c, 0, look.headingHeight), title).font(look.headingFont)
                .align(alignmentOf(m_spec.columns[c].kind));
        } else {
            const double top = grouped[c] ? half : 0;
            box(heading.label(name, QRectF(m_x[c], top, m_w[c], look.headingHeight - top), title));
        }
    }
}

void TablePrintout::buildLines()
{
    const TableLook &look = m_spec.look;
    Band &line = report.detail(int(look.lineHeight));
    // The shade shape stretches with the line. Its fill is chosen per row, so lines whose number
    // has the chosen parity print grey and the others white.
    if (look.shaded) {
        Element &shade = line.shape(QStringLiteral("qrsLine"), QRectF(0, 0, bandWidth(), look.lineHeight))
                             .pen(Qt::NoPen).fill(Qt::white).stretch();
        const int shadedParity = look.shadeFirst ? 1 : 0;
        line.beforePrint = [&shade, shadedParity](Band &, const Row &row) {
            shade.fill(row.line() % 2 == shadedParity ? kShade : QColor(Qt::white));
        };
    }
    for (int c = 0; c < m_spec.columns.size(); ++c) {
        const TableColumn &col = m_spec.columns[c];
        const QRectF rect = cell(c, 0, look.lineHeight);
        // A LineNumber column prints the running line number, a column with a text function prints
        // that function's result, and any other column prints its field's value in its format.
        Element &e = col.kind == TableColumn::LineNumber ? line.system(QStringLiteral("qrdNo"), rect, reports::SystemValue::LineNumber)
                     : col.text ? line.expression(QStringLiteral("qrd") + col.field, rect, col.text)
                                : line.text(QStringLiteral("qrd") + col.field, rect, col.field).format(col.format);
        // Every cell grows with a line a wrapped text made taller: the texts
        // stay centred on the line, the rules reach its bottom. Only wrapped
        // texts are measured; the others keep to one line.
        e.font(look.lineFont).align(alignmentOf(col.kind));
        // Wrapped cells are measured and stretch the line; every other cell follows the height
        // they set.
        if (col.kind == TableColumn::Wrapped)
            e.wrap().stretch();
        else
            e.follow();
        if (col.kind == TableColumn::Number)
            e.shrink();
        if (look.ruled)
            e.frame(reports::FrameBox);
    }
    // The summed fields' indexes are looked up once per set of fields, not on every line.
    line.afterPrint = [this, set = static_cast<const widgets::RecordSet *>(nullptr), known = QVector<widgets::Field>(),
                       fields = QVector<int>()](Band &, const Row &row) mutable {
        if (row.records() != set || (set && !known.isSharedWith(set->fields())) || fields.size() != m_spec.sums.size()) {
            set = row.records();
            known = set ? set->fields() : QVector<widgets::Field>();
            fields.clear();
            for (const QString &sum : m_spec.sums)
                fields << (set ? set->fieldIndex(sum) : -1);
        }
        for (int i = 0; i < m_spec.sums.size(); ++i) {
            const QVariant value = set ? set->value(row.index(), fields[i]) : QVariant();
            const qint64 units = std::llround(widgets::numberOf(value) * 10000);
            m_sums[i] += units;
            for (QVector<qint64> &group : m_groupSums)
                group[i] += units;
        }
    };
}

// Returns the column count when no column is summed, which makes buildSumRows build no subtotal or
// summary row at all.
int TablePrintout::firstSummedColumn() const
{
    for (int c = 0; c < m_spec.columns.size(); ++c)
        if (m_spec.sums.contains(m_spec.columns[c].field))
            return c;
    return int(m_spec.columns.size());
}

void TablePrintout::buildSumRows()
{
    if (firstSummedColumn() == m_spec.columns.size())
        return;
    // Each group's subtotal row restarts after it is printed; the groups nest, the outermost first.
    for (int g = 0; g < m_spec.groups.size(); ++g) {
        const TableGroup &group = m_spec.groups[g];
        // The footer starts at height 0; sumRow sets its real height.
        Band &footer = report.group(group.field).footer(0);
        sumRow(footer, QStringLiteral("qrlSub"), group.caption, [this, g](int i) { return m_groupSums[g][i]; });
        footer.afterPrint = [this, g](Band &, const Row &) { m_groupSums[g].fill(0); };
    }
    // The summary row leaves groupSumsOnly fields blank, while the subtotal rows print them.
    if (m_spec.sumRow)
        sumRow(report.summary(), QStringLiteral("qrlSum"), m_spec.sumCaption, [this](int i) { return m_sums[i]; },
               m_spec.groupSumsOnly);
}

// prefix names the labels ("qrlSub" or "qrlSum" followed by the field). The caption spans the
// columns before the first summed column.
void TablePrintout::sumRow(Band &band, const QString &prefix, const QString &caption, std::function<qint64(int)> units,
                           const QStringList &blank)
{
    const int first = firstSummedColumn();
    const TableLook &look = m_spec.look;
    const QString captionName = prefix + QStringLiteral("Caption");
    if (look.ruled) {
        // A boxed row like the heading, boxes under every column from the first sum on.
        const double height = look.lineHeight + 2;
        band.setHeight(int(height + 2));
        band.label(captionName, QRectF(0, 0, m_x[first], height), caption)
            .align(Qt::AlignCenter).frame(reports::FrameBox).fill(QColor(245, 245, 245)).font(look.headingFont);
        // Ruled rows box every column from the first summed one on, including unsummed columns,
        // which stay empty.
        for (int c = first; c < m_spec.columns.size(); ++c)
            band.label(prefix + m_spec.columns[c].field, QRectF(m_x[c], 0, m_w[c], height), QString())
                .align(Qt::AlignRight | Qt::AlignVCenter).frame(reports::FrameBox).font(look.headingFont).shrink();
    } else {
        // A rule over the open lines' sums, set as their figures in bold.
        const double top = 4;
        QFont bold = look.lineFont;
        bold.setBold(true);
        band.setHeight(int(look.lineHeight + top + 2));
        // The rule's name drops the first three characters of the prefix: "qrlSub" gives
        // "qrsSubLine" and "qrlSum" gives "qrsSumLine".
        band.line(QStringLiteral("qrs") + prefix.mid(3) + QStringLiteral("Line"), QLineF(0, 1, bandWidth(), 1)).pen(QPen(Qt::black, 1));
        band.label(captionName, QRectF(0, top, m_x[first], look.lineHeight), caption)
            .font(look.headingFont).align(Qt::AlignCenter);
        for (int c = first; c < m_spec.columns.size(); ++c)
            if (m_spec.sums.contains(m_spec.columns[c].field))
                band.label(prefix + m_spec.columns[c].field, cell(c, top, look.lineHeight), QString())
                    .font(bold).align(Qt::AlignRight | Qt::AlignVCenter).shrink();
    }
    // Texts are set just before the band prints, from the units read at that moment, divided back
    // by 10000 and formatted in the column's format, or "#,##0" when it has none.
    band.beforePrint = [this, prefix, units, blank](Band &b, const Row &) {
        for (const TableColumn &col : m_spec.columns) {
            const qsizetype i = m_spec.sums.indexOf(col.field);
            if (i >= 0 && !blank.contains(col.field))
                b[prefix + col.field].setText(widgets::formatNumber(double(units(int(i))) / 10000,
                                                                    col.format.isEmpty() ? QStringLiteral("#,##0") : col.format));
        }
    };
}

// A field that is not declared as a sum gives 0.
qint64 TablePrintout::sumUnits(const QString &field) const
{
    const qsizetype i = m_spec.sums.indexOf(field);
    return i < 0 ? 0 : m_sums[i];
}

reports::Document TablePrintout::build(db::Connection &conn, const Params &params)
{
    openQuery(conn, params);
    return prepare();
}

// The report reads `rows` only for this layout and then points back at cdsQuery, so a later
// query-based run reads its own rows again.
reports::Document TablePrintout::build(const widgets::RecordSet &rows)
{
    report.setRecords(&rows);
    reports::Document doc = prepare();
    report.setRecords(&cdsQuery);
    return doc;
}

// RunUserAction handles any failure; done stays false when the action fails or nothing was printed
// or previewed.
bool TablePrintout::Execute(const widgets::RecordSet &rows, bool toPreview, QWidget *parent)
{
    bool done = false;
    RunUserAction([&] {
        report.setRecords(&rows);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}

bool TablePrintout::Execute(const Params &params, bool toPreview, QWidget *parent)
{
    bool done = false;
    RunUserAction([&] {
        openQuery(params);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
