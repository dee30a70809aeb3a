/*
 * Shows a view controller's view as a card over a dimmed background and takes it down again. Both
 * public present functions supply a placement rule to one shared routine, which installs the
 * views, registers the pop-up under its presenter and starts the animation. Dismissal looks up
 * that entry, removes it and then clears the views. The query functions read the same per-session
 * registry, which holds at most one pop-up per presenter.
 */
#include <px/ui/PopupPresenter.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <px/device/DeviceInfo.h>
#include <px/system/Session.h>
#include <px/ui/Color.h>
#include <px/ui/Layer.h>
#include <px/ui/Window.h>

namespace px::ui {

namespace {

// One shown pop-up: who shows it, the card's controller, the dimming view and the parallax.
struct Shown {
    // Weak, so a shown pop-up does not keep its presenter alive; entries of vanished presenters
    // are dropped on the next lookup.
    std::weak_ptr<ViewController> presenter;
    // Strong: the registry keeps the card's controller alive while it is shown.
    ViewControllerRef popup;
    ViewRef dimming;
    double parallax = 0;
};

// The launch's shown pop-ups (main thread only).
class PopupRegistry {
public:
    static std::shared_ptr<PopupRegistry> create() { return std::make_shared<PopupRegistry>(); }
    static PopupRegistry& current() { return *system::session().singleton<PopupRegistry>(); }

    // Discards entries of vanished presenters, then searches. The returned pointer points into
    // shown_, so it must not be used after a later find, add or remove.
    Shown* find(const ViewControllerRef& presenter) {
        shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [](const Shown& s) { return s.presenter.expired(); }),
                     shown_.end());
        for (auto& s : shown_)
            if (s.presenter.lock() == presenter) return &s;
        return nullptr;
    }
    void add(Shown s) { shown_.push_back(std::move(s)); }
    void remove(const ViewControllerRef& presenter) {
        shown_.erase(
            std::remove_if(shown_.begin(), shown_.end(),
                           [&](const Shown& s) { return s.presenter.expired() || s.presenter.lock() == presenter; }),
            shown_.end());
    }

private:
    std::vector<Shown> shown_;
};

// Where the card goes: the presenter's window, else its view.
ViewRef hostViewOf(const ViewControllerRef& presenter) {
    ViewRef view = presenter->view();
    if (!view) return nullptr;
    // The window is preferred so that the dimming covers the window's whole bounds and not just
    // the presenter's view.
    if (auto window = view->window()) return window;
    return view;
}

// Ignores the call, without running the completion, if an argument or view is missing or the
// presenter already shows a pop-up. The animated flag chooses the style, not whether there is
// motion: true drops the card from above, false grows it in place.
void present(const ViewControllerRef& presenter, const ViewControllerRef& popup, bool animated,
             std::function<Rect(const Rect& host, const Size& card)> place, double dimmingAlpha,
             PopupCompletion completion) {
    if (!presenter || !popup) return;
    auto& registry = PopupRegistry::current();
    if (registry.find(presenter)) return;
    ViewRef host = hostViewOf(presenter);
    ViewRef card = popup->view();
    if (!host || !card) return;

    const Rect hostBounds = host->bounds();
    auto dimming = View::createWithFrame(hostBounds);
    dimming->setBackgroundColor(Color::blackColor());
    dimming->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    dimming->setAlpha(0);
    // Added before the card, so the card lies on top of it.
    host->addSubview(dimming);

    const Rect finalFrame = place(hostBounds, card->bounds().size);
    // The placement uses the size from the bounds, and a transform left on the card is cleared
    // before its frame is set.
    card->setTransform(AffineTransform::identity());
    card->setFrame(finalFrame);
    card->layer()->setCornerRadius(kPopupCornerRadius);
    card->layer()->setMasksToBounds(true);
    card->setAutoresizesSubviews(true);
    // The amplitude is recorded for popupParallaxAmplitude; system versions before 7.0 get 0.
    const double parallax = device::DeviceInfo().systemVersionAtLeast("7.0") ? kPopupParallaxAmplitude : 0;
    host->addSubview(card);

    // Registered before the animation starts, so queries and dismissal already work while the card
    // is moving.
    registry.add(Shown{presenter, popup, dimming, parallax});

    // Weak references let the views go away if the pop-up is dismissed before the animation block
    // runs.
    std::weak_ptr<View> weakCard = card, weakDimming = dimming;
    double duration = kPopupGrowDuration;
    if (animated) {
        // From just above the host, straight down into place.
        duration = kPopupDropDuration;
        Rect start = finalFrame;
        // Puts the card's lower edge on the host's upper edge: a card 200 high starts at y = -200.
        start.origin.y = -finalFrame.size.height;
        card->setFrame(start);
    } else {
        card->setTransform(AffineTransform::makeScale(0.01, 0.01));
    }
    View::animateWithDurationAnimationsCompletion(
        duration,
        [weakCard, weakDimming, finalFrame, animated, dimmingAlpha] {
            if (auto d = weakDimming.lock()) d->setAlpha(dimmingAlpha);
            auto c = weakCard.lock();
            if (!c) return;
            if (animated) c->setFrame(finalFrame);
            else c->setTransform(AffineTransform::identity());
        },
        [completion](bool) {
            // Runs at the end of the animation whether or not it was reported as finished.
            if (completion) completion();
        });
}

}  // namespace

