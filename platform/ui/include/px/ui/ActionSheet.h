/*
 * Declares a sheet of buttons that is a view and also implements the interface through which
 * presented alerts are read and tapped by index. Its buttons are plain titles in one vector, and
 * the cancel and destructive roles are just positions in that vector. Three one-method interfaces
 * let a delegate take up only the messages it wants. The delegate and the view it was shown in are
 * held weakly, so the sheet keeps neither alive.
 */
#pragma once
#include <memory>
#include <vector>

#include <px/ui/PresentedAlerts.h>
#include <px/ui/View.h>

namespace px::ui {

class ActionSheet;
using ActionSheetRef = std::shared_ptr<ActionSheet>;

class ActionSheetDelegateClickedButton {
public:
    virtual ~ActionSheetDelegateClickedButton() = default;
    virtual void actionSheetClickedButtonAtIndex(const ActionSheetRef& sheet, long buttonIndex) = 0;
};
class ActionSheetDelegateWillDismiss {
public:
    virtual ~ActionSheetDelegateWillDismiss() = default;
    virtual void actionSheetWillDismissWithButtonIndex(const ActionSheetRef& sheet, long buttonIndex) = 0;
};
class ActionSheetDelegateDidDismiss {
public:
    virtual ~ActionSheetDelegateDidDismiss() = default;
    virtual void actionSheetDidDismissWithButtonIndex(const ActionSheetRef& sheet, long buttonIndex) = 0;
};

// An action sheet. Buttons: the destructive button is index 0 when given,
// then the other buttons in order, the cancel button last; later
// addButtonWithTitle calls append. Taps follow the alert view's order:
// clickedButtonAtIndex, willDismiss, then didDismiss on the next main-queue turn.
class ActionSheet : public View, public PresentedAlert {
public:
    static ActionSheetRef create();
    static ActionSheetRef createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        const String& title, const std::weak_ptr<Object>& delegate, const String& cancelButtonTitle,
        const String& destructiveButtonTitle, const std::vector<String>& otherButtonTitles);

    const String& title() const { return title_; }
    void setTitle(const String& t) { title_ = t; }
    // Null when no delegate was set or it has since been destroyed. The returned reference keeps
    // the delegate alive while the caller uses it.
    ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }
    long addButtonWithTitle(const String& title);
    String buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    long cancelButtonIndex() const { return cancelIndex_; }
    // Stored without a range check and without moving any title, so the caller must pass a
    // position that matches the button order.
    void setCancelButtonIndex(long i) { cancelIndex_ = i; }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(long i) { destructiveIndex_ = i; }
    long firstOtherButtonIndex() const;
    bool isVisible() const { return visible_; }
    // The view it was shown in.
    ViewRef shownInView() const { return shownIn_.lock(); }

    void showInView(const ViewRef& view);
    void dismissWithClickedButtonIndexAnimated(long buttonIndex, bool animated);

    String alertTitle() const override { return title_; }
    // A sheet has a title but no message, so readers of the alert interface get an empty string
    // here.
    String alertMessage() const override { return String(); }
    std::vector<String> alertButtonTitles() const override { return buttons_; }
    bool tapAlertButtonAtIndex(long index) override;

    String className() const override { return "UIActionSheet"; }

protected:
    ActionSheet() = default;
    friend struct UiAccess;
    String title_;
    std::weak_ptr<Object> delegate_;
    std::vector<String> buttons_;
    // -1 matches no position in buttons_, so a new sheet has neither role. In the order described
    // above, a destructive title, two others and a cancel title give destructive 0, others 1 and
    // 2, cancel 3.
    long cancelIndex_ = -1, destructiveIndex_ = -1;
    bool visible_ = false;
    std::weak_ptr<View> shownIn_;
};

using UIActionSheet = ActionSheet;

}  // namespace px::ui
