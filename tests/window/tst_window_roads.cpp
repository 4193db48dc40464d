// Whole roads of the areas at the real main window, by the keyboard alone
// once the menu has opened the screen: an issue requested and confirmed in
// the stock, a purchase from its request to the confirmed receipt, a work
// request received and recorded, a recipe written in the kitchen. Each ends with the figures the
// database holds, as the next screen and the closing will read them.

#include "RealWindow.h"
#include "framework/PopupWnd.h"
#include "framework/ZZI000.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QDate>
#include <cmath>
#include <QtTest>

using realinput::Driver;

namespace {

const QString kStore = QStringLiteral("110");
const QString kTenderloin = QStringLiteral("L1010002");

// Presses `key` until the field named `name` has the cursor, at most `limit` times.
void keyUntil(Driver &d, Qt::Key key, const QString &name, int limit, const QString &where)
{
    for (int n = 0; n < limit && look::focused(d) != name; ++n)
        d.key(key);
    d.check(look::focused(d) == name, where + QStringLiteral(": the cursor is in ") + look::focused(d));
}

void noBox(Driver &d, const QString &after)
{
    const QString box = look::waitForModal(d, 1000);
    d.check(box.isEmpty(), after + QStringLiteral(" said: ") + box);
}

// The issue's number typed into the search, searched, its row ticked by
// Space and the confirmation run by F10.
void runConfirmation(Driver &d, const QString &deliNo)
{
    keyUntil(d, Qt::Key_Tab, QStringLiteral("edtDELI_NO_S"), 8, QStringLiteral("the number to search"));
    d.type(deliNo);
    d.key(Qt::Key_F3);
    keyUntil(d, Qt::Key_Tab, QStringLiteral("rgdOD010MS"), 8, QStringLiteral("the list"));
    d.key(Qt::Key_Home, Qt::ControlModifier);
    d.key(Qt::Key_Space);
    d.key(Qt::Key_F10);
    noBox(d, QStringLiteral("the run"));
}

// The number of a document typed into the search field `numberField`,
// searched by F3, and its row in the list `list` ticked by Space: the
// confirmation screens all go so.
void searchAndTick(Driver &d, const QString &numberField, const QString &number, const QString &list)
{
    keyUntil(d, Qt::Key_Tab, numberField, 10, QStringLiteral("the number to search"));
    d.type(number);
    d.key(Qt::Key_F3);
    keyUntil(d, Qt::Key_Tab, list, 10, QStringLiteral("the list"));
    d.key(Qt::Key_Home, Qt::ControlModifier);
    d.key(Qt::Key_Space);
}

// The figure a query gives, read on the program's thread while the script runs.
QString figure(Driver &d, RealWindow &w, const QString &sql, const QString &number)
{
    return d.gui([&] { return w.scalar(sql, {{QStringLiteral("N"), number}}); });
}

// In the list `gridName` of `screen`, which has the cursor, goes from the
// first row down to the one whose `field` reads `value`.
void downToRow(Driver &d, QWidget *screen, const QString &gridName, const QString &field, const QString &value)
{
    auto *grid = d.gui([&] { return screen->findChild<widgets::DataGrid *>(gridName); });
    d.check(grid, gridName + QStringLiteral(" is missing"));
    const int row = d.gui([&] {
        const int column = grid->columnIndex(field);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->cellText(column, r).trimmed() == value)
                return r;
        return -1;
    });
    d.check(row >= 0, QStringLiteral("%1 is not listed").arg(value));
    d.key(Qt::Key_Home, Qt::ControlModifier);
    for (int r = d.gui([&] { return grid->currentRow(); }); r < row; ++r)
        d.key(Qt::Key_Down);
    d.check(d.gui([&] { return grid->currentRow(); }) == row, QStringLiteral("the cursor did not reach %1").arg(value));
}

} // namespace

