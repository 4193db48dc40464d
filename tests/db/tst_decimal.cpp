// Rounding to a column's scale: halves go away from zero on the decimal the
// value stands for, whatever binary noise the double carries.

#include "db/Decimal.h"

#include <QtTest>

#include <cmath>

// Each _data slot adds named rows of columns, and QtTest runs the slot of the same name once for
// each row, with QFETCH reading those columns by name and type.
class TestDecimal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTo_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("decimal");
        // In doubles 0.7 - 0.4 is 0.29999999999999993 and 0.1 + 0.2 is 0.30000000000000004; both
        // must round at five places to exactly the double of 0.3.
        QTest::newRow("a sum drifted below its decimal") << 0.7 - 0.4 << 5 << "0.3";
        QTest::newRow("a sum drifted above its decimal") << 0.1 + 0.2 << 5 << "0.3";
        // Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, not the even 2
        // and -2.
        QTest::newRow("half a won") << 2.5 << 0 << "3";
        QTest::newRow("half a won below zero") << -2.5 << 0 << "-3";
        // The double of 1.005 lies just below it, so 1.005 * 500 comes out as 502.49999999999994;
        // rounding must still see the half and give 503.
        QTest::newRow("a half the product's double misses") << 1.005 * 500 << 0 << "503";
        // A true figure just below a half stays down, unlike the previous row.
        QTest::newRow("just below a half") << 502.495 << 0 << "502";
        // The double of 2.675 is 2.67499999999999982..., yet the decimal half still rounds up to
        // 2.68.
        QTest::newRow("a half at two decimals") << 2.675 << 2 << "2.68";
        QTest::newRow("a half of the smallest unit") << 0.000005 << 5 << "0.00001";
        // The expected text is "0", and -0.0 == 0.0 holds, so the sign of a zero result is not
        // checked.
        QTest::newRow("below a half of the smallest unit") << -0.0000049 << 5 << "0";
        QTest::newRow("a large amount") << 1234567890.5 << 0 << "1234567891";
        QTest::newRow("more units than 64 bits hold") << 123456789012345678.0 << 5 << "123456789012346000";
        QTest::newRow("more places than any figure") << 1e300 << 5 << "1e300";
    }
    void roundTo()
    {
        QFETCH(double, value);
        QFETCH(int, scale);
        QFETCH(QString, decimal);
        // The double of the decimal itself, not one that merely prints alike.
        const double rounded = db::roundTo(value, scale);
        // Exact == on doubles, so a result one unit off in the last place fails; 17 significant
        // digits in the message are enough to tell any two doubles apart.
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
        // The exact product 8.333325 has a half at the sixth place and rounds up to 8.33333, as
        // rounding the product's double need not.
        QTest::newRow("a half of the fifth decimal") << false << 2.5 << 3.33333 << 5 << "8.33333";
        QTest::newRow("below zero") << false << -2.5 << 3.33333 << 5 << "-8.33333";
        // 0.5 × 2.00001 is exactly 1.000005, a half that rounds to 1.00001.
        QTest::newRow("a half the product's double misses") << false << 0.5 << 2.00001 << 5 << "1.00001";
        QTest::newRow("at the rounded cost") << false << 7.0 << 3.33333 << 5 << "23.33331";
        QTest::newRow("more digits than a double") << false << 123.45678 << 1234.56789 << 5 << "152415.77639";
        // 99999.99999 squared is 9999999998.0000000001, so at five places only the whole part is
        // left.
        QTest::newRow("large figures") << false << 99999.99999 << 99999.99999 << 5 << "9999999998";
        QTest::newRow("whole won") << false << 1.005 << 500.0 << 0 << "503";
        // 99999999 × 999999999999 needs more than 64 bits; the check is against the double nearest
        // the exact product.
        QTest::newRow("a product beyond 64 bits") << false << 99999999.0 << 999999999999.0 << 5 << "99999998999900000001";
        QTest::newRow("a product beyond 128 bits") << false << 1e30 << 1e30 << 5 << "1.0000000000000001e60";
        // 99999999999999 / 0.00001 is beyond the signed 64-bit range.
        QTest::newRow("a quotient beyond 64 bits") << true << 99999999999999.0 << 0.00001 << 5 << "9999999999999900000";
        QTest::newRow("a third") << true << 10.0 << 3.0 << 5 << "3.33333";
        QTest::newRow("two thirds") << true << 2.0 << 3.0 << 5 << "0.66667";
        // -1 / 8 is -0.125 exactly, so the half at the third place goes away from zero to -0.13.
        QTest::newRow("a half below zero") << true << -1.0 << 8.0 << 2 << "-0.13";
        QTest::newRow("a carried cost") << true << 25.83331 << 7.5 << 5 << "3.44444";
        // A division by zero gives 0, with neither infinity nor an exception.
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

    // A double written out as the decimal it stands for, never with an exponent.
    void decimalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a round hundred thousand") << 100000.0 << "100000";
        QTest::newRow("a round million") << 1e6 << "1000000";
        QTest::newRow("beyond every column") << 1e20 << "100000000000000000000";
        // 0.1 + 0.2 is written as 0.3, while 1.5e-7 keeps more places than five, so the text is
        // not the text of a fixed scale.
        QTest::newRow("a sum drifted off its decimal") << 0.1 + 0.2 << "0.3";
        QTest::newRow("below zero") << -12.5 << "-12.5";
        QTest::newRow("the smallest unit") << 0.00001 << "0.00001";
        QTest::newRow("below the smallest unit") << 1.5e-7 << "0.00000015";
        QTest::newRow("zero") << 0.0 << "0";
        // A NaN gives empty text.
        QTest::newRow("no number") << std::nan("") << "";
    }
    void decimalText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(db::decimalText(value), text);
    }

    // A figure and the column it goes to: its text at the column's scale, or
    // the refusal that names the column.
    void figureForColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        // A row has either its text or its refusal; the other stays a null string.
        const QString none;
        QTest::newRow("an amount of fourteen places") << "OC010DT" << "AMT" << 12345678901234.5 << "12345678901234.5" << none;
        QTest::newRow("an amount of fifteen places") << "OC010DT" << "AMT" << 1e14 << none << "금액이 너무 큽니다 (AMT: 최대 14자리)";
        // The product is near 1e20, far past fourteen places, and is refused like 1e14.
        QTest::newRow("the amount that wrapped") << "OC010DT" << "AMT" << 99999999.0 * 999999999999.0 << none
                                                 << "금액이 너무 큽니다 (AMT: 최대 14자리)";
        QTest::newRow("a price") << "OC010DT" << "COST_AMT" << 1e12 << none << "단가가 너무 큽니다 (COST_AMT: 최대 12자리)";
        QTest::newRow("the largest quantity") << "OC010DT" << "ORDE_QTY" << 99999999.99999 << "99999999.99999" << none;
        // At five places 99999999.999996 becomes 100000000, nine integer places, so it is refused
        // while 99999999.99999 fits.
        QTest::newRow("a quantity rounded up to nine places")
            << "OC010DT" << "ORDE_QTY" << 99999999.999996 << none << "수량이 너무 큽니다 (ORDE_QTY: 최대 8자리)";
        // A negative figure is measured by its size, so -100000008 is refused like its positive.
        QTest::newRow("a quantity below zero") << "OC010DT" << "ORDE_QTY" << -100000008.0 << none
                                              << "수량이 너무 큽니다 (ORDE_QTY: 최대 8자리)";
        QTest::newRow("the stock") << "OZ010MS" << "STOC_QTY" << 100000008.0 << none << "재고수량이 너무 큽니다 (STOC_QTY: 최대 8자리)";
        QTest::newRow("a recipe line's cost") << "OH010DT" << "ITEM_COST" << 1e16 << none << "원가가 너무 큽니다 (ITEM_COST: 최대 11자리)";
        QTest::newRow("at four decimals") << "OH010DT" << "ITEM_QTY" << 1.23456 << "1.2346" << none;
        // Rounding to whole won takes the half of 12000.5 up to 12001.
        QTest::newRow("whole won") << "OH010MS" << "MENU_PRICE" << 12000.5 << "12001" << none;
        QTest::newRow("beyond every column") << "OC010MS" << "SUM_AMT" << 1e300 << none << "금액이 너무 큽니다 (SUM_AMT: 최대 14자리)";
    }
    void figureForColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const QByteArray t = table.toLatin1(), c = column.toLatin1();
        // figureText either returns the text or throws FigureTooLarge; when it returns, no refusal
        // may be expected, and fitTo must give the double of that same text.
        try {
            QCOMPARE(db::figureText(t.constData(), c.constData(), value), text);
            QVERIFY(refusal.isEmpty());
            QCOMPARE(db::fitTo(t.constData(), c.constData(), value), text.toDouble());
        } catch (const db::FigureTooLarge &e) {
            QCOMPARE(e.message(), refusal);
            QCOMPARE(e.column(), column);
        }
    }

    void compareAt()
    {
        // Figures are compared after rounding at the quantity scale: drifted sums equal 0.3 and
        // 0.300004 rounds onto it, while 0.30001 and 0.29999 stay apart.
        QCOMPARE(db::compareAt(0.1 + 0.2, 0.3, db::kQtyScale), 0);
        QCOMPARE(db::compareAt(0.7 - 0.4, 0.3, db::kQtyScale), 0);
        QCOMPARE(db::compareAt(0.30001, 0.3, db::kQtyScale), 1);
        QCOMPARE(db::compareAt(0.29999, 0.3, db::kQtyScale), -1);
        QCOMPARE(db::compareAt(0.300004, 0.3, db::kQtyScale), 0);
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
