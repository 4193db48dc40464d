// Figures too large for their columns: one row per place a figure is worked
// out, each attempted as a user on either engine. The figure is refused with
// a message that names its column, never wrapped, never stored as a number
// its column cannot hold, never left to the server's own text; nothing of the
// attempt is stored.
//
// A row is (operation, prepare, attempt, refusal):
// - prepare: the documents the operation acts on; returns the number of the
//   one the refusal names, or nothing;
// - attempt: drives the screen as a user;
// - refusal: what the user is told ("%1" the prepared number), once no
//   transaction is open.

#include "modules/receiving/OCI010.h"
#include "modules/receiving/ReceivingFixtures.h"
#include "modules/recipes/OHI010.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/DataGrid.h"
#include "widgets/RecordSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

const QString kSupplier = QStringLiteral("100001");
const QString kSupplierName = QStringLiteral("(주)대관령축산");
const QString kOrder = QStringLiteral("OR20990100001");
const QString kStore = QStringLiteral("110");
const QString kSirloin = QStringLiteral("L1010001");   // 한우 등심 1+, a kilogram a unit
const QString kSirloinName = QStringLiteral("한우 등심 1+");

using Prepare = std::function<QString(TestSession &)>;
using Attempt = std::function<void(DialogRecorder &, const QString &number)>;

struct FigureRow {
    const char *operation;
    Prepare prepare;
    Attempt attempt;
    QString refusal;
};

template <typename Form>
void typeInto(ScreenDriver<Form> &s, QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->selectAll();
    typeText(field, text);
    s.key(Qt::Key_Return);
}

// A new receipt of the supplier into the store with one typed, taxable line;
// "추가" pressed. The number of lines it holds after.
int receiptWithLine(ScreenDriver<TfrmOCI010> &s, const QString &qty, const QString &cost)
{
    s.key(Qt::Key_F4);
    typeInto(s, s.form.edtC_CODE_NM, kSupplierName);
    typeInto(s, s.form.edtSTRG_CODE, kStore);
    typeInto(s, s.form.edtITEM_NAME, kSirloinName);
    typeInto(s, s.form.edtORDE_QTY, qty);
    s.form.cbTAX_GUBUN->setCurrentIndex(0);
    typeInto(s, s.form.edtCOST_AMT, cost);
    QTest::mouseClick(s.form.btnLineAppend, Qt::LeftButton);
    int lines = 0;
    for (int r = 0; r < s.form.cdsOC010DT->recordCount(); ++r)
        lines += s.form.cdsOC010DT->value(r, QStringLiteral("ITEM_CODE")).toString().isEmpty() ? 0 : 1;
    return lines;
}

QString today(TestSession &s) { return s.scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE(),'YYYY-MM-DD')")); }

// What the attempts could have stored.
QString stored(TestSession &s)
{
    return rows(s.conn(), QStringLiteral(
               "SELECT 'MS', INSP_NO, COALESCE(TO_CHAR(PUT_DATE,'YYYY-MM-DD'),'-'), PUT_AMT, TAX_AMT, SUM_AMT FROM OC010MS "
               "UNION ALL SELECT 'DT', INSP_NO, ITEM_CODE, PUT_QTY, AMT, SUM_AMT FROM OC010DT "
               "UNION ALL SELECT 'OZ', STOC_YYMM, ITEM_CODE, CURR_PUT_QTY, OVER_QTY, STOC_QTY FROM OZ010MS WHERE STRG_CODE = '110' "
               "UNION ALL SELECT 'OB', ORDE_NO, ITEM_CODE, QTY, PUT_QTY, ORDE_SEQ FROM OB010DT "
               "UNION ALL SELECT 'OH', RECI_CODE, ITEM_CODE, ITEM_QTY, ITEM_COST, RECI_SEQ FROM OH010DT "
               "ORDER BY 1, 2, 3"));
}

