/*
 * Common body of the recipe work sheets. It is a TablePrintout of the lines with two additions: a
 * header band of the recipe's figures read from cdsHeader, and, after the last line, a block with
 * the loss, the total cost and the preparation instructions, one paragraph per row of
 * m_paragraphs. open must run before printing, because it reads the header and the lines and
 * splits PREP_INST into paragraphs; the band expressions read those records only when the sheet is
 * rendered. m_wholeCosts decides whether costs are rounded to whole units, and m_portions, when
 * set, replaces the recipe's own portion count.
 */
#include "modules/recipes/RecipeSheet.h"
#include "modules/recipes/RecipeWrite.h"

#include "db/Decimal.h"
#include "widgets/Format.h"

using namespace reports;

namespace {

// %1 the recipe's cost date.
const char *const kHeader =
    "SELECT RECI_CODE, MENU_ITEM, RECI_DATE, COST_SUM, PORTION, COST_PER, LOSS, MENU_PRICE, PREP_INST, %1 COST_DATE "
    "  FROM OH010MS WHERE RECI_CODE = :RECI_CODE";

// Four decimals are kept even for rounded costs, so 12.6 prints as 13.0000.
const QString kCost = QStringLiteral("#,##0.0000");
constexpr double kRow = 22;

} // namespace

RecipeSheet::RecipeSheet(RecipeSheetSpec spec) : TablePrintout(spec.table), m_wholeCosts(spec.wholeCosts)
{
    // The paragraph records have the single field LINE, the one qrdLINE prints.
    m_paragraphs.setFields({{QStringLiteral("LINE")}});
    buildHeader();
    buildInstructions();
}

QString RecipeSheet::head(const char *field) const
{
    // Without a header row, for example when the recipe was not found, every header field reads as
    // an empty string and the bands print blanks.
    return cdsHeader.isEmpty() ? QString() : cdsHeader.value(0, QString::fromLatin1(field)).toString().trimmed();
}

QString SheetCost(const QVariant &value, bool whole)
{
    // A null or empty value gives an empty cell rather than 0.0000.
    if (value.isNull() || value.toString().isEmpty())
        return {};
    const double cost = value.toDouble();
    // When whole is set, 12.6 is rounded to 13 before formatting.
    return widgets::formatNumber(whole ? db::roundTo(cost, 0) : cost, kCost);
}

void RecipeSheet::buildHeader()
{
    qrlCondition->setVisible(false);
    // The sheet's title is longer than the frame's box is wide.
    const double w = bandWidth();
    // The box is 400 wide and centred: with a band 700 wide it starts at x = 150.
    const QRectF box((w - 400) / 2, 4, 400, 36);
    qrsTitle->setRect(box);
    qrlTitle->setRect(box);
    qrsTitleShadow->setRect(box.translated(4, 4));

    Band &b = *qrbHeader;
    // 52 for the title area, three rows of 22 and 8 of margin give 126.
    b.setHeight(int(52 + 3 * kRow + 8));
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    const double third = w / 3;
    // Places a caption and its value in a grid of thirds: row 1, column 2 starts at x = 2·third
    // and y = 74, and the value takes the rest of the third less 6.
    const auto pair = [&](const char *name, int row, int column, const QString &caption, std::function<QString()> value,
                          double captionWidth = 84) {
        const double x = column * third, y = 52 + row * kRow;
        b.label(QStringLiteral("qrlCap") + QLatin1String(name), QRectF(x, y, captionWidth, kRow - 4), caption).font(bold);
        b.expression(QStringLiteral("qrl") + QLatin1String(name), QRectF(x + captionWidth, y, third - captionWidth - 6, kRow - 4),
                     [value](const Row &) { return value(); });
    };
    // Makes a formatter for a numeric header field; an empty field stays empty, and text that is
    // not a number formats as 0.
    const auto figure = [this](const char *field, const QString &format) {
        return [this, field, format] {
            const QString text = head(field);
            return text.isEmpty() ? QString() : widgets::formatNumber(text.toDouble(), format);
        };
    };
    pair("MENU_ITEM", 0, 0, QStringLiteral("MENU ITEM"), [this] { return head("MENU_ITEM"); });
    // With no field in the middle third of row 0, the menu name is widened across two thirds.
    b[QStringLiteral("qrlMENU_ITEM")].setRect(QRectF(84, 52, 2 * third - 90, kRow - 4));
    b[QStringLiteral("qrlMENU_ITEM")].font(bold);
    pair("RECI_DATE", 0, 2, QStringLiteral("Date :"), [this] { return head("RECI_DATE"); });
    // Yield has a caption but always an empty value.
    pair("YIELD", 1, 0, QStringLiteral("Yield :"), [] { return QString(); });
    pair("PORTION", 1, 1, QStringLiteral("Portion :"), [this, figure]() -> QString {
        // On the scaled sheet the requested count is shown, for example "12인"; otherwise the
        // recipe's own PORTION is shown.
        const QString portions = m_portions.isEmpty() ? figure("PORTION", QStringLiteral("#,##0"))() : m_portions;
        return portions + QStringLiteral("인");
    });
    // The wider 96 caption fits the longer text.
    pair("MENU_PRICE", 1, 2, QStringLiteral("Menu Price :"), figure("MENU_PRICE", QStringLiteral("#,##0")), 96);
    pair("COST_SUM", 2, 0, QStringLiteral("Cost :"), [this] { return SheetCost(head("COST_SUM"), m_wholeCosts); });
    pair("COST_PER", 2, 1, QStringLiteral("Cost Per :"), [this] { return SheetCost(head("COST_PER"), m_wholeCosts); });
    // The costs above are the closing's of this day, not the recipe's own.
    pair("COST_DATE", 2, 2, QStringLiteral("원가기준일 :"), [this] { return head("COST_DATE"); }, 96);
}

