/*
 * Builds a report's layout and paginates it into a Document. A Report owns single bands by kind,
 * groups with header and footer bands, and sub-details with their own bands; each Band owns its
 * Elements. An Element's setter drops its cached Look and raises its band's revision, so
 * Band::look builds a new shared, unchanging snapshot only after an edit. Report::paginate runs a
 * Layout over the rows: it fires group breaks and sub-details and records every band it places as
 * a Placed entry of a PageSource, along with a frozen copy of the row set. PageSource::page turns
 * those entries into Items only when a page is asked for, and prepare draws every page at once and
 * drops the source.
 */
#include "reports/Report.h"
#include "reports/TextSetting.h"

#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <stdexcept>

namespace reports {

// ---------------------------------------------------------------- pages

const Item *Page::find(const QString &name) const
{
    // The first item with the name wins; a name repeated on a page finds only its first item.
    for (const Item &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

QString Page::text(const QString &name) const
{
    const Item *item = find(name);
    return item ? item->text : QString();
}

QStringList Page::texts() const
{
    QStringList list;
    for (const Item &item : items)
        if (item.kind == Item::Text)
            list.append(item.text);
    return list;
}

// ---------------------------------------------------------------- rows

QVariant Row::value(const QString &field) const
{
    // A row without a record set has no values: value gives an invalid QVariant and text an empty
    // string.
    return m_records ? m_records->value(m_index, field) : QVariant();
}

QString Row::text(const QString &field) const
{
    if (!m_records)
        return QString();
    return m_records->displayText(m_index, m_records->fieldIndex(field));
}

double Row::number(const QString &field) const { return widgets::numberOf(value(field)); }

// ---------------------------------------------------------------- elements

Element::Element(Band *band, Kind kind, const QString &name, const QRectF &rect)
    : m_band(band), m_kind(kind), m_name(name), m_rect(rect)
{
}

// Every setter ends here. Dropping the look makes the next look() build a new one, and raising the
// band's revision makes Band::look check its elements again.
Element &Element::changed()
{
    m_look.reset();
    // An element without a band cannot be changed.
    ++m_band->m_revision;
    return *this;
}

Element &Element::font(const QFont &font)
{
    m_font = font;
    m_hasFont = true;
    return changed();
}

Element &Element::font(const QString &family, double pointSize, bool bold)
{
    return font(reportFont(family, pointSize, bold));
}

Element &Element::align(Qt::Alignment alignment)
{
    // A horizontal alignment alone keeps the text centred vertically.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    m_alignment = int(alignment);
    return changed();
}

Element &Element::wrap(bool on)
{
    m_wrap = on;
    return changed();
}

Element &Element::color(const QColor &color)
{
    m_color = color;
    return changed();
}

Element &Element::format(const QString &format)
{
    m_format = format;
    return changed();
}

Element &Element::stretch(bool on)
{
    m_stretch = on;
    return changed();
}

Element &Element::cut(bool on)
{
    m_cut = on;
    return changed();
}

// The element stretches with its band but is not measured, so its own text never makes the band
// grow.
Element &Element::follow(bool on)
{
    m_stretch = on;
    m_measure = !on;
    return changed();
}

Element &Element::shrink(bool on)
{
    m_shrink = on;
    return changed();
}

Element &Element::from(const widgets::RecordSet *records)
{
    m_from = records;
    return changed();
}

Element &Element::fill(const QColor &color)
{
    m_brush = QBrush(color);
    return changed();
}

Element &Element::pen(const QPen &pen)
{
    m_pen = pen;
    return changed();
}

Element &Element::rounded(double radius)
{
    m_radius = radius;
    return changed();
}

Element &Element::frame(int sides)
{
    // Only the four side bits are kept.
    m_frame = quint8(sides & FrameBox);
    return changed();
}

void Element::setText(const QString &text)
{
    m_text = text;
    changed();
}

void Element::setImage(const QImage &image)
{
    m_image = image;
    changed();
}

void Element::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void Element::setRect(const QRectF &rect)
{
    m_rect = rect;
    changed();
}

// ---------------------------------------------------------------- bands

double Band::width() const { return m_report->printArea().width(); }

Element &Band::add(Element::Kind kind, const QString &name, const QRectF &rect)
{
    // A new element makes the band's cached look out of date through its revision.
    m_elements.push_back(std::unique_ptr<Element>(new Element(this, kind, name, rect)));
    ++m_revision;
    return *m_elements.back();
}

Element &Band::label(const QString &name, const QRectF &rect, const QString &text)
{
    Element &e = add(Element::Label, name, rect);
    // The text is set directly and changed() is called once to drop any look already built.
    e.m_text = text;
    return e.changed();
}

Element &Band::text(const QString &name, const QRectF &rect, const QString &field)
{
    Element &e = add(Element::DataText, name, rect);
    // A data element keeps its field's name in the text slot; its shown text is looked up per row.
    e.m_text = field;
    return e.changed();
}

Element &Band::expression(const QString &name, const QRectF &rect, std::function<QString(const Row &)> text)
{
    Element &e = add(Element::Computed, name, rect);
    e.m_compute = std::move(text);
    return e.changed();
}

Element &Band::system(const QString &name, const QRectF &rect, SystemValue value)
{
    Element &e = add(Element::System, name, rect);
    e.m_system = value;
    return e.changed();
}

Element &Band::shape(const QString &name, const QRectF &rect) { return add(Element::Shape, name, rect); }

Element &Band::line(const QString &name, const QLineF &line)
{
    return add(Element::LineShape, name, QRectF(line.p1(), line.p2()));
}

Element &Band::picture(const QString &name, const QRectF &rect, const QImage &image)
{
    Element &e = add(Element::Picture, name, rect);
    e.m_image = image;
    return e.changed();
}

Element *Band::find(const QString &name)
{
    for (auto &e : m_elements)
        if (e->m_name == name)
            return e.get();
    return nullptr;
}

Element &Band::operator[](const QString &name)
{
    if (Element *e = find(name))
        return *e;
    // Asking for an unknown element throws, where find returns null.
    throw std::out_of_range("no report element " + name.toStdString());
}

Band &Group::header(int height)
{
    // A header is made on first use with no height; a negative height asks for the band without
    // changing its height.
    if (!m_header)
        m_header.reset(new Band(m_report, BandKind::GroupHeader, 0));
    if (height >= 0)
        m_header->setHeight(height);
    return *m_header;
}

Band &Group::footer(int height)
{
    if (!m_footer)
        m_footer.reset(new Band(m_report, BandKind::GroupFooter, 0));
    if (height >= 0)
        m_footer->setHeight(height);
    return *m_footer;
}

SubDetail::SubDetail(Report *report, int height)
    : m_report(report), m_band(new Band(report, BandKind::SubDetail, height))
{
}

Band &SubDetail::header(int height)
{
    if (!m_header)
        m_header.reset(new Band(m_report, BandKind::GroupHeader, 0));
    if (height >= 0)
        m_header->setHeight(height);
    return *m_header;
}

Band &SubDetail::footer(int height)
{
    if (!m_footer)
        m_footer.reset(new Band(m_report, BandKind::GroupFooter, 0));
    if (height >= 0)
        m_footer->setHeight(height);
    return *m_footer;
}

// ---------------------------------------------------------------- report

Report::Report()
{
    installFontSubstitutes();
    m_font = reportPixelFont(QStringLiteral("굴림"), 13);
}

Report::~Report() = default;

void Report::setPage(QPageLayout::Orientation orientation, const QMarginsF &marginsMm)
{
    m_orientation = orientation;
    m_margins = marginsMm;
}

QSizeF Report::pageSize() const
{
    // A4 in page pixels, turned on its side for landscape.
    const QSizeF a4(210 * kPixelsPerMm, 297 * kPixelsPerMm);
    return m_orientation == QPageLayout::Portrait ? a4 : a4.transposed();
}

QRectF Report::printArea() const
{
    const QRectF page(QPointF(0, 0), pageSize());
    // The margins are given in millimetres and turned into page pixels here.
    return page.marginsRemoved(m_margins * kPixelsPerMm);
}

void Report::setRecords(const widgets::RecordSet *records)
{
    m_records = records;
    // A record set and a bare row count exclude each other: setting one clears the other.
    m_rowCount = 0;
}

void Report::setRowCount(int rows)
{
    m_records = nullptr;
    m_rowCount = qMax(0, rows);
}

// A system value as a band shows it; the page number and count are known
// only where the band lands, and are put in there.
static QString systemText(SystemValue value, const QDateTime &printed, const QString &format, int line)
{
    switch (value) {
    case SystemValue::PrintDate:
        return printed.toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd") : format);
    case SystemValue::PrintDateTime:
        return printed.toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : format);
    case SystemValue::LineNumber:
        return QString::number(line);
    case SystemValue::PageNumber:
    case SystemValue::PageCount:
        // Empty here; PageSource::draw fills them in once the page and the page count are known.
        return QString();
    }
    return QString();
}

static bool isSingle(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader:
    case BandKind::Title:
    case BandKind::ColumnHeader:
    case BandKind::Detail:
    case BandKind::Summary:
    case BandKind::PageFooter:
        return true;
    default:
        return false;
    }
}

Band &Report::band(BandKind kind, int height)
{
    // Group and sub-detail bands have their own owners and cannot be reached through this slot
    // table.
    if (!isSingle(kind))
        throw std::invalid_argument("group and sub-detail bands belong to their group or sub-detail");
    // One slot per single kind, indexed by the kind's value.
    auto &slot = m_single[int(kind)];
    if (!slot)
        slot.reset(new Band(this, kind, 0));
    if (height >= 0)
        slot->setHeight(height);
    return *slot;
}

bool Report::hasBand(BandKind kind) const { return isSingle(kind) && m_single[int(kind)]; }

Group &Report::group(const QString &field)
{
    // The field's index is looked up once per set of fields, not on every row of a long run.
    return group([field, set = static_cast<const widgets::RecordSet *>(nullptr), known = QVector<widgets::Field>(),
                  index = -1](const Row &row) mutable {
        // A row without a set groups under the empty key.
        if (!row.records())
            return QString();
        // The index is looked up again only when the row comes from another set, or when the set's
        // fields no longer share data with the copy kept, meaning they were replaced.
        if (row.records() != set || !known.isSharedWith(row.records()->fields())) {
            set = row.records();
            known = set->fields();
            index = set->fieldIndex(field);
        }
        // A field that is not found leaves index at -1, and whatever the set gives for it becomes
        // the key.
        return set->value(row.index(), index).toString();
    });
}

Group &Report::group(std::function<QString(const Row &)> key)
{
    m_groups.push_back(std::unique_ptr<Group>(new Group(this, std::move(key))));
    return *m_groups.back();
}

// Child rows are those of `records` whose link field matches the master's field of the same name;
// Layout::run indexes them before the first row.
SubDetail &Report::subDetail(int height, const widgets::RecordSet *records, const QString &linkField)
{
    m_subDetails.push_back(std::unique_ptr<SubDetail>(new SubDetail(this, height)));
    SubDetail &s = *m_subDetails.back();
    s.m_records = records;
    s.m_link = linkField;
    return s;
}

// `open` is called for each master row, and its answer is taken as the number of child rows, 0 to
// count - 1.
SubDetail &Report::subDetail(int height, std::function<int(const Row &master)> open, const widgets::RecordSet *records)
{
    m_subDetails.push_back(std::unique_ptr<SubDetail>(new SubDetail(this, height)));
    SubDetail &s = *m_subDetails.back();
    s.m_records = records;
    s.m_open = std::move(open);
    return s;
}

// The search runs through single bands, then group headers and footers, then sub-detail bands, and
// stops at the first element with the name.
Element *Report::findElement(const QString &name)
{
    auto look = [&](Band *b) -> Element * { return b ? b->find(name) : nullptr; };
    for (auto &b : m_single)
        if (Element *e = look(b.get()))
            return e;
    for (auto &g : m_groups) {
        if (Element *e = look(g->m_header.get()))
            return e;
        if (Element *e = look(g->m_footer.get()))
            return e;
    }
    for (auto &s : m_subDetails) {
        for (Band *b : {s->m_header.get(), s->m_band.get(), s->m_footer.get()})
            if (Element *e = look(b))
                return e;
    }
    return nullptr;
}

Element &Report::element(const QString &name)
{
    if (Element *e = findElement(name))
        return *e;
    throw std::out_of_range("no report element " + name.toStdString());
}

// ---------------------------------------------------------------- looks

// What an element looked like where its band was placed: all that an item of
// a page takes from it.
struct Look {
    Element::Kind kind;
    QString name;
    QRectF rect;
    QString text;                  // label text or data field name
    QString format;
    SystemValue system;
    bool hasFont;
    QFont font;
    int alignment;
    bool wrap, stretch, shrink, visible;
    bool mayCut;                   // declared to be cut at its cell on purpose
    bool atPlacement;              // its text is taken where it is placed (computed, or from another set's current record)
    QColor color;
    QPen pen;
    QBrush brush;
    double radius;
    quint8 frame;
    QImage image;

