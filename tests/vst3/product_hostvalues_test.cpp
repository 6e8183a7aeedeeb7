// Values a careless host sends (NaN, infinities, numbers outside 0..1) through every entry of
// the bundle's controller and processor, on every host parameter: no exception may leave the
// module, what the host reads back stays in range, the core's values stay inside their
// parameters' ranges and the audio stays finite.
#include "productaudio.h"
#include "productbundle.h"

#include "tools/vst3host/processdriver.h"

#include "core/plugincore.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr ParamID kBypass = 0x20000;
constexpr ParamID kProgramChange = 0x70727374;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What hosts have been seen to send, and what it must turn into: NaN is ignored, everything
// else is limited to 0..1.
struct BadValue
{
    double sent;
    double limited;  // NaN: ignored
};
const BadValue kBadValues[] = {
    {kNaN, kNaN}, {kInfinity, 1.0}, {-kInfinity, 0.0}, {-1.0, 0.0}, {1.5, 1.0}, {1e300, 1.0}, {-1e300, 0.0},
};

// Reads the core's values from the saved state, taking 103 doubles (824 bytes) starting 8 bytes
// in, in the order of PluginCore's parameter list.
std::vector<double> coreValues(const vst3host::PluginInstance& plugin)
{
    const std::vector<char> state = plugin.saveState();
    std::vector<double> values(103);
    std::memcpy(values.data(), state.data() + 8, 103 * 8);
    return values;
}

// The first core parameter (by name) whose value is not finite or lies outside its range.
std::string firstValueOutOfRange(const vst3host::PluginInstance& plugin)
{
    // Built once and shared by every call; it supplies only each parameter's name and range, not
    // the values being checked.
    static const PluginCore reference;
    const std::vector<double> values = coreValues(plugin);
    for (std::size_t k = 0; k < reference.parameters.size(); ++k) {
        const PluginParameter& p = *reference.parameters[k];
        // Taking the min and max lets a parameter with minValue above maxValue still be checked.
        // The bounds are rounded to float, as the core values are expected to be in the queue
        // test, so a value stored at a rounded bound is not reported.
        const auto lowest = static_cast<float>(std::min(p.minValue, p.maxValue));
        const auto highest = static_cast<float>(std::max(p.minValue, p.maxValue));
        // NaN fails both comparisons, so the isfinite check is needed to catch it. Infinities
        // would be caught by either check.
        if (!std::isfinite(values[k]) || values[k] < lowest || values[k] > highest)
            return p.name + " = " + std::to_string(values[k]);
    }
    return {};
}

// Narrows each char16 to one char and stops at the first zero, which is enough to compare two
// texts for equality.
std::string textOf(const String128 text)
{
    std::string ascii;
    for (const char16* c = text; *c; ++c)
        ascii.push_back(static_cast<char>(*c));
    return ascii;
}

} // namespace

