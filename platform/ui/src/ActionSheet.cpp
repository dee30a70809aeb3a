/*
 * Presents a list of buttons as a sheet and reports the choice to a weakly held delegate. Showing
 * a sheet registers it with PresentedAlerts, the same registry that AlertView and AlertController
 * use. A tap tells the delegate about the click and then dismisses the sheet, which sends the
 * "will" message at once and the "did" message later on the main queue. visible_ guards the whole
 * path, so a hidden sheet ignores taps and dismissals.
 */
#include <px/ui/ActionSheet.h>

#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

namespace px::ui {

ActionSheetRef ActionSheet::create() {
    auto a = make<ActionSheet>();
    a->initWithFrame(Rect());
    return a;
}

// The order of adding fixes the indexes: destructive first, cancel last. With a destructive title,
// two others and a cancel title, they are 0, 1 and 2, and 3. A nil title adds no button and leaves
// its index field untouched.
ActionSheetRef ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
    const String& title, const std::weak_ptr<Object>& delegate, const String& cancelButtonTitle,
    const String& destructiveButtonTitle, const std::vector<String>& otherButtonTitles) {
    auto a = create();
    a->title_ = title;
    a->delegate_ = delegate;
    if (!destructiveButtonTitle.isNil()) a->destructiveIndex_ = a->addButtonWithTitle(destructiveButtonTitle);
    for (auto& t : otherButtonTitles) a->addButtonWithTitle(t);
    if (!cancelButtonTitle.isNil()) a->cancelIndex_ = a->addButtonWithTitle(cancelButtonTitle);
    return a;
}

long ActionSheet::addButtonWithTitle(const String& title) {
    buttons_.push_back(title);
    return static_cast<long>(buttons_.size()) - 1;
}

String ActionSheet::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return String();
    return buttons_[static_cast<std::size_t>(index)];
}

long ActionSheet::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    return -1;
}

void ActionSheet::showInView(const ViewRef& view) {
    if (visible_) return;
    visible_ = true;
    shownIn_ = view;
    PresentedAlerts::shared()->add(self<ActionSheet>());
}

bool ActionSheet::tapAlertButtonAtIndex(long index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // A strong reference keeps the sheet alive even if the delegate drops its own. If the delegate
    // dismisses the sheet itself, the dismissal below finds visible_ false and sends nothing
    // twice.
    auto me = self<ActionSheet>();
    if (auto d = rt::responds<ActionSheetDelegateClickedButton>(delegate_))
        d->actionSheetClickedButtonAtIndex(me, index);
    dismissWithClickedButtonIndexAnimated(index, true);
    return true;
}

void ActionSheet::dismissWithClickedButtonIndexAnimated(long buttonIndex, bool animated) {
    (void)animated;
    if (!visible_) return;
    auto me = self<ActionSheet>();
    if (auto d = rt::responds<ActionSheetDelegateWillDismiss>(delegate_))
        d->actionSheetWillDismissWithButtonIndex(me, buttonIndex);
    visible_ = false;
    PresentedAlerts::shared()->remove(this);
    // The delegate is looked up again when the block runs, so one that has died by then is
    // skipped.
    dispatch::Queue::main()->async([me, buttonIndex] {
        if (auto d = rt::responds<ActionSheetDelegateDidDismiss>(me->delegate_))
            d->actionSheetDidDismissWithButtonIndex(me, buttonIndex);
    });
}

}  // namespace px::ui
