#include "framework/TablePrintout.h"

#include "framework/ErrorDisplay.h"
#include "session/Database.h"
#include "widgets/Format.h"

#include <cmath>

using reports::Band;
using reports::Element;
using reports::Row;

const QColor TablePrintout::kShade = QColor::fromRgb(0xE0, 0xE0, 0xE0);

namespace {

// Where the condition lines stand: in the frame's condition line under the title box.
const double kConditionTop = 48;
const double kConditionHeight = 18;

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

QString sumName(const TableColumn &column) { return QStringLiteral("qrlSum") + column.field; }

} // namespace

TablePrintout::TablePrintout(TableSpec spec) : TfrmZZP010(spec.programId, spec.orientation), m_spec(std::move(spec))
{
    setTitle(m_spec.title);
    double total = 0;
    for (const TableColumn &c : m_spec.columns)
        total += c.width;
    double at = 0;
    for (const TableColumn &c : m_spec.columns) {
        m_x << at;
        m_w << c.width / total * bandWidth();
        at += m_w.back();
    }
    m_sums.resize(m_spec.sums.size());
    buildConditions();
    buildHeading();
    buildLines();
    buildSumRow();
    report.beforePrint = [this](reports::Report &) { m_sums.fill(0); };
}

QRectF TablePrintout::cell(int c, double top, double height) const
{
    const double inset = m_spec.look.ruled ? 0 : m_spec.look.inset;
    return QRectF(m_x[c] + inset, top, m_w[c] - 2 * inset, height);
}

void TablePrintout::buildConditions()
{
    const int count = int(m_spec.conditions.size());
    for (int i = 0; i < count; ++i) {
        const double part = bandWidth() / count;
        qrbHeader->label(m_spec.conditions[i].name, QRectF(i * part, kConditionTop, part, kConditionHeight), QString())
            .font(reports::reportFont(QStringLiteral("굴림"), 10));
    }
}

void TablePrintout::setConditions(const QStringList &values)
{
    for (int i = 0; i < m_spec.conditions.size(); ++i) {
        const QString value = values.value(i);
        (*qrbHeader)[m_spec.conditions[i].name].setText(value.isEmpty() ? QString() : m_spec.conditions[i].caption + value);
    }
}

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
    if (look.shaded) {
        line.shape(QStringLiteral("qrsLine"), QRectF(0, 0, bandWidth(), look.lineHeight)).pen(Qt::NoPen).fill(Qt::white).stretch();
        const int shadedParity = look.shadeFirst ? 1 : 0;
        line.beforePrint = [shadedParity](Band &band, const Row &row) {
            band[QStringLiteral("qrsLine")].fill(row.line() % 2 == shadedParity ? kShade : QColor(Qt::white));
        };
    }
    for (int c = 0; c < m_spec.columns.size(); ++c) {
        const TableColumn &col = m_spec.columns[c];
        const QRectF rect = cell(c, 0, look.lineHeight);
        Element &e = col.kind == TableColumn::LineNumber ? line.system(QStringLiteral("qrdNo"), rect, reports::SystemValue::LineNumber)
                     : col.text ? line.expression(QStringLiteral("qrd") + col.field, rect, col.text)
                                : line.text(QStringLiteral("qrd") + col.field, rect, col.field).format(col.format);
        // Every cell grows with a line a wrapped text made taller: the texts
        // stay centred on the line, the rules reach its bottom.
        e.font(look.lineFont).align(alignmentOf(col.kind)).stretch();
        if (col.kind == TableColumn::Wrapped)
            e.wrap();
        if (col.kind == TableColumn::Number)
            e.shrink();
        if (look.ruled)
            e.frame(reports::FrameBox);
    }
    line.afterPrint = [this](Band &, const Row &row) {
        for (int i = 0; i < m_spec.sums.size(); ++i)
            m_sums[i] += std::llround(row.number(m_spec.sums[i]) * 10000);
    };
}

void TablePrintout::buildSumRow()
{
    int first = int(m_spec.columns.size());
    for (int c = 0; c < m_spec.columns.size(); ++c)
        if (m_spec.sums.contains(m_spec.columns[c].field)) {
            first = c;
            break;
        }
    if (!m_spec.sumRow || first == m_spec.columns.size())
        return;
    const TableLook &look = m_spec.look;
    const QString caption = QStringLiteral("[ 합    계 ]");
    Band &end = report.summary();
    if (look.ruled) {
        // A boxed row like the heading, boxes under every column from the first sum on.
        const double height = look.lineHeight + 2;
        end.setHeight(int(height + 2));
        end.label(QStringLiteral("qrlSumCaption"), QRectF(0, 0, m_x[first], height), caption)
            .align(Qt::AlignCenter).frame(reports::FrameBox).fill(QColor(245, 245, 245)).font(look.headingFont);
        for (int c = first; c < m_spec.columns.size(); ++c)
            end.label(sumName(m_spec.columns[c]), QRectF(m_x[c], 0, m_w[c], height), QString())
                .align(Qt::AlignRight | Qt::AlignVCenter).frame(reports::FrameBox).font(look.headingFont).shrink();
    } else {
        // A rule over the open lines' sums, set as their figures in bold.
        const double top = 4;
        QFont bold = look.lineFont;
        bold.setBold(true);
        end.setHeight(int(look.lineHeight + top + 2));
        end.line(QStringLiteral("qrsSumLine"), QLineF(0, 1, bandWidth(), 1)).pen(QPen(Qt::black, 1));
        end.label(QStringLiteral("qrlSumCaption"), QRectF(0, top, m_x[first], look.lineHeight), caption)
            .font(look.headingFont).align(Qt::AlignCenter);
        for (int c = first; c < m_spec.columns.size(); ++c)
            if (m_spec.sums.contains(m_spec.columns[c].field))
                end.label(sumName(m_spec.columns[c]), cell(c, top, look.lineHeight), QString())
                    .font(bold).align(Qt::AlignRight | Qt::AlignVCenter).shrink();
    }
    end.beforePrint = [this](Band &band, const Row &) {
        for (const TableColumn &col : m_spec.columns)
            if (m_spec.sums.contains(col.field))
                band[sumName(col)].setText(widgets::formatNumber(double(sumUnits(col.field)) / 10000,
                                                                 col.format.isEmpty() ? QStringLiteral("#,##0") : col.format));
    };
}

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

bool TablePrintout::Execute(const Params &params, bool toPreview, QWidget *parent)
{
    bool done = false;
    RunUserAction([&] {
        openQuery(params);
        done = printOrPreview(toPreview, parent);
    });
    return done;
}
