/*
 * Checks the single-precision FFT helpers against hand-worked transforms and against a direct
 * double-precision DFT. The forward and inverse transforms work in place and zero-pad the input to
 * the next power of two. ifft's flag chooses whether the result is divided by the length. The bit
 * reversal, normalisation, padding and copy-on-write behaviour are each checked on small vectors
 * where every value can be worked by hand.
 */
#include "core/common/modules/zmath.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <cmath>

namespace ZMath = Utility::ZMath;
using Complex = std::complex<float>;
using ZMath::ComplexVector;

// Lets ComplexVector be used as a QFETCH column type in the data-driven cases.
Q_DECLARE_METATYPE(ComplexVector)

namespace {

// Compares element by element using the magnitude of the complex difference. The first failure
// stores a readable reason in why, which the macro below passes on to the test report.
bool near(const ComplexVector& actual, const ComplexVector& expected, float tolerance, QString* why)
{
    if (actual.size() != expected.size()) {
        *why = QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
        return false;
    }
    for (int i = 0; i < actual.size(); ++i) {
        if (std::abs(actual.at(i) - expected.at(i)) > tolerance) {
            *why = QStringLiteral("element %1: (%2, %3), expected (%4, %5)")
                       .arg(i)
                       .arg(double(actual.at(i).real()))
                       .arg(double(actual.at(i).imag()))
                       .arg(double(expected.at(i).real()))
                       .arg(double(expected.at(i).imag()));
            return false;
        }
    }
    return true;
}

// The do/while(false) wrapper makes the macro one statement and gives why its own scope. QVERIFY2
// returns from the calling test function on failure.
#define COMPARE_NEAR(actual, expected, tolerance)                                                 \
    do {                                                                                          \
        QString why;                                                                              \
        QVERIFY2(near((actual), (expected), (tolerance), &why), qPrintable(why));                 \
    } while (false)

// The definition the transform must agree with, in double precision.
ComplexVector naiveDft(const ComplexVector& x, bool inverse)
{
    const int n = x.size();
    ComplexVector result(n);
    // The kernel sign is -1 for the forward transform and +1 for the inverse. No 1/N factor is
    // applied, so this matches ifft called with false.
    const double sign = inverse ? 1.0 : -1.0;
    for (int k = 0; k < n; ++k) {
        std::complex<double> sum = 0.0;
        for (int m = 0; m < n; ++m) {
            // It takes O(n²) work, which is fine up to the 1024-point rows. The inputs here are
            // always powers of two, so the result is comparable without padding.
            const double angle = sign * 2.0 * M_PI * double(k) * double(m) / double(n);
            sum += std::complex<double>(x.at(m)) * std::polar(1.0, angle);
        }
        result[k] = Complex(float(sum.real()), float(sum.imag()));
    }
    return result;
}

ComplexVector sampleSignal(int n)
{
    // Gives a fixed signal that is not periodic in the test lengths, so the real and imaginary
    // parts are both non-trivial and no bin is zero by accident.
    ComplexVector x(n);
    for (int i = 0; i < n; ++i)
        x[i] = Complex(std::sin(0.3f * float(i)) + 0.25f * float(i % 3), std::cos(0.7f * float(i)) - 0.5f);
    return x;
}

} // namespace

