/*
 * Tests the views the plugin side feeds with messages: an option menu and a label driven by
 * DynamicViewMessage, a knob driven by KnobViewMessage, and a wave view driven by pushed data
 * values. Producers call sendMessage or pushDataValue, in some tests from another thread. Queued
 * items take effect only when updateView runs. Further checks cover pushing without allocation up
 * to the queues' first capacity, the wave history wrapping around, copying, and a view too narrow
 * for one column.
 */
#include <gtest/gtest.h>

#include <thread>

#include "PluginKernel/customknobview.h"
#include "PluginKernel/customoptionmenu.h"
#include "PluginKernel/customtextlabel.h"
#include "PluginKernel/dynamicviewmessage.h"
#include "PluginKernel/knobviewmessage.h"
#include "PluginKernel/waveview.h"
#include "fixtures/controlfixture.h"
#include "tests/support/allocation_trap.h"

using namespace VSTGUI;

namespace {

using PluginFedViewsTest = customviewtest::ControlFixture;

// Reads each entry's title in row order.
std::vector<std::string> titles(const COptionMenu& menu)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < menu.getNbEntries(); ++i)
        rows.push_back(menu.getEntry(i)->getTitle());
    return rows;
}

// An entryCount of 5 with three entries pads the menu with "-----" rows. The last real entry,
// "High" at index 2, becomes the last selectable index.
TEST_F(PluginFedViewsTest, OptionMenuRowsFromAMessageWithSeparatorsThatCannotBeChosen)
{
    auto* menu = add(new CustomOptionMenu(CRect(10, 10, 110, 30), &listener, 9));
    DynamicViewMessage message;
    message.messageType = DynamicViewMessage::kSetMenuEntries;
    message.entries = {"Low", "-----", "High"};
    message.entryCount = 5;
    menu->sendMessage(&message);
    const std::vector<std::string> expected{"Low", "-----", "High", "-----", "-----"};
    EXPECT_EQ(titles(*menu), expected);
    EXPECT_EQ(menu->lastSelectableIndex, 2);
    EXPECT_EQ(menu->getNbItemsPerColumn(), 8);

    // Picking a separator, whether between entries (row 1) or in the padding (row 4), sets the
    // value to the last selectable index before the listener is told.
    for (int32_t row : {1, 4}) {
        listener.clear();
        menu->selectEntry(row);
        ASSERT_EQ(listener.values.size(), 1u) << row;
        EXPECT_EQ(listener.values[0].value, 2.f) << "set back before the listener hears of it";
        EXPECT_EQ(menu->getValue(), 2.f);
    }
    listener.clear();
    menu->selectEntry(0);
    EXPECT_EQ(listener.values.at(0).value, 0.f);

    // A label's message, a missing message and a count of 0.
    DynamicViewMessage label;
    label.messageType = DynamicViewMessage::kSetLabelText;
    menu->sendMessage(&label);
    menu->sendMessage(nullptr);
    EXPECT_EQ(menu->getNbEntries(), 5);
    message.entryCount = 0;
    menu->sendMessage(&message);
    EXPECT_EQ(menu->getNbEntries(), 0);
}

TEST_F(PluginFedViewsTest, LabelTakesItsTextFromAMessageAndStaysCentred)
{
    auto* label = add(new CustomTextLabel(CRect(10, 10, 110, 30)));
    DynamicViewMessage message;
    message.messageType = DynamicViewMessage::kSetLabelText;
    message.text = "Cabinet";
    label->sendMessage(&message);
    EXPECT_EQ(label->getText(), "Cabinet");
    // A menu-type message is ignored by the label even though it carries text.
    message.messageType = DynamicViewMessage::kSetMenuEntries;
    message.text = "ignored";
    label->sendMessage(&message);
    EXPECT_EQ(label->getText(), "Cabinet");

    // Left alignment set beforehand is put back to centred when the label draws.
    label->setHoriAlign(kLeftText);
    redraw(label);
    EXPECT_EQ(label->getHoriAlign(), kCenterText);
}