    // Images are compared by cache key only, so two equal images loaded apart count as different
    // looks.
    bool operator==(const Look &o) const
    {
        return kind == o.kind && name == o.name && rect == o.rect && text == o.text && format == o.format && system == o.system
               && hasFont == o.hasFont && font == o.font && alignment == o.alignment && wrap == o.wrap && stretch == o.stretch
               && shrink == o.shrink && visible == o.visible && mayCut == o.mayCut && atPlacement == o.atPlacement && color == o.color && pen == o.pen
               && brush == o.brush && radius == o.radius && frame == o.frame && image.cacheKey() == o.image.cacheKey();
    }
};

struct BandLook {
    // Element looks in the band's element order; PageSource::draw and Placed::texts index them the
    // same way.
    QVector<std::shared_ptr<const Look>> elements;
    QFont reportFont;
    BandKind kind = BandKind::Detail;
};

// Events often switch an element between a few looks (the shading of every
// second line): the last few are kept and taken again, not copied again.
constexpr size_t kRecentLooks = 4;

// The one of `recent` that `same` takes for the look of now, else a new one `make` makes.
template <typename T, typename Same, typename Make>
static const std::shared_ptr<const T> &remembered(std::vector<std::shared_ptr<const T>> &recent, Same same, Make make)
{
    // Looks are compared by value, so switching back to an earlier look finds the old snapshot.
    for (const auto &known : recent)
        if (same(*known))
            return known;
    // When all four are kept, the oldest is dropped to make room for the new one.
    if (recent.size() == kRecentLooks)
        recent.erase(recent.begin());
    recent.push_back(std::make_shared<const T>(make()));
    return recent.back();
}

const std::shared_ptr<const Look> &Element::look() const
{
    if (!m_look) {
        // A computed text, or a data text read from another set's current record, cannot be worked
        // out again later from the frozen rows. Its text is taken during layout instead.
        const bool atPlacement = m_kind == Computed || (m_kind == DataText && m_from);
        Look now{m_kind, m_name, m_rect, m_text, m_format, m_system, m_hasFont, m_font, m_alignment, m_wrap, m_stretch,
                 m_shrink, m_visible, m_cut, atPlacement, m_color, m_pen, m_brush, m_radius, m_frame, m_image};
        // The candidate is moved into the new snapshot only when no kept look matches it.
        m_look = remembered(m_recentLooks, [&](const Look &known) { return known == now; }, [&] { return std::move(now); });
    }
    return m_look;
}

const std::shared_ptr<const BandLook> &Band::look() const
{
    // The cached snapshot stands until the band or the report changes its revision.
    if (m_look && m_lookRevision == m_revision && m_lookReportRevision == m_report->m_revision)
        return m_look;
    const auto same = [this](const BandLook &known) {
        if (!(known.reportFont == m_report->m_font) || known.elements.size() != qsizetype(m_elements.size()))
            return false;
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (known.elements[qsizetype(i)] != m_elements[i]->look())
                return false;
        return true;
    };
    const auto now = [this] {
        BandLook look;
        look.reportFont = m_report->m_font;
        look.kind = m_kind;
        look.elements.reserve(qsizetype(m_elements.size()));
        for (const auto &e : m_elements)
            look.elements.append(e->look());
        return look;
    };
    m_look = remembered(m_recentLooks, same, now);
    m_lookRevision = m_revision;
    m_lookReportRevision = m_report->m_revision;
    return m_look;
}

// ---------------------------------------------------------------- paginated pages

namespace {

// The rows of a record set as they were where bands were placed on them.
struct FrozenSet {
    // Copies of the set's fields and rows that share data until the set changes them, so later
    // edits to the set do not reach pages already laid out.
    QVector<widgets::Field> fields;
    QList<QVector<QVariant>> rows;
};

// A band placed on a page: its look, its row, where it stands and how much it grew.
struct Placed {
    std::shared_ptr<const BandLook> look;
    int set = -1;                  // of PageSource::sets; -1 without one
    int index = -1;
    // The line number a system value shows on this band.
    int line = 0;
    double top = 0;
    // How far the band grew beyond its set height; stretching elements grow by as much.
    double grow = 0;
    QVector<QString> texts;        // by element, the texts taken at placement; empty when none is
};

// The width of the text's widest line.
double naturalWidth(const QFont &font, const QString &text, const QImage &metrics)
{
    // Measured on the 96-dpi metrics image, the same device layout measures on, not on the screen.
    const QFontMetricsF fm(font, &metrics);
    double widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

QFont fittedFont(const QFont &font, const QString &text, double width, const QImage &metrics)
{
    QFont f = font;
    // Pixel sizes are whole numbers: the smaller size is given in points (0.75 pt a pixel at 96 dpi).
    double points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : font.pointSizeF();
    // The loop runs while the text is too wide and the size is above 1 point. A 9.75-point text
    // 134.2 pixels wide in 90 goes to 9.75 × 90 / 134.2 = 6.54, rounded down to a quarter point:
    // 6.5, and it is measured again.
    for (double natural = naturalWidth(f, text, metrics); natural > width && points > 1;
         natural = naturalWidth(f, text, metrics)) {
        points = std::floor(points * width / natural * 4) / 4;
        f.setPointSizeF(qMax(points, 1.0));
    }
    return f;
}

bool isText(Element::Kind kind)
{
    return kind == Element::Label || kind == Element::DataText || kind == Element::Computed || kind == Element::System;
}

} // namespace

// The pages of a paginated run: every band placed, drawn into items when a
// page is asked for. It holds no pointer into the report.
class PageSource {
public:
    QRectF area;
    QDateTime printed;
    QVector<FrozenSet> sets;
    QVector<QVector<Placed>> pages;

