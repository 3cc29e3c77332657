#include "core/rounding.h"

#include <QtTest>

#include <cmath>
#include <random>

using corvane::roundHalfEven;
using corvane::roundTo;

class TestRounding : public QObject {
    Q_OBJECT
private slots:
    void halvesAwayFromZero() {
        QCOMPARE(roundTo(2.675, 2), 2.68);
        QCOMPARE(roundTo(1234.5625, 3), 1234.563);
        QCOMPARE(roundTo(-0.125, 2), -0.13);
        QCOMPARE(roundTo(0.5, 0), 1.0);
        QCOMPARE(roundTo(-2.5, 0), -3.0);
        QCOMPARE(roundTo(9.995, 2), 10.0);
        QCOMPARE(roundTo(99.9995, 3), 100.0);
    }
    void binaryJustBelowHalf() {
        // each of these is stored a hair below its half
        QCOMPARE(roundTo(1.005, 2), 1.01);
        QCOMPARE(roundTo(1.015, 2), 1.02);
        QCOMPARE(roundTo(0.285, 2), 0.29);
        QCOMPARE(roundTo(8.345, 2), 8.35);
        QCOMPARE(roundTo(0.0028875, 7), 0.0028875);
        QCOMPARE(roundTo(0.00288745, 7), 0.0028875);
        QCOMPARE(roundTo(1.0 / 3.0, 5), 0.33333);
        QCOMPARE(roundTo(2.0 / 3.0, 5), 0.66667);
    }
    void smallAndLargeValues() {
        QCOMPARE(roundTo(0.004, 2), 0.0);
        QCOMPARE(roundTo(0.0004, 2), 0.0);
        QCOMPARE(roundTo(0.0, 2), 0.0);
        QCOMPARE(roundTo(123456789.125, 2), 123456789.13);
        QCOMPARE(roundTo(12.0, 0), 12.0);
        // more digits than 15 significant ones allow: the value stays
        QCOMPARE(roundTo(1e20, 2), 1e20);
        QVERIFY(qIsNaN(roundTo(qQNaN(), 2)));
    }
    // The quick way and the text must give the very same double (sign of a
    // zero included) for prices, quantities and values near every half.
    void quickWayAgreesWithTheText() {
        std::mt19937_64 random(20261211);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_int_distribution<int> places(0, 7), exponent(-9, 15);
        int nearHalves = 0;
        for (int i = 0; i < 400000; ++i) {
            const int decimals = places(random);
            double value;
            switch (i % 4) {
            case 0: // any magnitude
                value = unit(random) * std::pow(10.0, exponent(random));
                break;
            case 1: // a decimal ending in 5 one place past the rounding
                value = (std::floor(unit(random) * 1e6) * 10 + 5) / std::pow(10.0, decimals + 1);
                ++nearHalves;
                break;
            case 2: // one unit in the last place either side of such a half
                value = std::nextafter((std::floor(unit(random) * 1e5) + 0.5) / std::pow(10.0, decimals),
                                       i % 8 == 2 ? 0.0 : 1e300);
                break;
            default: // results of costing: kg × price, minutes × rate / 60
                value = std::floor(unit(random) * 1e5) / 1e5 * (std::floor(unit(random) * 4000) / 100) / 60;
                break;
            }
            if (i % 3 == 0)
                value = -value;
            const double quick = roundTo(value, decimals);
            const double text = corvane::detail::roundToByText(value, decimals);
            if (quick != text || std::signbit(quick) != std::signbit(text))
                QFAIL(qPrintable(QStringLiteral("%1 to %2 places: %3, the text gives %4")
                                     .arg(value, 0, 'g', 17)
                                     .arg(decimals)
                                     .arg(quick, 0, 'g', 17)
                                     .arg(text, 0, 'g', 17)));
        }
        QVERIFY(nearHalves > 0);
    }
    void halfToEven() {
        QCOMPARE(roundHalfEven(6.5), 6.0);
        QCOMPARE(roundHalfEven(5.5), 6.0);
        QCOMPARE(roundHalfEven(2.5), 2.0);
        QCOMPARE(roundHalfEven(-2.5), -2.0);
        QCOMPARE(roundHalfEven(-3.5), -4.0);
        QCOMPARE(roundHalfEven(2.4999), 2.0);
        QCOMPARE(roundHalfEven(2.5001), 3.0);
        QCOMPARE(roundHalfEven(3.0), 3.0);
    }
};

QTEST_GUILESS_MAIN(TestRounding)
#include "test_rounding.moc"
