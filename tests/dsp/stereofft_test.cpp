// The transforms in each vector form this CPU runs, against the plain DFT and known spectra.
#include "dsp/stereofft.h"
#include "tests/support/vectorformtests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using Cx = std::complex<double>;

struct StereoSignal
{
    std::vector<double> left, right;
};

// The seed is offset by N in each test (100 + N, 200 + N, 300 + N), so every size and test gets
// its own signal.
StereoSignal randomSignal(int N, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    StereoSignal s{std::vector<double>(N), std::vector<double>(N)};
    for (int n = 0; n < N; ++n) {
        s.left[n] = uniform(generator);
        s.right[n] = uniform(generator);
    }
    return s;
}

// Each sample pair goes into the two time-domain slots of a StereoComplex. The other two fields
// are filled with NaN and 1e300 after that, so any read of them would show up in the spectrum.
std::vector<StereoComplex> timeLayout(const StereoSignal& s)
{
    std::vector<StereoComplex> frames(s.left.size());
    for (size_t n = 0; n < frames.size(); ++n) {
        frames[n].frameLeft() = s.left[n];
        frames[n].frameRight() = s.right[n];
        // The forward transform must not read the other two floats.
        frames[n].rightRe = std::nan("");
        frames[n].rightIm = 1e300;
    }
    return frames;
}

// Naive DFT, independent of the code under test: X[k] = sum x[n] exp(-j 2 pi k n / N).
std::vector<Cx> naiveDft(const std::vector<double>& x)
{
    const size_t N = x.size();
    std::vector<Cx> X(N);
    // (k * n) % N reduces the phase before it becomes a double. For N = 1024 and k = n = 1023, k *
    // n = 1046529 reduces to 1, giving exactly -2 pi / 1024 instead of a large angle with rounding
    // error.
    for (size_t k = 0; k < N; ++k)
        for (size_t n = 0; n < N; ++n)
            X[k] += x[n] * std::polar(1.0, -2.0 * std::numbers::pi * double((k * n) % N) / double(N));
    return X;
}

class StereoFftSizes : public testsupport::CasesInEachVectorForm<int> {};

TEST_P(StereoFftSizes, ForwardMatchesNaiveDftOnBothChannels)
{
    // testCase() is the size from the combined parameter. The assertion checks that the transform
    // really runs in the vector form this instance is meant to test.
    const int N = testCase();
    const StereoSignal signal = randomSignal(N, 100u + unsigned(N));
    const std::vector<Cx> left = naiveDft(signal.left), right = naiveDft(signal.right);

    STARFFT fft(N);
    ASSERT_EQ(fft.vectorForm(), expectedForm(StereoTransformPlan::widestVectorForm));
    const std::vector<StereoComplex> input = timeLayout(signal);
    fft.forward(input.data());

    // The bound grows as N log2(2N). For N = 1024 it is 1e-13 * 1024 * 11, about 1.1e-9.
    const double tolerance = 1e-13 * N * std::log2(2.0 * N);
    for (int k = 0; k < N; ++k) {
        const StereoComplex& bin = fft.getSpectrum()[k];
        ASSERT_NEAR(bin.leftRe, left[k].real(), tolerance) << "N " << N << " bin " << k;
        ASSERT_NEAR(bin.leftIm, left[k].imag(), tolerance) << "N " << N << " bin " << k;
        ASSERT_NEAR(bin.rightRe, right[k].real(), tolerance) << "N " << N << " bin " << k;
        ASSERT_NEAR(bin.rightIm, right[k].imag(), tolerance) << "N " << N << " bin " << k;
    }
    // DC and Nyquist bins of real signals are real (up to the rounding of W(N/2) ~ -1).
    EXPECT_NEAR(fft.getSpectrum()[0].leftIm, 0.0, tolerance);
    // DC is checked on the left channel and Nyquist on the right, so each channel gets one of the
    // two real bins.
    EXPECT_NEAR(fft.getSpectrum()[N / 2].rightIm, 0.0, tolerance);
}

