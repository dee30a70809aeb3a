#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <px/ui/PresentedAlerts.h>
#include <px/ui/View.h>

namespace px::ui {

class AlertView;
using AlertViewRef = std::shared_ptr<AlertView>;

enum class AlertViewStyle { Default = 0, SecureTextInput = 1, PlainTextInput = 2, LoginAndPasswordInput = 3 };

// The delegate's messages, one capability each.
class AlertViewDelegateClickedButton {
public:
    virtual ~AlertViewDelegateClickedButton() = default;
    virtual void alertViewClickedButtonAtIndex(const AlertViewRef& alertView, long buttonIndex) = 0;
};
class AlertViewDelegateWillDismiss {
public:
    virtual ~AlertViewDelegateWillDismiss() = default;
    virtual void alertViewWillDismissWithButtonIndex(const AlertViewRef& alertView, long buttonIndex) = 0;
};
class AlertViewDelegateDidDismiss {
public:
    virtual ~AlertViewDelegateDidDismiss() = default;
    virtual void alertViewDidDismissWithButtonIndex(const AlertViewRef& alertView, long buttonIndex) = 0;
};

// A modal alert. Buttons: the cancel button is index 0 when a cancel title
// is given, the other buttons follow in order; addButtonWithTitle appends and
// answers the index. A tap on a button (the user's, or the registry's answer):
// delegate clickedButtonAtIndex, then the click action, then willDismiss; the
// alert leaves the registry, and didDismiss follows on the next turn of the
// main queue. dismissWithClickedButtonIndex sends willDismiss and didDismiss
// only (no click). Showing registers the alert in PresentedAlerts, which
// holds it while it is up.
class AlertView : public View, public PresentedAlert {
public:
    static AlertViewRef create();
    static AlertViewRef createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        const String& title, const String& message, const std::weak_ptr<Object>& delegate,
        const String& cancelButtonTitle, const std::vector<String>& otherButtonTitles);

    const String& title() const { return title_; }
    void setTitle(const String& t) { title_ = t; }
    const String& message() const { return message_; }
    void setMessage(const String& m) { message_ = m; }
    ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }
    long addButtonWithTitle(const String& title);
    String buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long i) { cancelIndex_ = i; }
    long firstOtherButtonIndex() const;
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle s) { style_ = s; }
    // The texts typed in the alert's fields (per alertViewStyle; index 0
    // the login or plain field, 1 the password field).
    String textOfFieldAtIndex(long index) const;
    void setTextOfFieldAtIndex(long index, const String& text);
    // Runs when a button is tapped (with the index); the delegate still gets its messages.
    void setClickAction(std::function<void(const AlertViewRef&, long buttonIndex)> action) {
        click_ = std::move(action);
    }
    bool isVisible() const { return visible_; }

    void show();
    void dismissWithClickedButtonIndexAnimated(long buttonIndex, bool animated);

    // PresentedAlert.
    String alertTitle() const override { return title_; }
    String alertMessage() const override { return message_; }
    std::vector<String> alertButtonTitles() const override { return buttons_; }
    bool tapAlertButtonAtIndex(long index) override;

    String className() const override { return "UIAlertView"; }

protected:
    AlertView() = default;
    friend struct UiAccess;
    String title_, message_;
    std::weak_ptr<Object> delegate_;
    std::vector<String> buttons_;
    long cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    String fields_[2];
    std::function<void(const AlertViewRef&, long)> click_;
    bool visible_ = false;
};

using UIAlertView = AlertView;

}  // namespace px::ui
