/*
 * Implements a confirm-or-cancel screen whose queries, fields and behaviour all come from the
 * ApprovalSpec it is given. glSelect fills the list from listSql with the search values, and the
 * current row supplies linesSql's placeholders to load its lines. Rows are ticked in the SEL
 * field. The run button or F10 checks the panel, may ask first, then in one transaction locks each
 * ticked document in key order, re-reads its state, passes over any that no longer match the list
 * and calls spec.act on the rest. Afterwards spec.mark updates the done rows in place; without a
 * mark the list is read again.
 */
#include "framework/ApprovalScreen.h"

#include "db/ProcedureCalls.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "framework/Binding.h"
#include "framework/Checks.h"
#include "framework/Controls.h"
#include "framework/ErrorDisplay.h"
#include "framework/PopupBtn.h"
#include "framework/SharedSql.h"
#include "framework/ZZH020.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list field holding a row's tick, "1" when ticked; tickAll writes "1" or "0".
const QString kTick = QStringLiteral("SEL");

} // namespace

// Trimmed, so padded list values compare equal to the state query's trimmed text in takeAsShown.
QString ApprovalDocument::text(const QString &field) const { return list->value(row, field).toString().trimmed(); }

// A confirmed test on one field's trimmed value. ConfirmedWhen("APPR_GUBUN", "2") matches the code
// MarkState writes on confirm.
ApprovalSpec::Confirmed ConfirmedWhen(const QString &field, const QString &value)
{
    return [field, value](const widgets::RecordSet &list, int row) {
        return list.value(row, field).toString().trimmed() == value;
    };
}

// Codes are taken by position from " 123": the first name gets an empty value and the next ones 1,
// 2 and 3, and names past the fourth are dropped. Each text is the name padded with spaces to 100
// characters, followed by its code character.
ListSearchField StateChoice(const QStringList &names, int width)
{
    const QString codes = QStringLiteral(" 123");
    QVector<ListChoice> choices;
    for (int i = 0; i < names.size() && i < codes.size(); ++i)
        choices.append({names.at(i).leftJustified(100, u' ') + codes.at(i), QString(codes.at(i)).trimmed()});
    return {QStringLiteral("확정구분"), QStringLiteral("cobAPPR_GUBUN"), QStringLiteral("APPR_GUBUN"),
            ListSearchField::Choice, 0, width, false, choices};
}

// Sets the row to code 2 on confirm or 1 on cancel, with stateName's name for that code. The date
// is written on confirm, and on cancel only when dateOnCancel is set; the employee is written
// either way.
ApprovalSpec::Mark MarkState(std::function<QString(const QString &code)> stateName, bool dateOnCancel)
{
    return [stateName = std::move(stateName), dateOnCancel](widgets::RecordSet &list, const ApprovalDocument &doc) {
        const QString code = doc.confirm ? QStringLiteral("2") : QStringLiteral("1");
        list.setValue(doc.row, QStringLiteral("APPR_GUBUN"), code);
        list.setValue(doc.row, QStringLiteral("APPR_GUBUN_NM"), stateName(code));
        if (doc.confirm || dateOnCancel)
            list.setValue(doc.row, QStringLiteral("APPR_DATE"), doc.date);
        list.setValue(doc.row, QStringLiteral("APPR_EMP_NO"), doc.empNo);
        list.setValue(doc.row, QStringLiteral("APPR_EMP_NO_NM"), doc.empName);
    };
}