// Covers every host parameter and every bad value through the four conversion entries. The results
// must be equal texts, in-range plain values and in-range normalized values.
TEST(ProductHostValues, ConversionsAnswerForAnyValueWithoutThrowing)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    IEditController* controller = plugin->controller();
    for (const vst3host::ParameterDescription& p : plugin->parameters()) {
        SCOPED_TRACE(p.title);
        // Plain values at 0 and 1 bound the range. Min and max are used below because a parameter
        // can map 0 to the higher plain value.
        const double bottom = controller->normalizedParamToPlain(p.id, 0.0);
        const double top = controller->normalizedParamToPlain(p.id, 1.0);
        for (const BadValue& bad : kBadValues) {
            SCOPED_TRACE(bad.sent);
            String128 text{};
            tresult answer = kInternalError;
            EXPECT_NO_THROW(answer = controller->getParamStringByValue(p.id, bad.sent, text));
            // A NaN value may not produce a text. Any other value must produce exactly the text of
            // its clamped value, for example 1e300 shows the same text as 1.0.
            if (std::isnan(bad.limited)) {
                EXPECT_NE(answer, kResultTrue);
            } else {
                // The text of the limited value.
                String128 limitedText{};
                ASSERT_EQ(controller->getParamStringByValue(p.id, bad.limited, limitedText), kResultTrue);
                EXPECT_EQ(answer, kResultTrue);
                EXPECT_EQ(textOf(text), textOf(limitedText));
            }

            double plain = kNaN;
            EXPECT_NO_THROW(plain = controller->normalizedParamToPlain(p.id, bad.sent));
            EXPECT_GE(plain, std::min(bottom, top));
            EXPECT_LE(plain, std::max(bottom, top));

            // Plain values from anywhere: the normalized answer stays in 0..1.
            double normalized = kNaN;
            EXPECT_NO_THROW(normalized = controller->plainParamToNormalized(p.id, bad.sent));
            EXPECT_GE(normalized, 0.0);
            EXPECT_LE(normalized, 1.0);
        }
        // Typed text may be refused. If it is accepted, the preset 0.25 must have been replaced by
        // a value within 0..1.
        for (const char16* typed : {u"nan", u"inf", u"-inf", u"1e300", u"-1e300", u"-5"}) {
            ParamValue normalized = 0.25;
            tresult answer = kInternalError;
            std::u16string entry(typed);
            EXPECT_NO_THROW(answer = controller->getParamValueByString(p.id, entry.data(), normalized));
            if (answer == kResultTrue) {
                EXPECT_GE(normalized, 0.0);
                EXPECT_LE(normalized, 1.0);
            }
        }
    }
}

// A read-only parameter keeps its value whatever is sent. For writable ones, NaN leaves the value
// as it was and any other value is stored clamped.
TEST(ProductHostValues, SettingAnyValueIgnoresNaNAndLimitsTheRestOnEveryParameter)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    IEditController* controller = plugin->controller();
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
    for (const vst3host::ParameterDescription& p : plugin->parameters()) {
        if (p.id == kProgramChange)
            continue;  // a program change has its own test
        SCOPED_TRACE(p.title);
        const ParamValue before = plugin->normalizedValue(p.id);
        for (const BadValue& bad : kBadValues) {
            SCOPED_TRACE(bad.sent);
            const bool readOnly = (p.flags & ParameterInfo::kIsReadOnly) != 0;
            EXPECT_NO_THROW(controller->setParamNormalized(p.id, bad.sent));
            const ParamValue now = plugin->normalizedValue(p.id);
            if (std::isnan(bad.limited) || readOnly)
                EXPECT_EQ(now, before);
            else
                EXPECT_EQ(now, bad.limited);
            // An empty text means every core parameter is finite and within its range after this
            // set.
            EXPECT_EQ(firstValueOutOfRange(*plugin), "");
            // Controller and text display still answer.
            String128 text{};
            EXPECT_EQ(controller->getParamStringByValue(p.id, now, text), kResultTrue);
        }
        ASSERT_TRUE(producttest::rendersFiniteAudio(driver, 8));
        // Restoring the starting value keeps later parameters from running against this one left
        // at an end of its range.
        controller->setParamNormalized(p.id, before);
    }
}