    Page page(int index) const;

private:
    void draw(Page &page, const Placed &placed, int pageNumber) const;
    QString textOf(const Look &e, int element, const Placed &placed) const;
    int fieldOf(const Look &e, int set) const;

    // Shrinking and field lookups happen while pages are drawn, long after layout, so the source
    // keeps its own measuring device and caches.
    mutable QImage m_metrics = metricsDevice();
    // Keyed by the look's address and the text. Looks stay alive as long as the bands placed with
    // them hold them, so the addresses stay valid.
    mutable QHash<QPair<const Look *, QString>, QFont> m_fitted;   // see Layout::m_heights
    mutable QHash<QPair<const Look *, int>, int> m_fields;
    // A preview draws its page again and again, so the last page built is kept and handed out as a
    // copy.
    mutable int m_cachedIndex = -1;                                 // a preview draws its page again and again
    mutable Page m_cached;
};

Page PageSource::page(int index) const
{
    // A page outside the document is an empty Page.
    if (index < 0 || index >= pages.size())
        return Page();
    if (index != m_cachedIndex) {
        Page page;
        for (const Placed &placed : pages.at(index))
            draw(page, placed, index + 1);
        m_cached = std::move(page);
        m_cachedIndex = index;
    }
    return m_cached;
}

int PageSource::fieldOf(const Look &e, int set) const
{
    // Fields that are not found are cached too, as -1, so they are not searched again.
    auto known = m_fields.find({&e, set});
    if (known == m_fields.end()) {
        // As RecordSet::fieldIndex finds it: the exact name first.
        const QVector<widgets::Field> &fields = sets.at(set).fields;
        int field = -1;
        for (int f = 0; f < fields.size() && field < 0; ++f)
            if (fields[f].name == e.text)
                field = f;
        for (int f = 0; f < fields.size() && field < 0; ++f)
            if (fields[f].name.compare(e.text, Qt::CaseInsensitive) == 0)
                field = f;
        known = m_fields.insert({&e, set}, field);
    }
    return *known;
}

QString PageSource::textOf(const Look &e, int element, const Placed &placed) const
{
    // Texts taken at placement win; a band that took none has an empty list, and value() gives an
    // empty string for it.
    if (e.atPlacement)
        return placed.texts.value(element);
    switch (e.kind) {
    case Element::Label:
        return e.text;
    case Element::DataText: {
        if (placed.set < 0)
            return QString();
        const FrozenSet &set = sets.at(placed.set);
        const int field = fieldOf(e, placed.set);
        // A row index outside the frozen rows gives an empty text rather than failing.
        if (field < 0 || placed.index < 0 || placed.index >= set.rows.size())
            return QString();
        // The element's own format wins over the field's format.
        const QString &format = e.format.isEmpty() ? set.fields.at(field).format : e.format;
        return widgets::formatValue(set.rows.at(placed.index).at(field), format);
    }
    case Element::System:
        return systemText(e.system, printed, e.format, placed.line);
    default:
        return QString();
    }
}

void PageSource::draw(Page &page, const Placed &placed, int pageNumber) const
{
    const BandLook &band = *placed.look;
    const double left = area.left();
    const double grow = placed.grow;
    for (int i = 0; i < band.elements.size(); ++i) {
        const Look &e = *band.elements[i];
        // Invisible elements make no item; visibility is read from the look taken at placement.
        if (!e.visible)
            continue;
        QRectF rect = e.rect.translated(left, placed.top);
        // Stretching elements get taller by the band's growth. Lines instead move their end point,
        // as below.
        if (e.stretch && e.kind != Element::LineShape)
            rect.setHeight(rect.height() + grow);
        Item item;
        item.name = e.name;
        item.rect = rect;
        item.band = quint8(band.kind);
        item.pen = e.pen;
        item.brush = e.brush;
        switch (e.kind) {
        case Element::Shape:
            item.kind = Item::Box;
            item.radius = e.radius;
            break;
        case Element::LineShape:
            item.kind = Item::Line;
            if (e.stretch)   // a vertical rule of a stretching row reaches the new bottom
                item.rect.setBottom(item.rect.bottom() + grow);
            break;
        case Element::Picture:
            if (e.image.isNull())
                continue;
            item.kind = Item::Picture;
            item.image = e.image;
            break;
        default: {
            item.kind = Item::Text;
            item.text = textOf(e, i, placed);
            if (e.kind == Element::System && e.system == SystemValue::PageNumber)
                item.text = QString::number(pageNumber);
            const bool pageCount = e.kind == Element::System && e.system == SystemValue::PageCount;
            // An empty text with no frame and no fill draws nothing and is left out. A page count
            // is kept because its text is filled in below.
            if (item.text.isEmpty() && !pageCount && !e.frame && e.brush.style() == Qt::NoBrush)
                continue;
            // Elements without a font of their own take the report's font as it was when the band
            // was placed.
            item.font = e.hasFont ? e.font : band.reportFont;
            if (e.shrink) {
                // The shrunk font is measured against the width inside the frame padding, the same
                // room the text is drawn in.
                auto known = m_fitted.find({&e, item.text});
                if (known == m_fitted.end())
                    known = m_fitted.insert({&e, item.text},
                                            fittedFont(item.font, item.text, e.rect.width() - (e.frame ? 2 * kCellPadding : 0), m_metrics));
                item.font = *known;
            }
            if (pageCount)
                item.text = QString::number(pages.size());
            item.flags = e.alignment | (e.wrap ? Qt::TextWordWrap : 0);
            item.color = e.color;
            item.frame = e.frame;
            item.mayCut = e.mayCut;
            break;
        }
        }
        page.items.append(std::move(item));
    }
}

Page Document::page(int index) const
{
    // A paginated document draws its pages from the source; a prepared one holds its pages already
    // drawn.
    if (source)
        return source->page(index);
    return pages.value(index);
}

// ---------------------------------------------------------------- layout

// One pagination pass: walks the rows, runs the bands' events, places bands
// top-down and breaks pages where the next band would run into the page
// footer. Only the texts that make a band grow are set here; a page's items
// are drawn from what was placed when the page is asked for.
class Layout {
public:
    explicit Layout(Report &report);
    Document run();

private:
    // Flow bands follow each other and may break the page. Page bands stack from the top without
    // breaking. The footer sits at the bottom of the print area and does not move the running
    // position.
    enum class Mode { Flow, PageBand, Footer };

