/*
 * A code-search dialog. setSource stores a connection, statement lines, named parameters, titles
 * and widths. openList runs a statement, while Retrieve reruns the stored lines with a LIKE
 * condition on the column chosen in the combo box and the text in the edit. load copies the rows
 * into cdsPopup as text, lays out the columns on the first load only, and moves focus. Pick
 * accepts when a row is current, and currentValues returns that row. The popup namespace functions
 * split SQL into clause lines and insert conditions into them. Keys are handled by keyPressEvent
 * and by an event filter on the combo box, edit and grid.
 */
#include "framework/PopupWnd.h"
#include "db/Query.h"
#include "framework/ErrorDisplay.h"
#include "widgets/DataGrid.h"
#include "widgets/Format.h"
#include "widgets/RecordSet.h"

#include <QPainter>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace popup {

namespace {

// Characters that can belong to an identifier; a keyword counts only when the character before it
// is not one of these.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); }

// The clause keywords that start a line, longest first where one begins another.
const QRegularExpression &clauseKeyword()
{
    // \G anchors the match at the offset handed to match(sql, i), so a keyword must start exactly
    // there. The lookahead rejects longer words such as "FROM_DATE" or "ANDX", and "ORDERS" fails
    // because BY must follow ORDER.
    static const QRegularExpression re(
        QStringLiteral("\\G(?:GROUP\\s+BY|ORDER\\s+BY|FROM|WHERE|AND|HAVING|UNION)(?![A-Za-z0-9_$#])"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Parenthesis depth at the start of each line (quotes and comments skipped).
QVector<int> depthAtLineStarts(const QStringList &lines)
{
    // Each entry is the depth before that line's own characters; depth carries from line to line,
    // so lines inside a multi-line sub-select get a depth above 0.
    QVector<int> depths;
    int depth = 0;
    for (const QString &line : lines) {
        depths.append(depth);
        QChar quote;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // Inside a literal only the matching quote character ends it, so parentheses in
            // strings are not counted.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('-') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('-')) {
                // Everything after "--" on this line is a comment and is not scanned.
                break;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                // Clamped, so an unmatched ")" never makes the depth negative.
                depth = qMax(0, depth - 1);
            }
        }
    }
    return depths;
}

bool matches(const QString &line, const char *pattern)
{
    // The pattern is compiled on every call and matched case-insensitively.
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption)
        .match(line)
        .hasMatch();
}

} // namespace

// Breaks a statement into clause lines by putting a line break before each top-level clause
// keyword outside quotes and comments, then keeping the trimmed non-empty lines. Example: "select
// a from t where x=1 and y=2 order by a" gives "select a", "from t", "where x=1", "and y=2",
// "order by a". A keyword inside parentheses stays on its line.
QStringList clauseLines(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        // The opening quote is appended further down with the other characters, because this
        // branch does not continue.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            // The comment is copied as it is up to the newline. Setting i to stop - 1 lets the
            // loop's ++i handle the newline itself next, so keywords inside comments never start a
            // line.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? sql.size() : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        } else if (depth == 0 && c.isLetter() && (i == 0 || !isWordChar(sql.at(i - 1)))
                   && clauseKeyword().match(sql, i).hasMatch()) {
            // The break goes before the keyword's first letter, which is appended right after.
            out += QLatin1Char('\n');
        }
        out += c;
    }
    QStringList lines;
    // Empty pieces are dropped, such as the one left by a break at position 0.
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines.append(t);
    }
    return lines;
}

// Adds a prefix match "<column> LIKE :<PARAM> || '%'" to a statement, as a new WHERE, or as an AND
// when a top-level WHERE exists.
QString prefixStatement(const QString &sql, const QString &column)
{
    QStringList lines = clauseLines(sql);
    const QVector<int> depths = depthAtLineStarts(lines);
    int before = -1;
    bool hasWhere = false;
    for (int i = 1; i < lines.size(); ++i) {
        if (depths.at(i) != 0)
            continue;
        if (matches(lines.at(i), "^WHERE\\b"))
            hasWhere = true;
        // The first top-level GROUP BY or ORDER BY line; the condition goes before it, or at the
        // end when there is none.
        if (before < 0 && matches(lines.at(i), "^(GROUP|ORDER)\\s+BY\\b"))
            before = i;
    }
    // The parameter is named after the part after the last dot, upper-cased: "P.ITEM_CODE" binds
    // ":ITEM_CODE".
    const QString param = column.section(QLatin1Char('.'), -1).toUpper();
    const QString condition = (hasWhere ? QStringLiteral("AND ") : QStringLiteral("WHERE ")) + column
        + QStringLiteral(" LIKE :") + param + QStringLiteral(" || '%'");
    lines.insert(before < 0 ? lines.size() : before, condition);
    return lines.join(QLatin1Char('\n'));
}