TEST_P(StereoFftSizes, InverseOfForwardRestoresSamplesWithZeroImaginaryParts)
{
    const int N = testCase();
    const StereoSignal signal = randomSignal(N, 200u + unsigned(N));
    STARFFT forward(N);
    STBRFFT inverse(N);
    ASSERT_EQ(inverse.vectorForm(), expectedForm(StereoTransformPlan::widestVectorForm));
    const std::vector<StereoComplex> input = timeLayout(signal);
    forward.forward(input.data());
    // The spectrum is copied because inverse() overwrites the lower half of its argument, as the
    // test below shows.
    std::vector<StereoComplex> bins(forward.getSpectrum(), forward.getSpectrum() + N);

    inverse.inverse(bins.data());
    // Before normalising, the result is N times the samples.
    EXPECT_NEAR(inverse.getInverseResult()[N - 1].leftRe, N * signal.left[N - 1], 1e-12 * N);
    inverse.normalizeResult();

    // The bound grows only as log2(2N). For N = 1024 it is 1e-14 * 11 * 4, about 4.4e-13.
    const double tolerance = 1e-14 * std::log2(2.0 * N) * 4.0;
    for (int n = 0; n < N; ++n) {
        const StereoComplex& sample = inverse.getInverseResult()[n];
        ASSERT_NEAR(sample.leftRe, signal.left[n], tolerance) << "N " << N << " n " << n;
        ASSERT_NEAR(sample.rightRe, signal.right[n], tolerance) << "N " << N << " n " << n;
        // Equality is exact: the inverse must leave the imaginary parts at exactly zero, not just
        // near it.
        ASSERT_EQ(sample.leftIm, 0.0);
        ASSERT_EQ(sample.rightIm, 0.0);
    }
}

// Ten power-of-two sizes from 2 to 1024 are crossed with every vector form up to the widest. Each
// test is named by its size, then "_", then the form name.
INSTANTIATE_TEST_SUITE_P(PowersOfTwo, StereoFftSizes,
                         ::testing::Combine(::testing::Values(2, 4, 8, 16, 32, 64, 128, 256, 512, 1024),
                                            testsupport::formsUpTo(StereoTransformPlan::widestVectorForm)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "_"
                                  + testsupport::formName(std::get<1>(info.param));
                         });

class StereoFftForms : public testsupport::EachVectorForm {};

TEST_P(StereoFftForms, KnownSignalsGiveTheirTextbookSpectra)
{
    // With N = 64, the constant signal gives 64 at bin 0, and the one-cycle cosine gives N / 2 =
    // 32 at bins 1 and 63.
    constexpr int N = 64;
    struct Case
    {
        const char* name;
        double (*left)(int n);
        double (*right)(int n);
        Cx (*leftBin)(int k);
        Cx (*rightBin)(int k);
    };
    const Case cases[] = {
        {"left unit impulse", [](int n) { return n == 0 ? 1.0 : 0.0; }, [](int) { return 0.0; },
         [](int) { return Cx(1.0); }, [](int) { return Cx(0.0); }},
        {"constant one", [](int) { return 1.0; }, [](int) { return 1.0; },
         [](int k) { return Cx(k == 0 ? N : 0.0); }, [](int k) { return Cx(k == 0 ? N : 0.0); }},
        {"cosine on the left", [](int n) { return std::cos(2.0 * std::numbers::pi * n / N); },
         [](int) { return 0.0; }, [](int k) { return Cx(k == 1 || k == N - 1 ? N / 2.0 : 0.0); },
         [](int) { return Cx(0.0); }},
    };
    for (const Case& c : cases) {
        std::vector<StereoComplex> input(N);
        for (int n = 0; n < N; ++n) {
            input[n].frameLeft() = c.left(n);
            input[n].frameRight() = c.right(n);
        }
        STARFFT fft(N);
        fft.forward(input.data());
        for (int k = 0; k < N; ++k) {
            const StereoComplex& bin = fft.getSpectrum()[k];
            ASSERT_NEAR(bin.leftRe, c.leftBin(k).real(), 1e-12) << c.name << " bin " << k;
            ASSERT_NEAR(bin.leftIm, c.leftBin(k).imag(), 1e-12) << c.name << " bin " << k;
            ASSERT_NEAR(bin.rightRe, c.rightBin(k).real(), 1e-12) << c.name << " bin " << k;
            ASSERT_NEAR(bin.rightIm, c.rightBin(k).imag(), 1e-12) << c.name << " bin " << k;
        }
    }
}

// A unit impulse only ever meets additions of zeros and multiplications by 1: exact.
TEST_P(StereoFftForms, UnitImpulseGivesExactlyOneInEveryBin)
{
    constexpr int N = 256;
    std::vector<StereoComplex> input(N);
    input[0].frameLeft() = 1.0;
    STARFFT fft(N);
    fft.forward(input.data());
    for (int k = 0; k < N; ++k) {
        ASSERT_EQ(fft.getSpectrum()[k].leftRe, 1.0) << k;
        ASSERT_EQ(fft.getSpectrum()[k].leftIm, 0.0) << k;
        // The right channel is all zeros, so every one of its bins must be exactly 0.
        ASSERT_EQ(fft.getSpectrum()[k].rightRe, 0.0) << k;
    }
}

