// Writes the pictures of the user guide (docs/guide/images): the screens of
// each step of a purchase, of the reorder list, issues, transfers, the stock
// count and the closings, and a document's history window, on a demo
// database. Every screen is opened through its menu entry in the main window,
// as a user opens it; its search fields are typed in and searched with F3,
// and where a document tells more than an empty form, a row of its list is
// chosen so that the document shows.
//   purchasing-guideshots DEMO_ALIAS OUTPUT_DIR

#include "common/DemoTool.h"
#include "app/O0Main.h"
#include "db/Query.h"
#include "modules/orders/OrderWrite.h"
#include "session/Dialogs.h"
#include "session/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The food store of the demo, whose stock the count and the ledgers show.
const QString kStore = QStringLiteral("110");

// What of the demo the pictures show: its last closed day, the week before
// it and their month, and the item the food store received most that month.
struct DemoDays {
    QString last;       // 'YYYY-MM-DD'
    QString weekStart;
    QString month;      // 'YYYY-MM'
    QString monthEnd;   // the last day of the month before `last`'s
    QString ledgerItem; // its name
};

DemoDays ReadDemoDays(db::Connection &conn)
{
    const QDate last = QDate::fromString(db::Query::scalar(
        conn, QStringLiteral("SELECT TO_CHAR(MAX(CLOS_DATE),'YYYY-MM-DD') FROM OZ060MS WHERE CLOS_CHK = 'Y'")), Qt::ISODate);
    if (!last.isValid())
        return {};
    const QDate first(last.year(), last.month(), 1);
    const QString item = db::Query::scalar(conn, QStringLiteral(
        "SELECT I.ITEM_NAME FROM OC010DT D "
        "JOIN OC010MS M ON M.INSP_DATE = D.INSP_DATE AND M.C_CODE = D.C_CODE AND M.INSP_NUM = D.INSP_NUM "
        "JOIN OX010MS I ON I.ITEM_CODE = D.ITEM_CODE "
        "WHERE M.STRG_CODE = :STRG_CODE AND M.INSP_DATE BETWEEN :FROM AND :TO "
        "GROUP BY I.ITEM_NAME ORDER BY COUNT(*) DESC, I.ITEM_NAME LIMIT 1"),
        {{QStringLiteral("STRG_CODE"), kStore}, {QStringLiteral("FROM"), first.toString(Qt::ISODate)},
         {QStringLiteral("TO"), last.toString(Qt::ISODate)}});
    return {last.toString(Qt::ISODate), last.addDays(-6).toString(Qt::ISODate), last.toString(QStringLiteral("yyyy-MM")),
            first.addDays(-1).toString(Qt::ISODate), item};
}

// One picture: a program opened through its menu entry, its search fields
// typed in the order given (each left with Enter, as a user moves on), F3,
// and then a row of a list chosen.
struct Shot {
    QString file;
    QString programId;
    QList<QPair<QString, QString>> search;
    QString grid = {};       // the list whose row is chosen; none: the list as searched
    int row = 0;
};

QList<Shot> GuideShots(const DemoDays &d)
{
    const auto period = [](const QString &prefix, const QString &from, const QString &to) {
        return QList<QPair<QString, QString>>{{prefix + QStringLiteral("_S"), from}, {prefix + QStringLiteral("_E"), to}};
    };
    return {
        {"request-entry", "OAI010", period("medPURC_DATE", d.last, d.last), "rdgOA010MS"},
        {"request-approval", "OAI020", period("medPURC_DATE", d.last, d.last)},
        {"reorder-list", "OAS050", {}, "rgdOX050MS"},
        {"order-entry", "OBI010", period("medORDE_DATE", d.weekStart, d.last), "rgdOB010MS"},
        {"order-confirmation", "OBI020", period("medORDE_DATE", d.weekStart, d.last)},
        {"order-print", "OBS010", period("medORDE_DATE", d.weekStart, d.last)},
        {"inspection-entry", "OCI010", period("medINSP_DATE", d.weekStart, d.last), "rgdOC010MS"},
        {"receipt-confirmation", "OCI020", period("medINSP_DATE", d.weekStart, d.last)},
        {"issue-entry", "ODI010", period("medDELI_DATE", d.last, d.last), "rgdOD010MS"},
        {"transfer-entry", "ODI020", period("medMOVE_DATE", d.weekStart, d.last), "rgdOD020MS"},
        {"transfer-confirmation", "ODI021", period("medMOVE_DATE", d.weekStart, d.last)},
        {"stock-count", "OEI010", {{"medSILS_DATE_S", d.monthEnd}, {"edtSTRG_CODE_S", kStore}}},
        {"stock-summary", "OES020", {{"medYYMM", d.month}, {"edtSTRG_CODE", kStore}}},
        {"item-ledger", "OES040", {{"medYYMM", d.month}, {"edtSTRG_CODE", kStore}, {"edtITEM_NAME", d.ledgerItem}}},
        {"purchase-closing", "OEB010", {{"medYYMM", d.month}}},
    };
}

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A key as the user presses it, to the field that has the focus.
void PressKey(QWidget *window, int key)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    Settle(50);
}