// Unlike prefixStatement, this ignores depth, matches a keyword anywhere in a line, and keeps the
// last line index of each keyword.
QStringList withSearchCondition(const QStringList &lines, const QString &condition)
{
    int from = 0, where = 0, andLine = 0, groupBy = 0, orderBy = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        if (matches(l, "\\bfrom\\b"))
            from = i;
        if (matches(l, "\\bwhere\\b"))
            where = i;
        if (matches(l, "\\band\\b"))
            andLine = i;
        if (matches(l, "\\bgroup\\s+by\\b"))
            groupBy = i;
        if (matches(l, "\\border\\s+by\\b"))
            orderBy = i;
    }
    QStringList out = lines;
    if (where > 0) {
        // An AND line inside the WHERE part carries the condition on; any
        // other (a join, a sub-select on the WHERE line) leaves the WHERE
        // line as the place, so the search is never silently dropped.
        const int after = andLine > from && andLine > where ? andLine : where;
        out.insert(after + 1, QStringLiteral("AND ") + condition);
    } else {
        const QString line = QStringLiteral("WHERE ") + condition;
        // With no WHERE line, "WHERE <condition>" goes before the last GROUP BY line, or else
        // before the last ORDER BY line, or else at the end.
        if (groupBy > 0)
            out.insert(groupBy, line);
        else if (orderBy > 0)
            out.insert(orderBy, line);
        else
            out.append(line);
    }
    return out;
}

} // namespace popup

namespace {

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // With no focus policy, clicking a tool button leaves the focus in the edit or the grid.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(25, 25);
    return b;
}

// For each parameter the query names, the first key in params that matches it case-insensitively
// (in key order) supplies the value. A name with no match gets `fill`, or an empty string when
// `fill` is empty.
void bindParams(db::Query &q, const QMap<QString, QString> &params, const std::optional<QString> &fill)
{
    for (const QString &name : q.parameterNames()) {
        std::optional<QString> value;
        for (auto it = params.cbegin(); it != params.cend() && !value; ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = it.value();
        }
        q.bind(name, value ? *value : fill.value_or(QString()));
    }
}

// The pictures of the tool bar, drawn rather than loaded.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    // A 16x16 transparent pixmap that the callback paints into.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

} // namespace

