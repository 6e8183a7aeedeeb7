// The host-side parameter classes: the three taper laws against the kernel's double-precision
// laws, their bounds and single-precision results, text display and entry, and the read-only
// peak parameter.
#include "vst3/peakparameter.h"
#include "vst3/taperparameters.h"
#include "vst3/utf16text.h"

#include "PluginKernel/parametertaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <functional>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;

namespace {

// Pairs each host parameter class with the kernel taper it must match, so every test below runs
// the same checks once per law.
struct Law
{
    const char* name;
    ParameterTaper taper;
    // Returns a raw pointer; each test takes ownership at once in a unique_ptr.
    std::function<TaperedParameter*(double lo, double hi, double def)> make;
};

const Law laws[] = {
    {"log", ParameterTaper::kLog,
     [](double lo, double hi, double def) { return new LogParameter(u"L", 1, u"Hz", lo, hi, def); }},
    {"anti-log", ParameterTaper::kAntiLog,
     [](double lo, double hi, double def) { return new AntiLogParameter(u"A", 2, u"Hz", lo, hi, def); }},
    {"volt/octave", ParameterTaper::kVoltOctave,
     [](double lo, double hi, double def) { return new VoltOctaveParameter(u"V", 3, u"Hz", lo, hi, def); }},
};

// True when the value survives a trip through float unchanged, that is, it is exactly
// representable in single precision: 0.5 passes, 0.1 does not.
bool isSingle(double value)
{
    return static_cast<double>(static_cast<float>(value)) == value;
}

// Renders through the parameter's own toString, then converts the UTF-16 buffer to UTF-8 so
// results compare with narrow literals.
std::string text(const Parameter& parameter, ParamValue normalized)
{
    String128 out{};
    parameter.toString(normalized, out);
    return utf8FromUtf16(out);
}

} // namespace

TEST(TaperParameters, FollowTheKernelLawsWithinSinglePrecision)
{
    const double lo = 2.5, hi = 50.0;
    for (const Law& law : laws) {
        SCOPED_TRACE(law.name);
        std::unique_ptr<TaperedParameter> p(law.make(lo, hi, 5.0));
        // Samples 0.01 to 0.99 only; the exact ends are checked in the next test.
        for (int i = 1; i < 100; ++i) {
            const double n = i / 100.0;
            const double plain = p->toPlain(n);
            // The kernel takes the normalized value as float, and the tolerance scales with the
            // range top: 2e-6 * 50 allows 1e-4.
            EXPECT_NEAR(plain, taperedFromNormalized(law.taper, static_cast<float>(n), lo, hi), 2e-6 * hi);
            // Round trip through the host's two conversions.
            EXPECT_NEAR(p->toNormalized(plain), n, 5e-4);
            EXPECT_TRUE(isSingle(p->toNormalized(plain)));
            // The normalized value is rounded to single precision before the law.
            EXPECT_EQ(plain, p->toPlain(static_cast<float>(n)));
        }
        EXPECT_TRUE(isSingle(p->getInfo().defaultNormalizedValue));
        // A freshly made parameter sits at its default.
        EXPECT_EQ(p->getNormalized(), p->getInfo().defaultNormalizedValue);
    }
}

