#include "framework/ListScreen.h"
#include "framework/ListParts.h"
#include "framework/ClassCombos.h"
#include "framework/ErrorDisplay.h"
#include "session/Dialogs.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QScopedValueRollback>
#include <QVBoxLayout>

ListScreen::ListScreen(const QString &programId, ListScreenSpec spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_spec(std::move(spec))
{
    setWindowTitle(m_spec.caption);
    buildSearchPanel();

    auto *display = static_cast<QVBoxLayout *>(panDisplay->layout());
    m_master = new widgets::RecordSet(this);
    m_masterGrid = BuildListGrid(panDisplay, m_spec.master, m_master);
    display->addWidget(m_masterGrid, 1);
    setListRecords(m_master);
    if (!m_spec.detailSql.isEmpty()) {
        m_detail = new widgets::RecordSet(this);
        m_detailGrid = BuildListGrid(panDisplay, m_spec.detail, m_detail);
        display->addWidget(m_detailGrid, 1);
        connect(m_master, &widgets::RecordSet::afterScroll, this, &ListScreen::followMaster);
    }

    // A list only: what entry screens use to write stays hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{panMaster, panRecordCount, panInput, bbtAdd, bbtEdit, bbtDelete,
                                                       bbtSave, bbtCancel})
        w->hide();
    bbtPrint->setVisible(m_spec.printable);
    bbtPreview->setVisible(m_spec.printable);
    connect(bbtPrint, &QPushButton::clicked, this, [this] { bbtPrintClick(false); });
    connect(bbtPreview, &QPushButton::clicked, this, [this] { bbtPrintClick(true); });
    addHotKey(QStringLiteral("popHotkeyPrint"), Qt::Key_F11, [this] { bbtPrintClick(false); });
    addHotKey(QStringLiteral("popHotkeyPreview"), QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { bbtPrintClick(true); });
    bbtExcel->setVisible(m_spec.excel);
    setExcelGrid(m_masterGrid, m_spec.excelSubtitle);
    if (m_spec.printOnly) {
        panDisplay->hide();
        bbtSearch->hide();
        printWithoutRows = true;
    }
    FormCreate();
}

void ListScreen::buildSearchPanel()
{
    const bool dated = std::any_of(m_spec.search.cbegin(), m_spec.search.cend(), [](const ListSearchField &f) {
        return f.kind == ListSearchField::Date || f.kind == ListSearchField::Month;
    });
    const int at = m_search.build(panSearch, m_searchLayout, 0, m_spec.search, dated ? GetSystemDate() : QString());
    if (!m_spec.classTable.isEmpty()) {
        m_classes = new ClassCombos(ScreenConnection(), m_spec.classTable, panSearch);
        m_classes->placeIn(m_searchLayout, at);
        m_classes->reload();
    }
}

QString ListScreen::searchText(const QString &objectName) const { return m_search.text(objectName); }

Params ListScreen::searchParams() const
{
    Params params = m_search.params();
    if (m_classes)
        params.append({QStringLiteral("DIVIDE_CODE"), m_classes->deepestCode()});
    return params;
}

void ListScreen::glOnExitEvent(QWidget *control)
{
    TfrmZOI010::glOnExitEvent(control);
    auto *month = qobject_cast<widgets::MaskEdit *>(control);
    if (!month || month->kind() != widgets::MaskEdit::Month || !m_search.contains(control) || month->isReadOnly())
        return;
    const QString digits = month->plainText();
    if (digits.isEmpty() || !month->monthText().isEmpty())
        return;
    month->clear();
    if (digits.size() >= 6)
        ShowInfo(QStringLiteral("년월을 정확히 입력하여 주십시오."));
}

void ListScreen::glSelect()
{
    if (m_detail)
        m_detail->clear();
    {
        const QScopedValueRollback searching(m_searching, true);
        RecordCount = OpenRecords(*m_master, ScreenConnection(), m_spec.masterSql, searchParams());
    }
    ShowRecordCount();
    ShowListFooters(m_masterGrid, m_spec.master);
    if (m_detail)
        loadDetail();
}

// Moving in the master list is a user action of its own: a failure to read
// the detail is shown, not thrown into the event loop.
void ListScreen::followMaster()
{
    if (m_searching || m_master->isLoading())
        return;
    try {
        loadDetail();
    } catch (const std::exception &e) {
        ShowStandardError(e);
    }
}

void ListScreen::loadDetail()
{
    db::Query q(ScreenConnection(), m_spec.detailSql);
    BindFromRecord(q, *m_master, detailParams());
    q.exec();
    LoadRecords(*m_detail, q);
    ShowListFooters(m_detailGrid, m_spec.detail);
}

void ListScreen::bbtPrintClick(bool toPreview)
{
    if (!usable(toPreview ? bbtPreview : bbtPrint, this))
        return;
    ShowStatus(QString());
    try {
        printList(toPreview);
    } catch (const std::exception &e) {
        ShowStandardError(e);
    }
}

#include "moc_ListScreen.cpp"
