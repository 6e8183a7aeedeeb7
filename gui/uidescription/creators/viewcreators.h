#pragma once
// Registration of the built-in view creators, one family per file.

namespace VSTGUI {

class UIViewFactory;

void addContainerCreators(UIViewFactory& factory);   // CView, CViewContainer, UIViewSwitchContainer
void addControlCreators(UIViewFactory& factory);     // CControl and the text controls
void addKnobAndButtonCreators(UIViewFactory& factory); // knobs, on/off and kick buttons
void addTextButtonCreators(UIViewFactory& factory);  // CTextButton, CSegmentButton
void addSliderAndMeterCreators(UIViewFactory& factory); // sliders, CVuMeter, CXYPad

} // namespace VSTGUI
