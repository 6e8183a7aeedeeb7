// The editor-facing interfaces: what an implementation that keeps the defaults answers.
#include <gtest/gtest.h>

#include <type_traits>

#include "PluginKernel/guimessage.h"
#include "PluginKernel/iguipluginconnector.h"
#include "PluginKernel/iguiview.h"

namespace {

// Implements the pure operations only.
class MinimalConnector : public IGUIPluginConnector {
 public:
  // Only the pure operations are overridden, so every other call exercises the interface's
  // defaults.
  bool registerCustomView(std::string, ICustomView*) override { return true; }
  bool unregisterCustomView(ICustomView*) override { return true; }
  bool guiOpened() override { return true; }
  bool guiClosing() override { return true; }
  bool guiTimerTick() override { return true; }
  virtual ~MinimalConnector() = default;
};

// Counts updateView calls so the test can tell the override ran instead of a default.
class MinimalView : public ICustomView {
 public:
  void updateView() override { ++updates; }
  virtual ~MinimalView() = default;
  int updates = 0;
};

TEST(GuiInterfaces, ConnectorDefaultsAnswerFalseZeroOrAllBitsSet) {
  MinimalConnector connector;
  MinimalView view;
  // The name is taken by value and released by the default (the leak checker sees it).
  EXPECT_FALSE(connector.registerSubController(std::string(200, 'n'), &view));
  EXPECT_FALSE(connector.unregisterSubController(&view));
  EXPECT_FALSE(connector.interceptControlChange(4, 0.5f));

  // Pins the return type as uint32_t, so 0xFFFFFFFF means every bit is set.
  static_assert(std::is_same_v<decltype(connector.reservedQuerySlot8()), uint32_t>);
  EXPECT_EQ(connector.reservedQuerySlot7(), 0u);
  EXPECT_EQ(connector.reservedQuerySlot8(), 0xFFFFFFFFu);

  // The tags include a negative one, zero and large values. The defaults answer 0.0 for all of
  // them.
  for (int32_t tag : {-1, 0, 4, 131076, 131077}) {
    EXPECT_EQ(connector.getNormalizedParameterValue(tag), 0.0);
    EXPECT_EQ(connector.getActualParameterValue(tag), 0.0);
  }
  connector.parameterChanged(4, 0.2, 0.3);  // no effect, no answer
}

// The default pushDataValue and sendMessage do nothing, even with a null message. Only the
// overridden updateView changes the count.
TEST(GuiInterfaces, CustomViewProducerDefaultsDoNothing) {
  MinimalView view;
  ICustomView& asInterface = view;
  asInterface.pushDataValue(0.5);
  asInterface.sendMessage(nullptr);
  asInterface.updateView();
  EXPECT_EQ(view.updates, 1);
}

TEST(GuiInterfaces, InterfacesCannotBeDestroyedThroughThemselves) {
  // Objects are always destroyed through their own classes.
  static_assert(!std::is_destructible_v<IGUIPluginConnector>);
  // The interfaces are not destructible through their own type, while a concrete implementation
  // is.
  static_assert(!std::is_destructible_v<ICustomView>);
  static_assert(!std::is_destructible_v<IGUIView>);
  static_assert(!std::is_destructible_v<IGUIWindowFrame>);
  static_assert(std::is_destructible_v<MinimalConnector>);
}

// A default-constructed message carries the opened code, a null data pointer, a zero word and
// empty texts.
TEST(GuiInterfaces, MessageStartsAsAnOpenedNoticeWithoutDataOrText) {
  const GuiMessage opened;
  EXPECT_EQ(opened.messageCode, GUI_OPENED);
  EXPECT_EQ(opened.data, nullptr);
  EXPECT_EQ(opened.reservedWord, 0u);
  EXPECT_TRUE(opened.text.empty());
  EXPECT_TRUE(opened.reservedText.empty());
}

}  // namespace