TEST_F(PluginFedViewsTest, KnobAnswersTheExactQueryAtOnceAndQueuesEveryMessage)
{
    auto* knob = add(new CustomKnobView(CRect(10, 10, 50, 50), &listener, 4, 3, 40, bitmap("strip3.png")));
    struct Case
    {
        const char* query;
        bool answered;
    };
    // Only the exact string is answered, so a different case or a trailing space gets no reply.
    // The reply and the view pointer are filled in synchronously during sendMessage.
    for (const Case& c : {Case{"Hello There!", true}, Case{"hello there!", false}, Case{"Hello There! ", false}}) {
        KnobViewMessage message;
        message.messageType = KnobViewMessage::kQuery;
        message.query = c.query;
        knob->sendMessage(&message);
        EXPECT_EQ(message.reply, c.answered ? "I'm Here!!" : "") << c.query;
        EXPECT_EQ(message.view, c.answered ? static_cast<void*>(knob) : nullptr) << c.query;
    }
    // Each message is queued whether or not it was answered.
    EXPECT_EQ(knob->messageQueue.size_approx(), 3u);
    knob->updateView();
    EXPECT_EQ(knob->messageQueue.size_approx(), 0u);
    // Draining the queries leaves the transparency untouched.
    EXPECT_EQ(knob->getAlphaValue(), 1.f);
}

TEST_F(PluginFedViewsTest, KnobTransparencyIsAppliedOnTheUiThreadInOrder)
{
    auto* knob = add(new CustomKnobView(CRect(10, 10, 50, 50), &listener, 4, 3, 40, bitmap("strip3.png")));
    KnobViewMessage message;
    // The messages are applied in the order they were sent, so the last value, 0.75, is the one
    // that remains.
    for (auto [type, value] : {std::pair{2, 0.25}, std::pair{1, 0.5}, std::pair{2, 0.75}}) {
        message.messageType = type;
        message.value = value;
        knob->sendMessage(&message);
    }
    EXPECT_EQ(knob->getAlphaValue(), 1.f) << "nothing happens before the update";
    knob->updateView();
    EXPECT_EQ(knob->getAlphaValue(), 0.75f);
}

TEST_F(PluginFedViewsTest, ProducersAllocateNothingUntilTheQueueIsFull)
{
    auto* wave = add(new WaveView(CRect(0, 0, 100, 100), &listener, 2));
    auto* knob = add(new CustomKnobView(CRect(10, 10, 50, 50), &listener, 4, 3, 40, bitmap("strip3.png")));
    KnobViewMessage query;
    query.messageType = KnobViewMessage::kQuery;
    query.query = "Hello There!";
    {
        // The trap counts allocations made inside this scope, so the first 15 pushes to each queue
        // must fit in space already reserved.
        testsupport::AllocationTrap trap;
        for (int i = 0; i < 15; ++i) {
            wave->pushDataValue(0.01 * i);
            knob->sendMessage(&query);
        }
        EXPECT_EQ(trap.allocations(), 0u);
    }
    // Five more grow the queues by a block each; nothing is refused.
    for (int i = 15; i < 20; ++i) {
        wave->pushDataValue(0.01 * i);
        knob->sendMessage(&query);
    }
    EXPECT_EQ(wave->dataQueue.size_approx(), 20u);
    EXPECT_EQ(knob->messageQueue.size_approx(), 20u);
    wave->updateView();
    knob->updateView();
    // 0.19 is the largest of the twenty pushed values, 0.00 to 0.19, all folded into one peak.
    EXPECT_FLOAT_EQ(wave->history[0], 0.19f) << "the twentieth value arrived";
    EXPECT_EQ(wave->dataQueue.size_approx(), 0u);
    EXPECT_EQ(knob->messageQueue.size_approx(), 0u);
}

