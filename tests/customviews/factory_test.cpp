/*
 * Tests how the editor's view factory turns one UIAttributes element into one of the plugin's
 * custom controls, or into null when the name or a required attribute is refused. The element
 * helper builds the attributes each case feeds to createView. The as helper downcasts the result
 * and records a failure if the type is wrong. Later tests check three more things: which views are
 * announced through the fixture's connector and under what name, that values pushed from another
 * thread reach the views only on the editor's timer tick, and that a full editor build binds,
 * draws and withdraws the views. Each test calls open before it touches gui or connector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "PluginKernel/canimknobex.h"
#include "PluginKernel/ckickbuttonex.h"
#include "PluginKernel/csliderex.h"
#include "PluginKernel/customknobview.h"
#include "PluginKernel/customoptionmenu.h"
#include "PluginKernel/customtextlabel.h"
#include "PluginKernel/cvumeterex.h"
#include "PluginKernel/cxypadex.h"
#include "PluginKernel/knoblinkcontroller.h"
#include "PluginKernel/textbuttonex.h"
#include "PluginKernel/waveview.h"
#include "fixtures/factoryfixture.h"
#include "fixtures/framecolour.h"
#include "gui/platform/headless/manualclock.h"
#include "support/editorfixture.h"
#include "support/pixels.h"

using namespace VSTGUI;
using namespace customviewtest;

namespace {

using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

// An element at (10, 20) of 40 × 40 with the given name and further attributes.
SharedPointer<UIAttributes> element(const char* name, Attributes more = {}, bool placed = true)
{
    // The shared pointer owns the attributes, so each case can hold its element in a vector for
    // the whole loop.
    auto attributes = owned(new UIAttributes);
    // A null name leaves custom-view-name unset, which is how the first case checks a nameless
    // element. An empty string is set as given and is checked as a separate case.
    if (name)
        attributes->setAttribute("custom-view-name", name);
    // Passing placed as false leaves out origin and size; the CustomWaveView case shows that the
    // factory then refuses the element.
    if (placed) {
        attributes->setAttribute("origin", "10, 20");
        attributes->setAttribute("size", "40, 40");
    }
    // Further attributes are set after origin and size, so one named origin or size would replace
    // the default.
    for (const auto& [key, value] : more)
        attributes->setAttribute(key, value);
    return attributes;
}

using FactoryTest = FactoryFixture;

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void. On a type mismatch the test goes on and the returned pointer is null.
template <typename T>
T* as(CView* view)
{
    auto* typed = dynamic_cast<T*>(view);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// Each case either carries a check, in which case the view must be built and then pass the check,
// or carries an empty check, in which case createView must return null.
TEST_F(FactoryTest, BuildsEachKnownNameFromItsAttributes)
{
    open();
    using Check = std::function<void(CView*)>;
    // Pairs one element with what the built view must satisfy.
    struct Case
    {
        SharedPointer<UIAttributes> attributes;
        Check check; // empty: nothing is built
    };
    // These cases show how names are read. A known keyword may sit inside a longer name, as in "A
    // Trevok_DynamicMenu B". TrackPad tags must come as X then Y. Kick and text buttons take their
    // notify mode from a D, U or DU suffix. Knobs, buttons, sliders and meters are refused when a
    // needed bitmap, sub-pixmap count or parameter-backed control-tag is missing.
    const std::vector<Case> cases = {
        {element(nullptr), {}},
        {element(""), {}},
        {element("UnitsLabel"), {}},
        {element("CustomWaveView", {}, false), {}},
        {element("CustomWaveView"),
         [&](CView* v) {
             auto* wave = as<WaveView>(v);
             // No control-tag attribute was given, so the tag stays -1.
             EXPECT_EQ(wave->getTag(), -1);
             // The listener is the editor controller itself.
             EXPECT_EQ(wave->getListener(), static_cast<IControlListener*>(gui.get()));
             // Origin (10, 20) plus size 40 × 40 gives the rect from (10, 20) to (50, 60).
             EXPECT_EQ(wave->getViewSize(), CRect(10, 20, 50, 60));
             // The history length equals the view's width of 40.
             EXPECT_EQ(wave->historyLength, 40);
         }},
        {element("CustomSpectrumView", {{"control-tag", "Wave"}}),
         [](CView* v) { EXPECT_EQ(as<WaveView>(v)->getTag(), kWaveTag); }},
        {element("A Trevok_DynamicMenu B", {{"control-tag", "Menu"}}),
         [](CView* v) { EXPECT_EQ(as<CustomOptionMenu>(v)->getTag(), kMenuTag); }},
        {element("xTrevok_DynamicLabely", {{"control-tag", "Menu"}}),
         [](CView* v) { as<CustomTextLabel>(v); }},
        {element("CustomKnobView", {{"control-tag", "KnobView"}, {"bitmap", "strip3"}, {"height-of-one-image", "40"},
                                    {"sub-pixmaps", "3"}, {"background-offset", "2, 3"}}),
         [](CView* v) {
             auto* knob = as<CustomKnobView>(v);
             EXPECT_EQ(knob->getNumSubPixmaps(), 3);
             EXPECT_EQ(knob->getHeightOfOneImage(), 40);
             // The background-offset string "2, 3" is parsed into a point.
             EXPECT_EQ(knob->getBackOffset(), CPoint(2, 3));
             ASSERT_NE(knob->getBackground(), nullptr);
             // 120 is three images of 40 pixels each.
             EXPECT_EQ(knob->getBackground()->getHeight(), 120) << "strip3.png from the module resources";
         }},
        {element("CustomKnobView", {{"control-tag", "KnobView"}, {"bitmap", "strip3"}, {"height-of-one-image", "40"}}),
         {}},
        {element("CustomKnobView",
                 {{"control-tag", "NoParameter"}, {"bitmap", "strip3"}, {"height-of-one-image", "40"}, {"sub-pixmaps", "3"}}),
         {}},
        {element("TrackPad__X12_Y13"),
         [](CView* v) {
             // The X and Y tags are read from the digits in the name itself.
             auto* pad = as<CXYPadEx>(v);
             EXPECT_EQ(pad->xTag, 12);
             EXPECT_EQ(pad->yTag, 13);
             EXPECT_EQ(pad->getTag(), -1);
             // Without a control-tag the pad has tag -1 and no listener at this stage.
             EXPECT_EQ(pad->getListener(), nullptr);
         }},
        {element("TrackPad__Y12_X13"), {}},
        {element("TrackPad__X12"), {}},
        {element("CustomKickButtonDU", {{"control-tag", "Kick"}, {"bitmap", "kick"}}),
         [](CView* v) { EXPECT_EQ(as<CKickButtonEx>(v)->notifyMode, kNotifyOnPressAndRelease); }},
        {element("CustomKickButtonD", {{"control-tag", "Kick"}, {"bitmap", "kick"}}),
         [](CView* v) { EXPECT_EQ(as<CKickButtonEx>(v)->notifyMode, kNotifyOnPress); }},
        {element("CustomKickButtonU", {{"control-tag", "Kick"}, {"bitmap", "kick"}}),
         [](CView* v) { EXPECT_EQ(as<CKickButtonEx>(v)->notifyMode, kNotifyOnRelease); }},
        {element("CustomKickButton", {{"control-tag", "Kick"}, {"bitmap", "missing"}}),
         [](CView* v) {
             // With no D or U suffix the button notifies on release, the same as U.
             EXPECT_EQ(as<CKickButtonEx>(v)->notifyMode, kNotifyOnRelease);
             EXPECT_FALSE(v->getBackground()->isLoaded()) << "a missing resource still builds the button";
         }},
        {element("CustomKickButtonX", {{"control-tag", "Kick"}, {"bitmap", "kick"}}), {}},
        {element("CustomKickButtonD", {{"control-tag", "Kick"}}), {}},
        {element("CustomTextButtonD", {{"control-tag", "Text"}, {"title", "Go"}}),
         [](CView* v) {
             // The D suffix selects notify on press. The button keeps the title attribute, uses
             // kick style and takes its tag from the "Text" control-tag.
             auto* button = as<TextButtonEx>(v);
             EXPECT_EQ(button->notifyMode, kNotifyOnPress);
             EXPECT_EQ(button->getTitle(), "Go");
             EXPECT_EQ(button->getStyle(), CTextButton::kKickStyle);
             EXPECT_EQ(button->getTag(), kTextTag);
         }},
        {element("CustomTextButton", {{"control-tag", "Text"}}), {}},
        {element("KnobSwitchView", {{"control-tag", "Switch"}, {"bitmap", "strip3"}, {"height-of-one-image", "40"},
                                    {"sub-pixmaps", "3"}}),
         [](CView* v) {
             auto* knob = as<CAnimKnobEx>(v);
             // KnobSwitchView switches on switch mode; the UniversalAPIKnob case below leaves it
             // off with a single step.
             EXPECT_TRUE(knob->switchMode);
             EXPECT_EQ(knob->switchSteps, 2.f) << "three entries are two steps";
         }},
        {element("UniversalAPIKnob", {{"control-tag", "Knob"}, {"bitmap", "strip3"}, {"height-of-one-image", "40"},
                                      {"sub-pixmaps", "3"}}),
         [](CView* v) {
             // Built from the same attributes as the switch knob, but with its defaults.
             auto* knob = as<CAnimKnobEx>(v);
             EXPECT_FALSE(knob->switchMode);
             EXPECT_EQ(knob->switchSteps, 1.f);
         }},
        {element("UniversalAPIKnob", {{"control-tag", "NoParameter"}, {"bitmap", "strip3"},
                                      {"height-of-one-image", "40"}, {"sub-pixmaps", "3"}}),
         {}},
        {element("UniversalAPISlider", {{"control-tag", "Slider"}, {"bitmap", "track"}, {"handle-bitmap", "handle"},
                                        {"orientation", "vertical"}}),
         [](CView* v) { EXPECT_EQ(as<CVerticalSliderEx>(v)->getStyle(), CSlider::kVertical | CSlider::kBottom); }},
        {element("UniversalAPISlider", {{"control-tag", "Slider"}, {"bitmap", "track"}, {"handle-bitmap", "handle"},
                                        {"orientation", "Vertical"}}),
         [](CView* v) { EXPECT_EQ(as<CHorizontalSliderEx>(v)->getStyle(), CSlider::kHorizontal | CSlider::kLeft); }},
        {element("UniversalAPISlider", {{"control-tag", "Slider"}, {"bitmap", "track"}, {"orientation", "vertical"}}),
         {}},
        {element("AnalogMeterView_H65_Z52",
                 {{"control-tag", "Meter"}, {"bitmap", "strip80"}, {"off-bitmap", "strip80"}, {"num-led", "80"}}),
         [](CView* v) {
             // H and Z in the name give frameHeight and zeroFrame, and num-led gives the number of
             // film-strip frames.
             auto* meter = as<CVuMeterEx>(v);
             EXPECT_TRUE(meter->analogMeter);
             EXPECT_FALSE(meter->inverted);
             EXPECT_EQ(meter->frameHeight, 65.);
             EXPECT_EQ(meter->zeroFrame, 52.);
             EXPECT_EQ(meter->filmstripFrames, 80.);
             EXPECT_EQ(meter->getStyle(), CVuMeter::kVertical);
             EXPECT_EQ(meter->getTag(), -1) << "the library's attribute step tags meters";
             // Set up from the meter parameter: 10 ms, 500 ms, RMS, linear, 20 updates/s.
             MeterDetector expected;
             // The expected detector is built with the same setup call the factory should make.
             // Equal coefficients then show that the rate and the attack and release times were
             // passed through in this order.
             expected.setup(20.f, 10.f, 500.f, true, MeterDetector::kRootMeanSquare, false);
             EXPECT_EQ(meter->detector.attackCoefficient, expected.attackCoefficient);
             EXPECT_EQ(meter->detector.releaseCoefficient, expected.releaseCoefficient);
             EXPECT_EQ(meter->detector.mode, MeterDetector::kRootMeanSquare);
             EXPECT_EQ(meter->detector.sampleRate, 20.f);
         }},
        {element("XInvertedAnalogMeterView_H30_Z10",
                 {{"control-tag", "Meter"}, {"bitmap", "strip80"}, {"off-bitmap", "strip80"}, {"num-led", "40"}}),
         [](CView* v) {
             // Characters before the keyword are allowed, and "Inverted" in the name sets
             // inverted.
             auto* meter = as<CVuMeterEx>(v);
             EXPECT_TRUE(meter->inverted);
             EXPECT_EQ(meter->frameHeight, 30.);
             EXPECT_EQ(meter->zeroFrame, 10.);
             EXPECT_EQ(meter->filmstripFrames, 40.);
         }},
        {element("AnalogMeterView",
                 {{"control-tag", "Meter"}, {"bitmap", "strip80"}, {"off-bitmap", "strip80"}, {"num-led", "80"}}),
         [](CView* v) {
             // These are the same 65 and 52 that the H65_Z52 case sets explicitly.
             auto* meter = as<CVuMeterEx>(v);
             EXPECT_EQ(meter->frameHeight, 65.) << "a name without its film strip keeps the defaults";
             EXPECT_EQ(meter->zeroFrame, 52.);
         }},
        {element("InvertedMeterView",
                 {{"control-tag", "Meter"}, {"bitmap", "ledon"}, {"off-bitmap", "ledoff"}, {"num-led", "10"}}),
         [](CView* v) {
             // A meter named without "Analog" uses LEDs, and num-led gives their count.
             auto* meter = as<CVuMeterEx>(v);
             EXPECT_FALSE(meter->analogMeter);
             EXPECT_TRUE(meter->inverted);
             EXPECT_EQ(meter->getNbLed(), 10);
         }},
        {element("MeterView", {{"control-tag", "Meter"}, {"bitmap", "ledon"}, {"off-bitmap", "ledoff"}, {"num-led", "ten"}}),
         [](CView* v) { EXPECT_EQ(as<CVuMeterEx>(v)->getNbLed(), 0); }},
        {element("MeterView", {{"control-tag", "NoParameter"}, {"bitmap", "ledon"}, {"off-bitmap", "ledoff"},
                               {"num-led", "10"}}),
         {}},
        {element("MeterView", {{"control-tag", "Meter"}, {"bitmap", "ledon"}, {"num-led", "10"}}), {}},
    };
    for (const Case& c : cases) {
        // getAttributeValue returns null when the attribute is absent, so the trace prints "no
        // name" for the first case.
        const std::string* name = c.attributes->getAttributeValue("custom-view-name");
        SCOPED_TRACE(name ? "\"" + *name + "\"" : std::string("no name"));
        // owned adopts the new view without adding a reference, so each built view is released at
        // the end of its iteration, and a null result is simply held as null.
        auto view = owned(gui->createView(*c.attributes, gui->description()));
        // An empty std::function marks a case that must be refused.
        if (!c.check) {
            EXPECT_EQ(view.get(), nullptr);
            continue;
        }
        // ASSERT ends the whole test here, so later cases are not run after an unexpected refusal.
        ASSERT_NE(view.get(), nullptr);
        c.check(view);
    }
}

// Announced views are registered under the whole element name, for example "Left
// Trevok_DynamicLabel 1" rather than just the keyword. The kick button is built but not announced.
TEST_F(FactoryTest, AnnouncesViewsThePluginSideMayFeedUnderTheirFullNames)
{
    // The "Empty" template builds nothing of its own, and the clear drops anything registered
    // while opening.
    open("Empty");
    connector.registered.clear();
    struct Case
    {
        const char* name;
        Attributes more;
        bool announced;
    };
    const Case cases[] = {
        {"CustomWaveView", {}, true},
        {"Left Trevok_DynamicLabel 1", {}, true},
        {"Trevok_DynamicMenu", {{"control-tag", "Menu"}}, true},
        {"CustomKnobView", {{"control-tag", "KnobView"}, {"bitmap", "strip3"}, {"height-of-one-image", "40"},
                            {"sub-pixmaps", "3"}}, true},
        {"CustomKickButton", {{"control-tag", "Kick"}, {"bitmap", "kick"}}, false},
    };
    for (const Case& c : cases) {
        // Clearing before each case makes the size check count only the view built in that case.
        connector.registered.clear();
        auto view = owned(gui->createView(*element(c.name, c.more), gui->description()));
        ASSERT_NE(view.get(), nullptr) << c.name;
        if (!c.announced) {
            EXPECT_TRUE(connector.registered.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(connector.registered.size(), 1u) << c.name;
        EXPECT_EQ(connector.registered[0].first, c.name);
        // The connector holds the ICustomView interface, so the built view is cast across to it
        // before comparing.
        EXPECT_EQ(connector.registered[0].second, dynamic_cast<ICustomView*>(view.get()));
    }
}

TEST_F(FactoryTest, WithoutAConnectorViewsAreBuiltButNotAnnounced)
{
    // The second argument false opens the editor without a connector, which is the case this test
    // names.
    open("Empty", false);
    auto view = owned(gui->createView(*element("CustomWaveView"), gui->description()));
    EXPECT_NE(dynamic_cast<WaveView*>(view.get()), nullptr);
    EXPECT_TRUE(connector.registered.empty());
}

// The default template's views are announced on open, and the test takes the first wave view and
// the first knob from the connector.
TEST_F(FactoryTest, ValuesFromAnotherThreadAppearAfterTheEditorsTimerTick)
{
    open();
    WaveView* wave = nullptr;
    CustomKnobView* knob = nullptr;
    for (const auto& [name, view] : connector.registered) {
        if (!wave)
            wave = dynamic_cast<WaveView*>(view);
        if (!knob)
            knob = dynamic_cast<CustomKnobView*>(view);
    }
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(knob, nullptr);
    // The producer only pushes into the views' queues; join makes sure every push has happened
    // before the checks run.
    std::thread producer([wave, knob] {
        for (double value : {0.2, -0.6, 0.4})
            wave->pushDataValue(value);
        KnobViewMessage fade;
        fade.messageType = KnobViewMessage::kSetTransparency;
        fade.value = 0.5;
        knob->sendMessage(&fade);
    });
    producer.join();
    // Nothing is applied before the tick, so the history still holds zero.
    EXPECT_EQ(wave->history[0], 0.);
    const int ticks = connector.ticks;
    // Advancing the manual clock by 50 ms fires exactly one editor tick, which drains both queues.
    Headless::clock().advance(50);
    EXPECT_EQ(connector.ticks, ticks + 1);
    // 0.4 is the signed maximum of 0.2, −0.6 and 0.4, not the largest magnitude, which is 0.6.
    EXPECT_FLOAT_EQ(wave->history[0], 0.4f);
    EXPECT_EQ(knob->getAlphaValue(), 0.5f);
}

// The whole path: the editor builds its template, the library applies each element's class
// attributes to the factory's view, and the editor binds it.
TEST_F(FactoryTest, EditorBuildsBindsAndDrawsTheFactorysViews)
{
    open();
    std::vector<CView*> views;
    guitest::collectViews(frame(), views);
    // Returns the first view in collection order that matches, or null when none does.
    auto first = [&](auto predicate) -> CView* {
        for (CView* view : views)
            if (predicate(view))
                return view;
        return nullptr;
    };
    auto* label = dynamic_cast<CustomTextLabel*>(first([](CView* v) { return dynamic_cast<CustomTextLabel*>(v); }));
    ASSERT_NE(label, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, view] : connector.registered)
        names.push_back(name);
    // Exactly these four views are announced, in this order; the others built by the template are
    // not.
    EXPECT_EQ(names, (std::vector<std::string>{"CustomWaveView", "Trevok_DynamicMenu", "Left Trevok_DynamicLabel 1",
                                               "CustomKnobView"}));

    // The switch knob is bound to its list parameter and shows its middle position.
    auto* switchKnob = dynamic_cast<CAnimKnobEx*>(
        first([](CView* v) { return dynamic_cast<CAnimKnobEx*>(v) && static_cast<CAnimKnobEx*>(v)->switchMode; }));
    ASSERT_NE(switchKnob, nullptr);
    EXPECT_EQ(switchKnob->getTag(), kSwitchTag);
    // 0.6 is moved to the middle step 0.5, as the comment above says.
    switchKnob->setValue(0.6f);
    switchKnob->invalid();
    EXPECT_EQ(guitest::pixelAt(platform()->snapshot(), 70, 50).red, 1);
    EXPECT_EQ(switchKnob->getValue(), 0.5f);

    // The slider's handle travels its track's length less its own.
    auto* slider = dynamic_cast<CHorizontalSliderEx*>(first([](CView* v) { return dynamic_cast<CHorizontalSliderEx*>(v); }));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getTag(), kSliderTag);
    // The handle rect (100, 80, 110, 90) at value 1 shows a 10-pixel handle at the track's end. A
    // 50-pixel drag then covers half of the 100-pixel travel, giving 0.5.
    slider->setValue(0.f);
    platform()->drag(CPoint(5, 85), CPoint(55, 85));
    EXPECT_NEAR(slider->getValue(), 0.5f, 1e-6);
    slider->setValue(1.f);
    EXPECT_EQ(slider->handleRect(), CRect(100, 80, 110, 90));

    // The meter is refreshed by the timer; the pad is bound to its two tags.
    auto* meter = dynamic_cast<CVuMeterEx*>(first([](CView* v) { return dynamic_cast<CVuMeterEx*>(v); }));
    ASSERT_NE(meter, nullptr);
    // The factory leaves a meter's tag at -1; the tag is set here by the editor's build.
    EXPECT_EQ(meter->getTag(), kMeterTag);
    EXPECT_TRUE(meter->inverted);
    auto* pad = dynamic_cast<CXYPadEx*>(first([](CView* v) { return dynamic_cast<CXYPadEx*>(v); }));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->xTag, kKnobTag);
    EXPECT_EQ(pad->yTag, kSliderTag);

    // Elements the factory refuses are still shown, as their class.
    EXPECT_NE(first([](CView* v) { return typeid(*v) == typeid(CTextButton); }), nullptr);
    EXPECT_NE(first([](CView* v) { return typeid(*v) == typeid(CVuMeter); }), nullptr);

    // Inside a link group the knob's listener is the link controller.
    auto* linked = dynamic_cast<CAnimKnobEx*>(first([](CView* v) { return dynamic_cast<CAnimKnobEx*>(v) && !static_cast<CAnimKnobEx*>(v)->switchMode; }));
    ASSERT_NE(linked, nullptr);
    EXPECT_NE(dynamic_cast<KnobLinkController*>(linked->getListener()), nullptr);
    EXPECT_EQ(linked->getTag(), kKnobTag);

    gui->close();
    // Closing withdraws the same four views that were announced.
    EXPECT_EQ(connector.unregistered.size(), 4u) << "each announced view is withdrawn as it leaves";
}

} // namespace