    void startPage();
    void finishPage();
    void place(Band *band, const Row &row, Mode mode = Mode::Flow);
    void printChildren(const Row &master);
    QString textOf(const Element &e, const Row &row);
    // The set's rows as they are now, kept for drawing the pages later.
    int frozen(const widgets::RecordSet *set);
    // The room of an element's text: framed cells keep their text off the rules.
    static double textWidth(const Element &e) { return e.m_rect.width() - (e.m_frame ? 2 * kCellPadding : 0); }
    Band *single(BandKind kind) const { return m_report.m_single[int(kind)].get(); }

    Report &m_report;
    Document m_doc;
    std::shared_ptr<PageSource> m_source;
    QRectF m_area;
    double m_y = 0;
    double m_flowBottom = 0;
    bool m_fresh = true;          // nothing but page bands on the page yet
    Row m_current;
    QImage m_metrics;             // a 96-dpi device to measure text on
    // For each sub-detail, child row numbers by link key. It stays empty for sub-details without a
    // link.
    QVector<QHash<QString, QVector<int>>> m_childIndex;   // per sub-detail with a link field
    // What setting an element's text came to, by element and text (an
    // element keeps its rectangle and font through a run): long lists repeat
    // their names and figures, and shaping a text costs more than the rest.
    QHash<QPair<const Element *, QString>, double> m_heights;   // the height its lines need
    const widgets::RecordSet *m_lastSet = nullptr;              // and its index in m_source->sets
    int m_lastFrozen = -1;
    QHash<const widgets::RecordSet *, int> m_frozen;
};

Layout::Layout(Report &report)
    : m_report(report), m_source(std::make_shared<PageSource>()), m_area(report.printArea()), m_metrics(metricsDevice())
{
    const Band *footer = single(BandKind::PageFooter);
    // Flow stops above an enabled page footer; a disabled footer leaves the whole print area to
    // the flow.
    m_flowBottom = m_area.bottom() - (footer && footer->isEnabled() ? footer->height() : 0);
}

void Layout::startPage()
{
    QVector<Placed> page;
    if (!m_source->pages.isEmpty())
        page.reserve(m_source->pages.last().size());   // pages of a run hold about as many bands
    m_source->pages.append(std::move(page));
    m_y = m_area.top();
    place(single(BandKind::PageHeader), m_current, Mode::PageBand);
    // The title band goes only on the first page, between the page header and the column header.
    if (m_source->pages.size() == 1)
        place(single(BandKind::Title), m_current, Mode::PageBand);
    place(single(BandKind::ColumnHeader), m_current, Mode::PageBand);
    // Marked fresh after the page bands, so the next flow band always goes on this page, even when
    // it is taller than the room left.
    m_fresh = true;
}

void Layout::finishPage() { place(single(BandKind::PageFooter), m_current, Mode::Footer); }

int Layout::frozen(const widgets::RecordSet *set)
{
    if (!set)
        return -1;
    // The last set is remembered, so long runs over one set skip the hash lookup.
    if (set != m_lastSet) {
        m_lastSet = set;
        m_lastFrozen = m_frozen.value(set, -1);
    }
    QVector<FrozenSet> &sets = m_source->sets;
    // A new frozen copy is made when the set's rows or fields no longer share data with the last
    // copy, meaning the set changed since. Otherwise the copy is reused and costs nothing.
    if (m_lastFrozen < 0 || !sets[m_lastFrozen].rows.isSharedWith(set->rows())
        || !sets[m_lastFrozen].fields.isSharedWith(set->fields())) {
        sets.append({set->fields(), set->rows()});
        m_lastFrozen = int(sets.size()) - 1;
        m_frozen.insert(set, m_lastFrozen);
    }
    return m_lastFrozen;
}

QString Layout::textOf(const Element &e, const Row &row)
{
    switch (e.m_kind) {
    case Element::Label:
        return e.m_text;
    case Element::Computed:
        return e.m_compute ? e.m_compute(row) : QString();
    case Element::DataText: {
        const widgets::RecordSet *set = row.records();
        int index = row.index();
        // A text read from another set uses that set's current record, or its first record when
        // none is current.
        if (e.m_from) {
            set = e.m_from;
            index = set->currentRow() >= 0 ? set->currentRow() : 0;
        }
        if (!set)
            return QString();
        // The field index is cached on the element for the last set it was read from.
        if (e.m_cachedSet != set) {
            e.m_cachedSet = set;
            e.m_cachedField = set->fieldIndex(e.m_text);
        }
        const int field = e.m_cachedField;
        // A missing field or a row outside the set gives an empty text.
        if (field < 0 || index < 0 || index >= set->recordCount())
            return QString();
        const QString &format = e.m_format.isEmpty() ? set->field(field).format : e.m_format;
        return widgets::formatValue(set->at(index, field), format);
    }
    case Element::System:
        return systemText(e.m_system, m_doc.printed, e.m_format, row.line());
    default:
        return QString();
    }
}

void Layout::place(Band *band, const Row &row, Mode mode)
{
    if (!band || !band->m_enabled)
        return;
    // The flag is set before beforePrint runs and read after it, so the band is skipped whenever
    // the flag is cleared by then.
    band->m_print = true;
    if (band->beforePrint)
        band->beforePrint(*band, row);
    if (!band->m_print)
        return;

    const QFont &reportFont = m_report.m_font;
    const auto &elements = band->m_elements;
    QVector<QString> texts;   // the texts taken now, when there are any
    double grow = 0;
    for (int i = 0; i < int(elements.size()); ++i) {
        const Element &e = *elements[i];
        if (!e.m_visible || !isText(e.m_kind))
            continue;
        const bool atPlacement = e.m_kind == Element::Computed || (e.m_kind == Element::DataText && e.m_from);
        const bool measured = e.m_stretch && e.m_measure;
        // Only texts taken at placement or measured for growth are read now; everything else is
        // read when the page is drawn.
        if (!atPlacement && !measured)
            continue;
        const QString text = textOf(e, row);
        if (atPlacement) {
            // The list is sized only once some element needs it, so bands without such texts carry
            // an empty list.
            texts.resize(int(elements.size()));
            texts[i] = text;
        }
        if (measured && !text.isEmpty()) {
            auto known = m_heights.find({&e, text});
            if (known == m_heights.end()) {
                QTextLayout layout(withLineSeparators(text), e.m_hasFont ? e.m_font : reportFont, &m_metrics);
                layout.setTextOption(textOption(e.m_alignment | (e.m_wrap ? Qt::TextWordWrap : 0)));
                // Heights are rounded up to whole pixels, so a line needing 46.2 pixels counts as
                // 47.
                known = m_heights.insert({&e, text}, std::ceil(setLines(layout, textWidth(e))));
            }
            // The band grows by the largest overflow among its measured elements. An element 20
            // high whose text needs 47 grows a 30-high band to 57; a text that fits adds nothing.
            grow = qMax(grow, *known - e.m_rect.height());
        }
    }
    const double height = band->m_height + grow;

    // A band that would cross the flow bottom starts a new page, unless the page holds only page
    // bands. The 0.01 allows for rounding in the sum.
    if (mode == Mode::Flow && !m_fresh && m_y + height > m_flowBottom + 0.01) {
        finishPage();
        startPage();
    }
    // The footer is pinned by its set height, without growth, to the bottom of the print area.
    const double top = mode == Mode::Footer ? m_area.bottom() - band->m_height : m_y;
    Placed placed;
    placed.look = band->look();
    placed.set = frozen(row.records());
    placed.index = row.index();
    placed.line = row.line();
    placed.top = top;
    placed.grow = grow;
    placed.texts = std::move(texts);
    m_source->pages.last().append(std::move(placed));
    if (mode != Mode::Footer)
        m_y = top + height;
    if (mode == Mode::Flow)
        m_fresh = false;
    // afterPrint runs only for bands that were placed.
    if (band->afterPrint)
        band->afterPrint(*band, row);
}

void Layout::printChildren(const Row &master)
{
    for (int s = 0; s < int(m_report.m_subDetails.size()); ++s) {
        SubDetail &sub = *m_report.m_subDetails[s];
        QVector<int> rows;
        if (!sub.m_link.isEmpty()) {
            // A master whose key has no children gets an empty list.
            rows = m_childIndex[s].value(master.value(sub.m_link).toString());
        } else if (sub.m_open) {
            const int count = sub.m_open(master);
            rows.reserve(count);
            for (int i = 0; i < count; ++i)
                rows.append(i);
        } else if (sub.m_records) {
            for (int i = 0; i < sub.m_records->recordCount(); ++i)
                rows.append(i);
        }
        // A sub-detail with no rows prints its header and footer, with no row, only when asked to
        // print when empty.
        if (rows.isEmpty()) {
            if (sub.m_printIfEmpty) {
                place(sub.m_header.get(), Row(nullptr, -1, 0, &master));
                place(sub.m_footer.get(), Row(nullptr, -1, 0, &master));
            }
            continue;
        }
        // The header sees the first child row and the footer the last, each counted from 1 within
        // this master.
        place(sub.m_header.get(), Row(sub.m_records, rows.first(), 1, &master));
        Row child;
        for (int k = 0; k < rows.size(); ++k) {
            child = Row(sub.m_records, rows[k], k + 1, &master);
            place(sub.m_band.get(), child);
        }
        place(sub.m_footer.get(), child);
    }
}

Document Layout::run()
{
    m_doc.title = m_report.m_title;
    m_doc.orientation = m_report.m_orientation;
    m_doc.pageSize = m_report.pageSize();
    m_doc.printed = QDateTime::currentDateTime();
    m_doc.source = m_source;
    m_source->area = m_area;
    m_source->printed = m_doc.printed;

    const widgets::RecordSet *records = m_report.m_records;
    const int rows = records ? records->recordCount() : m_report.m_rowCount;
    // No rows and no request to print empty gives a document with no pages placed.
    if (rows == 0 && !m_report.m_printIfEmpty)
        return m_doc;

    // Children found by a link field are indexed once, in their set's order.
    m_childIndex.resize(int(m_report.m_subDetails.size()));
    for (int s = 0; s < int(m_report.m_subDetails.size()); ++s) {
        const SubDetail &sub = *m_report.m_subDetails[s];
        if (sub.m_link.isEmpty() || !sub.m_records)
            continue;
        const int field = sub.m_records->fieldIndex(sub.m_link);
        for (int i = 0; i < sub.m_records->recordCount(); ++i)
            m_childIndex[s][sub.m_records->value(i, field).toString()].append(i);
    }

    const auto &groups = m_report.m_groups;
    const int levels = int(groups.size());
    QStringList keys(levels);
    Row previous;
    m_current = rows > 0 ? Row(records, 0, 1) : Row();
    startPage();
    for (int i = 0; i < rows; ++i) {
        const Row row(records, i, i + 1);
        QStringList newKeys(levels);
        // Changed is the outermost group whose key differs from the previous row's; levels means
        // none changed. The first row opens every group. With groups dept and team, keys going
        // from A/x to A/y give 1, so only team closes and opens again.
        int changed = i == 0 ? 0 : levels;
        for (int g = 0; g < levels; ++g) {
            newKeys[g] = groups[g]->m_key(row);
            if (changed == levels && newKeys[g] != keys[g])
                changed = g;
        }
        // Footers close from the innermost changed group outwards, seeing the previous row, before
        // the new headers open.
        if (i > 0)
            for (int g = levels - 1; g >= changed; --g)
                place(groups[g]->m_footer.get(), previous);
        m_current = row;
        for (int g = changed; g < levels; ++g) {
            // Only the outermost changed group can start a new page. It never does so for the
            // first row, or on a page that holds only page bands.
            if (i > 0 && g == changed && groups[g]->m_newPage && !m_fresh) {
                finishPage();
                startPage();
            }
            place(groups[g]->m_header.get(), row);
        }
        keys = newKeys;
        place(single(BandKind::Detail), row);
        printChildren(row);
        previous = row;
    }
    // After the last row every group closes, innermost first, seeing the last row.
    if (rows > 0)
        for (int g = levels - 1; g >= 0; --g)
            place(groups[g]->m_footer.get(), previous);
    // The summary sees the last row, or no row when there were none.
    place(single(BandKind::Summary), m_current);
    finishPage();
    m_doc.sourcePages = int(m_source->pages.size());
    return m_doc;
}

Document Report::paginate()
{
    installFontSubstitutes();
    // The report's beforePrint runs before the layout reads the bands, so it can still change
    // them.
    if (beforePrint)
        beforePrint(*this);
    Layout layout(*this);
    Document doc = layout.run();
    m_lastPageCount = doc.pageCount();
    return doc;
}

Document Report::prepare()
{
    Document doc = paginate();
    // Drawing every page now and dropping the source makes the document independent of the page
    // source and its caches.
    doc.pages.reserve(doc.sourcePages);
    for (int i = 0; i < doc.sourcePages; ++i)
        doc.pages.append(doc.source->page(i));
    doc.source.reset();
    doc.sourcePages = 0;
    return doc;
}

// ---------------------------------------------------------------- fonts

QFont reportFont(const QString &family, double pointSize, bool bold)
{
    installFontSubstitutes();
    // Both font makers install the substitutes first, so the family names given here resolve to
    // the fonts listed below.
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont reportPixelFont(const QString &family, int pixels, bool bold)
{
    installFontSubstitutes();
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void installFontSubstitutes()
{
    // The substitutes are installed once per process; later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList gothic{QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic")};
    const QStringList coding{QStringLiteral("NanumGothicCoding"), QStringLiteral("NanumGothic")};
    const QStringList myeongjo{QStringLiteral("NanumMyeongjo"), QStringLiteral("NanumGothic")};
    const QStringList latin{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic")};
    // Each family maps to its list in order of preference.
    for (const char *name : {"굴림", "돋움", "맑은 고딕", "Gulim", "Dotum"})
        QFont::insertSubstitutions(QString::fromUtf8(name), gothic);
    for (const char *name : {"굴림체", "돋움체", "GulimChe", "DotumChe"})
        QFont::insertSubstitutions(QString::fromUtf8(name), coding);
    for (const char *name : {"바탕", "바탕체", "궁서", "궁서체", "Batang"})
        QFont::insertSubstitutions(QString::fromUtf8(name), myeongjo);
    for (const char *name : {"Arial", "Tahoma", "MS Sans Serif"})
        QFont::insertSubstitutions(QString::fromUtf8(name), latin);
}

} // namespace reports
