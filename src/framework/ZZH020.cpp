/*
 * Shows the change history of one document in a modal dialog. The top grid lists the document's
 * events, and the bottom grid lists the fields the current event changed. The bottom grid is
 * re-queried every time the event list scrolls. ShowDocumentHistory builds the document's
 * parameters from a list's current row, resolves its key through history::DocumentKey and runs the
 * dialog. OfferDocumentHistory connects F7 and a pop-up menu entry to ShowDocumentHistory. Nothing
 * opens when the row gives no parameters or no key.
 */
#include "framework/ZZH020.h"

#include "db/Connection.h"
#include "framework/ErrorDisplay.h"
#include "framework/ListParts.h"
#include "framework/PopupMenu.h"
#include "framework/Records.h"
#include "session/Database.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace history {

QVector<widgets::GridColumn> EventColumns(bool withDocument)
{
    // The zero-width columns hold the event's kind, key and sequence, which showFields reads as
    // its query parameters.
    QVector<widgets::GridColumn> columns{
        {"HIST_KIND", "", 0},
        {"HIST_KEY", "", 0},
        {"HIST_SEQ", "", 0},
        {"HIST_DATE", "일    시", 150},
    };
    // With withDocument, the document's name and number columns come right after the date.
    if (withDocument)
        columns += {{"DOC_NAME", "문서", 90}, {"DOC_NO", "문서번호", 130}};
    columns += {
        {"EVENT_NM", "구분", 60, {}, widgets::col::Center},
        {"U_EMP_NO", "사번", 70},
        {"EMP_NAME", "성명", 70},
        {"PROGRAM_ID", "프로그램", 70},
        {"U_IP", "작업 PC", 110},
    };
    return columns;
}

QVector<widgets::GridColumn> FieldColumns()
{
    return {
        {"FIELD_SEQ", "", 0},
        {"LINE_NO", "줄", 36, {}, widgets::col::Center},
        {"LINE_CHANGE_NM", "줄 구분", 56, {}, widgets::col::Center},
        {"LINE_ITEM", "품목", 80},
        {"ITEM_NAME", "품 목 명", 140},
        {"FIELD_CAPTION", "항    목", 90},
        {"OLD_VALUE", "변경 전", 170},
        {"NEW_VALUE", "변경 후", 170},
    };
}

} // namespace history

namespace {

// The document the current row of `records` names, as parameters of the
// kind's key columns and number (those the row holds).
Params CurrentDocument(const widgets::RecordSet &records, const history::Kind &kind)
{
    Params document;
    // With no current row, such as in an empty list, the parameters stay empty and no history
    // opens.
    if (records.currentRow() < 0)
        return document;
    // The number column is added once. Example: key {"ORD_NO"} with number "ORD_NO" leaves columns
    // as ["ORD_NO"].
    QStringList columns = kind.key;
    if (!kind.number.isEmpty() && !columns.contains(kind.number))
        columns << kind.number;
    for (const QString &column : std::as_const(columns)) {
        // Columns the record set lacks, or that are blank in this row, are left out.
        if (records.fieldIndex(column) >= 0 && !records.text(column).trimmed().isEmpty())
            document.append({column, records.text(column).trimmed()});
    }
    return document;
}

} // namespace

