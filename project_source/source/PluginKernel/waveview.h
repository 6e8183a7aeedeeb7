#pragma once
// A scrolling envelope display fed by the plug-in side: the producer pushes sample values,
// and each updateView on the UI thread turns whatever arrived since the last one into one
// peak (the largest value, shown by its magnitude) for one pixel column. The newest peak is
// drawn at the left edge plus one, older ones to the right of it, as vertical bars around
// a centre line.
//
// Threading: pushDataValue may run on one producer thread (the audio thread, say) while
// updateView and everything else run on the UI thread. The values cross through a lock-free
// single-producer, single-consumer queue with room for 15 values; when it is full, the push
// allocates a further block (up to 4096 values) instead of refusing the value, and only a
// failed allocation drops it.

#include <readerwriterqueue/readerwriterqueue.h>

#include <vector>

#include "PluginKernel/icustomview.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class WaveView : public CControl, public ICustomView {
 public:
  WaveView(const CRect& size, IControlListener* listener, int32_t tag);
  // Same size, listener, tag, drawing and history; a queue of its own, empty.
  WaveView(const WaveView& other);
  ~WaveView() override = default;

  void draw(CDrawContext* context) override;
  CView* newCopy() const override { return new WaveView(*this); }

  void updateView() override;                 // UI thread
  void pushDataValue(double value) override;  // producer thread

  void addDataPoint(float value);
  void clearHistory();

  bool drawCenterLine = true;
  std::vector<double> history;  // one peak per pixel column, newest at writeIndex − 1
  int32_t writeIndex = 0;
  int32_t historyLength = 0;  // the view's width in whole pixels

  static constexpr int32_t kMaximumColumns = 1 << 16;
  static constexpr std::size_t kInitialQueueSize = 15;
  static constexpr std::size_t kLargestBlock = 4096;
  moodycamel::ReaderWriterQueue<double, kLargestBlock> dataQueue{kInitialQueueSize};

 private:
  void storePeak(double peak);
};

}  // namespace VSTGUI