QList<FigureRow> figureRows()
{
    return {
        // 99,999,999 x 999,999,999,999 has twenty places; the line once showed
        // the wrapped 14,908,879,783,594.
        {"a receipt line's amount", [](TestSession &) { return QString(); },
         [](DialogRecorder &, const QString &) {
             ScreenDriver<TfrmOCI010> s;
             QCOMPARE(receiptWithLine(s, QStringLiteral("99999999"), QStringLiteral("999999999999")), 0);
             // The panel keeps what was typed, for the user to mend.
             QCOMPARE(s.form.edtORDE_QTY->value(), 99999999.0);
         },
         QStringLiteral("금액이 너무 큽니다 (AMT: 최대 14자리)")},
        // 100 x 950,000,000,000 is an amount of fourteen places; with a tenth
        // of it as tax the line's total has fifteen.
        {"a receipt's save", [](TestSession &) { return QString(); },
         [](DialogRecorder &, const QString &) {
             ScreenDriver<TfrmOCI010> s;
             QCOMPARE(receiptWithLine(s, QStringLiteral("100"), QStringLiteral("950000000000")), 1);
             QCOMPARE(s.form.cdsOC010DT->value(0, QStringLiteral("AMT")).toDouble(), 95000000000000.0);
             s.key(Qt::Key_F2);
             // The input stays for the user to mend.
             QCOMPARE(s.form.WorkMode, quint8(wmInsert));
         },
         QStringLiteral("금액이 너무 큽니다 (SUM_AMT: 최대 14자리)")},
        // An order line of 99,999,999 kg, 50,000,000 received: 60,000,000 more
        // would make its received quantity one of nine places.
        {"a receipt's save beyond its order line",
         [](TestSession &session) {
             const QString day = today(session);
             addConfirmedOrder(session.conn(), kOrder, day, kSupplier, kStore, {{1, kSirloin, 99999999, 1}});
             addReceipt(session.conn(), day, kSupplier, kStore, {{kSirloin, 50000000, 1, QStringLiteral("2"), {}, kOrder, QStringLiteral("1")}});
             return kOrder;
         },
         [](DialogRecorder &dialogs, const QString &) {
             ScreenDriver<TfrmOCI010> s;
             s.key(Qt::Key_F4);
             typeInto(s, s.form.edtC_CODE_NM, kSupplierName);
             typeInto(s, s.form.edtSTRG_CODE, kStore);
             answerOrderPicking(dialogs, {{0}, {{0, QStringLiteral("60000000")}}});
             QTest::mouseClick(s.form.bbtOrdeSerch, Qt::LeftButton);
             s.key(Qt::Key_F2);
         },
         QStringLiteral("[발주번호 : %1-1] 입고 수량이 너무 큽니다 (PUT_QTY: 최대 8자리)")},
        // 99,999,999 kg received into a store holding 9: a stock of nine places.
        {"a receipt's confirmation",
         [](TestSession &session) {
             const QString day = today(session);
             addReceipt(session.conn(), day, kSupplier, kStore, {{kSirloin, 9, 98000, QStringLiteral("2"), {}, {}, {}}});
             db::Transaction tx(session.conn());
             receiving::confirmReceipt(session.conn(), {day, kSupplier, QStringLiteral("1")}, day, QStringLiteral("A0000001"));
             tx.commit();
             return addReceipt(session.conn(), day, kSupplier, kStore, {{kSirloin, 99999999, 1, QStringLiteral("2"), {}, {}, {}}});
         },
         [](DialogRecorder &, const QString &number) {
             ReceiptConfirmationScreen s;
             s.search();
             s.run({number});
         },
         QStringLiteral("[입고번호 : %1] [PR_O_DATE_STOCK_PUT_UPDATE] 품목 L1010001 (창고 110): "
                        "재고수량이 너무 큽니다 (STOC_QTY: 최대 8자리)")},
        // 99,999 kg at 999,999,999,999 a kg: a cost of seventeen places.
        {"a recipe line's cost", [](TestSession &) { return QString(); },
         [](DialogRecorder &, const QString &) {
             ScreenDriver<TfrmOHI010> s;
             s.key(Qt::Key_F4);
             typeInto(s, s.form.edtITEM_NAME, kSirloinName);
             typeInto(s, s.form.edtITEM_QTY, QStringLiteral("99999"));
             typeInto(s, s.form.edtCOST, QStringLiteral("999999999999"));
             QCOMPARE(s.focused(), QStringLiteral("edtITEM_COST"));
             s.key(Qt::Key_Return);
             QCOMPARE(s.form.cdsOH010DT->value(0, QStringLiteral("ITEM_CODE")).toString(), QString());
         },
         QStringLiteral("원가가 너무 큽니다 (ITEM_COST: 최대 11자리)")},
    };
}

} // namespace

class TestFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedWhereWorkedOut_data()
    {
        QTest::addColumn<int>("row");
        const QList<FigureRow> all = figureRows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).operation) << i;
    }
    void refusedWhereWorkedOut()
    {
        QFETCH(int, row);
        const FigureRow figure = figureRows().at(row);
        TestSession session;
        DialogRecorder dialogs;
        const QString number = figure.prepare(session);
        const QString before = stored(session);
        figure.attempt(dialogs, number);
        QVERIFY2(!QTest::currentTestFailed(), "the attempt went otherwise");
        QCOMPARE(dialogs.texts(), QStringList{figure.refusal.contains(u"%1") ? figure.refusal.arg(number) : figure.refusal});
        QVERIFY(!dialogs.shownInTransaction());
        QCOMPARE(stored(session), before);
    }
};

QTEST_MAIN(TestFigures)
#include "tst_figures.moc"