TfrmPopupWnd::TfrmPopupWnd(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPopupWnd"));
    setWindowTitle(QStringLiteral("코드검색"));
    setSizeGripEnabled(true);
    // The starting size; layoutColumns may widen it but never narrows it.
    resize(300, 400);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    ToolBar = new QFrame(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setFrameShape(QFrame::StyledPanel);
    auto *tools = new QHBoxLayout(ToolBar);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(1);
    NavFirst = toolButton(ToolBar, QStringLiteral("NavFirst"), QStringLiteral("처음 자료"));
    NavPrior = toolButton(ToolBar, QStringLiteral("NavPrior"), QStringLiteral("앞 자료"));
    NavNext = toolButton(ToolBar, QStringLiteral("NavNext"), QStringLiteral("다음 자료"));
    NavLast = toolButton(ToolBar, QStringLiteral("NavLast"), QStringLiteral("마지막 자료"));
    NavFirst->setArrowType(Qt::UpArrow);
    NavPrior->setArrowType(Qt::LeftArrow);
    NavNext->setArrowType(Qt::RightArrow);
    NavLast->setArrowType(Qt::DownArrow);
    SpeedButtonOk = toolButton(ToolBar, QStringLiteral("SpeedButtonOk"), QStringLiteral("확인 Enter"));
    SpeedButtonOk->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2));
        p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
    }));
    SpeedButtonCancel = toolButton(ToolBar, QStringLiteral("SpeedButtonCancel"), QStringLiteral("취소 Esc"));
    SpeedButtonCancel->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(192, 0, 0), 2.2));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }));
    SpeedButtonRetrieve = toolButton(ToolBar, QStringLiteral("SpeedButtonRetrieve"), QStringLiteral("조회 Ctrl+A"));
    SpeedButtonRetrieve->setIcon(SearchGlyph());
    for (QToolButton *b : {NavFirst, NavPrior, NavNext, NavLast})
        tools->addWidget(b);
    tools->addSpacing(6);
    tools->addWidget(SpeedButtonOk);
    tools->addWidget(SpeedButtonCancel);
    tools->addStretch(1);
    tools->addWidget(SpeedButtonRetrieve);
    root->addWidget(ToolBar);

    auto *find = new QFrame(this);
    find->setObjectName(QStringLiteral("panFind"));
    auto *findLayout = new QHBoxLayout(find);
    findLayout->setContentsMargins(2, 2, 2, 2);
    findLayout->setSpacing(2);
    ComboBox = new QComboBox(find);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setMinimumContentsLength(8);
    Edit = new QLineEdit(find);
    Edit->setObjectName(QStringLiteral("Edit"));
    findLayout->addWidget(ComboBox);
    findLayout->addWidget(Edit, 1);
    root->addWidget(find);

    cdsPopup = new widgets::RecordSet(this);
    cdsPopup->setObjectName(QStringLiteral("cdsPopup"));
    DBGrid = new widgets::DataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setRowSelect(true);
    DBGrid->setReadOnly(true);
    DBGrid->setRecordSet(cdsPopup);
    root->addWidget(DBGrid, 1);

    PanelStatus = new QLabel(this);
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    PanelStatus->setFrameShape(QFrame::StyledPanel);
    PanelStatus->setFrameShadow(QFrame::Sunken);
    PanelStatus->setContentsMargins(4, 1, 4, 1);
    root->addWidget(PanelStatus);

    // The navigation buttons move cdsPopup's current row directly.
    connect(NavFirst, &QToolButton::clicked, cdsPopup, &widgets::RecordSet::first);
    connect(NavPrior, &QToolButton::clicked, cdsPopup, &widgets::RecordSet::prior);
    connect(NavNext, &QToolButton::clicked, cdsPopup, &widgets::RecordSet::next);
    connect(NavLast, &QToolButton::clicked, cdsPopup, &widgets::RecordSet::last);
    connect(SpeedButtonOk, &QToolButton::clicked, this, [this] { Pick(); });
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonRetrieve, &QToolButton::clicked, this, [this] { Retrieve(); });
    // A double click picks, the same as the OK button.
    connect(DBGrid, &widgets::DataGrid::cellDoubleClicked, this, [this] { Pick(); });
    auto *retrieveKey = new QAction(this);
    retrieveKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Window context lets Ctrl+A fire wherever the focus is in the dialog; windowKey and the event
    // filter also catch Ctrl+A key presses.
    retrieveKey->setShortcutContext(Qt::WindowShortcut);
    connect(retrieveKey, &QAction::triggered, this, [this] { Retrieve(); });
    addAction(retrieveKey);

    // The filter lets the dialog act on Enter, Esc and the arrow keys before these widgets do.
    for (QWidget *w : {static_cast<QWidget *>(ComboBox), static_cast<QWidget *>(Edit), static_cast<QWidget *>(DBGrid)})
        w->installEventFilter(this);
    // Focusing the dialog puts the focus in the edit.
    setFocusProxy(Edit);
}

// Only stores the values; nothing runs until openList or Retrieve, and the connection must stay
// alive for as long as those are called.
void TfrmPopupWnd::setSource(db::Connection &conn, const QStringList &sql, const QMap<QString, QString> &params,
                             const QStringList &titles, const QStringList &widths)
{
    m_conn = &conn;
    m_sql = sql;
    m_params = params;
    m_titles = titles;
    m_widths = widths;
}

