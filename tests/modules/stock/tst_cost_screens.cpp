// The daily food and beverage cost report: the screen that compiles a day
// and lists its lines in a stated order, the printout's group subtotals and
// percentage rules (also without sales), the chart of the outlets'
// month-to-date and daily percentages over a month (the month to date
// worked out by hand beside the list's and the printout's), and the two
// screens showing the catalogue's reports for a date.

#include "modules/stock/OEP070.h"
#include "modules/stock/OES070.h"
#include "modules/stock/OES080.h"
#include "modules/stock/OES090.h"
#include "reports/Catalogue.h"
#include "reports/Preview.h"
#include "reports/Viewer.h"
#include "support/Charts.h"
#include "support/ClosingFixtures.h"
#include "support/DialogRecorder.h"
#include "support/ScreenDriver.h"
#include "support/Session.h"
#include "widgets/Edits.h"
#include "widgets/RecordSet.h"
#include "modules/stock/StockArea.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

using namespace fixtures;

namespace {

// Outlets 2010 (kitchen 210) and 2050 (lounge 250, no sales); the food store
// 110 belongs to no outlet. On 05-10: food 3 × 100 and drink 2 × 50 out of
// 210, food 2 × 100 out of 110, drink 4 × 50 out of 250; sales of 2010 food
// 1,000, drink 400.
void compiledDay(db::Connection &conn)
{
    exec(conn, "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('2010', '한식당'), ('2050', '로비라운지')");
    exec(conn, "INSERT INTO OX060MS (STRG_CODE, STRG_NAME, UPJANG_CODE) VALUES "
               "('110', '식품창고', NULL), ('210', '한식당 주방', '2010'), ('250', '로비라운지', '2050')");
    exec(conn, "INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE) VALUES "
               "('L1010001', '등심', 'L1010'), ('B1010001', '맥주', 'B1010')");
    dailyCost(conn, "2026-05-10", "L1010001", 100);
    dailyCost(conn, "2026-05-10", "B1010001", 50);
    issue(conn, "2026-05-10", 1, "210", "1", "2", "2026-05-10", "L1010001", 3);
    issue(conn, "2026-05-10", 2, "210", "1", "2", "2026-05-10", "B1010001", 2);
    issue(conn, "2026-05-10", 3, "110", "1", "2", "2026-05-10", "L1010001", 2);
    issue(conn, "2026-05-10", 4, "250", "1", "2", "2026-05-10", "B1010001", 4);
    exec(conn, "INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT) VALUES ('2026-05-10', '2010', 1000, 400)");
}

// Lines as the procedure leaves them, on a day it is not run for: group 000
// (outside the totals), the store group 100 whose lines carry the sales of
// every outlet, and two outlets of group 200, one without sales.
void storedLines(db::Connection &conn)
{
    exec(conn, "INSERT INTO OT010MS (COST_DATE, GUBUN_CD1, GUBUN_NM1, GUBUN_CD2, GUBUN_NM2, FOOD_TW, FOOD_TS, FOOD_TP, "
               "FOOD_MTDW, FOOD_MTDS, BEVE_TW, BEVE_TS, BEVE_TP) VALUES "
               "('2026-06-01', '200', '영업장', '2050', '로비라운지', 0, 0, 0, 0, 0, 200, 0, 0), "
               "('2026-06-01', '000', '기타', '010', '객실 미니바', 50, 100, 50, 0, 0, 0, 0, 0), "
               "('2026-06-01', '100', '부주방 및 창고', '110', '식품창고', 200, 1000, 20, 0, 0, 0, 400, 0), "
               "('2026-06-01', '100', '부주방 및 창고', '120', '음료창고', 100, 1000, 10, 0, 0, 100, 400, 25), "
               "('2026-06-01', '200', '영업장', '2010', '한식당', 300, 1000, 30, 0, 0, 100, 400, 25)");
}

// Three outlets with a kitchen or bar each (2010, 2020, 2050) and the food
// and beverage stores 110 and 120, over three days of May: the issues and
// the sales the figures of the tests are worked out from by hand. Every day
// costs food 100 and a drink 50.
//
//              05-08                  05-09                  05-10
// issues       210 food 4, 220 food 2, 210 food 2,            210 food 3 and drink 2,
//              110 food 3             250 drink 6, 120 drink 4  220 food 5, 250 drink 4, 110 food 2
// sales f / b  2010 1,500 / 200,      2010 1,000 / 300,      2010 1,000 / 400, 2020 1,500 / 100,
//              2020 800 / 0           2050 0 / 900           2050 0 / 600
void threeDaysOfThreeOutlets(db::Connection &conn)
{
    exec(conn, "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('2010', '한식당'), ('2020', '양식당'), ('2050', '로비라운지')");
    exec(conn, "INSERT INTO OX060MS (STRG_CODE, STRG_NAME, UPJANG_CODE) VALUES ('110', '식품창고', NULL), "
               "('120', '음료창고', NULL), ('210', '한식당 주방', '2010'), ('220', '양식당 주방', '2020'), ('250', '로비라운지', '2050')");
    exec(conn, "INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE) VALUES "
               "('L1010001', '등심', 'L1010'), ('B1010001', '맥주', 'B1010')");
    for (const char *day : {"2026-05-08", "2026-05-09", "2026-05-10"}) {
        dailyCost(conn, day, "L1010001", 100);
        dailyCost(conn, day, "B1010001", 50);
    }
    struct Issue {
        const char *day, *strg, *item;
        double qty;
    };
    const Issue issues[] = {
        {"2026-05-08", "210", "L1010001", 4}, {"2026-05-08", "220", "L1010001", 2}, {"2026-05-08", "110", "L1010001", 3},
        {"2026-05-09", "210", "L1010001", 2}, {"2026-05-09", "250", "B1010001", 6}, {"2026-05-09", "120", "B1010001", 4},
        {"2026-05-10", "210", "L1010001", 3}, {"2026-05-10", "210", "B1010001", 2}, {"2026-05-10", "220", "L1010001", 5},
        {"2026-05-10", "250", "B1010001", 4}, {"2026-05-10", "110", "L1010001", 2},
    };
    int n = 0;
    for (const Issue &i : issues)
        issue(conn, i.day, ++n, i.strg, "1", "2", i.day, i.item, i.qty);
    exec(conn, "INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT) VALUES "
               "('2026-05-08', '2010', 1500, 200), ('2026-05-08', '2020', 800, 0), "
               "('2026-05-09', '2010', 1000, 300), ('2026-05-09', '2050', 0, 900), "
               "('2026-05-10', '2010', 1000, 400), ('2026-05-10', '2020', 1500, 100), ('2026-05-10', '2050', 0, 600)");
}

// Four closed days of May at 한식당 (2010, kitchen 210) and 스카이바 (2030,
// bar 230): the unit costs of the days, the issues (none on 05-06) and the
// sales, from which the month-to-date percentages are worked out by hand.
struct UnitCosts {
    const char *day;
    double food, drink;
};
const UnitCosts kUnitCosts[] = {{"2026-05-04", 100, 50}, {"2026-05-05", 100, 50}, {"2026-05-06", 120, 50}, {"2026-05-07", 120, 50}};
struct Issued {
    const char *day, *strg;
    bool food;
    double qty;
};
const Issued kIssued[] = {{"2026-05-04", "210", true, 3}, {"2026-05-04", "230", false, 4},
                          {"2026-05-05", "210", true, 5}, {"2026-05-05", "210", false, 1}, {"2026-05-05", "230", false, 2},
                          {"2026-05-07", "210", true, 2}, {"2026-05-07", "230", true, 1}, {"2026-05-07", "230", false, 6}};
struct Sold {
    const char *day, *outlet;
    double food, drink;
};
const Sold kSold[] = {{"2026-05-04", "2010", 1200, 100}, {"2026-05-04", "2030", 0, 700},
                      {"2026-05-05", "2010", 1500, 200}, {"2026-05-05", "2030", 100, 600},
                      {"2026-05-06", "2010", 900, 100},  {"2026-05-06", "2030", 0, 500},
                      {"2026-05-07", "2010", 1300, 300}, {"2026-05-07", "2030", 200, 900}};
const char *const kOutletOf[][2] = {{"210", "2010"}, {"230", "2030"}};

void fourDaysOfTwoOutlets(db::Connection &conn)
{
    exec(conn, "INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('2010', '한식당'), ('2030', '스카이바')");
    exec(conn, "INSERT INTO OX060MS (STRG_CODE, STRG_NAME, UPJANG_CODE) VALUES ('210', '한식당 주방', '2010'), "
               "('230', '스카이바', '2030')");
    exec(conn, "INSERT INTO OX010MS (ITEM_CODE, ITEM_NAME, DIVIDE_CODE) VALUES ('L1010001', '등심', 'L1010'), "
               "('B1010001', '맥주', 'B1010')");
    for (const UnitCosts &c : kUnitCosts) {
        dailyCost(conn, c.day, "L1010001", c.food);
        dailyCost(conn, c.day, "B1010001", c.drink);
        exec(conn, "INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK) VALUES (:D, 'Y')", {{"D", c.day}});
    }
    int n = 0;
    for (const Issued &i : kIssued)
        issue(conn, i.day, ++n, i.strg, "1", "2", i.day, i.food ? "L1010001" : "B1010001", i.qty);
    for (const Sold &s : kSold)
        exec(conn, "INSERT INTO JA020MS (SALE_DATE, UPJANG_CODE, FOOD_AMT, BEVE_AMT) VALUES (:D, :U, :F, :B)",
             {{"D", s.day}, {"U", s.outlet}, {"F", QString::number(s.food)}, {"B", QString::number(s.drink)}});
}

// An outlet's cost and sales of food and drink, of a day or summed over days.
struct Figures {
    double foodCost = 0, drinkCost = 0, foodSales = 0, drinkSales = 0;
    Figures &operator+=(const Figures &o)
    {
        foodCost += o.foodCost, drinkCost += o.drinkCost, foodSales += o.foodSales, drinkSales += o.drinkSales;
        return *this;
    }
};

// By outlet and day: the day's figures and the month's up to and including it.
struct ByHand {
    QMap<QString, QMap<QString, Figures>> today, monthToDate;
};

ByHand workedOutByHand()
{
    ByHand h;
    for (const UnitCosts &c : kUnitCosts) {
        for (const auto &kitchen : kOutletOf) {
            Figures &f = h.today[QLatin1String(kitchen[1])][QLatin1String(c.day)];
            for (const Issued &i : kIssued) {
                if (qstrcmp(i.day, c.day) == 0 && qstrcmp(i.strg, kitchen[0]) == 0)
                    (i.food ? f.foodCost : f.drinkCost) += i.qty * (i.food ? c.food : c.drink);
            }
            for (const Sold &s : kSold) {
                if (qstrcmp(s.day, c.day) == 0 && qstrcmp(s.outlet, kitchen[1]) == 0)
                    f.foodSales += s.food, f.drinkSales += s.drink;
            }
        }
    }
    for (auto outlet = h.today.cbegin(); outlet != h.today.cend(); ++outlet) {
        Figures sum;
        for (auto day = outlet->cbegin(); day != outlet->cend(); ++day)   // in order of the days
            h.monthToDate[outlet.key()][day.key()] = sum += day.value();
    }
    return h;
}

// Cost over sales × 100 to two decimals, 0 without sales, as text.
QString percentText(double cost, double sales) { return QString::number(sales > 0 ? cost / sales * 100 : 0, 'f', 2); }

QStringList texts(const reports::Page &page, const QString &prefix)
{
    QStringList out;
    for (int c = 1; c <= 15; ++c)
        out << page.text(prefix + QString::number(c));
    return out;
}

} // namespace

class TestCostScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { RegisterStockArea(); }  // the daily cost reports of the catalogue

    // "마감(F3)" compiles the day and lists its lines by group and line; a
    // combined percentage without sales is 0.
    void compileAndList()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        compiledDay(session.conn());
        DialogRecorder dialogs;
        ScreenDriver<TfrmOES070> d;
        QCOMPARE(d.form.bbtSearch->text(), QStringLiteral("마감(F3)"));
        d.type("medYYMM", "20260510");
        d.key(Qt::Key_F3);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(QLatin1Char('\n'))));
        widgets::RecordSet *r = d.form.cdsStock;
        QStringList lines;
        for (int i = 0; i < r->recordCount(); ++i) {
            lines << QStringList{r->value(i, "GUBUN_CD1").toString(), r->value(i, "GUBUN_CD2").toString(),
                                 QString::number(r->value(i, "FOOD_TP").toDouble()), r->value(i, "TOT_TW").toString(),
                                 QString::number(r->value(i, "TOT_TP").toDouble())}
                         .join(QLatin1Char(' '));
        }
        QCOMPARE(lines, (QStringList{"100 110 20 200 14", "200 2010 30 400 29", "200 2050 0 200 0"}));
        QCOMPARE(d.form.RecordCount, 3);
        QVERIFY(d.form.bbtPrint->isEnabled());
    }

    void dateIsRequired()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        DialogRecorder dialogs;
        ScreenDriver<TfrmOES070> d;
        d.field<QLineEdit>("medYYMM")->clear();
        d.key(Qt::Key_F3);
        QCOMPARE(dialogs.lastText(), QStringLiteral("일자는 반드시 입력하세요"));
        QCOMPARE(d.focused(), QStringLiteral("medYYMM"));
        QCOMPARE(session.scalar("SELECT COUNT(*) FROM OT010MS"), QStringLiteral("0"));
    }

    // Group 000 has no footer and enters no total; the store group's sales are
    // those of its last line; a percentage without sales reads "0.00".
    void printoutTotals()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        storedLines(session.conn());
        TfrmOEP070 form;
        const reports::Document doc = form.open(session.conn(), QStringLiteral("2026-06-01"));
        QCOMPARE(doc.pageCount(), 1);
        const reports::Page &page = doc.pages.at(0);
        QCOMPARE(page.text("qrlDate"), QStringLiteral("◆Date : 2026-06-01"));
        QStringList groups, subtitles;
        for (const reports::Item &item : page.items) {
            if (item.name == QStringLiteral("qrdGUBUN_NM1"))
                groups << item.text;
            if (item.name == QStringLiteral("qrlSubTitle"))
                subtitles << item.text;
        }
        QCOMPARE(groups, (QStringList{"기타", "부주방 및 창고", "영업장"}));
        QCOMPARE(subtitles, (QStringList{"SUB KITCHEN & STORE", "Sub Total"}));

        // The two footers in print order; each: food today, %, m-t-d, %, last year %, beverage, combined.
        QList<QStringList> footers(2);
        for (int c = 1; c <= 15; ++c) {
            int n = 0;
            for (const reports::Item &item : page.items) {
                if (item.name == QStringLiteral("qrlSub%1").arg(c))
                    footers[n++] << item.text;
            }
        }
        QCOMPARE(footers[0], (QStringList{"300", "30.00", "0", "0.00", "0.00", "100", "25.00", "0", "0.00", "0.00",
                                          "400", "28.57", "0", "0.00", "0.00"}));
        QCOMPARE(footers[1], (QStringList{"300", "30.00", "0", "0.00", "0.00", "300", "75.00", "0", "0.00", "0.00",
                                          "600", "42.86", "0", "0.00", "0.00"}));
        // The store lines carry the outlets' sales, which enter the grand totals once, from the outlets' lines:
        // food 600 / 1,000 = 60.00 %, beverage 400 / 400 = 100.00 %, combined 1,000 / 1,400 = 71.43 %.
        QCOMPARE(texts(page, "qrlTotal"), (QStringList{"600", "60.00", "0", "0.00", "0.00", "400", "100.00", "0", "0.00",
                                                       "0.00", "1,000", "71.43", "0", "0.00", "0.00"}));
    }

    // The whole road: "마감(F3)" compiles 05-10 of three outlets and the
    // stores, the list shows each line's percentages, and the preview's
    // subtotals and "TOTAL RESTRANTS" count every sale once (the store lines
    // carry all of them, and so do the outlets' lines together).
    void grandTotalsCountEverySaleOnce()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        threeDaysOfThreeOutlets(session.conn());
        DialogRecorder dialogs;
        ScreenDriver<TfrmOES070> d;
        d.type("medYYMM", "20260510");
        d.key(Qt::Key_F3);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(QLatin1Char('\n'))));

        // Per line: food today %, month-to-date %, beverage today %, month-to-date %, combined today %.
        // 2010: food 300 / 1,000 and 900 / 3,500; beverage 100 / 400 and 100 / 900; combined 400 / 1,400.
        // 2020: food 500 / 1,500 and 700 / 2,300; beverage nothing against 100. 2050: beverage 200 / 600 and
        // 500 / 1,500. The stores against every sale: today food 2,500, beverage 1,100; month food 5,800,
        // beverage 2,500; 110 food 200 and 500, 120 beverage 0 and 200.
        widgets::RecordSet *r = d.form.cdsStock;
        QStringList lines;
        for (int i = 0; i < r->recordCount(); ++i) {
            QStringList line{r->value(i, "GUBUN_CD2").toString()};
            for (const char *field : {"FOOD_TP", "FOOD_MTDP", "BEVE_TP", "BEVE_MTDP", "TOT_TP"})
                line << QString::number(r->value(i, field).toDouble());
            lines << line.join(QLatin1Char(' '));
        }
        QCOMPARE(lines, (QStringList{"110 8 8.62 0 0 6", "120 0 0 0 8 0", "2010 30 25.71 25 11.11 29",
                                     "2020 33.33 30.43 0 0 31", "2050 0 0 33.33 33.33 33"}));

        d.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = d.form.findChild<reports::PreviewWindow *>();
        QVERIFY2(preview, qPrintable(dialogs.texts().join(QLatin1Char('\n'))));
        const reports::Page &page = preview->pane()->document().page(0);
        QCOMPARE(page.text("qrlDate"), QStringLiteral("◆Date : 2026-05-10"));
        QList<QStringList> footers(2);
        for (int c = 1; c <= 15; ++c) {
            int n = 0;
            for (const reports::Item &item : page.items) {
                if (item.name == QStringLiteral("qrlSub%1").arg(c))
                    footers[n++] << item.text;
            }
        }
        // The stores: today food 200 / 2,500, combined 200 / 3,600; month food 500 / 5,800, beverage
        // 200 / 2,500, combined 700 / 8,300.
        QCOMPARE(footers[0], (QStringList{"200", "8.00", "500", "8.62", "0.00", "0", "0.00", "200", "8.00", "0.00",
                                          "200", "5.56", "700", "8.43", "0.00"}));
        // The outlets: today food 800 / 2,500, beverage 300 / 1,100, combined 1,100 / 3,600; month food
        // 1,600 / 5,800, beverage 600 / 2,500, combined 2,200 / 8,300.
        QCOMPARE(footers[1], (QStringList{"800", "32.00", "1,600", "27.59", "0.00", "300", "27.27", "600", "24.00",
                                          "0.00", "1,100", "30.56", "2,200", "26.51", "0.00"}));
        // All costs against every sale once: today food 1,000 / 2,500, beverage 300 / 1,100, combined
        // 1,300 / 3,600; month food 2,100 / 5,800, beverage 800 / 2,500, combined 2,900 / 8,300. (Counting
        // the stores' sales again would halve each: food today 20.00.)
        QCOMPARE(texts(page, "qrlTotal"), (QStringList{"1,000", "40.00", "2,100", "36.21", "0.00", "300", "27.27", "800",
                                                       "32.00", "0.00", "1,300", "36.11", "2,900", "34.94", "0.00"}));
        preview->close();
    }

    // "원가율 추이": each outlet's food and beverage cost over its sales up to
    // and including each closed day of the date's month (월누계) and on the
    // day (당일), compiled now; the open 05-10 has no point, nor has a day
    // without the outlet's sales of the day (당일) or of the month so far (월누계).
    // 05-08: 2010 400 / 1,700 = 23.53, 2020 200 / 800 = 25.00;
    // 05-09: 2010 200 / 1,300 = 15.38, month 600 / 3,000 = 20.00; 2020 no sales, month still 25.00;
    //        2050 300 / 900 = 33.33, its month too.
    void costChartOfAMonth()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        threeDaysOfThreeOutlets(session.conn());
        exec(session.conn(), "INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK) VALUES ('2026-05-08', 'Y'), ('2026-05-09', 'Y'), "
                             "('2026-05-10', 'N')");
        DialogRecorder dialogs;
        ScreenDriver<TfrmOES070> d;
        d.type("medYYMM", "20260510");
        d.key(Qt::Key_F3);   // the open day's report stands in the table too
        QString window;
        QStringList lines;
        dialogs.dialogHandlers.enqueue([&](QDialog *dialog) {
            QChart *chart = dialog->findChild<QChartView *>(QStringLiteral("chtChart"))->chart();
            const auto *days = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).value(0));
            window = QStringList{dialog->objectName(), dialog->windowTitle(), chart->title(),
                                 QString::number(days->min()), QString::number(days->max())}.join(u'|');
            for (QAbstractSeries *series : chart->series()) {
                auto *line = qobject_cast<QLineSeries *>(series);
                QStringList points;
                for (const QPointF &p : line->points())
                    points << QString::number(p.x()) + u' ' + QString::number(p.y());
                lines << line->name() + QStringLiteral(": ") + points.join(QStringLiteral(", "));
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(d.form.bbtCostChart, Qt::LeftButton);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'\n')));
        QCOMPARE(window, QStringLiteral("frmCostChart|원가율 추이|2026-05 영업장별 식음료 원가율 (월누계·당일)|1|31"));
        QCOMPARE(lines, (QStringList{"한식당 월누계: 8 23.53, 9 20", "한식당 당일: 8 23.53, 9 15.38",
                                     "양식당 월누계: 8 25, 9 25", "양식당 당일: 8 25",
                                     "로비라운지 월누계: 9 33.33", "로비라운지 당일: 9 33.33"}));
        QCOMPARE(session.scalar("SELECT COUNT(DISTINCT COST_DATE) FROM OT010MS"), QStringLiteral("3"));

        // A month without a closed day, and no date at all.
        d.type("medYYMM", "20260615");
        QTest::mouseClick(d.form.bbtCostChart, Qt::LeftButton);
        d.field<QLineEdit>("medYYMM")->clear();
        QTest::mouseClick(d.form.bbtCostChart, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), (QStringList{"해당 월의 원가율 자료가 없습니다.", "일자는 반드시 입력하세요"}));
        QCOMPARE(d.focused(), QStringLiteral("medYYMM"));
    }

    // The month-to-date percentage worked out by hand from the issues and
    // sales of two outlets over four closed days (05-06 without an issue, its
    // sales lowering the month's figure): the chart's thick line "월누계" of
    // each outlet beside its thin line of the day, the list's M-T-D% columns
    // of each day and the printout's. For 한식당 the month reads 300 / 1,300 =
    // 23.08, 850 / 3,000 = 28.33, 850 / 4,000 = 21.25 and 1,090 / 5,600 = 19.46.
    // A click on a day's legend entry hides that line, and the figures' axis
    // then spans the lines still shown; a second click shows it again.
    void monthToDateByHand()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        fourDaysOfTwoOutlets(session.conn());
        const ByHand hand = workedOutByHand();
        const QMap<QString, QString> names{{"2010", "한식당"}, {"2030", "스카이바"}};
        DialogRecorder dialogs;
        ScreenDriver<TfrmOES070> d;

        // The list of each day, and the printout of the last.
        for (const UnitCosts &c : kUnitCosts) {
            const QString day = QLatin1String(c.day);
            d.type("medYYMM", QString(day).remove(u'-'));
            d.key(Qt::Key_F3);
            QStringList listed, expected;
            for (int i = 0; i < d.form.cdsStock->recordCount(); ++i) {
                QStringList line{d.form.cdsStock->value(i, "GUBUN_CD2").toString()};
                for (const char *field : {"FOOD_MTDP", "BEVE_MTDP", "TOT_MTDP"})
                    line << QString::number(d.form.cdsStock->value(i, field).toDouble(), 'f', 2);
                listed << line.join(u' ');
            }
            for (const QString &outlet : names.keys()) {
                const Figures m = hand.monthToDate.value(outlet).value(day);
                // The combined percentage of the list: the ratio to 0.01, × 100.
                const double sales = m.foodSales + m.drinkSales;
                const double combined = sales > 0 ? std::round((m.foodCost + m.drinkCost) / sales * 100) : 0;
                expected << QStringList{outlet, percentText(m.foodCost, m.foodSales), percentText(m.drinkCost, m.drinkSales),
                                        QString::number(combined, 'f', 2)}.join(u' ');
            }
            QCOMPARE(listed, expected);
        }
        QCOMPARE(hand.monthToDate.value("2010").value("2026-05-07").foodCost, 1040.0);

        d.key(Qt::Key_F11, Qt::ShiftModifier);
        auto *preview = d.form.findChild<reports::PreviewWindow *>();
        QVERIFY2(preview, qPrintable(dialogs.texts().join(u'\n')));
        QStringList printed, expected;
        for (const reports::Item &item : preview->pane()->document().page(0).items) {
            if (item.name == QStringLiteral("qrdFOOD_MTDP") || item.name == QStringLiteral("qrdBEVE_MTDP"))
                printed << item.text;
        }
        for (const QString &outlet : names.keys()) {
            const Figures m = hand.monthToDate.value(outlet).value(QStringLiteral("2026-05-07"));
            expected << percentText(m.foodCost, m.foodSales) << percentText(m.drinkCost, m.drinkSales);
        }
        QCOMPARE(printed, expected);
        preview->close();

        // The chart of the month.
        QStringList drawn;
        QString hidden, shownAgain;
        dialogs.dialogHandlers.enqueue([&](QDialog *dialog) {
            dialog->resize(1000, 600);
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            auto *view = dialog->findChild<QChartView *>(QStringLiteral("chtChart"));
            QCoreApplication::processEvents();
            for (QAbstractSeries *series : view->chart()->series()) {
                auto *line = qobject_cast<QLineSeries *>(series);
                QStringList points;
                for (const QPointF &p : line->points())
                    points << QString::number(p.x()) + u' ' + QString::number(p.y(), 'f', 2);
                drawn << QStringLiteral("%1 (%2): %3").arg(line->name()).arg(line->pen().widthF()).arg(points.join(QStringLiteral(", ")));
            }
            const auto *figures = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
            const auto state = [&]() -> QString {
                QStringList visible;
                for (QAbstractSeries *series : view->chart()->series())
                    visible << series->name() + (series->isVisible() ? QStringLiteral(" 보임") : QStringLiteral(" 숨김"));
                return visible.join(QStringLiteral(", ")) + QStringLiteral(" | ") + QString::number(figures->max());
            };
            clickLegendEntry(view, QStringLiteral("한식당 당일"));
            clickLegendEntry(view, QStringLiteral("스카이바 당일"));
            hidden = state();
            clickLegendEntry(view, QStringLiteral("스카이바 당일"));
            shownAgain = state();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(d.form.bbtCostChart, Qt::LeftButton);
        QVERIFY2(dialogs.texts().isEmpty(), qPrintable(dialogs.texts().join(u'\n')));
        QStringList expectedLines;
        for (const QString &outlet : names.keys()) {
            QStringList month, today;
            for (const UnitCosts &c : kUnitCosts) {
                const QString day = QLatin1String(c.day);
                const Figures m = hand.monthToDate.value(outlet).value(day);
                const Figures t = hand.today.value(outlet).value(day);
                month << day.right(1) + u' ' + percentText(m.foodCost + m.drinkCost, m.foodSales + m.drinkSales);
                today << day.right(1) + u' ' + percentText(t.foodCost + t.drinkCost, t.foodSales + t.drinkSales);
            }
            expectedLines << names[outlet] + QStringLiteral(" 월누계 (4): ") + month.join(QStringLiteral(", "))
                          << names[outlet] + QStringLiteral(" 당일 (1): ") + today.join(QStringLiteral(", "));
        }
        QCOMPARE(drawn, expectedLines);
        QCOMPARE(drawn.at(0), QStringLiteral("한식당 월누계 (4): 4 23.08, 5 28.33, 6 21.25, 7 19.46"));
        QCOMPARE(drawn.at(1), QStringLiteral("한식당 당일 (1): 4 23.08, 5 32.35, 6 0.00, 7 15.00"));
        // Shown, the days reach 38.18 (스카이바 on 05-07); hidden, the months only 28.57.
        QCOMPARE(hidden, QStringLiteral("한식당 월누계 보임, 한식당 당일 숨김, 스카이바 월누계 보임, 스카이바 당일 숨김 | 30"));
        QCOMPARE(shownAgain, QStringLiteral("한식당 월누계 보임, 한식당 당일 숨김, 스카이바 월누계 보임, 스카이바 당일 보임 | 50"));
    }

    // A resort's month runs to hundreds of millions of won: every figure,
    // title and name is set smaller where it would not fit its cell, never cut.
    void largeFiguresAreNotCut()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        exec(session.conn(), "INSERT INTO OT010MS (COST_DATE, GUBUN_CD1, GUBUN_NM1, GUBUN_CD2, GUBUN_NM2, FOOD_TW, FOOD_TS, "
                             "FOOD_TP, FOOD_MTDW, FOOD_MTDS, FOOD_MTDP, BEVE_TW, BEVE_TS, BEVE_MTDW, BEVE_MTDS) VALUES "
                             "('2026-06-01', '100', '부주방 및 창고', '110', '식품창고', 4665941, 84733100, 5.51, "
                             "182124647, 2953021900, 6.17, 8591719, 17110400, 126844424, 626402100), "
                             "('2026-06-01', '200', '영업장', '2070', '골프 클럽하우스 레스토랑', 3665941, 84733100, 4.33, "
                             "149994906, 2953021900, 5.08, 2591719, 17110400, 96844424, 626402100)");
        TfrmOEP070 form;
        const reports::Document doc = form.open(session.conn(), QStringLiteral("2026-06-01"));
        const QImage device(1, 1, QImage::Format_RGB32);
        int figures = 0;
        for (const reports::Item &item : doc.pages.at(0).items) {
            if (item.kind != reports::Item::Text || !QRegularExpression(QStringLiteral("^(qrd|qrlSub|qrlTotal|qrlHead)")).match(item.name).hasMatch())
                continue;
            const double room = item.rect.width() - (item.frame ? 2 * reports::kCellPadding : 0);
            for (const QString &line : item.text.split(u'\n'))
                QVERIFY2(QFontMetricsF(item.font, &device).horizontalAdvance(line) <= room + 0.01,
                         qPrintable(item.name + QStringLiteral(": ") + item.text));
            figures += item.text == QStringLiteral("332,119,553");   // the month's food cost of both groups
        }
        QCOMPARE(figures, 1);
    }

    void printoutOfAnEmptyDay()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        TfrmOEP070 form;
        const reports::Document doc = form.open(session.conn(), QStringLiteral("2026-06-02"));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(texts(doc.pages.at(0), "qrlTotal"),
                 (QStringList{"0", "0.00", "0", "0.00", "0.00", "0", "0.00", "0", "0.00", "0.00", "0", "0.00", "0", "0.00", "0.00"}));
        QVERIFY(!doc.pages.at(0).find("qrlSubTitle"));
    }

    // "마감/조회(F3)" compiles the day, then the viewers open their reports
    // with the date as the report wants it.
    void reportWindows()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        compiledDay(session.conn());
        DialogRecorder dialogs;
        {
            ScreenDriver<TfrmOES080> d;
            QCOMPARE(d.form.windowTitle(), QStringLiteral("OES080"));
            d.type("medDate", "20260510");
            d.key(Qt::Key_F3);
            QCOMPARE(d.focused(), QStringLiteral("medDate"));
            QCOMPARE(d.form.viewer(0)->parameterText(), QStringLiteral("/rp [2026-05-10]"));
            QCOMPARE(d.form.viewer(1)->parameterText(), QStringLiteral("/rp [20260510]"));
            QVERIFY2(d.form.viewer(0)->hasPages(), qPrintable(d.form.viewer(0)->message()));
            QVERIFY2(d.form.viewer(1)->hasPages(), qPrintable(d.form.viewer(1)->message()));
            const reports::Page &upper = d.form.viewer(0)->pane()->document().page(0);
            QCOMPARE(upper.text("qrlTitle"), QStringLiteral("DAILY FOOD/BEVERAGE COST REPORT"));
            QCOMPARE(upper.text("qrdGUBUN_NM2"), QStringLiteral("식품창고"));
            const reports::Page &lower = d.form.viewer(1)->pane()->document().page(0);
            QCOMPARE(lower.text("qrdTOT_MTDP"), QStringLiteral("14.00"));
        }
        {
            ScreenDriver<TfrmOES090> d;
            d.type("medDate", "20260510");
            d.key(Qt::Key_F3);
            QCOMPARE(d.form.viewer(0)->parameterText(), QStringLiteral("/rp [2026-05-10]"));
            QVERIFY2(d.form.viewer(0)->hasPages(), qPrintable(d.form.viewer(0)->message()));
            QVERIFY(dialogs.texts().isEmpty());
            // An unfinished date is told as the other screens tell it, not in the procedure's words.
            d.type("medDate", "2026");
            d.key(Qt::Key_F3);
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("일자를 정확히 입력하여 주십시오.")});
            QCOMPARE(d.focused(), QStringLiteral("medDate"));
            dialogs.clear();
        }
        QVERIFY(dialogs.texts().isEmpty());
        for (const char *file : {"DAILYFB.mrd", "FNB_Index.mrd", "DailyFBReport.mrd"})
            QVERIFY(reports::findReport(QStringLiteral("report/구매자재관리/") + QLatin1String(file)));
    }

    // A viewer closed inside the main window while its date box holds an
    // impossible day and the cursor: the box is being destroyed, not left,
    // and nothing is said about it.
    // The date opens on the latest closed day (yesterday when none is), a
    // date the search can make the report of at once.
    void dateOpensOnTheLastClosedDay()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        const QDate yesterday = QDate::currentDate().addDays(-1);
        {
            ScreenDriver<TfrmOES080> d;
            QCOMPARE(d.form.medDate->dateText(), yesterday.toString(Qt::ISODate));
        }
        const QString closed = yesterday.addDays(-3).toString(Qt::ISODate);
        db::exec(session.conn(), QStringLiteral("INSERT INTO OZ060MS (CLOS_DATE, CLOS_CHK) VALUES (:D, 'Y')"),
                 {{QStringLiteral("D"), closed}});
        ScreenDriver<TfrmOES090> d;
        QCOMPARE(d.form.medDate->dateText(), closed);
    }

    void closedOnAnImpossibleDay()
    {
        TestSession session(QStringLiteral("A0000001"), false);
        DialogRecorder dialogs;
        QWidget host;
        host.resize(900, 600);
        auto *screen = new TfrmOES090(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        auto *date = screen->findChild<QLineEdit *>(QStringLiteral("medDate"));
        date->setFocus();
        date->selectAll();
        typeText(date, QStringLiteral("20261399"));
        QCOMPARE(QApplication::focusWidget(), date);
        delete screen;
        QCOMPARE(dialogs.texts(), QStringList());
    }
};

QTEST_MAIN(TestCostScreens)
#include "tst_cost_screens.moc"