TEST(StereoFft, InverseOverwritesTheLowerHalfOfItsArgument)
{
    constexpr int N = 16;
    const std::vector<StereoComplex> input = timeLayout(randomSignal(N, 7));
    STARFFT forward(N);
    forward.forward(input.data());
    const std::vector<StereoComplex> spectrum(forward.getSpectrum(), forward.getSpectrum() + N);
    std::vector<StereoComplex> bins = spectrum;

    STBRFFT inverse(N);
    inverse.inverse(bins.data());
    int changed = 0;
    // Bins 0 to N/2 are where inverse() may write. For N = 16 that is 9 bins, and more than N / 4
    // = 4 of them must have changed.
    for (int k = 0; k <= N / 2; ++k)
        changed += bins[k].leftRe != spectrum[k].leftRe || bins[k].rightIm != spectrum[k].rightIm;
    EXPECT_GT(changed, N / 4);
    for (int k = N / 2 + 1; k < N; ++k)  // above N/2 nothing is written
        EXPECT_EQ(bins[k].leftRe, spectrum[k].leftRe);
}

TEST(StereoFft, ResultHelpersScaleAndMeasure)
{
    constexpr int N = 32;
    std::vector<StereoComplex> input(N);
    for (int n = 0; n < N; ++n) {
        input[n].frameLeft() = std::sin(2.0 * std::numbers::pi * 3.0 * n / N);
        input[n].frameRight() = n == 0 ? 2.0 : 0.0;
    }
    STARFFT forward(N);
    forward.forward(input.data());
    // Three cycles of a sine in 32 samples give bin 3 = 0 - 16j. toMagnitude sets the real part to
    // |X| = 16 and keeps -16 as the imaginary part. The right channel, an impulse of 2, gives 2 in
    // every bin.
    forward.toMagnitude();
    EXPECT_NEAR(forward.getSpectrum()[3].leftRe, N / 2.0, 1e-12);
    EXPECT_NEAR(forward.getSpectrum()[3].leftIm, -N / 2.0, 1e-12);  // imaginary part kept
    EXPECT_NEAR(forward.getSpectrum()[5].rightRe, 2.0, 1e-12);
    // The transform is run again because toMagnitude replaced the spectrum in place.
    forward.forward(input.data());
    forward.toDecibels();  // bin 3 of the sine has magnitude N/2
    // Magnitude 16 gives 20 log10(16), about 24.08 dB.
    EXPECT_NEAR(forward.getSpectrum()[3].leftRe, 20.0 * std::log10(N / 2.0), 1e-9);

    std::vector<StereoComplex> bins(N);
    for (int k = 0; k < N; ++k)
        bins[k] = {1.0, 0.0, 1.0, 0.0};
    STBRFFT inverse(N);
    inverse.inverse(bins.data());
    inverse.scaleResult(3.0);
    EXPECT_DOUBLE_EQ(inverse.getInverseResult()[0].leftRe, 3.0);
    EXPECT_DOUBLE_EQ(inverse.getInverseResult()[0].rightRe, 3.0);
}

// The print output is captured from stdout and returned as a string.
std::string printed(STRFFT& fft, int32_t start, int32_t count)
{
    ::testing::internal::CaptureStdout();
    fft.print(start, count);
    return ::testing::internal::GetCapturedStdout();
}