// Centres the card and raises it by offset. A 280 by 200 card in a 320 by 480 host with offset 20
// lands at x = 20, y = 140 - 20 = 120.
void presentPopupViewControllerAnimatedPopupOffsetCompletion(const ViewControllerRef& presenter,
                                                             const ViewControllerRef& popup, bool animated,
                                                             double offset, PopupCompletion completion) {
    present(
        presenter, popup, animated,
        [offset](const Rect& host, const Size& card) {
            return Rect((host.size.width - card.width) / 2, (host.size.height - card.height) / 2 - offset, card.width,
                        card.height);
        },
        kPopupDimmingAlpha, std::move(completion));
}

// Centres the card horizontally with its upper edge at top. An absent dimmingAlpha means the
// default, while an explicit 0 is kept and gives no dimming.
void presentPopupViewControllerAnimatedPopupYDimmingAlphaCompletion(const ViewControllerRef& presenter,
                                                                    const ViewControllerRef& popup, bool animated,
                                                                    double top, std::optional<double> dimmingAlpha,
                                                                    PopupCompletion completion) {
    present(
        presenter, popup, animated,
        [top](const Rect& host, const Size& card) {
            return Rect((host.size.width - card.width) / 2, top, card.width, card.height);
        },
        dimmingAlpha.value_or(kPopupDimmingAlpha), std::move(completion));
}

// Does nothing, and does not run the completion, if the presenter shows no pop-up.
void dismissPopupViewControllerAnimatedCompletion(const ViewControllerRef& presenter, bool animated,
                                                  PopupCompletion completion) {
    if (!presenter) return;
    auto& registry = PopupRegistry::current();
    Shown* shown = registry.find(presenter);
    if (!shown) return;
    // Asking an unloaded controller for its view could create one just to remove it, hence the
    // check.
    ViewRef card = shown->popup->isViewLoaded() ? shown->popup->view() : nullptr;
    ViewRef dimming = shown->dimming;
    // The views are copied out first because this call invalidates shown. Removing the entry
    // before the fade lets the presenter show another pop-up at once.
    registry.remove(presenter);
    auto finish = [card, dimming, completion] {
        if (card) {
            card->removeFromSuperview();
            card->setTransform(AffineTransform::identity());
            // The fade leaves the card at alpha 0 and present does not reset that, so without this
            // line a card shown again would stay invisible.
            card->setAlpha(1);
        }
        if (dimming) dimming->removeFromSuperview();
        if (completion) completion();
    };
    // Here false means immediate: the views are gone and the completion has run before the
    // function returns.
    if (!animated) {
        finish();
        return;
    }
    View::animateWithDurationAnimationsCompletion(
        kPopupDismissDuration,
        [card, dimming] {
            if (card) card->setAlpha(0);
            if (dimming) dimming->setAlpha(0);
        },
        [finish](bool) { finish(); });
}

ViewControllerRef popupViewController(const ViewControllerRef& presenter) {
    Shown* shown = presenter ? PopupRegistry::current().find(presenter) : nullptr;
    return shown ? shown->popup : nullptr;
}

ViewRef popupDimmingView(const ViewControllerRef& presenter) {
    Shown* shown = presenter ? PopupRegistry::current().find(presenter) : nullptr;
    return shown ? shown->dimming : nullptr;
}

double popupParallaxAmplitude(const ViewControllerRef& presenter) {
    Shown* shown = presenter ? PopupRegistry::current().find(presenter) : nullptr;
    return shown ? shown->parallax : 0;
}

}  // namespace px::ui
