// Rounding to a column's scale: halves go away from zero on the decimal the
// value stands for, whatever binary noise the double carries.

#include "db/Decimal.h"

#include <QtTest>

class TestDecimal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTo_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("a sum drifted below its decimal") << 0.7 - 0.4 << 5 << "0.3";
        QTest::newRow("a sum drifted above its decimal") << 0.1 + 0.2 << 5 << "0.3";
        QTest::newRow("half a won") << 2.5 << 0 << "3";
        QTest::newRow("half a won below zero") << -2.5 << 0 << "-3";
        QTest::newRow("a half the product's double misses") << 1.005 * 500 << 0 << "503";
        QTest::newRow("just below a half") << 502.495 << 0 << "502";
        QTest::newRow("a half at two decimals") << 2.675 << 2 << "2.68";
        QTest::newRow("a half of the smallest unit") << 0.000005 << 5 << "0.00001";
        QTest::newRow("below a half of the smallest unit") << -0.0000049 << 5 << "0";
        QTest::newRow("a large amount") << 1234567890.5 << 0 << "1234567891";
    }
    void roundTo()
    {
        QFETCH(double, value);
        QFETCH(int, scale);
        QFETCH(QString, decimal);
        // The double of the decimal itself, not one that merely prints alike.
        const double rounded = db::roundTo(value, scale);
        QVERIFY2(rounded == decimal.toDouble(), qPrintable(QString::number(rounded, 'g', 17)));
    }

    // Products and quotients rounded as PostgreSQL rounds the exact figure,
    // whatever the doubles of the operands or of the product would give.
    void exactProductsAndQuotients_data()
    {
        QTest::addColumn<bool>("divide");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("a half of the fifth decimal") << false << 2.5 << 3.33333 << 5 << "8.33333";
        QTest::newRow("below zero") << false << -2.5 << 3.33333 << 5 << "-8.33333";
        QTest::newRow("a half the product's double misses") << false << 0.5 << 2.00001 << 5 << "1.00001";
        QTest::newRow("at the rounded cost") << false << 7.0 << 3.33333 << 5 << "23.33331";
        QTest::newRow("more digits than a double") << false << 123.45678 << 1234.56789 << 5 << "152415.77639";
        QTest::newRow("large figures") << false << 99999.99999 << 99999.99999 << 5 << "9999999998";
        QTest::newRow("whole won") << false << 1.005 << 500.0 << 0 << "503";
        QTest::newRow("a third") << true << 10.0 << 3.0 << 5 << "3.33333";
        QTest::newRow("two thirds") << true << 2.0 << 3.0 << 5 << "0.66667";
        QTest::newRow("a half below zero") << true << -1.0 << 8.0 << 2 << "-0.13";
        QTest::newRow("a carried cost") << true << 25.83331 << 7.5 << 5 << "3.44444";
        QTest::newRow("by zero") << true << 1.0 << 0.0 << 5 << "0";
    }
    void exactProductsAndQuotients()
    {
        QFETCH(bool, divide);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(int, scale);
        QFETCH(QString, decimal);
        const double result = divide ? db::divideAt(a, b, scale) : db::multiplyAt(a, b, scale);
        QVERIFY2(result == decimal.toDouble(), qPrintable(QString::number(result, 'g', 17)));
    }

    void compareAt()
    {
        QCOMPARE(db::compareAt(0.1 + 0.2, 0.3, db::kQtyScale), 0);
        QCOMPARE(db::compareAt(0.7 - 0.4, 0.3, db::kQtyScale), 0);
        QCOMPARE(db::compareAt(0.30001, 0.3, db::kQtyScale), 1);
        QCOMPARE(db::compareAt(0.29999, 0.3, db::kQtyScale), -1);
        QCOMPARE(db::compareAt(0.300004, 0.3, db::kQtyScale), 0);
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