class TestWindowRoads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An issue of the food store requested in ODI010 with an item taken from
    // the code search window; the entry saves it confirmed and posted, so in
    // ODI011 the first run cancels it and the second confirms it again: in
    // the end it stands confirmed with the quantity typed, taken once from stock.
    void stockIssueRequestedAndConfirmed()
    {
        RealWindow w;
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        const auto stock = [&] {
            return w.scalar(QStringLiteral("SELECT STOC_QTY FROM OZ010MS WHERE STRG_CODE = :S AND ITEM_CODE = :I "
                                           "AND STOC_YYMM <= :M ORDER BY STOC_YYMM DESC LIMIT 1"),
                            {{QStringLiteral("S"), kStore}, {QStringLiteral("I"), kTenderloin}, {QStringLiteral("M"), month}})
                .toDouble();
        };
        const double before = stock();
        QVERIFY2(before >= 7, qPrintable(QStringLiteral("stock %1").arg(before)));
        QString deliNo;
        QString afterSave, afterCancel;
        RUN_SCRIPT([&](Driver &d) {
            d.setContext(QStringLiteral("ODI010"));
            TfrmZZI000 *s = w.open(d, QStringLiteral("ODI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medDELI_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtSTRG_CODE"), QStringLiteral("after the date: ") + look::focused(d));
            d.type(kStore);
            d.key(Qt::Key_Return);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtITEM_NAME"); }),
                    QStringLiteral("after the warehouse: ") + look::focused(d));
            d.type(QStringLiteral("한우"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no code search window"));
            look::pickInCodeSearch(d, kTenderloin);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtQTY"); }),
                    QStringLiteral("after the pick: ") + look::focused(d));
            d.type(QStringLiteral("7"));
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtREMARK"), 3, QStringLiteral("after the quantity"));
            d.key(Qt::Key_Return);
            noBox(d, QStringLiteral("the line"));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the save"));
            deliNo = look::text(d, s, QStringLiteral("edtDELI_NO"));
            d.check(!deliNo.isEmpty(), QStringLiteral("no number shown after the save"));
            afterSave = d.gui([&] {
                return w.scalar(QStringLiteral("SELECT APPR_GUBUN FROM OD010MS WHERE DELI_NO = :N"), {{QStringLiteral("N"), deliNo}});
            });

            d.setContext(QStringLiteral("ODI011"));
            w.open(d, QStringLiteral("ODI011"));
            runConfirmation(d, deliNo);
            afterCancel = d.gui([&] {
                return w.scalar(QStringLiteral("SELECT APPR_GUBUN FROM OD010MS WHERE DELI_NO = :N"), {{QStringLiteral("N"), deliNo}});
            });
            // From the list back to the search fields, as the user goes round.
            keyUntil(d, Qt::Key_Tab, QStringLiteral("medDELI_DATE_S"), 12, QStringLiteral("back to the search"));
            runConfirmation(d, deliNo);
        });
        QCOMPARE(afterSave, QStringLiteral("2"));
        QCOMPARE(afterCancel, QStringLiteral("1"));
        const QList<QPair<QString, QString>> no{{QStringLiteral("N"), deliNo}};
        QCOMPARE(w.scalar(QStringLiteral("SELECT APPR_GUBUN || ':' || STRG_CODE || ':' || DELI_GUBUN FROM OD010MS WHERE DELI_NO = :N"), no),
                 QStringLiteral("2:110:1"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM OD010DT B JOIN OD010MS A ON B.DELI_DATE = A.DELI_DATE AND "
                                         "B.STRG_CODE = A.STRG_CODE AND B.DELI_NUM = A.DELI_NUM WHERE A.DELI_NO = :N"), no),
                 QStringLiteral("1"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT B.QTY FROM OD010DT B JOIN OD010MS A "
                                         "ON B.DELI_DATE = A.DELI_DATE AND B.STRG_CODE = A.STRG_CODE AND B.DELI_NUM = A.DELI_NUM "
                                         "WHERE A.DELI_NO = :N AND B.ITEM_CODE = :I"), {no.first(), {QStringLiteral("I"), kTenderloin}}),
                 QStringLiteral("7"));
        QCOMPARE(stock(), before - 7);
    }

    // A purchase of the food store from its request to the stock: the request
    // typed in OAI010, approved in OAI020 by a named approver, ordered in
    // OBI010 by taking it in the request dialog, the order confirmed in
    // OBI020, received in OCI010 by taking the order's line in its dialog and
    // the receipt confirmed in OCI020: in the end the stock of the store has
    // grown by the quantity requested.
    void purchaseRequestToConfirmedReceipt()
    {
        RealWindow w;
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        const auto stock = [&] {
            return w.scalar(QStringLiteral("SELECT STOC_QTY FROM OZ010MS WHERE STRG_CODE = :S AND ITEM_CODE = :I "
                                           "AND STOC_YYMM <= :M ORDER BY STOC_YYMM DESC LIMIT 1"),
                            {{QStringLiteral("S"), kStore}, {QStringLiteral("I"), kTenderloin}, {QStringLiteral("M"), month}})
                .toDouble();
        };
        const double before = stock();
        QString purcNo, ordeNo, inspNo;
        QString approved, ordered;
        double qty = 0;
        RUN_SCRIPT([&](Driver &d) {
            d.setContext(QStringLiteral("OAI010"));
            TfrmZZI000 *s = w.open(d, QStringLiteral("OAI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medPURC_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtSTRG_CODE"), QStringLiteral("after the date: ") + look::focused(d));
            d.type(kStore);
            d.key(Qt::Key_Return);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("medPLAN_DATE"); }),
                    QStringLiteral("after the warehouse: ") + look::focused(d));
            // On through the delivery date, the remark, the person and the telephone.
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtITEM_NAME"), 5, QStringLiteral("before the item"));
            d.type(QStringLiteral("한우"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no code search window"));
            look::pickInCodeSearch(d, kTenderloin);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtNEED_QTY"); }),
                    QStringLiteral("after the pick: ") + look::focused(d));
            // What is bought is the need less the stock shown: five more than the stock.
            const double shown = look::text(d, s, QStringLiteral("edtStock_Qty")).remove(u',').toDouble();
            d.type(QString::number(std::ceil(shown) + 5));
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtREMARK_DT"), 4, QStringLiteral("after the quantity"));
            qty = look::text(d, s, QStringLiteral("edtQTY")).remove(u',').toDouble();
            d.check(qty > 0, QStringLiteral("the quantity to buy reads ") + look::text(d, s, QStringLiteral("edtQTY")));
            d.key(Qt::Key_Return);
            noBox(d, QStringLiteral("the request's line"));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the request's save"));
            purcNo = look::text(d, s, QStringLiteral("edtPURC_NO"));
            d.check(!purcNo.isEmpty(), QStringLiteral("no request number shown after the save"));

            d.setContext(QStringLiteral("OAI020"));
            w.open(d, QStringLiteral("OAI020"));
            searchAndTick(d, QStringLiteral("edtPURC_NO_S"), purcNo, QStringLiteral("rgdOA010MS"));
            // The approver is no default here: the cursor goes on to the panel's field.
            keyUntil(d, Qt::Key_Tab, QStringLiteral("edtAPPR_EMP_NO"), 12, QStringLiteral("the approver"));
            d.type(QStringLiteral("P0000001"));
            d.key(Qt::Key_Tab);
            noBox(d, QStringLiteral("the approver"));
            d.key(Qt::Key_F10);
            noBox(d, QStringLiteral("the approval"));
            approved = figure(d, w, QStringLiteral("SELECT APPR_GUBUN || ':' || APPR_EMP_NO FROM OA010MS WHERE PURC_NO = :N"), purcNo);
            d.check(approved == QLatin1String("2:P0000001"), QStringLiteral("the request stands ") + approved);

            d.setContext(QStringLiteral("OBI010"));
            s = w.open(d, QStringLiteral("OBI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medORDE_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            keyUntil(d, Qt::Key_Tab, QStringLiteral("bbtPurcSerch"), 20, QStringLiteral("the request button"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no request dialog"));
            // The month of the requests is this one: Enter lists its requests.
            d.check(look::focused(d) == QLatin1String("medYYMM"), QStringLiteral("the dialog opened at ") + look::focused(d));
            QWidget *dialog = look::modal(d);
            d.key(Qt::Key_Return);
            // Several requests of the month: the list opens and the user picks
            // this one; a single one is taken at once.
            const auto listed = [&] { return qobject_cast<TfrmPopupWnd *>(QApplication::activeModalWidget()) != nullptr; };
            d.check(d.waitFor([&] { return listed() || look::text(d, dialog, QStringLiteral("edtPURC_NO")) == purcNo; }),
                    QStringLiteral("no list of requests; the cursor is in ") + look::focused(d));
            if (d.gui(listed))
                look::pickInCodeSearch(d, purcNo);
            d.check(d.waitFor([&] { return look::text(d, dialog, QStringLiteral("edtPURC_NO")) == purcNo; }),
                    QStringLiteral("the dialog shows the request ") + look::text(d, dialog, QStringLiteral("edtPURC_NO")));
            keyUntil(d, Qt::Key_Tab, QStringLiteral("rgdPurc"), 6, QStringLiteral("the request's lines"));
            d.key(Qt::Key_Home, Qt::ControlModifier);
            d.key(Qt::Key_Space);
            d.key(Qt::Key_F10);
            d.check(look::waitNoModal(d), QStringLiteral("the request dialog stayed open"));
            d.check(look::text(d, s, QStringLiteral("edtPURC_NO")) == purcNo,
                    QStringLiteral("the order took ") + look::text(d, s, QStringLiteral("edtPURC_NO")));
            // The request's line came with the supplier of the item's last price.
            d.check(!look::text(d, s, QStringLiteral("edtC_CODE")).isEmpty(), QStringLiteral("the order has no supplier"));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the order's save"));
            ordeNo = look::text(d, s, QStringLiteral("edtORDE_NO"));
            d.check(!ordeNo.isEmpty(), QStringLiteral("no order number shown after the save"));

            d.setContext(QStringLiteral("OBI020"));
            w.open(d, QStringLiteral("OBI020"));
            searchAndTick(d, QStringLiteral("edtORDE_NO_S"), ordeNo, QStringLiteral("rgdOB010MS"));
            d.key(Qt::Key_F10);
            noBox(d, QStringLiteral("the order's confirmation"));
            ordered = figure(d, w, QStringLiteral("SELECT APPR_GUBUN FROM OB010MS WHERE ORDE_NO = :N"), ordeNo);
            d.check(ordered == QLatin1String("2"), QStringLiteral("the order stands ") + ordered);

            d.setContext(QStringLiteral("OCI010"));
            const QString cCode = figure(d, w, QStringLiteral("SELECT C_CODE FROM OB010MS WHERE ORDE_NO = :N"), ordeNo);
            const QString cName = figure(d, w, QStringLiteral("SELECT C_NAME FROM VA050MS WHERE C_CODE = :N"), cCode);
            s = w.open(d, QStringLiteral("OCI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medINSP_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            // The order's lines are listed by supplier: the supplier first, by its name.
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtC_CODE_NM"), 4, QStringLiteral("the supplier"));
            d.type(QString(cName).remove(QStringLiteral("(주)")));
            d.key(Qt::Key_Return);
            if (!look::waitForModal(d, 1000).isNull())
                look::pickInCodeSearch(d, cCode);
            d.check(d.waitFor([&] { return look::text(d, s, QStringLiteral("edtC_CODE")) == cCode; }),
                    QStringLiteral("the supplier reads ") + look::text(d, s, QStringLiteral("edtC_CODE")));
            keyUntil(d, Qt::Key_Tab, QStringLiteral("bbtOrdeSerch"), 20, QStringLiteral("the order button"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no order dialog"));
            // The month's open lines of the supplier are listed: the order's
            // number narrows them to this one, its line is ticked and moved
            // down among the lines received.
            keyUntil(d, Qt::Key_Tab, QStringLiteral("edtORDE_NO"), 8, QStringLiteral("the order's number"));
            d.type(ordeNo);
            d.key(Qt::Key_F3);
            keyUntil(d, Qt::Key_Tab, QStringLiteral("rgdOrde"), 8, QStringLiteral("the order's lines"));
            d.key(Qt::Key_Home, Qt::ControlModifier);
            d.key(Qt::Key_Space);
            keyUntil(d, Qt::Key_Tab, QStringLiteral("BitBtn1"), 8, QStringLiteral("the button taking the lines"));
            QWidget *orders = look::modal(d);
            const auto taken = [&] {
                return d.gui([&] { return orders->findChild<widgets::DataGrid *>(QStringLiteral("rgdInsp"))->rowCount(); });
            };
            d.key(Qt::Key_Return);
            d.check(d.waitFor([&] { return taken() == 1; }), QStringLiteral("lines taken: %1").arg(taken()));
            d.key(Qt::Key_F10);
            d.check(look::waitNoModal(d), QStringLiteral("the order dialog stayed open"));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the receipt's save"));
            inspNo = look::text(d, s, QStringLiteral("edtINSP_NO"));
            d.check(!inspNo.isEmpty(), QStringLiteral("no receipt number shown after the save"));

            d.setContext(QStringLiteral("OCI020"));
            w.open(d, QStringLiteral("OCI020"));
            searchAndTick(d, QStringLiteral("edtINSP_NO_S"), inspNo, QStringLiteral("rgdOC010MS"));
            d.key(Qt::Key_F10);
            noBox(d, QStringLiteral("the receipt's confirmation"));
        });
        QCOMPARE(approved, QStringLiteral("2:P0000001"));
        QCOMPARE(ordered, QStringLiteral("2"));
        const QList<QPair<QString, QString>> purc{{QStringLiteral("N"), purcNo}};
        const QList<QPair<QString, QString>> insp{{QStringLiteral("N"), inspNo}};
        QCOMPARE(w.scalar(QStringLiteral("SELECT B.QTY FROM OA010DT B JOIN OA010MS A ON B.PURC_DATE = A.PURC_DATE AND "
                                         "B.STRG_CODE = A.STRG_CODE AND B.PURC_NUM = A.PURC_NUM WHERE A.PURC_NO = :N"), purc).toDouble(),
                 qty);
        QVERIFY2(!w.scalar(QStringLiteral("SELECT PUT_DATE FROM OC010MS WHERE INSP_NO = :N"), insp).isEmpty(),
                 "the receipt stands unconfirmed");
        QCOMPARE(w.scalar(QStringLiteral("SELECT STRG_CODE FROM OC010MS WHERE INSP_NO = :N"), insp), kStore);
        QCOMPARE(w.scalar(QStringLiteral("SELECT SUM(B.ORDE_QTY) FROM OC010DT B JOIN OC010MS A ON B.INSP_DATE = A.INSP_DATE AND "
                                         "B.C_CODE = A.C_CODE AND B.INSP_NUM = A.INSP_NUM WHERE A.INSP_NO = :N AND B.ITEM_CODE = :I"),
                          {insp.first(), {QStringLiteral("I"), kTenderloin}}).toDouble(),
                 qty);
        QCOMPARE(stock(), before + qty);
    }

    // A work request of 총무팀 to 시설팀 filed in OFI010, received in OFI020
    // (F5, its row ticked by Space, the date kept, the worker by name, F2)
    // and its work recorded in OFI030, the request taken from the list F1
    // opens: in the end the request stands received by the worker and its
    // record names it.
    void maintenanceRequestReceivedAndRecorded()
    {
        RealWindow w;
        const QString story = QStringLiteral("객실 복도 유도등 점등 불량");
        QString jobNo, received;
        RUN_SCRIPT([&](Driver &d) {
            d.setContext(QStringLiteral("OFI010"));
            TfrmZZI000 *s = w.open(d, QStringLiteral("OFI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medJOB_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtDEPT_CODE_NM"), 2, QStringLiteral("after the date"));
            d.type(QStringLiteral("총무팀"));
            d.key(Qt::Key_Return);
            if (!look::waitForModal(d, 1000).isNull())
                d.key(Qt::Key_Return);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtJOB_EMP_NO_NM"); }),
                    QStringLiteral("after the department: ") + look::focused(d));
            d.type(QStringLiteral("한지원"));
            d.key(Qt::Key_Return);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtJOB_TEL"); }),
                    QStringLiteral("after the person: ") + look::focused(d));
            d.type(QStringLiteral("033-330-1100"));
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("memJOB_STORY"), QStringLiteral("after the telephone: ") + look::focused(d));
            d.type(story);
            // Enter makes a new line in the text: Tab leaves it.
            d.key(Qt::Key_Tab);
            d.check(look::focused(d) == QLatin1String("edtWORK_DEPT_NM"), QStringLiteral("after the text: ") + look::focused(d));
            d.type(QStringLiteral("시설팀"));
            d.key(Qt::Key_Return);
            noBox(d, QStringLiteral("the working department"));
            d.check(look::text(d, s, QStringLiteral("edtWORK_DEPT")) == QLatin1String("6100"),
                    QStringLiteral("the working department reads ") + look::text(d, s, QStringLiteral("edtWORK_DEPT")));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the request's save"));
            jobNo = look::text(d, s, QStringLiteral("edtJOB_NO"));
            d.check(!jobNo.isEmpty(), QStringLiteral("no request number shown after the save"));

            d.setContext(QStringLiteral("OFI020"));
            s = w.open(d, QStringLiteral("OFI020"));
            d.key(Qt::Key_F3);
            keyUntil(d, Qt::Key_Tab, QStringLiteral("rgdOF010MS"), 12, QStringLiteral("the list"));
            downToRow(d, s, QStringLiteral("rgdOF010MS"), QStringLiteral("JOB_NO"), jobNo);
            d.key(Qt::Key_Space);
            d.key(Qt::Key_F5);
            d.check(look::focused(d) == QLatin1String("medWORK_DATE"), QStringLiteral("after F5: ") + look::focused(d));
            // Today's date stands: on to the worker.
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtWORK_EMP_NO_NM"), QStringLiteral("after the date: ") + look::focused(d));
            d.type(QStringLiteral("윤성호"));
            d.key(Qt::Key_Return);
            if (!look::waitForModal(d, 1000).isNull())
                look::pickInCodeSearch(d, QStringLiteral("M0000001"));
            d.check(d.waitFor([&] { return look::text(d, s, QStringLiteral("edtWORK_EMP_NO")) == QLatin1String("M0000001"); }),
                    QStringLiteral("the worker reads ") + look::text(d, s, QStringLiteral("edtWORK_EMP_NO")));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the receipt"));
            received = figure(d, w, QStringLiteral("SELECT WORK_YN || ':' || WORK_EMP_NO FROM OF010MS WHERE JOB_NO = :N"), jobNo);
            d.check(received == QLatin1String("Y:M0000001"), QStringLiteral("the request stands ") + received);

            d.setContext(QStringLiteral("OFI030"));
            s = w.open(d, QStringLiteral("OFI030"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medWORK_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtJOB_NO"), 2, QStringLiteral("after the date"));
            // The requests received and not yet recorded are listed by F1.
            d.key(Qt::Key_F1);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no list of requests"));
            look::pickInCodeSearch(d, jobNo, 2);
            d.check(d.waitFor([&] { return look::text(d, s, QStringLiteral("edtJOB_NO")) == jobNo; }),
                    QStringLiteral("the record took ") + look::text(d, s, QStringLiteral("edtJOB_NO")));
            keyUntil(d, Qt::Key_Tab, QStringLiteral("memWORK_STORY"), 6, QStringLiteral("the work done"));
            d.type(QStringLiteral("유도등 교체"));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the record's save"));
        });
        QCOMPARE(received, QStringLiteral("Y:M0000001"));
        const QList<QPair<QString, QString>> no{{QStringLiteral("N"), jobNo}};
        QCOMPARE(w.scalar(QStringLiteral("SELECT DEPT_CODE || ':' || JOB_EMP_NO || ':' || WORK_DEPT || ':' || JOB_STORY "
                                         "FROM OF010MS WHERE JOB_NO = :N"), no),
                 QStringLiteral("1100:P0000001:6100:") + story);
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM OF020MS WHERE JOB_NO = :N"), no), QStringLiteral("1"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT DEPT_CODE || ':' || WORK_EMP_NO || ':' || WORK_STORY FROM OF020MS WHERE JOB_NO = :N"), no),
                 QStringLiteral("6100:M0000001:유도등 교체"));
    }

    // A recipe for four portions with one ingredient: F4, the name, the
    // portion, on through the header to the item, its quantity, the line
    // added by Enter in its last field, F2.
    void kitchenRecipeWithItsLine()
    {
        RealWindow w;
        const QString name = QStringLiteral("안심 스테이크 시험");
        const QList<QPair<QString, QString>> byName{{QStringLiteral("N"), name}};
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010MS WHERE MENU_ITEM = :N"), byName), QStringLiteral("0"));
        RUN_SCRIPT([&](Driver &d) {
            d.setContext(QStringLiteral("OHI010"));
            TfrmZZI000 *s = w.open(d, QStringLiteral("OHI010"));
            d.key(Qt::Key_F4);
            d.check(look::focused(d) == QLatin1String("medRECI_DATE"), QStringLiteral("after F4: ") + look::focused(d));
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtMENU_ITEM"), QStringLiteral("after the date: ") + look::focused(d));
            d.type(name);
            d.key(Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtPORTION"), QStringLiteral("after the name: ") + look::focused(d));
            d.type(QStringLiteral("4"));
            // On through the price, the loss and the instructions (a memo, left by Tab).
            for (int n = 0; n < 8 && look::focused(d) != QLatin1String("edtITEM_NAME"); ++n)
                d.key(look::focused(d) == QLatin1String("memPREP_INST") ? Qt::Key_Tab : Qt::Key_Return);
            d.check(look::focused(d) == QLatin1String("edtITEM_NAME"), QStringLiteral("before the item: ") + look::focused(d));
            d.type(QStringLiteral("한우"));
            d.key(Qt::Key_Return);
            d.check(!look::waitForModal(d).isNull(), QStringLiteral("no code search window"));
            look::pickInCodeSearch(d, kTenderloin);
            d.check(d.waitFor([&] { return look::focused(d) == QLatin1String("edtITEM_QTY"); }),
                    QStringLiteral("after the pick: ") + look::focused(d));
            d.type(QStringLiteral("0.25"));
            keyUntil(d, Qt::Key_Return, QStringLiteral("edtITEM_COST"), 4, QStringLiteral("after the quantity"));
            d.key(Qt::Key_Return);
            noBox(d, QStringLiteral("the line"));
            d.check(look::text(d, s, QStringLiteral("edtPORTION")) == QLatin1String("4"),
                    QStringLiteral("the portion reads ") + look::text(d, s, QStringLiteral("edtPORTION")));
            d.key(Qt::Key_F2);
            noBox(d, QStringLiteral("the save"));
        });
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010MS WHERE MENU_ITEM = :N"), byName), QStringLiteral("1"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT PORTION FROM OH010MS WHERE MENU_ITEM = :N"), byName),
                 QStringLiteral("4"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT COUNT(*) FROM OH010DT B JOIN OH010MS A ON A.RECI_CODE = B.RECI_CODE "
                                         "WHERE A.MENU_ITEM = :N"), byName),
                 QStringLiteral("1"));
        QCOMPARE(w.scalar(QStringLiteral("SELECT B.ITEM_QTY FROM OH010DT B JOIN OH010MS A ON A.RECI_CODE = B.RECI_CODE "
                                         "WHERE A.MENU_ITEM = :N AND B.ITEM_CODE = :I"),
                          {byName.first(), {QStringLiteral("I"), kTenderloin}}),
                 QStringLiteral("0.25"));
    }
};

int main(int argc, char **argv)
{
    if (!UseRealDisplay())
        return 1;
    QApplication app(argc, argv);
    TestWindowRoads test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_roads.moc"