// After the last ingredient: the loss and the total cost, the instructions'
// caption, then their paragraphs, each a band that grows with its text.
void RecipeSheet::buildInstructions()
{
    const double w = bandWidth();
    SubDetail &notes = report.subDetail(
        int(kRow), [this](const Row &line) { return line.index() == cdsQuery.recordCount() - 1 ? m_paragraphs.recordCount() : 0; },
        &m_paragraphs);
    Band &top = notes.header(int(3 * kRow + 16));
    const QFont bold = reportPixelFont(QStringLiteral("굴림"), 13, true);
    top.label(QStringLiteral("qrlCapLOSS"), QRectF(0, 8, 100, kRow - 4), QStringLiteral("Loss %")).font(bold);
    top.expression(QStringLiteral("qrlLOSS"), QRectF(100, 8, 160, kRow - 4), [this](const Row &) {
        const QString loss = head("LOSS");
        // An empty LOSS converts to 0 and prints as 0.00, unlike the figures in the header.
        return widgets::formatNumber(loss.toDouble(), QStringLiteral("#,##0.00"));
    }).align(Qt::AlignRight | Qt::AlignVCenter);
    top.label(QStringLiteral("qrlCapTOTAL"), QRectF(0, 8 + kRow, 100, kRow - 4), QStringLiteral("Total Cost")).font(bold);
    top.expression(QStringLiteral("qrlTOTAL"), QRectF(100, 8 + kRow, 160, kRow - 4),
                   [this](const Row &) { return SheetCost(head("COST_SUM"), m_wholeCosts); })
        .align(Qt::AlignRight | Qt::AlignVCenter);
    top.label(QStringLiteral("qrlCapPREP_INST"), QRectF(0, 12 + 2 * kRow, w, kRow - 4),
              QStringLiteral("PREPARATION INSTRUCTIONS")).font(bold);
    // The rule lies at y = 12 + 66 − 4 = 74, just under the caption.
    top.line(QStringLiteral("qrsPREP_INST"), QLineF(0, 12 + 3 * kRow - 4, w, 12 + 3 * kRow - 4));
    // wrap and stretch let each paragraph's band grow with its text.
    notes.band().text(QStringLiteral("qrdLINE"), QRectF(0, 2, w, kRow - 4), QStringLiteral("LINE")).wrap().stretch()
        .align(Qt::AlignLeft | Qt::AlignTop);
}

bool RecipeSheet::open(db::Connection &conn, const QString &reciCode, const Params &params)
{
    // The header is read first; its COST_DATE is derived from RECI_DATE, the day whose closing
    // costs the lines show.
    const int found = OpenRecords(cdsHeader, conn,
                                  QString::fromLatin1(kHeader).arg(recipes::CostDateSql(QStringLiteral("RECI_DATE"))), {{QStringLiteral("RECI_CODE"), reciCode}});
    // Parameters from the caller are added to the code, for example REQ_PORTION for the scaled
    // sheet.
    openQuery(conn, Params{{QStringLiteral("RECI_CODE"), reciCode}} + params);
    // Clearing first keeps a reopened sheet from adding to the previous recipe's paragraphs.
    m_paragraphs.clear();
    m_paragraphs.beginLoad();
    // Removing CR makes CRLF and LF text split alike. An empty PREP_INST still gives one empty
    // paragraph.
    const QStringList paragraphs = head("PREP_INST").remove(u'\r').split(u'\n');
    for (const QString &paragraph : paragraphs)
        m_paragraphs.appendRow({paragraph});
    m_paragraphs.endLoad();
    // The result reports only whether the header was found; the lines and paragraphs are loaded in
    // either case.
    return found > 0;
}
