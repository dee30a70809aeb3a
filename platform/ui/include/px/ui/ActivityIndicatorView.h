/*
 * Declares a spinner view whose state is a style, a running flag, a hide-when-stopped flag and an
 * optional colour. Starting and stopping work together with the hide flag to decide whether the
 * view shows.
 */
#pragma once
#include <memory>

#include <px/ui/View.h>

namespace px::ui {

class ActivityIndicatorView;
using ActivityIndicatorViewRef = std::shared_ptr<ActivityIndicatorView>;

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// A spinner: 20 x 20 points (37 x 37 for the large style). With
// hidesWhenStopped (the default) it is hidden while stopped, so a new one is
// hidden until it starts.
class ActivityIndicatorView : public View {
public:
    static ActivityIndicatorViewRef createWithActivityIndicatorStyle(ActivityIndicatorViewStyle style);
    static ActivityIndicatorViewRef create() {
        // The plain factory picks the small style, so its natural size is 20 x 20 points.
        return createWithActivityIndicatorStyle(ActivityIndicatorViewStyle::White);
    }
    static ActivityIndicatorViewRef createWithFrame(const Rect& frame);
    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Records the style only and leaves the frame alone: going from White to WhiteLarge does not
    // by itself grow a 20 x 20 view to 37 x 37.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s) { style_ = s; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    ColorRef color() const { return color_; }
    void setColor(const ColorRef& c) { color_ = c; }
    Size sizeThatFits(Size) const override;
    String className() const override { return "UIActivityIndicatorView"; }

protected:
    ActivityIndicatorView() = default;
    friend struct UiAccess;
    ActivityIndicatorViewStyle style_ = ActivityIndicatorViewStyle::White;
    bool animating_ = false, hidesWhenStopped_ = true;
    // Null until a caller sets one, so code that reads the colour must allow for that.
    ColorRef color_;
};

using UIActivityIndicatorView = ActivityIndicatorView;

}  // namespace px::ui