// Builds the search row, the panel, the list grid and the lines grid in turn, then calls
// FormCreate. The employee lookup is installed after that and uses the panel's boxes by object
// name.
ApprovalScreen::ApprovalScreen(const QString &programId, ApprovalSpec spec, QWidget *parent)
    : TfrmZOI010(programId, parent), m_spec(std::move(spec))
{
    using namespace widgets;
    setObjectName(QStringLiteral("frm") + programId);
    setWindowTitle(m_spec.caption);
    const QString today = GetSystemDate();
    m_search.build(panSearch, m_searchLayout, 0, m_spec.search, today);
    buildPanel();

    auto *display = static_cast<QVBoxLayout *>(panDisplay->layout());
    m_list = new RecordSet(this);
    m_listGrid = BuildListGrid(panDisplay, m_spec.list, m_list);
    // Ticks are typed into the list.
    m_listGrid->setReadOnly(false);
    m_listGrid->setRowSelect(false);
    m_listGrid->setRowStyler([this](int row, CellStyle &style) {
        // Rows that spec.confirmed reports as confirmed are shaded in the button colour; the rest
        // are white.
        style.background = m_spec.confirmed(*m_list, row) ? palette().color(QPalette::Button) : QColor(Qt::white);
    });
    display->addWidget(m_listGrid, 1);
    setListRecords(m_list);
    if (m_spec.history)
        OfferDocumentHistory(this, m_listGrid, m_list, *m_spec.history);
    // Moving in the list or clicking a column title reloads the lines.
    OnUserAction(m_list, &RecordSet::afterScroll, this, [this] { showCurrentDocument(); });
    OnUserAction(m_listGrid, &GridBase::titleClicked, this, [this] { showCurrentDocument(); });

    m_lines = new RecordSet(this);
    m_linesGrid = BuildListGrid(panDisplay, m_spec.lines, m_lines);
    display->addWidget(m_linesGrid, 1);
    // The lines query's placeholder names are read as fields of the list's current row, so each
    // must be a list field.
    m_lineKey = db::Query::placeholders(m_spec.linesSql);

    // Approval only: none of the entry cycle.
    for (QWidget *w : std::initializer_list<QWidget *>{panInput, bbtAdd, bbtEdit, bbtDelete, bbtSave, bbtCancel})
        w->hide();
    FormCreate();
    // The search button's name is pbtn followed by the employee object's name minus its first
    // three characters: xxxEMP gives pbtnEMP.
    const QString employeeSearch = QStringLiteral("pbtn") + m_spec.panel.employeeObject.mid(3);
    InstallLookups({lookup::Employee(employeeSearch, {m_employee->objectName(), m_employeeName->objectName()})});
    m_employeeSearch = PopupBtn(employeeSearch);

    // Tab runs from the search row straight into the list, where the rows are ticked.
    setTabOrder(bbtSearch, m_listGrid);
    m_date->setPlainText(today);
    // With signedInEmployee set, the signed-in employee's number and name are filled in.
    if (m_spec.panel.signedInEmployee) {
        m_employee->setText(gEmpNo);
        m_employeeName->setText(db::Query::scalar(ScreenConnection(),
                                                  QStringLiteral("SELECT MAX(EMP_K_NAME) FROM QA010MS WHERE EMP_NO = :EMP_NO"),
                                                  {{QStringLiteral("EMP_NO"), gEmpNo}}));
    }
}

