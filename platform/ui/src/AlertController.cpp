/*
 * Builds an alert out of actions and text fields and runs the handler of the chosen action once
 * the alert has been dismissed. The controller is registered with PresentedAlerts while it is on
 * screen, and a tap takes it off that list before the dismissal starts.
 */
#include <px/ui/AlertController.h>

namespace px::ui {

AlertActionRef AlertAction::actionWithTitleStyleHandler(const String& title, AlertActionStyle style, Handler handler) {
    auto a = make<AlertAction>();
    a->title_ = title;
    a->style_ = style;
    a->handler_ = std::move(handler);
    return a;
}

AlertControllerRef AlertController::alertControllerWithTitleMessagePreferredStyle(const String& title,
                                                                                  const String& message,
                                                                                  AlertControllerStyle style) {
    auto a = createAs<AlertController>();
    a->setTitle(title);
    a->message_ = message;
    a->style_ = style;
    a->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    return a;
}

void AlertController::addAction(const AlertActionRef& a) {
    if (a) actions_.push_back(a);
}

void AlertController::addTextFieldWithPlaceholder(const String& placeholder, bool secure) {
    fields_.push_back(Field{placeholder, String(""), secure});
}

// Titles come in the order the actions were added, so a position here is the index that
// tapAlertButtonAtIndex expects.
std::vector<String> AlertController::alertButtonTitles() const {
    std::vector<String> out;
    for (auto& a : actions_) out.push_back(a->title());
    return out;
}

void AlertController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Appearing again makes the alert answerable again, so one controller can be presented more
    // than once.
    answered_ = false;
    PresentedAlerts::shared()->add(self<AlertController>());
}

void AlertController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    PresentedAlerts::shared()->remove(this);
}

bool AlertController::tapAlertButtonAtIndex(long index) {
    if (answered_ || index < 0 || index >= static_cast<long>(actions_.size())) return false;
    auto action = actions_[static_cast<std::size_t>(index)];
    if (!action->isEnabled()) return false;
    // Set before the dismissal begins, so a second tap during it returns false and the handler
    // can't run twice.
    answered_ = true;
    auto keep = self<AlertController>();
    PresentedAlerts::shared()->remove(this);
    // The handler waits for the completion, so it can present another controller after this one
    // has gone. The captures keep both the alert and the action alive until then.
    dismissViewControllerAnimatedCompletion(true, [keep, action] {
        if (action->handler()) action->handler()(action);
    });
    return true;
}

}  // namespace px::ui