TEST(StereoFft, PrintWritesBothChannelsOfValidRangesOnly)
{
    constexpr int N = 4;
    std::vector<StereoComplex> input(N);
    input[0].frameLeft() = 1.0;
    input[0].frameRight() = 0.5;
    STARFFT forward(N);
    forward.forward(input.data());
    // The forward transform prints each bin as "F[k] = (re,im)", with a Left line followed by a
    // Right line.
    EXPECT_EQ(printed(forward, 0, 1), "F[0] = (1,0) Left \nF[0] = (0.5,0) Right \n");

    STBRFFT inverse(N);
    // The inverse transform prints with lowercase "f", and a new inverse object holds zeros. The
    // base type prints nothing at all.
    EXPECT_EQ(printed(inverse, 3, 1), "f[3] = (0,0) Left \nf[3] = (0,0) Right \n");

    STRFFT base(N);
    EXPECT_EQ(printed(base, 0, 1), "");

    // Out of range, empty, negative, and a count whose sum with start overflows 32 bits.
    const std::pair<int32_t, int32_t> rejected[] = {
        {0, N + 1}, {0, 0}, {-1, 2}, {1, -1}, {1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    // Each rejected pair is out of range, empty, negative, or has start + count overflowing int32,
    // and must print nothing.
    for (auto [start, count] : rejected)
        EXPECT_EQ(printed(forward, start, count), "") << start << ", " << count;

    ::testing::internal::CaptureStdout();
    forward.printAll();
    const std::string all = ::testing::internal::GetCapturedStdout();
    // printAll writes two lines per bin, so 8 lines for N = 4.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2 * N);
}

// The packed forms the partitioned convolver uses: a zero-padded block given as packed sample
// pairs gives the full transform's bins 0 .. N/2 - 1 with the Nyquist bin in bin 0's imaginary
// parts, and the packed inverse of such a half spectrum gives N/2 times the samples as pairs.
TEST_P(StereoFftForms, PackedFormsAgreeWithTheFullTransforms)
{
    // For N = 2, N / 4 is 0, which is why one packed pair is still allocated through std::max.
    for (int N : {2, 4, 8, 16, 128, 512}) {
        StereoSignal signal = randomSignal(N, 300u + unsigned(N));
        for (int n = N / 2; n < N; ++n)
            signal.left[n] = signal.right[n] = 0.0;  // the zero padding
        STARFFT full(N), packed(N);
        full.forward(timeLayout(signal).data());
        std::vector<StereoComplex> pairs(static_cast<size_t>(std::max(1, N / 4)));
        // Sample n goes into pair n / 2, at slot n % 2, with left in the first two doubles and
        // right in the next two. For example, n = 5 goes to pairs[2], with left in slot 1 and
        // right in slot 3. This relies on leftRe, leftIm, rightRe and rightIm lying next to each
        // other.
        for (int n = 0; n < N / 2; ++n) {
            double* pair = &pairs[static_cast<size_t>(n / 2)].leftRe;
            pair[n % 2] = signal.left[n];
            pair[2 + n % 2] = signal.right[n];
        }
        packed.forwardZeroPaddedPacked(pairs.data());

        const double tolerance = 1e-13 * N;
        const StereoComplex* X = full.getSpectrum();
        const StereoComplex* H = packed.getSpectrum();
        EXPECT_NEAR(H[0].leftRe, X[0].leftRe, tolerance) << N;
        // The Nyquist bin is real for real input, so the packed form stores it in bin 0's
        // imaginary parts.
        EXPECT_NEAR(H[0].leftIm, X[N / 2].leftRe, tolerance) << N;  // Nyquist, packed
        EXPECT_NEAR(H[0].rightIm, X[N / 2].rightRe, tolerance) << N;
        for (int k = 1; k < N / 2; ++k) {
            ASSERT_NEAR(H[k].leftRe, X[k].leftRe, tolerance) << N << " bin " << k;
            ASSERT_NEAR(H[k].leftIm, X[k].leftIm, tolerance) << N << " bin " << k;
            ASSERT_NEAR(H[k].rightRe, X[k].rightRe, tolerance) << N << " bin " << k;
            ASSERT_NEAR(H[k].rightIm, X[k].rightIm, tolerance) << N << " bin " << k;
        }

        STBRFFT inverse(N);
        inverse.inversePacked(H);
        const StereoComplex* y = inverse.getInverseResult();
        for (int n = 0; n < N; ++n) {
            const double* pair = &y[n / 2].leftRe;
            // The packed inverse yields N/2 times the samples, so the 2 / N factor undoes that.
            // Samples from N/2 upward must come back as the zero padding.
            ASSERT_NEAR(pair[n % 2] * 2.0 / N, signal.left[n], 1e-14 * N) << N << " sample " << n;
            ASSERT_NEAR(pair[2 + n % 2] * 2.0 / N, signal.right[n], 1e-14 * N) << N << " sample " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, StereoFftForms, testsupport::formsUpTo(StereoTransformPlan::widestVectorForm),
                         testsupport::formTestName);

TEST(StereoFft, RejectsSizesThatAreNotPowersOfTwo)
{
    for (int32_t N : {-8, 0, 1, 3, 6, 100})
        EXPECT_THROW(STARFFT{N}, std::invalid_argument) << N;
    EXPECT_NO_THROW(STBRFFT{2});
}

} // namespace