// Uses a fresh instance for each bad value. Each parameter gets one queue point at sample offset
// 0, and the core value tied to it by controlID must take the converted clamped value; with NaN it
// must keep the default recorded before any point.
TEST(ProductHostValues, ProcessQueuePointsIgnoreNaNAndLimitTheRestOnEveryParameter)
{
    const PluginCore reference;
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.sent);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        vst3host::ProcessDriver driver(*plugin);
        ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
        const std::vector<double> defaults = coreValues(*plugin);
        for (const vst3host::ParameterDescription& p : plugin->parameters()) {
            SCOPED_TRACE(p.title);
            driver.inputChanges().add(p.id, 0, bad.sent);
            ASSERT_TRUE(producttest::rendersFiniteAudio(driver, 8));
            ASSERT_EQ(firstValueOutOfRange(*plugin), "");
            // A core parameter takes the limited value; NaN leaves it alone.
            const std::vector<double> values = coreValues(*plugin);
            for (std::size_t k = 0; k < reference.parameters.size(); ++k) {
                // Only core parameters whose controlID equals the host parameter's id are
                // compared. A host parameter that matches none, such as the bypass, is checked for
                // range and finite audio only.
                if (static_cast<ParamID>(reference.parameters[k]->controlID) != p.id)
                    continue;
                // With NaN the default must remain. Otherwise, for example, 1.5 clamps to 1.0,
                // normalizedToActual maps that to the parameter's actual value, and the result is
                // rounded to float before the exact comparison.
                const double expected =
                    std::isnan(bad.limited)
                        ? defaults[k]
                        : static_cast<float>(reference.parameters[k]->normalizedToActual(bad.limited, true));
                EXPECT_EQ(values[k], expected);
            }
            // Back to where it was (the bypass and the controllers have no core value).
            driver.inputChanges().add(p.id, 0, p.id == kBypass ? 0.0 : p.defaultNormalized);
            ASSERT_TRUE(producttest::rendersFiniteAudio(driver, 4));
        }
    }
}

TEST(ProductHostValues, BypassPointsIgnoreNaN)
{
    auto plugin = producttest::newInstance();
    ASSERT_TRUE(plugin);
    vst3host::ProcessDriver driver(*plugin);
    ASSERT_EQ(driver.start({48000.0, 64, kOffline, 120.0}), kResultOk);
    driver.inputChanges().add(kBypass, 0, 1.0);
    ASSERT_EQ(driver.process(64), kResultOk);
    driver.inputChanges().add(kBypass, 0, kNaN);
    ASSERT_EQ(driver.process(64), kResultOk);
    // Byte 832 is the one just after the 103 values that coreValues reads (8 + 103·8 = 832). It
    // still holds 1 from the first point because the NaN point was ignored.
    EXPECT_EQ(plugin->saveState()[832], 1) << "still bypassed";
}

// A program change that is clamped lands on an end program. The whole saved state must then equal
// that of a fresh instance that selected the same program directly.
TEST(ProductHostValues, ProgramChangeIgnoresNaNAndLimitsTheRest)
{
    auto expectedFor = [](int32 program) {
        auto plugin = producttest::newInstance();
        EXPECT_EQ(plugin->selectProgram(program), kResultOk);
        return plugin->saveState();
    };
    // Values clamped to 0 select program 0, and values clamped to 1 select program 24.
    const std::vector<char> first = expectedFor(0);
    const std::vector<char> last = expectedFor(24);

    const struct
    {
        double sent;
        const std::vector<char>* expected;  // null: nothing changes
    } cases[] = {{kNaN, nullptr}, {-kInfinity, &first}, {-1.0, &first}, {kInfinity, &last}, {1e300, &last}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        auto plugin = producttest::newInstance();
        ASSERT_TRUE(plugin);
        // Starting from "Tyrant" gives a known state, so the NaN case can show that the state is
        // left byte for byte unchanged.
        ASSERT_EQ(plugin->selectProgram("Tyrant"), kResultOk);
        const std::vector<char> before = plugin->saveState();
        tresult answer = kInternalError;
        EXPECT_NO_THROW(answer = plugin->controller()->setParamNormalized(kProgramChange, c.sent));
        // A null expectation means the call must not report kResultTrue and the saved state must
        // not change.
        if (c.expected) {
            EXPECT_EQ(answer, kResultTrue);
            EXPECT_EQ(plugin->saveState(), *c.expected);
        } else {
            EXPECT_NE(answer, kResultTrue);
            EXPECT_EQ(plugin->saveState(), before);
        }
    }
}