TEST_F(PluginFedViewsTest, WaveViewKeepsOnePeakPerColumnFromAnotherThread)
{
    auto* wave = add(new WaveView(CRect(0, 0, 100, 100), &listener, 2));
    // The history length equals the view width, one peak per pixel column.
    EXPECT_EQ(wave->historyLength, 100);
    // Signed comparison: −0.9 and 0.1 keep 0.1.
    std::thread producer([wave] {
        wave->pushDataValue(-0.9);
        wave->pushDataValue(0.1);
    });
    producer.join();
    wave->updateView();
    EXPECT_FLOAT_EQ(wave->history[0], 0.1f);
    // One update with data stores one peak and moves the write index to 1.
    EXPECT_EQ(wave->writeIndex, 1);

    wave->updateView();
    EXPECT_EQ(wave->writeIndex, 1) << "an update without data stores nothing";
    for (int i = 1; i < 100; ++i) {
        wave->pushDataValue(0.5);
        wave->updateView();
    }
    // The index wraps to 0 once 100 peaks have been stored.
    EXPECT_EQ(wave->writeIndex, 0) << "a hundred peaks fill the history";
    wave->pushDataValue(-0.7);
    wave->updateView();
    // A single negative value is stored as its magnitude.
    EXPECT_FLOAT_EQ(wave->history[0], 0.7f) << "the 101st overwrites the oldest";

    wave->clearHistory();
    EXPECT_EQ(wave->writeIndex, 0);
    EXPECT_EQ(wave->history, std::vector<double>(100, 0.));
}

TEST_F(PluginFedViewsTest, WaveViewDrawsNewestAtTheLeftWithFullAndHairlineBars)
{
    auto* wave = add(new WaveView(CRect(0, 0, 100, 100), &listener, 2));
    // Each added point takes the next column, so the newest is drawn nearest the left edge.
    wave->addDataPoint(0.f);   // oldest: column 3
    wave->addDataPoint(0.5f);  // column 2
    wave->addDataPoint(0.99f); // newest: column 1, above the height less 2 pixels
    redraw(wave);
    // Bar pixels are told apart from the background by blue being well above red.
    auto isBar = [&](int x, int y) {
        const CColor c = pixel(x, y);
        return c.blue > c.red + 100;
    };
    EXPECT_TRUE(isBar(1, 1)) << "full height";
    EXPECT_TRUE(isBar(1, 98));
    // The half-height bar covers row 30 but not row 20.
    EXPECT_FALSE(isBar(2, 20)) << "half height";
    EXPECT_TRUE(isBar(2, 30));
    // A zero value is still drawn as a hairline at the vertical centre.
    EXPECT_TRUE(isBar(3, 50)) << "a hairline at the centre";
    EXPECT_FALSE(isBar(3, 45));
    EXPECT_FALSE(isBar(0, 50)) << "column 0 is the frame";
    EXPECT_FALSE(isBar(5, 20));
}

TEST_F(PluginFedViewsTest, WaveViewCopyOwnsItsHistoryAndQueue)
{
    auto* wave = add(new WaveView(CRect(0, 0, 50, 20), &listener, 2));
    wave->addDataPoint(0.3f);
    wave->pushDataValue(0.9);
    auto copy = owned(static_cast<WaveView*>(wave->newCopy()));
    EXPECT_EQ(copy->history, wave->history);
    EXPECT_EQ(copy->writeIndex, 1);
    EXPECT_EQ(copy->getTag(), 2);
    // The copy starts with an empty queue of its own, while its history and write index are copied
    // from the source.
    EXPECT_EQ(copy->dataQueue.size_approx(), 0u);
    copy->pushDataValue(0.4);
    copy->updateView();
    EXPECT_FLOAT_EQ(copy->history[1], 0.4f);
    // Writes to the copy do not touch the source's history.
    EXPECT_EQ(wave->history[1], 0.) << "the source is untouched";
}

TEST_F(PluginFedViewsTest, WaveViewTooNarrowForAColumnDropsItsPeaks)
{
    // A width of 0.5 gives zero columns, so the history holds no peaks.
    auto* wave = add(new WaveView(CRect(0, 0, 0.5, 20), &listener, 2));
    EXPECT_EQ(wave->historyLength, 0);
    wave->pushDataValue(0.4);
    wave->updateView();
    wave->addDataPoint(0.2f);
    redraw(wave);
    EXPECT_EQ(wave->writeIndex, 0);
    // The update still drains the queue, so the pushed value is discarded rather than left
    // waiting.
    EXPECT_EQ(wave->dataQueue.size_approx(), 0u);
}

} // namespace