class TestFft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownTransforms_data()
    {
        QTest::addColumn<ComplexVector>("input");
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<ComplexVector>("expected");
        QTest::newRow("impulse") << ComplexVector{1, 0, 0, 0} << false << ComplexVector{1, 1, 1, 1};
        QTest::newRow("constant") << ComplexVector{1, 1, 1, 1} << false << ComplexVector{4, 0, 0, 0};
        // The kernel sign: forward e^(-2πi·k·m/N), inverse e^(+2πi·k·m/N).
        QTest::newRow("shifted impulse, forward")
            << ComplexVector{0, 1, 0, 0} << false << ComplexVector{1, Complex(0, -1), -1, Complex(0, 1)};
        QTest::newRow("shifted impulse, inverse")
            << ComplexVector{0, 1, 0, 0} << true << ComplexVector{1, Complex(0, 1), -1, Complex(0, -1)};
        // The input is padded to {1, 2, 3, 0}. Bin 1 is 1 + 2·(-i) + 3·(-1) + 0·i = -2 - 2i, and
        // bin 2 is 1 - 2 + 3 = 2.
        QTest::newRow("three padded to four")
            << ComplexVector{1, 2, 3} << false << ComplexVector{6, Complex(-2, -2), 2, Complex(-2, 2)};
        QTest::newRow("one element") << ComplexVector{Complex(3, -4)} << false << ComplexVector{Complex(3, -4)};
    }

    void knownTransforms()
    {
        QFETCH(ComplexVector, input);
        QFETCH(bool, inverse);
        QFETCH(ComplexVector, expected);
        if (inverse)
            ZMath::ifft(input, false);
        else
            ZMath::fft(input);
        COMPARE_NEAR(input, expected, 1e-5f);
    }

    void agreesWithDefinition_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inverse");
        for (int n : {2, 8, 64, 1024}) {
            QTest::addRow("forward %d", n) << n << false;
            QTest::addRow("inverse %d", n) << n << true;
        }
    }

    void agreesWithDefinition()
    {
        QFETCH(int, size);
        QFETCH(bool, inverse);
        const ComplexVector x = sampleSignal(size);
        ComplexVector y = x;
        if (inverse)
            ZMath::ifft(y, false);
        else
            ZMath::fft(y);
        // The twiddle recurrence accumulates single-precision rounding with the length.
        COMPARE_NEAR(y, naiveDft(x, inverse), 2e-3f * std::sqrt(float(size)));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1") << 1;
        QTest::newRow("3 (padded)") << 3;
        QTest::newRow("16") << 16;
        QTest::newRow("100 (padded)") << 100;
        QTest::newRow("4096") << 4096;
    }

    void roundTrip()
    {
        QFETCH(int, size);
        const ComplexVector x = sampleSignal(size);
        const int padded = ZMath::nextPowerOfTwo(size);
        ComplexVector expected = x;
        // Sizes that are not powers of two are padded by fft, for example 100 becomes 128. The
        // round trip therefore returns the input followed by zeros, not the original length.
        expected.resize(padded); // zeros at the end

        ComplexVector y = x;
        ZMath::fft(y);
        QCOMPARE(y.size(), padded);
        ZMath::ifft(y, true);
        COMPARE_NEAR(y, expected, 1e-4f);

        ComplexVector scaled = x;
        ZMath::fft(scaled);
        // Without normalisation the round trip gives padded times the input, so both the expected
        // values and the tolerance are scaled by the padded length.
        ZMath::ifft(scaled, false);
        ComplexVector n_times = expected;
        for (Complex& value : n_times)
            value *= float(padded);
        COMPARE_NEAR(scaled, n_times, 1e-4f * float(padded));
    }

    void emptyAndSingle()
    {
        // Empty and one-element inputs must pass through all three helpers without logging
        // anything and without changing the data.
        TolvexTest::MessageCapture capture;
        ComplexVector empty;
        ZMath::fft(empty);
        ZMath::ifft(empty, true);
        ZMath::normalize(empty);
        QVERIFY(empty.isEmpty());

        ComplexVector single{Complex(2, 5)};
        ZMath::ifft(single, true);
        QCOMPARE(single, ComplexVector{Complex(2, 5)});
        QVERIFY(capture.isEmpty());
    }

    void bitReverse()
    {
        ComplexVector x;
        for (int i = 0; i < 8; ++i)
            x.append(Complex(float(i), 0));
        ZMath::bitReverse(x);
        // This is the 3-bit reversal of each index: position 1 (001) receives element 4 (100), and
        // position 3 (011) receives element 6 (110).
        const float order[] = {0, 4, 2, 6, 1, 5, 3, 7};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(x.at(i).real(), order[i]);
    }

    void normalize()
    {
        ComplexVector x{Complex(4, -8), Complex(2, 0), 0, Complex(0, 1)};
        ZMath::normalize(x);
        // Every element ends up divided by 4, which is also the length of the vector; for example,
        // (4, -8) becomes (1, -2).
        QCOMPARE(x, (ComplexVector{Complex(1, -2), Complex(0.5f, 0), 0, Complex(0, 0.25f)}));
    }

    void padVector()
    {
        ComplexVector x{1, 2};
        ZMath::padVector(x, 5, Complex(7, 7));
        QCOMPARE(x, (ComplexVector{1, 2, Complex(7, 7), Complex(7, 7), Complex(7, 7)}));

        ComplexVector eight(8, Complex(1, 1));
        const ComplexVector before = eight;
        // A target that is not larger than the current size logs these two warnings in this order
        // and leaves the vector unchanged. The equal case is still reported with ">".
        QTest::ignoreMessage(QtWarningMsg, "Utility::ZMath >> padVector..");
        QTest::ignoreMessage(QtWarningMsg, "Utility::ZMath >> vector size must be smaller than target size: 8 > 8");
        ZMath::padVector(eight, 8, Complex(0, 0));
        QCOMPARE(eight, before);

        QTest::ignoreMessage(QtWarningMsg, "Utility::ZMath >> padVector..");
        QTest::ignoreMessage(QtWarningMsg, "Utility::ZMath >> vector size must be smaller than target size: 8 > 4");
        ZMath::padVector(eight, 4, Complex(0, 0));
        QCOMPARE(eight, before);
    }

    void sharedCopyIsNotChanged()
    {
        const ComplexVector original{1, 0, 0, 0};
        ComplexVector copy = original; // implicitly shared until written
        ZMath::fft(copy);
        // The original must stay an impulse, so fft has to detach the shared copy before it writes
        // its result.
        QCOMPARE(original, (ComplexVector{1, 0, 0, 0}));
    }
};

TOLVEX_TEST_MAIN(TestFft)
#include "tst_fft.moc"