void ApprovalScreen::buildPanel()
{
    const ApprovalPanel &p = m_spec.panel;
    auto *panel = new QGroupBox(p.title, panMaster);
    panel->setObjectName(QStringLiteral("panAppr"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 0, 6, 0);
    // Object names come from the spec, so each screen keeps its own field names.
    m_date = kit::DateBox(panel, p.dateObject.toLatin1().constData());
    m_employee = kit::CodeBox(panel, p.employeeObject.toLatin1().constData(), 8, 80);
    m_employeeName = kit::TextBox(panel, (p.employeeObject + QStringLiteral("_NM")).toLatin1().constData(), 0,
                                  kit::ReadOnly, 100);
    m_employeeName->setFocusPolicy(Qt::NoFocus);
    m_run = makeButton(panel, QStringLiteral("bbtAppr"), p.confirmCaption);
    m_run->setToolTip(QStringLiteral("F10"));
    OnUserAction(m_run, &QPushButton::clicked, this, [this] { bbtApprClick(); });
    // F10 runs only while the button is usable, as a click would.
    addHotKey(QStringLiteral("popHotkeyAppr"), Qt::Key_F10, [this] {
        if (usable(m_run, this))
            bbtApprClick();
    });
    kit::Row cells{kit::Labelled(p.dateLabel, {m_date}),
                   kit::Labelled(QStringLiteral("확정사원"), {m_employee, m_employeeName}), kit::Bare(m_run)};
    if (p.progress) {
        m_progress = new QProgressBar(panel);
        m_progress->setObjectName(QStringLiteral("pbIng"));
        m_progress->setFixedWidth(160);
        m_progress->setValue(0);
        cells << kit::Bare(m_progress);
    }
    // The select-all and clear-all buttons appear only when tickAll is set.
    if (p.tickAll) {
        QPushButton *all = makeButton(panel, QStringLiteral("bbtSelectAll"), QStringLiteral("전체선택"));
        QPushButton *none = makeButton(panel, QStringLiteral("bbtSelectCancel"), QStringLiteral("선택취소"));
        connect(all, &QPushButton::clicked, this, [this] { tickAll(true); });
        connect(none, &QPushButton::clicked, this, [this] { tickAll(false); });
        cells << kit::Bare(all) << kit::Bare(none);
    }
    kit::FieldRow(layout, cells);
    m_masterLayout->addWidget(panel);
    m_masterLayout->addStretch(1);
    // The titled box is taller than the header strip's usual height: the
    // strip grows so that its fields and buttons are not cut off.
    panMaster->setFixedHeight(std::max(panMaster->height(), panMaster->minimumSizeHint().height()));
}

void ApprovalScreen::glSelect()
{
    // The lines are emptied before the list reloads, and showCurrentDocument refills them for the
    // new current row.
    m_lines->clear();
    RecordCount = OpenRecords(*m_list, ScreenConnection(), m_spec.listSql, m_search.params());
    ShowListFooters(m_listGrid, m_spec.list);
    ShowRecordCount();
    showCurrentDocument();
}

// The lines and the button's caption follow the current row.
void ApprovalScreen::showCurrentDocument()
{
    // Skipped while the list is loading; glSelect calls this once the load is done.
    if (m_list->isLoading())
        return;
    const int row = m_list->currentRow();
    // With no current row there are no lines, and the button offers confirm.
    if (row < 0) {
        m_lines->clear();
    } else {
        Params key;
        for (const QString &name : std::as_const(m_lineKey))
            key.append({name, m_list->value(row, name).toString()});
        OpenRecords(*m_lines, ScreenConnection(), m_spec.linesSql, key);
    }
    ShowListFooters(m_linesGrid, m_spec.lines);
    documentShown(row);
    const bool confirmed = row >= 0 && m_spec.confirmed(*m_list, row);
    // The button offers cancel on a confirmed row and confirm otherwise, matching what document()
    // decides for that row.
    m_run->setText(confirmed ? m_spec.panel.cancelCaption : m_spec.panel.confirmCaption);
}

void ApprovalScreen::tickAll(bool ticked)
{
    for (int row = 0; row < m_list->recordCount(); ++row)
        m_list->setValue(row, kTick, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    // Repaints because the values were set in the records, not typed in the grid.
    m_listGrid->viewport()->update();
}

void ApprovalScreen::bbtApprClick()
{
    const QString date = m_date->dateText();
    const QString empNo = m_employee->text().trimmed();
    // Both the date and the employee must be given; AllHold receives each check with its message
    // and its box.
    if (!AllHold({{[&] { return !date.isEmpty(); }, m_spec.panel.dateMissing, m_date},
                  {[&] { return !empNo.isEmpty(); }, m_spec.panel.employeeMissing, m_employee}}))
        return;
    // With openDayOnly set, a closed day stops the run and sends focus back to the date.
    if (m_spec.openDayOnly && RefuseClosedDay(date, ScreenConnection())) {
        m_date->setFocus();
        return;
    }
    const QList<int> rows = tickedInKeyOrder();
    // askFirst sees all ticked documents before anything runs. An empty question runs without
    // asking, and a No stops the run.
    if (m_spec.askFirst) {
        QList<ApprovalDocument> ticked;
        for (int row : rows)
            ticked << document(row, date, empNo);
        const QString question = m_spec.askFirst(ScreenConnection(), ticked);
        if (!question.isEmpty() && !AskYesNo(question))
            return;
    }
    QList<ApprovalDocument> done;
    QStringList passedOver;
    QString working;   // the number of the document being run
    QString refusal;
    db::Connection &conn = ScreenConnection();
    try {
        // The run may take a while: the numbers it draws (a receipt's issue)
        // do not keep the other workstations waiting until it ends.
        db::call::NumbersApart numbers(conn);
        db::Transaction tx(conn);
        for (int i = 0; i < rows.size(); ++i) {
            showProgress(i, int(rows.size()));
            const ApprovalDocument doc = document(rows.at(i), date, empNo);
            // working is set before the checks, so a refusal names the document at hand.
            working = number(doc.row);
            // A document that changed since the list was read is passed over rather than refused,
            // and the others still run.
            if (!takeAsShown(conn, doc)) {
                passedOver << working;
                continue;
            }
            m_spec.act(conn, doc);
            done << doc;
        }
        tx.commit();
    } catch (const EUserExcept &e) {
        refusal = QStringLiteral("[%1 : %2] %3").arg(m_spec.numberLabel, working, QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        showProgress(0, 0);
        // Quiet screens drop any other error silently unless the connection was lost; the rest are
        // rethrown.
        if (m_spec.failure == FailureForm::Quiet && !IsConnectionLost(e))
            return;
        throw;   // to the standard error display, the run taken back
    }
    showProgress(0, 0);
    if (!refusal.isEmpty()) {
        // Nothing of the run stays; the ticks stay for another try.
        ShowInfo(refusal);
        return;
    }
    showRun(done);
    // The ticks stay (a run is taken again by ticking anew): the cursor leaves
    // the button, whose caption now offers the opposite, so that another
    // Enter does not undo what was just done.
    m_listGrid->setFocus(Qt::OtherFocusReason);
    ShowStatus(runSummary(done));
    if (!passedOver.isEmpty())
        ShowInfo(QStringLiteral("[%1 : %2] 현재내용과 다릅니다. 확인하시고 처리하십시오.")
                     .arg(m_spec.numberLabel, passedOver.join(QStringLiteral(", "))));
}

// What a run did, for the status bar: how many documents were confirmed and
// how many had their confirmation cancelled.
QString ApprovalScreen::runSummary(const QList<ApprovalDocument> &done)
{
    // Cancels are the rest of done: five done with three confirmed gives 3 and 2. An empty run
    // shows the no-data message instead.
    const auto confirmed = std::count_if(done.cbegin(), done.cend(), [](const ApprovalDocument &d) { return d.confirm; });
    if (done.isEmpty())
        return QStringLiteral("처리할 자료가 없습니다.");
    return QStringLiteral("확정 %1건, 취소 %2건 처리되었습니다.").arg(confirmed).arg(done.size() - confirmed);
}

QList<int> ApprovalScreen::tickedInKeyOrder() const
{
    QList<int> rows;
    for (int row = 0; row < m_list->recordCount(); ++row) {
        if (m_list->value(row, kTick).toString() == QLatin1String("1"))
            rows << row;
    }
    // Sorts field by field over keyFields, so the documents are locked and run in key order. A
    // field that compares equal or unordered hands over to the next, and rows equal on every field
    // compare as not less.
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        for (const QString &field : m_spec.keyFields) {
            const QPartialOrdering order = QVariant::compare(m_list->value(a, field), m_list->value(b, field));
            if (order != QPartialOrdering::Equivalent && order != QPartialOrdering::Unordered)
                return order == QPartialOrdering::Less;
        }
        return false;
    });
    return rows;
}

ApprovalDocument ApprovalScreen::document(int row, const QString &date, const QString &empNo) const
{
    Params key;
    for (const QString &field : m_spec.keyFields)
        key.append({field, m_list->value(row, field).toString()});
    // confirm is the opposite of the row's state: a confirmed row is cancelled, and any other row
    // is confirmed.
    return {m_list, row, key, !m_spec.confirmed(*m_list, row), date, empNo, m_employeeName->text()};
}

bool ApprovalScreen::takeAsShown(db::Connection &conn, const ApprovalDocument &doc) const
{
    // lockSql runs with the document's key before its state is read.
    db::exec(conn, m_spec.lockSql, doc.key);
    db::Query state(conn, m_spec.stateSql);
    for (const auto &p : doc.key)
        state.bind(p.first, p.second);
    state.exec();
    // A missing state row or a different document number means the document is not as shown.
    if (!state.next() || state.text(m_spec.numberField).trimmed() != number(doc.row))
        return false;
    const QStringList columns = state.columns();
    // Every column stateSql returns must equal the list's trimmed field of the same name. For
    // example, a state column changed since the list was read makes this false.
    return std::all_of(columns.begin(), columns.end(),
                       [&](const QString &column) { return state.text(column).trimmed() == doc.text(column); });
}

QString ApprovalScreen::number(int row) const { return m_list->value(row, m_spec.numberField).toString().trimmed(); }

void ApprovalScreen::showRun(const QList<ApprovalDocument> &done)
{
    // Without a mark the whole list is read again; with one, only the done rows change and the
    // ticks remain.
    if (!m_spec.mark) {
        glSelect();
        return;
    }
    for (const ApprovalDocument &doc : done)
        m_spec.mark(*m_list, doc);
    m_listGrid->viewport()->update();
    showCurrentDocument();
}

void ApprovalScreen::showProgress(int value, int maximum)
{
    if (!m_progress)
        return;
    // The range is at least 0 to 1, so showProgress(0, 0) shows an empty bar rather than Qt's busy
    // bar for a 0 to 0 range.
    m_progress->setRange(0, qMax(1, maximum));
    m_progress->setValue(value);
}

void ApprovalScreen::glOnExitEvent(QWidget *control)
{
    // The base handling runs first, then the employee check.
    TfrmZOI010::glOnExitEvent(control);
    if (control == m_employee)
        employeeLeft();
}

// The screen is always browsing, where a declared lookup leaves a typed code
// alone: the employee is looked up here when the number changed or has no
// name, and anything that is no number, or names no employee, empties both:
// the run never records an employee that does not exist.
void ApprovalScreen::employeeLeft()
{
    const QString typed = m_employee->text().trimmed();
    // With wholeEmployeeNumber set, only an eight-character number counts; otherwise any non-empty
    // text does.
    bool known = m_spec.panel.wholeEmployeeNumber ? typed.size() == 8 : !typed.isEmpty();
    if (known && (m_employeeName->text().isEmpty() || m_employee->isModified())) {
        // The modified flag is cleared before the search, so leaving again without a change does
        // not search again.
        m_employee->setModified(false);
        m_employeeSearch->SearchByLink();
        // known now follows the search: unless the search was accepted, both boxes are cleared
        // below.
        known = m_employeeSearch->ModalResult == QDialog::Accepted;
    }
    if (!known) {
        m_employee->clear();
        m_employeeName->clear();
    }
}

#include "moc_ApprovalScreen.cpp"