TfrmZZH020::TfrmZZH020(QWidget *owner, const history::Kind &kind, const QString &key, const QString &number)
    : TfrmZZH000(owner)
{
    setObjectName(QStringLiteral("frmZZH020"));
    setWindowTitle(QStringLiteral("변경 이력"));
    resize(900, 560);
    // The window only displays data. With OK hidden, usable() fails and F10 does nothing; close
    // stays available.
    bbtOK->hide();

    auto *layout = new QVBoxLayout(panMain);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    m_document = new QLabel(QStringLiteral("%1  %2").arg(kind.name, number), panMain);
    m_document->setObjectName(QStringLiteral("lblDocument"));
    QFont bold = m_document->font();
    bold.setBold(true);
    m_document->setFont(bold);
    layout->addWidget(m_document);

    m_events = new widgets::RecordSet(this);
    m_eventGrid = BuildListGrid(panMain, {QStringLiteral("rgdHISTORY"), history::EventColumns(false), {}, 0,
                                          {{QStringLiteral("갯수"), 3}}},
                                m_events);
    // Stretch factors 2 and 3 give the events grid two fifths of the spare height and the fields
    // grid three fifths.
    layout->addWidget(m_eventGrid, 2);
    m_fields = new widgets::RecordSet(this);
    m_fieldGrid = BuildListGrid(panMain, {QStringLiteral("rgdHISTORY_FIELD"), history::FieldColumns()}, m_fields);
    layout->addWidget(m_fieldGrid, 3);

    OpenRecords(*m_events, dbsDB(), history::DocumentEventsSql(),
                {{QStringLiteral("HIST_KIND"), kind.code}, {QStringLiteral("HIST_KEY"), key}});
    m_eventGrid->showRowCount(0, 3);
    // Each move in the event list re-opens the field list for the new current event.
    OnUserAction(m_events, &widgets::RecordSet::afterScroll, this, [this] { showFields(); });
    // The latest event first in view: what was done last is what is asked about.
    m_events->last();
    // Also called directly so the field list is opened once whatever last() signals.
    showFields();
}

void TfrmZZH020::showFields()
{
    // With no current event, all three parameters are empty strings.
    const int row = m_events->currentRow();
    OpenRecords(*m_fields, dbsDB(), history::EventFieldsSql(),
                {{QStringLiteral("HIST_KIND"), row < 0 ? QString() : m_events->text(QStringLiteral("HIST_KIND"))},
                 {QStringLiteral("HIST_KEY"), row < 0 ? QString() : m_events->text(QStringLiteral("HIST_KEY"))},
                 {QStringLiteral("HIST_SEQ"), row < 0 ? QString() : m_events->text(QStringLiteral("HIST_SEQ"))}});
}

bool ShowDocumentHistory(QWidget *owner, const widgets::RecordSet &records, const history::Kind &kind)
{
    const Params document = CurrentDocument(records, kind);
    if (document.isEmpty())
        return false;
    // An empty key means nothing can be shown, so no window opens.
    const QString key = history::DocumentKey(dbsDB(), kind, document);
    if (key.isEmpty())
        return false;
    // The caption uses the row's number column when the kind names one and the row has it.
    // Otherwise it uses the key with '|' replaced by spaces, e.g. "A01|123" becomes "A01 123".
    QString number = kind.number.isEmpty() || records.fieldIndex(kind.number) < 0 ? QString() : records.text(kind.number);
    if (number.trimmed().isEmpty())
        number = QString(key).replace(u'|', u' ');
    // The window lives on the stack, and execute() blocks until it closes.
    TfrmZZH020 window(owner, kind, key, number.trimmed());
    window.execute();
    return true;
}

void OfferDocumentHistory(QWidget *screen, QWidget *list, const widgets::RecordSet *records, const history::Kind &kind)
{
    // The QPointer turns a later trigger into a no-op once the screen has been destroyed.
    QPointer<QWidget> owner(screen);
    const auto show = [owner, records, &kind] {
        if (owner)
            ShowDocumentHistory(owner, *records, kind);
    };
    auto *key = new QAction(screen);
    key->setObjectName(QStringLiteral("popHotkeyHistory"));
    key->setShortcut(Qt::Key_F7);
    // WidgetWithChildrenShortcut makes F7 work only while the focus is inside this screen, so
    // screens open side by side each keep their own F7.
    key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    OnUserAction(key, &QAction::triggered, screen, show);
    screen->addAction(key);
    QMenu *menu = PopupMenuOf(list);
    const MenuEntry entry{QStringLiteral("mnuHistory"), QStringLiteral("변경 이력"), show};
    // A list without a pop-up menu gets a new one holding only this entry; otherwise the entry is
    // appended to the existing menu.
    if (!menu) {
        AttachPopupMenu(list, QStringLiteral("mnuList"), {entry});
        return;
    }
    auto *action = menu->addAction(entry.caption);
    action->setObjectName(entry.objectName);
    // The list is the context object, so the connection ends when the list is destroyed.
    OnUserAction(action, &QAction::triggered, list, show);
}

#include "moc_ZZH020.cpp"
