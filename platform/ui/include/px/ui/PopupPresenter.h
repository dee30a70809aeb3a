#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <px/ui/View.h>
#include <px/ui/ViewController.h>

namespace px::ui {

// The pop-up presenter: shows a controller's view (the card) over the
// presenter's window (its view when it has none), above a black dimming view
// that covers the window, with the card's corners rounded and its subviews
// resized with it. One pop-up per presenter: presenting another while one is
// up does nothing. From system 7.0 the card carries a parallax of
// kPopupParallaxAmplitude points on both axes.
//
// Without animation the card grows from 1% to its full size in
// kPopupGrowDuration; with animation it drops in from above in
// kPopupDropDuration; the dimming fades in over the same time. The new values
// stand at once (platform animations); completions run when the clock passes
// the end of the animation.
inline constexpr double kPopupCornerRadius = 8;
inline constexpr double kPopupDimmingAlpha = 0.4;
inline constexpr double kPopupParallaxAmplitude = 10;
inline constexpr double kPopupGrowDuration = 0.25;
inline constexpr double kPopupDropDuration = 0.5;
inline constexpr double kPopupDismissDuration = 0.25;

using PopupCompletion = std::function<void()>;

// Centred in the host, moved up by offset.
void presentPopupViewControllerAnimatedPopupOffsetCompletion(const ViewControllerRef& presenter,
                                                             const ViewControllerRef& popup, bool animated,
                                                             double offset, PopupCompletion completion);
// Centred horizontally with its top at top; the dimming at dimmingAlpha (kPopupDimmingAlpha when none).
void presentPopupViewControllerAnimatedPopupYDimmingAlphaCompletion(const ViewControllerRef& presenter,
                                                                    const ViewControllerRef& popup, bool animated,
                                                                    double top, std::optional<double> dimmingAlpha,
                                                                    PopupCompletion completion);
// Takes the card and its dimming away (faded out when animated, at once
// otherwise) and forgets the pop-up; nothing, and no completion, without one.
void dismissPopupViewControllerAnimatedCompletion(const ViewControllerRef& presenter, bool animated,
                                                  PopupCompletion completion);

// The pop-up the presenter shows, or nil.
ViewControllerRef popupViewController(const ViewControllerRef& presenter);
// Its dimming view while it is up, or nil.
ViewRef popupDimmingView(const ViewControllerRef& presenter);
// The parallax of its card (0 before system 7.0 or without a pop-up).
double popupParallaxAmplitude(const ViewControllerRef& presenter);

}  // namespace px::ui
