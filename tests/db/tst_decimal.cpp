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
