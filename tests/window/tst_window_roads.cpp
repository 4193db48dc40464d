// Whole roads of the areas at the real main window, by the keyboard alone
// once the menu has opened the screen: an issue requested and confirmed in
// the stock, a recipe written in the kitchen. Each ends with the figures the
// database holds, as the next screen and the closing will read them.

#include "RealWindow.h"
#include "framework/PopupWnd.h"
#include "framework/ZZI000.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QDate>
#include <QtTest>

using realinput::Driver;

namespace {

// Runs `script` against the real window; fails the test with what stopped it.
#define RUN_SCRIPT(...)                                                       \
    do {                                                                      \
        const QString stopped = Driver::run(__VA_ARGS__);                     \
        QVERIFY2(stopped.isEmpty(), qPrintable(stopped));                     \
    } while (false)

const QString kStore = QStringLiteral("110");
const QString kTenderloin = QStringLiteral("L1010002");

// In the code search window open now, moves down to the row whose first
// column reads `code` and takes it with Enter.
void pickInCodeSearch(Driver &d, const QString &code)
{
    auto *wnd = d.gui([] { return qobject_cast<TfrmPopupWnd *>(QApplication::activeModalWidget()); });
    d.check(wnd, QStringLiteral("no code search window"));
    const int row = d.gui([&] {
        for (int r = 0; r < wnd->DBGrid->rowCount(); ++r)
            if (wnd->DBGrid->cellText(0, r) == code)
                return r;
        return -1;
    });
    d.check(row >= 0, QStringLiteral("%1 is not listed").arg(code));
    for (int r = d.gui([&] { return wnd->DBGrid->currentRow(); }); r < row; ++r)
        d.key(Qt::Key_Down);
    d.key(Qt::Key_Return);
    d.check(look::waitNoModal(d), QStringLiteral("the code search window stayed open"));
}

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
            pickInCodeSearch(d, kTenderloin);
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
            pickInCodeSearch(d, kTenderloin);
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
