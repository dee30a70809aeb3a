/*
 * Shows a message with buttons and up to two text fields, and reports the choice to a weakly held
 * delegate and to an optional click callback. A tap calls the delegate first, then the callback,
 * then dismisses the alert. The dismissal unregisters it from PresentedAlerts and leaves the last
 * delegate message to the main queue. As long as visible_ is false, taps and dismissals have no
 * effect.
 */
#include <px/ui/AlertView.h>

#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

namespace px::ui {

AlertViewRef AlertView::create() {
    auto a = make<AlertView>();
    a->initWithFrame(Rect());
    return a;
}

AlertViewRef AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
    const String& title, const String& message, const std::weak_ptr<Object>& delegate, const String& cancelButtonTitle,
    const std::vector<String>& otherButtonTitles) {
    auto a = create();
    a->title_ = title;
    a->message_ = message;
    a->delegate_ = delegate;
    // The cancel button goes in first here, so it gets index 0 and the others start at 1; without
    // a cancel title the others start at 0.
    if (!cancelButtonTitle.isNil()) a->cancelIndex_ = a->addButtonWithTitle(cancelButtonTitle);
    for (auto& t : otherButtonTitles) a->addButtonWithTitle(t);
    return a;
}

long AlertView::addButtonWithTitle(const String& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

String AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return String();
    return buttons_[static_cast<std::size_t>(index)];
}

long AlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

String AlertView::textOfFieldAtIndex(long index) const {
    // The style decides how many fields can be read: none for Default, two for
    // LoginAndPasswordInput, one for the rest. Index 1 thus gives a nil-constructed String unless
    // the style has two fields.
    long fields = style_ == AlertViewStyle::Default ? 0 : style_ == AlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    if (index < 0 || index >= fields) return String();
    return fields_[index];
}

void AlertView::setTextOfFieldAtIndex(long index, const String& text) {
    // Both slots can be written whatever the style, so text may be stored before the style that
    // reveals it is set.
    if (index >= 0 && index < 2) fields_[index] = text;
}

void AlertView::show() {
    if (visible_) return;
    visible_ = true;
    PresentedAlerts::shared()->add(self<AlertView>());
}

bool AlertView::tapAlertButtonAtIndex(long index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    auto me = self<AlertView>();
    if (auto d = rt::responds<AlertViewDelegateClickedButton>(delegate_)) d->alertViewClickedButtonAtIndex(me, index);
    if (click_) {
        // Calls a copy, so the callback may replace or clear click_ while it is running.
        auto c = click_;
        c(me, index);
    }
    dismissWithClickedButtonIndexAnimated(index, true);
    return true;
}

void AlertView::dismissWithClickedButtonIndexAnimated(long buttonIndex, bool animated) {
    (void)animated;
    if (!visible_) return;
    auto me = self<AlertView>();
    if (auto d = rt::responds<AlertViewDelegateWillDismiss>(delegate_))
        d->alertViewWillDismissWithButtonIndex(me, buttonIndex);
    visible_ = false;
    PresentedAlerts::shared()->remove(this);
    // Queued, so the delegate hears of the finished dismissal only after the current call chain
    // has returned; me keeps the alert alive until then.
    dispatch::Queue::main()->async([me, buttonIndex] {
        if (auto d = rt::responds<AlertViewDelegateDidDismiss>(me->delegate_))
            d->alertViewDidDismissWithButtonIndex(me, buttonIndex);
    });
}

}  // namespace px::ui
