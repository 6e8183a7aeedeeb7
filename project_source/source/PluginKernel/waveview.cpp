#include "PluginKernel/waveview.h"

#include <algorithm>
#include <cmath>

#include "gui/lib/cdrawcontext.h"

namespace VSTGUI {

namespace {
// A silent column still shows a hairline.
constexpr double kSilentBar = static_cast<double>(0.1f);

// One column per whole pixel of width. A description can state any size: a width below one
// column keeps none, and no history grows past kMaximumColumns.
int32_t columnsFor(const CRect& size) {
  const double width = std::trunc(size.getWidth());
  return width > 0.
             ? static_cast<int32_t>(std::min(width, static_cast<double>(WaveView::kMaximumColumns)))
             : 0;
}
}  // namespace

WaveView::WaveView(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag, nullptr),
      history(static_cast<std::size_t>(columnsFor(size)), 0.),
      historyLength(columnsFor(size)) {}

WaveView::WaveView(const WaveView& other)
    : CControl(other),
      drawCenterLine(other.drawCenterLine),
      history(other.history),
      writeIndex(other.writeIndex),
      historyLength(other.historyLength) {}

void WaveView::pushDataValue(double value) {
  // Allocates only when the queue is full; a failed allocation drops this one value.
  dataQueue.enqueue(value);
}

void WaveView::updateView() {
  double value = 0.;
  if (dataQueue.try_dequeue(value)) {
    double peak = value;
    while (dataQueue.try_dequeue(value))
      peak = std::max(peak, value);  // signed: −0.9 and 0.1 keep 0.1
    storePeak(static_cast<float>(std::fabs(peak)));
  }
  invalid();
}

void WaveView::addDataPoint(float value) { storePeak(value); }

void WaveView::storePeak(double peak) {
  // A view too narrow for one column keeps no history; the peak is dropped.
  if (history.empty()) return;
  history[static_cast<std::size_t>(writeIndex)] = peak;
  if (++writeIndex > historyLength - 1) writeIndex = 0;
}

void WaveView::clearHistory() {
  std::fill(history.begin(), history.end(), 0.);
  writeIndex = 0;
}

void WaveView::draw(CDrawContext* context) {
  const CRect r = getViewSize();
  context->saveGlobalState();
  context->setLineWidth(1);
  context->setFillColor(CColor(200, 200, 200, 255));
  context->setFrameColor(CColor(0, 0, 0, 255));
  context->drawRect(r, kDrawFilledAndStroked);
  context->setFrameColor(CColor(32, 0, 255, 200));
  context->setLineWidth(1);

  if (!history.empty() && historyLength >= 2) {
    const double height = r.bottom - r.top;
    const double centreY = r.bottom - height / 2.;
    int32_t index = writeIndex == 0 ? historyLength - 1 : writeIndex - 1;
    for (int32_t column = 1; column < historyLength; ++column) {
      double bar = height * history[static_cast<std::size_t>(index)];
      if (bar > height - 2) bar = height;
      if (bar == 0.) bar = kSilentBar;
      const double x = r.left + column;
      const CPoint centre(x, centreY);
      if (drawCenterLine) {
        context->drawLine(centre, CPoint(x, centreY - 1));
        context->drawLine(centre, CPoint(x, centreY + 1));
      }
      context->drawLine(centre, CPoint(x, centreY - bar / 2.));
      context->drawLine(centre, CPoint(x, centreY + bar / 2.));
      index = index == 0 ? historyLength - 1 : index - 1;
    }
  }
  context->restoreGlobalState();
  setDirty(false);
}

}  // namespace VSTGUI
