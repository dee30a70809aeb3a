#pragma once
#include <cmath>
#include <px/ui/Screen.h>

namespace qxw::ResultMetrics {

// Lengths of the result page scale with the screen width: ceil(k x width / 320), in single
// precision.
inline double s(double k) {
    const float width = static_cast<float>(px::ui::Screen::mainScreen()->bounds().width());
    return std::ceil(static_cast<float>(k) * width / 320.0f);
}
inline double screenWidth() { return px::ui::Screen::mainScreen()->bounds().width(); }
inline double screenHeight() { return px::ui::Screen::mainScreen()->bounds().height(); }
// A hairline: 0.5 point below 736 points of screen height, 0.25 from there on.
inline double hairline() { return screenHeight() < 736 ? 0.5 : 0.25; }

}  // namespace qxw::ResultMetrics
