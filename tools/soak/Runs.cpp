// The confirmation runs, driven on their screens as a user drives them:
// search the last days, tick a few documents (mostly ones to confirm, some
// to cancel), enter the day and the employee, press the button. What the
// run did is read from the screen: the boxes it showed after the commit or
// the rollback, and the state it marked on each row. The day and month
// closings call the procedures as the closing screens do.

#include "Kinds.h"

#include "db/Query.h"
#include "framework/ApprovalScreen.h"
#include "framework/Checks.h"
#include "framework/ErrorDisplay.h"
#include "modules/closing/ClosingWrite.h"
#include "modules/issues/ODI011.h"
#include "modules/issues/ODI021.h"
#include "modules/issues/ODI031.h"
#include "modules/orders/OBI020.h"
#include "modules/receiving/OCI020.h"
#include "modules/requests/OAI020.h"
#include "session/Dialogs.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QLineEdit>
#include <QThread>

#include <map>
#include <memory>

namespace soak {

namespace {

// Answers every box of the screens and keeps their texts.
class Boxes : public DialogResponder {
public:
    Boxes() { setDialogResponder(this); }
    bool message(MessageKind, const QString &, const QString &text) override
    {
        texts << text;
        return false;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execDialog(QDialog *) override { return 0; }
    QStringList texts;
};

Boxes &boxes()
{
    static Boxes instance;
    return instance;
}

struct Confirmation {
    QString kind;
    std::function<ApprovalScreen *()> make;
    QString numberField;
    QString dateStem;          // the search period med<stem>_S .. med<stem>_E
    int lookBack;              // days before the first open day the search starts
    bool byPutDate = false;    // confirmed: PUT_DATE set (else APPR_GUBUN '2')
    bool marks = true;         // the run marks the rows it ran (else the list is searched again)
};

std::map<QString, std::unique_ptr<ApprovalScreen>> &screens()
{
    static std::map<QString, std::unique_ptr<ApprovalScreen>> made;
    return made;
}

ApprovalScreen &screenOf(const Confirmation &c)
{
    std::unique_ptr<ApprovalScreen> &screen = screens()[c.kind];
    if (!screen)
        screen.reset(c.make());
    return *screen;
}

bool confirmedRow(const Confirmation &c, const widgets::RecordSet &list, int row)
{
    return c.byPutDate ? !list.value(row, QStringLiteral("PUT_DATE")).toString().trimmed().isEmpty()
                       : list.value(row, QStringLiteral("APPR_GUBUN")).toString().trimmed() == QLatin1String("2");
}

// "[출고번호 : DE…, DE…] text": the numbers and the text.
bool namingBox(const QString &text, QStringList &numbers, QString &rest)
{
    const int colon = text.indexOf(QLatin1String(" : "));
    const int close = text.indexOf(QLatin1String("] "));
    if (!text.startsWith(QLatin1Char('[')) || colon < 0 || close < colon)
        return false;
    numbers = text.mid(colon + 3, close - colon - 3).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    rest = text.mid(close + 2);
    return true;
}

RunAnswer pressRun(const Confirmation &c, ApprovalScreen &screen, const QList<Ticked> &ticked)
{
    boxes().texts.clear();
    screen.bbtApprClick();
    RunAnswer answer;
    for (const QString &text : std::as_const(boxes().texts)) {
        QStringList numbers;
        QString rest;
        if (namingBox(text, numbers, rest) && rest.startsWith(QStringLiteral("현재내용과 다릅니다"))) {
            answer.passedOver << numbers;
        } else {
            answer.kind = RunAnswer::Refused;
            answer.reason = namingBox(text, numbers, rest) ? rest : text;
        }
    }
    if (answer.kind == RunAnswer::Refused)
        return answer;
    const widgets::RecordSet &list = *screen.listRecords();
    for (const Ticked &t : ticked) {
        if (answer.passedOver.contains(t.number))
            continue;
        if (!c.marks) {
            answer.done << t.number;
            continue;
        }
        const int row = list.find(c.numberField, t.number);
        if (row >= 0 && confirmedRow(c, list, row) != t.confirmed)
            answer.done << t.number;
    }
    // A run of the quiet form that failed shows nothing and marks nothing.
    if (c.marks && answer.done.isEmpty() && answer.passedOver.size() < ticked.size())
        return {RunAnswer::Failed, QStringLiteral("taken back without a message"), {}, {}};
    return answer;
}

void confirm(Desk &desk, const Confirmation &c)
{
    boxes();   // answers the boxes before a screen can show one
    ApprovalScreen &screen = screenOf(c);
    const QDate open = desk.firstOpenDay();
    screen.findChild<widgets::MaskEdit *>(QStringLiteral("med%1_S").arg(c.dateStem))
        ->setPlainText(open.addDays(-c.lookBack).toString(Qt::ISODate));
    screen.findChild<widgets::MaskEdit *>(QStringLiteral("med%1_E").arg(c.dateStem))
        ->setPlainText(open.addDays(3).toString(Qt::ISODate));
    boxes().texts.clear();
    if (!screen.bbtSearchClick() || !boxes().texts.isEmpty())
        return;   // the search failed (the connection, most likely); the next action tries again
    widgets::RecordSet &list = *screen.listRecords();
    // A user cancels what was confirmed lately, seldom an older one, whose
    // closed day refuses it.
    const QString dateField = c.byPutDate ? QStringLiteral("PUT_DATE") : QStringLiteral("APPR_DATE");
    const QString openDay = open.toString(Qt::ISODate);
    QList<int> toConfirm, toCancel;
    for (int row = 0; row < list.recordCount(); ++row) {
        list.setValue(row, QStringLiteral("SEL"), QStringLiteral("0"));
        if (!confirmedRow(c, list, row))
            toConfirm << row;
        else if (list.value(row, dateField).toString() >= openDay || desk.chance(0.1))
            toCancel << row;
    }
    // Mostly what waits for confirmation, now and then a cancellation; rows
    // of several documents, whose items cross those of other runs.
    QList<Ticked> ticked;
    const int count = desk.between(1, 4);
    for (int i = 0; i < count; ++i) {
        QList<int> &from = !toConfirm.isEmpty() && (toCancel.isEmpty() || desk.chance(0.8)) ? toConfirm : toCancel;
        if (from.isEmpty())
            break;
        const int row = from.takeAt(desk.pick(int(from.size())));
        list.setValue(row, QStringLiteral("SEL"), QStringLiteral("1"));
        ticked.append({list.value(row, c.numberField).toString().trimmed(), confirmedRow(c, list, row)});
    }
    if (ticked.isEmpty())
        return;
    screen.runDate()->setPlainText(desk.postingDate());
    screen.employee()->setText(desk.empNo());
    QThread::msleep(desk.pick(60));   // the user looks at the list before pressing
    desk.run(*actionKind(c.kind), {QStringLiteral("run"), QString(), ticked, [&c, &screen, ticked] { return pressRun(c, screen, ticked); }});
}

// A write function's run: its refusal is the run's answer.
RunAnswer refusedOrDone(const std::function<void()> &write)
{
    try {
        write();
    } catch (const ERefusal &refusal) {
        return {RunAnswer::Refused, QString::fromUtf8(refusal.what()), {}, {}};
    }
    return {};
}

} // namespace

void releaseScreens()
{
    screens().clear();
    setDialogResponder(nullptr);
}

void approveRequests(Desk &desk)
{
    static const Confirmation c{QStringLiteral("request approval"), [] { return new TfrmOAI020; }, QStringLiteral("PURC_NO"),
                                QStringLiteral("PURC_DATE"), 6};
    confirm(desk, c);
}

void confirmOrders(Desk &desk)
{
    static const Confirmation c{QStringLiteral("order confirmation"), [] { return new TfrmOBI020; }, QStringLiteral("ORDE_NO"),
                                QStringLiteral("ORDE_DATE"), 8};
    confirm(desk, c);
}

void confirmReceipts(Desk &desk)
{
    static const Confirmation c{QStringLiteral("receipt confirmation"), [] { return new TfrmOCI020; }, QStringLiteral("INSP_NO"),
                                QStringLiteral("INSP_DATE"), 6, true, false};
    confirm(desk, c);
}

void confirmIssues(Desk &desk)
{
    static const Confirmation c{QStringLiteral("issue confirmation"), [] { return new TfrmODI011; }, QStringLiteral("DELI_NO"),
                                QStringLiteral("DELI_DATE"), 4};
    confirm(desk, c);
}

void confirmTransfers(Desk &desk)
{
    static const Confirmation c{QStringLiteral("transfer confirmation"), [] { return new TfrmODI021; }, QStringLiteral("MOVE_NO"),
                                QStringLiteral("MOVE_DATE"), 4};
    confirm(desk, c);
}

void confirmTransferIssueOuts(Desk &desk)
{
    static const Confirmation c{QStringLiteral("issue-out confirmation"), [] { return new TfrmODI031; }, QStringLiteral("MOVE_NO"),
                                QStringLiteral("MOVE_DATE"), 4};
    confirm(desk, c);
}

void closeDay(Desk &desk)
{
    const ActionKind &kind = *actionKind(QStringLiteral("closing"));
    if (!desk.closingDue())
        return;
    const QDate day = desk.firstOpenDay();
    const QString dayText = day.toString(Qt::ISODate);
    const QString yymm = day.toString(QStringLiteral("yyyyMM"));
    db::Connection &conn = desk.conn();
    // The month's stock rebuilt and the day closed, in one transaction.
    desk.run(kind, {QStringLiteral("day"), dayText, {}, [&conn, dayText] {
                        const QString refused = closing::CloseDay(conn, dayText);
                        return refused.isEmpty() ? RunAnswer{} : RunAnswer{RunAnswer::Refused, refused, {}, {}};
                    }});
    if (day.addDays(1).day() != 1)
        return;
    const QString month = day.toString(QStringLiteral("yyyy-MM"));
    desk.run(kind, {QStringLiteral("month purchase"), yymm, {}, [&conn, month] {
                        return refusedOrDone([&] { closing::ClosePurchaseMonth(conn, month); });
                    }});
    desk.run(kind, {QStringLiteral("month system"), yymm, {}, [&conn, month] {
                        return refusedOrDone([&] { closing::CloseSystemMonth(conn, month); });
                    }});
}

} // namespace soak
