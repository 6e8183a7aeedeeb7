// The editor's record of open gestures: one beginning and one end per parameter however many
// controls hold it, never an end without its beginning, everything ended at close.
#include <gtest/gtest.h>

#include "PluginKernel/parametergestures.h"

namespace {

using Tags = std::vector<int32_t>;

TEST(ParameterGestures, EachTagBeginsWithItsFirstHolderAndEndsWithItsLast)
{
    VSTGUI::ParameterGestures gestures;
    const auto* knob = reinterpret_cast<const VSTGUI::CControl*>(0x10);
    const auto* field = reinterpret_cast<const VSTGUI::CControl*>(0x20);
    const auto* pad = reinterpret_cast<const VSTGUI::CControl*>(0x30);

    EXPECT_EQ(gestures.begin(knob, {4}), Tags{4});
    EXPECT_EQ(gestures.begin(knob, {4}), Tags{}) << "a holder counts once";
    EXPECT_EQ(gestures.begin(field, {4, 1}), Tags{1}) << "4 is open already";
    EXPECT_EQ(gestures.end(knob), Tags{}) << "the field still holds 4";
    EXPECT_TRUE(gestures.isHeld(4));
    EXPECT_EQ(gestures.end(field), (Tags{4, 1}));
    EXPECT_EQ(gestures.end(field), Tags{}) << "no end without a beginning";
    EXPECT_EQ(gestures.end(pad), Tags{});

    EXPECT_EQ(gestures.begin(pad, {6, 3}), (Tags{6, 3}));
    EXPECT_EQ(gestures.begin(knob, {6}), Tags{});
    EXPECT_EQ(gestures.endAll(), (Tags{3, 6})) << "each once, in ascending order";
    EXPECT_EQ(gestures.end(pad), Tags{}) << "nothing is left to end";
    EXPECT_FALSE(gestures.isHeld(6));
    EXPECT_EQ(gestures.begin(pad, {}), Tags{});
    EXPECT_EQ(gestures.endAll(), Tags{});
}

} // namespace
