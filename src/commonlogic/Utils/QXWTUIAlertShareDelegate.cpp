/*
 * Routes the two alert events to what was stored for that alert. An entry is made by valuesFor
 * with create true; the event methods look it up with create false, so an alert without an entry
 * is ignored. A stored callback wins over the remembered delegate, which is asked only when there
 * is none.
 */
#include "commonlogic/Utils/QXWTUIAlertShareDelegate.h"

#include <px/rt/Responds.h>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QXWTUIAlertShareDelegate> QXWTUIAlertShareDelegate::create() {
    return std::shared_ptr<QXWTUIAlertShareDelegate>(new QXWTUIAlertShareDelegate());
}

std::shared_ptr<QXWTUIAlertShareDelegate> QXWTUIAlertShareDelegate::shareDelegate() {
    return px::system::session().singleton<QXWTUIAlertShareDelegate>();
}

// The pointer stays good across later inserts, as map nodes do not move, but any call made after
// the alert has died erases its entry.
QXWTUIAlertShareDelegate::Values* QXWTUIAlertShareDelegate::valuesFor(const px::ui::AlertViewRef& alertView,
                                                                      bool create) {
    if (!alertView) return nullptr;
    // Values of alerts that are gone go with them.
    for (auto it = values_.begin(); it != values_.end();) it = it->first.expired() ? values_.erase(it) : std::next(it);
    auto it = values_.find(alertView);
    if (it != values_.end()) return &it->second;
    return create ? &values_[alertView] : nullptr;
}

void QXWTUIAlertShareDelegate::alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) {
    const Values* values = valuesFor(alertView, false);
    if (!values) return;
    if (values->clickAction) {
        // Runs a copy, so that the callable survives even if the action replaces or erases this
        // entry while it runs.
        QXWTAlertAction action = values->clickAction;
        action(buttonIndex);
    } else if (auto d = px::rt::responds<px::ui::AlertViewDelegateClickedButton>(values->originDelegate)) {
        d->alertViewClickedButtonAtIndex(alertView, buttonIndex);
    }
}

void QXWTUIAlertShareDelegate::alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView,
                                                                  long buttonIndex) {
    const Values* values = valuesFor(alertView, false);
    if (!values) return;
    if (values->dismissAction) {
        QXWTAlertAction action = values->dismissAction;
        action(buttonIndex);
    } else if (auto d = px::rt::responds<px::ui::AlertViewDelegateDidDismiss>(values->originDelegate)) {
        d->alertViewDidDismissWithButtonIndex(alertView, buttonIndex);
    }
}

}  // namespace qxw