void TfrmPopupWnd::openList(const QString &sql, const std::optional<QString> &fill)
{
    // Runs `sql` as given, not the stored lines; parameters missing from m_params get `fill`.
    // Unlike Retrieve, nothing is caught here.
    db::Query q(*m_conn, sql);
    bindParams(q, m_params, fill);
    q.exec();
    load(q);
}

void TfrmPopupWnd::load(db::Query &query)
{
    // Column names and numeric flags are refreshed on every load.
    m_columns = query.columns();
    m_numeric.clear();
    QVector<widgets::Field> fields;
    for (const QString &name : std::as_const(m_columns)) {
        m_numeric.append(query.isNumeric(name));
        fields.append({name, widgets::FieldKind::Text, {}});
    }
    cdsPopup->setFields(fields);
    cdsPopup->beginLoad();
    while (query.next()) {
        QVector<QVariant> row;
        row.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i) {
            const QString text = query.text(i);
            // An empty text is stored as a null QVariant.
            row.append(text.isEmpty() ? QVariant() : QVariant(text));
        }
        cdsPopup->appendRow(std::move(row));
    }
    cdsPopup->endLoad();
    // Columns are laid out only once, so later loads such as Retrieve keep the widths and the
    // combo box choice, which ComboBox->clear() would otherwise reset.
    if (!m_laidOut)
        layoutColumns();
    PanelStatus->setText(QStringLiteral("RecordCount : %1").arg(cdsPopup->recordCount()));
    // With rows Enter picks at once; without, the user searches.
    if (cdsPopup->recordCount() > 0)
        DBGrid->setFocus();
    else
        Edit->setFocus();
}

void TfrmPopupWnd::layoutColumns()
{
    m_laidOut = true;
    const QFontMetrics fm = DBGrid->fontMetrics();
    // The width of '0' serves as the character unit.
    const int charWidth = fm.horizontalAdvance(QLatin1Char('0'));
    QVector<widgets::GridColumn> columns;
    ComboBox->clear();
    int sum = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString title = i < m_titles.size() ? m_titles.at(i) : m_columns.at(i);
        int pixels = 0;
        // With no widths given, each column fits its title and at most the first 200 rows, plus 12
        // px, capped at 40 characters. For example, a 50 px title and a 90 px longest value give
        // 102 px.
        if (m_widths.isEmpty()) {
            pixels = fm.horizontalAdvance(title);
            for (int row = 0; row < qMin(cdsPopup->recordCount(), 200); ++row)
                pixels = qMax(pixels, fm.horizontalAdvance(widgets::formatValue(cdsPopup->value(row, i), QString())));
            pixels = qMin(pixels + 12, 40 * charWidth);
        } else if (i < m_widths.size()) {
            const int chars = m_widths.at(i).trimmed().toInt();
            pixels = chars > 0 ? chars * charWidth + 6 : 0;
        }
        widgets::col::Options options;
        if (m_numeric.value(i))
            options = widgets::col::Right;
        columns.append({m_columns.at(i), title, pixels, {}, options});
        sum += pixels;
        ComboBox->addItem(title);
    }
    DBGrid->setColumns(columns);
    // The first column is preselected for searching.
    ComboBox->setCurrentIndex(columns.isEmpty() ? -1 : 0);
    // The dialog widens to fit the column widths plus two scroll-bar extents and 15 px.
    const int needed = 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + sum + 15;
    if (width() < needed)
        resize(needed, height());
}

// daCenter centres the dialog on the button's screen, or on the primary screen when there is no
// button. Any other alignment uses the button's parent contents rect: daTopLeft puts the dialog at
// its top-left, and anything else lines up the right edges at the same top. A non-centre alignment
// with no button or parent leaves the dialog where it is.
void TfrmPopupWnd::placeFor(const QWidget *button, TDialogAlign align)
{
    if (align == daCenter) {
        QScreen *screen = button ? button->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        return;
    }
    const QWidget *area = button ? button->parentWidget() : nullptr;
    if (!area)
        return;
    const QRect client = area->contentsRect();
    const QPoint topLeft = area->mapToGlobal(client.topLeft());
    if (align == daTopLeft)
        move(topLeft);
    else
        move(area->mapToGlobal(client.topRight()).x() - width() + 1, topLeft.y());
}