bool TypeInto(QWidget *screen, const QString &programId, const QString &field, const QString &text)
{
    auto *edit = screen->findChild<QLineEdit *>(field);
    if (!edit) {
        std::fprintf(stderr, "purchasing-guideshots: %s has no field %s\n", qPrintable(programId), qPrintable(field));
        return false;
    }
    edit->setFocus(Qt::TabFocusReason);
    if (auto *mask = qobject_cast<widgets::MaskEdit *>(edit))
        mask->setPlainText(text);
    else
        edit->setText(text);
    PressKey(screen, Qt::Key_Return);
    return true;
}

bool Save(const QPixmap &picture, const QDir &out, const QString &file)
{
    const QString path = out.filePath(file + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "purchasing-guideshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The main window with one of its menus dropped down.
bool ShootMenu(TfrmO0Main &w, const QString &title, const QDir &out, const QString &file)
{
    for (QAction *entry : w.menuBar()->actions()) {
        QMenu *menu = entry->menu();
        if (!menu || entry->text() != title)
            continue;
        menu->popup(w.menuBar()->mapToGlobal(w.menuBar()->actionGeometry(entry).bottomLeft()));
        Settle(200);
        QPixmap picture = w.grab();
        QPainter(&picture).drawPixmap(w.mapFromGlobal(menu->pos()), menu->grab());
        menu->close();
        return Save(picture, out, file);
    }
    std::fprintf(stderr, "purchasing-guideshots: no menu %s\n", qPrintable(title));
    return false;
}

// Answers every box and dialog of the run: a window that was wanted is
// pictured as it would show; any other box means the walk went astray, so
// its text is told and the run fails.
class ShotDialogs : public DialogResponder {
public:
    std::function<void(QDialog *)> onDialog;
    bool strayed = false;

    bool message(MessageKind, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "purchasing-guideshots: unexpected message: %s\n", qPrintable(text));
        strayed = true;
        return false;
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int execDialog(QDialog *dialog) override
    {
        if (!onDialog) {
            std::fprintf(stderr, "purchasing-guideshots: unexpected window: %s\n", qPrintable(dialog->windowTitle()));
            strayed = true;
            return QDialog::Rejected;
        }
        QWidget *owner = QApplication::activeWindow();
        dialog->show();
        Settle(300);
        onDialog(dialog);
        dialog->hide();
        if (owner)
            owner->activateWindow();
        Settle(50);
        return QDialog::Rejected;
    }
};

// F12, as the user closes the tab; a tab that stays would take the next
// shot of the same program.
bool CloseProgram(TfrmO0Main &w)
{
    PressKey(&w, Qt::Key_F12);
    Settle(100);
    if (w.pgcTabs->count() == 0)
        return true;
    std::fprintf(stderr, "purchasing-guideshots: F12 left the tab %s open\n",
                 qPrintable(w.pgcTabs->tabText(w.pgcTabs->currentIndex())));
    return false;
}

QWidget *OpenProgram(TfrmO0Main &w, const QString &programId)
{
    auto *entry = w.findChild<QAction *>(programId);
    if (!entry) {
        std::fprintf(stderr, "purchasing-guideshots: no menu entry for %s\n", qPrintable(programId));
        return nullptr;
    }
    entry->trigger();
    Settle(200);
    return w.pgcTabs->currentWidget();
}

bool ShootScreen(TfrmO0Main &w, const Shot &shot, const QDir &out)
{
    QWidget *screen = OpenProgram(w, shot.programId);
    if (!screen)
        return false;
    for (const auto &[field, text] : shot.search) {
        if (!TypeInto(screen, shot.programId, field, text))
            return false;
    }
    PressKey(&w, Qt::Key_F3);
    Settle(300);
    if (!shot.grid.isEmpty()) {
        auto *grid = screen->findChild<widgets::DataGrid *>(shot.grid);
        if (!grid || grid->rowCount() <= shot.row) {
            std::fprintf(stderr, "purchasing-guideshots: %s found no row in %s\n", qPrintable(shot.programId),
                         qPrintable(shot.grid));
            return false;
        }
        grid->setFocus();
        grid->setCurrentCell(1, shot.row);
        Settle(300);
    }
    const bool saved = Save(w.grab(), out, shot.file);
    return CloseProgram(w) && saved;
}

// The code search window, opened with F1 in the warehouse field of a new
// purchase request.
bool ShootCodeSearch(TfrmO0Main &w, ShotDialogs &dialogs, const QDir &out, const QString &file)
{
    QWidget *screen = OpenProgram(w, QStringLiteral("OAI010"));
    if (!screen)
        return false;
    PressKey(&w, Qt::Key_F4);
    auto *warehouse = screen->findChild<QLineEdit *>(QStringLiteral("edtSTRG_CODE"));
    if (!warehouse)
        return false;
    warehouse->setFocus(Qt::TabFocusReason);
    bool saved = false;
    dialogs.onDialog = [&](QDialog *window) {
        QPixmap picture = w.grab();
        QPainter(&picture).drawPixmap(w.mapFromGlobal(window->mapToGlobal(QPoint(0, 0))), window->grab());
        saved = Save(picture, out, file);
    };
    PressKey(&w, Qt::Key_F1);
    dialogs.onDialog = nullptr;
    if (!saved)
        std::fprintf(stderr, "purchasing-guideshots: F1 opened no code search\n");
    PressKey(&w, Qt::Key_F8);
    return CloseProgram(w) && saved;
}

// The history window of an order whose price the buyer changed after it was
// confirmed: the confirmation cancelled on the confirmation screen and the
// price changed on the entry screen, as the buyer would (through the write
// units the screens save with), then F7 on the order's row of the entry
// screen. The window alone is pictured.
bool ShootHistory(TfrmO0Main &w, ShotDialogs &dialogs, db::Connection &conn, const DemoDays &d, const QDir &out,
                  const QString &file)
{
    // The latest confirmed order up to the last closed day.
    db::Query order(conn, QStringLiteral(
        "SELECT TO_CHAR(A.ORDE_DATE,'YYYY-MM-DD'), A.C_CODE, A.ORDE_NUM, A.ORDE_NO FROM OB010MS A "
        "WHERE A.ORDE_DATE <= :DAY AND A.APPR_GUBUN = '2' ORDER BY A.ORDE_DATE DESC, A.ORDE_NO LIMIT 1"));
    order.bind(QStringLiteral("DAY"), d.last).exec();
    if (!order.next()) {
        std::fprintf(stderr, "purchasing-guideshots: no order up to %s to change\n", qPrintable(d.last));
        return false;
    }
    const QString day = order.text(0);
    orders::OrderDraft draft;
    draft.inserting = false;
    draft.key = {order.text(0), order.text(1), order.text(2)};
    draft.ordeNo = order.text(3);
    db::Query stored(conn, QStringLiteral(
        "SELECT A.PUT_DATE, A.PURC_NO, A.ORDE_CHAR, A.ORDE_TEL, A.INSP_CHAR, A.INSP_TEL, A.DOCUMENT, A.GIVE_TERM, "
        "A.PAYM_TERM, A.DELI_TERM, A.REPA_TERM, A.REMARK FROM OB010MS A WHERE A.ORDE_NO = :ORDE_NO"));
    stored.bind(QStringLiteral("ORDE_NO"), draft.ordeNo).exec();
    stored.next();
    draft.putDate = stored.text(0);
    draft.purcNo = stored.text(1);
    draft.ordeChar = stored.text(2);
    draft.ordeTel = stored.text(3);
    draft.inspChar = stored.text(4);
    draft.inspTel = stored.text(5);
    draft.document = stored.text(6);
    draft.giveTerm = stored.text(7);
    draft.paymTerm = stored.text(8);
    draft.deliTerm = stored.text(9);
    draft.repaTerm = stored.text(10);
    draft.remark = stored.text(11);
    db::Query lines(conn, QStringLiteral("SELECT ORDE_SEQ, PURC_NO, PURC_SEQ, ITEM_CODE, QTY, COST_AMT, REMARK FROM OB010DT "
                                         "WHERE ORDE_NO = :ORDE_NO ORDER BY ORDE_SEQ"));
    lines.bind(QStringLiteral("ORDE_NO"), draft.ordeNo).exec();
    while (lines.next()) {
        const double qty = lines.number(QStringLiteral("QTY"));
        // The first line's price a tenth lower, as the supplier agreed on the phone.
        const double cost = draft.lines.isEmpty() ? std::round(lines.number(QStringLiteral("COST_AMT")) * 0.9)
                                                  : lines.number(QStringLiteral("COST_AMT"));
        draft.lines.append({lines.text(0), lines.text(1), lines.text(2), lines.text(3), qty, cost, qty * cost,
                            draft.lines.isEmpty() ? QStringLiteral("단가 협의") : lines.text(6)});
    }
    const QString saved = gEmpNo;
    gEmpNo = QStringLiteral("P0000001");
    try {
        db::Transaction tx(conn);
        {
            const ActingProgram confirmation(QStringLiteral("OBI020"));
            orders::confirmOrder(conn, draft.key, false, gEmpNo, day);
        }
        const ActingProgram entry(QStringLiteral("OBI010"));
        orders::writeOrder(conn, draft);
        tx.commit();
    } catch (const std::exception &e) {
        gEmpNo = saved;
        std::fprintf(stderr, "purchasing-guideshots: the order could not be changed: %s\n", e.what());
        return false;
    }
    gEmpNo = saved;

    QWidget *screen = OpenProgram(w, QStringLiteral("OBI010"));
    if (!screen)
        return false;
    for (const char *field : {"medORDE_DATE_S", "medORDE_DATE_E"}) {
        if (!TypeInto(screen, QStringLiteral("OBI010"), QLatin1String(field), day))
            return false;
    }
    PressKey(&w, Qt::Key_F3);
    Settle(300);
    auto *grid = screen->findChild<widgets::DataGrid *>(QStringLiteral("rgdOB010MS"));
    const int row = grid ? grid->recordSet()->find(QStringLiteral("ORDE_NO"), draft.ordeNo) : -1;
    if (row < 0) {
        std::fprintf(stderr, "purchasing-guideshots: OBI010 does not list %s\n", qPrintable(draft.ordeNo));
        return false;
    }
    grid->setFocus();
    grid->setCurrentCell(1, row);
    Settle(300);
    bool shot = false;
    dialogs.onDialog = [&](QDialog *window) { shot = Save(window->grab(), out, file); };
    PressKey(&w, Qt::Key_F7);
    dialogs.onDialog = nullptr;
    if (!shot)
        std::fprintf(stderr, "purchasing-guideshots: F7 opened no history\n");
    return CloseProgram(w) && shot;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasDemoAndOutputArguments(args, "purchasing-guideshots"))
        return 2;
    DemoSession demo(args.at(1), QStringLiteral("A0000001"), QStringLiteral("관리자"));
    if (!demo.isOpen())
        return 1;
    gProjectId = QStringLiteral("PURCHASING");
    DemoDays days;
    try {
        days = ReadDemoDays(demo.conn());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "purchasing-guideshots: %s\n", e.what());
        return 1;
    }
    if (days.last.isEmpty()) {
        std::fputs("purchasing-guideshots: the database has no closed day\n", stderr);
        return 1;
    }
    const QDir out(args.at(2));
    TfrmO0Main w;
    if (!w.FormCreate())
        return 1;
    w.resize(1280, 800);
    w.show();
    w.activateWindow();
    Settle(200);
    ShotDialogs dialogs;
    setDialogResponder(&dialogs);
    bool ok = ShootMenu(w, QStringLiteral("구매의뢰"), out, QStringLiteral("main-menu"));
    ok = ShootCodeSearch(w, dialogs, out, QStringLiteral("code-search")) && ok;
    for (const Shot &shot : GuideShots(days)) {
        // A shot that went astray stops the walk: the screens after it would
        // start from wherever it stopped.
        if (!ShootScreen(w, shot, out) || dialogs.strayed)
            return 1;
    }
    // Last: it changes an order of the demo.
    ok = ShootHistory(w, dialogs, demo.conn(), days, out, QStringLiteral("document-history")) && ok;
    return ok && !dialogs.strayed ? 0 : 1;
}