TEST(TaperParameters, PlainValuesAtOrBeyondTheRangeEndsGiveZeroAndOne)
{
    const double lo = 0.02, hi = 2.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Law& law : laws) {
        SCOPED_TRACE(law.name);
        std::unique_ptr<TaperedParameter> p(law.make(lo, hi, 1.0));
        EXPECT_EQ(p->toNormalized(lo), 0.0);
        // Plain values below lo or far above hi clamp to the ends.
        EXPECT_EQ(p->toNormalized(lo / 2), 0.0);
        EXPECT_EQ(p->toNormalized(hi), 1.0);
        EXPECT_EQ(p->toNormalized(hi * 1e6), 1.0);
        if (law.taper == ParameterTaper::kVoltOctave) {
            // Its position is formed in single precision: exact ends only to float accuracy.
            EXPECT_NEAR(p->toPlain(0.0), lo, 1e-7 * hi);
            EXPECT_NEAR(p->toPlain(1.0), hi, 1e-7 * hi);
        } else {
            EXPECT_EQ(p->toPlain(0.0), lo);
            // The expected top is the sum lo + (hi - lo), compared exactly, which in doubles need
            // not equal hi itself.
            EXPECT_EQ(p->toPlain(1.0), lo + (hi - lo));
        }
        // Whatever the plain value, the normalized value stays in 0..1.
        for (double wild : {-1e30, -1.0, 0.0, 1e30, nan}) {
            const double n = p->toNormalized(wild);
            EXPECT_TRUE(n >= 0.0 && n <= 1.0) << wild;
        }
    }
}

TEST(TaperParameters, TextShowsThePlainValueAndEntryReadsALeadingNumber)
{
    // A range of 10 to 1000 makes both ends render as exact numbers at any precision.
    LogParameter p(u"Freq", 7, u"Hz", 10.0, 1000.0, 100.0);
    p.setPrecision(2);
    EXPECT_EQ(text(p, 0.0), "10.00");
    EXPECT_EQ(text(p, 1.0), "1000.00");
    p.setPrecision(0);
    EXPECT_EQ(text(p, 1.0), "1000");

    // Preset to 0.25 so the refused cases below can show that a failed parse leaves the output
    // untouched.
    ParamValue n = 0.25;
    // Text after the leading number, such as a unit, is ignored.
    EXPECT_TRUE(p.fromString(u"12 Hz", n));
    EXPECT_EQ(n, p.toNormalized(12.0));
    EXPECT_TRUE(p.fromString(u"  12.5", n));
    EXPECT_EQ(n, p.toNormalized(12.5));

    // An empty string, text with no number, and text before the number are all refused.
    for (const char16_t* refused : {u"", u"Hz", u"kHz 12"}) {
        n = 0.25;
        EXPECT_FALSE(p.fromString(refused, n));
        EXPECT_EQ(n, 0.25);
    }
    // Setters store the range only; the value stays.
    const double before = p.getNormalized();
    p.setMin(1.0);
    p.setMax(2.0);
    EXPECT_EQ(p.getMin(), 1.0);
    EXPECT_EQ(p.getMax(), 2.0);
    EXPECT_EQ(p.getNormalized(), before);
}

TEST(PeakParameterTest, ShowsThreeDecimalsOrMinusInfinityAndRefusesText)
{
    // The flags pass through as given; the default normalized value is 0.5, yet the current value
    // starts at 1.0.
    PeakParameter peak(ParameterInfo::kIsReadOnly, 9, u"Meter");
    EXPECT_EQ(peak.getInfo().defaultNormalizedValue, 0.5);
    EXPECT_EQ(peak.getNormalized(), 1.0);
    EXPECT_EQ(peak.getInfo().flags, ParameterInfo::kIsReadOnly);
    // The plain value equals the normalized value.
    EXPECT_EQ(peak.toPlain(0.3), 0.3);

    // The cutoff lies between 0.0001, which shows minus infinity, and 0.00011, which already shows
    // 0.000.
    EXPECT_EQ(text(peak, 0.0001), "-\xE2\x88\x9E");
    EXPECT_EQ(text(peak, 0.0), "-\xE2\x88\x9E");
    EXPECT_EQ(text(peak, 0.00011), "0.000");
    EXPECT_EQ(text(peak, 0.5), "0.500");
    EXPECT_EQ(text(peak, 1.0), "1.000");

    ParamValue n = 0.7;
    // Text entry is always refused, and the output value keeps its 0.7.
    EXPECT_FALSE(peak.fromString(u"0.5", n));
    EXPECT_EQ(n, 0.7);
}