bool TfrmPopupWnd::Retrieve()
{
    // With nothing chosen in the combo box, the first column is searched.
    const int col = ComboBox->currentIndex() < 0 ? 0 : ComboBox->currentIndex();
    // Fails before setSource, or before any load has produced a column for this index.
    if (!m_conn || col >= m_columns.size())
        return false;
    // The field is a result column's name, never typed text; the text itself
    // travels as a parameter, so quotes and the like are searched for as such.
    const QString field = m_columns.at(col);
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    // The name is pasted into the statement text, so anything not shaped like a plain identifier,
    // such as a name with a space or a quote, is refused.
    if (!identifier.match(field).hasMatch())
        return false;
    // Numeric columns are cast to text so that LIKE can apply.
    const QString searched = m_numeric.value(col) ? QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(field) : field;
    // A contains-match. With an empty edit the pattern becomes '%%', which matches every non-null
    // value.
    const QString condition = searched + QStringLiteral(" LIKE '%' || COALESCE(:POPUP_SEARCH,'') || '%'");
    // The search is always built from the lines given to setSource, whatever statement openList
    // last ran.
    const QStringList lines = popup::withSearchCondition(popup::clauseLines(m_sql.join(QLatin1Char('\n'))), condition);
    try {
        db::Query q(*m_conn, lines.join(QLatin1Char('\n')));
        QMap<QString, QString> params = m_params;
        params.insert(QStringLiteral("POPUP_SEARCH"), Edit->text());
        // With no fill, parameters without a value are bound as empty strings.
        bindParams(q, params, std::nullopt);
        q.exec();
        load(q);
        return true;
    } catch (const std::exception &e) {
        ShowStandardError(e);
        return false;
    }
}

bool TfrmPopupWnd::Pick()
{
    // Without a current row the dialog stays open.
    if (cdsPopup->currentRow() < 0)
        return false;
    accept();
    return true;
}

int TfrmPopupWnd::rowCount() const { return cdsPopup->recordCount(); }

QStringList TfrmPopupWnd::currentValues() const
{
    QStringList values;
    const int row = cdsPopup->currentRow();
    if (row < 0)
        return values;
    // One value per field, in column order; an empty value is returned as a single space.
    for (int i = 0; i < cdsPopup->fieldCount(); ++i) {
        // What the pick fills in: a number as plain digits, never "1e+05".
        const QString text = widgets::formatValue(cdsPopup->value(row, i), QString());
        values.append(text.isEmpty() ? QStringLiteral(" ") : text);
    }
    return values;
}

namespace {

bool isRetrieveKey(const QKeyEvent *event)
{
    // Only Ctrl alone; Ctrl+Shift+A does not count.
    return event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier;
}

} // namespace

// Keys shared by the dialog and the edit. Enter retrieves rather than picks, Esc rejects, Left
// goes to the combo box and Down goes to the grid. The result tells whether the key was used.
bool TfrmPopupWnd::windowKey(QKeyEvent *event)
{
    if (isRetrieveKey(event)) {
        Retrieve();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Retrieve();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Left:
        ComboBox->setFocus();
        return true;
    case Qt::Key_Down:
        DBGrid->setFocus();
        return true;
    default:
        return false;
    }
}

void TfrmPopupWnd::keyPressEvent(QKeyEvent *event)
{
    // Keys left unused fall through to QDialog's own handling.
    if (!windowKey(event))
        QDialog::keyPressEvent(event);
}

bool TfrmPopupWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The edit gets the window keys, so Left jumps to the combo box even in the middle of the
    // text.
    if (watched == Edit)
        return windowKey(key);
    if (isRetrieveKey(key)) {
        Retrieve();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Enter on the grid or the combo box picks the current row.
    if (watched == DBGrid && enter) {
        Pick();
        return true;
    }
    if (watched == ComboBox) {
        if (enter) {
            Pick();
            return true;
        }
        // Right on the combo box moves the focus to the edit.
        if (key->key() == Qt::Key_Right) {
            Edit->setFocus();
            return true;
        }
    }
    // Any other key reaches the watched widget as usual.
    return false;
}

#include "moc_PopupWnd.cpp"
