#pragma once
#include <functional>
#include <map>
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>

namespace qxw {

// The callback of an alert's button: the pressed button's index.
using QXWTAlertAction = std::function<void(long buttonIndex)>;

// The one delegate of every alert that has a callback (one per launch). It keeps, beside each
// such alert and for as long as the alert lives, its click and dismiss callbacks and the
// delegate it had before. It answers button presses and the end of a dismissal only. Main
// thread only, like the alerts.
class QXWTUIAlertShareDelegate : public px::Object,
                                 public px::ui::AlertViewDelegateClickedButton,
                                 public px::ui::AlertViewDelegateDidDismiss {
    PX_CLASS("QXWTUIAlertShareDelegate")
    static std::shared_ptr<QXWTUIAlertShareDelegate> create();
    static std::shared_ptr<QXWTUIAlertShareDelegate> shareDelegate();

    // A press runs the alert's click callback; without one it goes to the remembered delegate.
    void alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;
    // The same with the dismiss callback.
    void alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

    // The values kept beside an alert.
    struct Values {
        QXWTAlertAction clickAction;
        QXWTAlertAction dismissAction;
        std::weak_ptr<px::Object> originDelegate;
    };
    // The alert's values (made on first use); nullptr for a nil alert.
    Values* valuesFor(const px::ui::AlertViewRef& alertView, bool create);

protected:
    QXWTUIAlertShareDelegate() = default;

private:
    std::map<std::weak_ptr<px::ui::AlertView>, Values, std::owner_less<std::weak_ptr<px::ui::AlertView>>> values_;
};

}  // namespace qxw
