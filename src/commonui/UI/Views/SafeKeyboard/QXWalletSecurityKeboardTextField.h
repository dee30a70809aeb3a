#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Control.h>
#include <px/ui/TextField.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardInputAccessoryView.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"
#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"

namespace qxw {

// A text field edited only through the secure number pad (its input view), with the keyboard
// title bar as its input accessory view. The pad inserts plain digits after asking the field's
// delegate, so formatting and length limits live in the delegate. Like the plain wallet field,
// its edit menu (copy, paste, select) stays off unless textFieldMenuVisible is set. Nothing
// typed is logged or recorded.
class QXWalletSecurityKeboardTextField : public QXWalletTextField, public QXWalletSafeNumberPadDelegate {
    PX_CLASS("QXWalletSecurityKeboardTextField")
    // The plain initialiser: a zero frame and the shared setup.
    static std::shared_ptr<QXWalletSecurityKeboardTextField> create();
    static std::shared_ptr<QXWalletSecurityKeboardTextField> createWithFrame(const px::ui::Rect& frame);
    // Nil for a nil field; otherwise a field with its frame, look, delegate, hidden flag,
    // placeholder, clear-button mode, text and keyboard type. The caller puts it in place.
    static std::shared_ptr<QXWalletSecurityKeboardTextField> createWithTextField(const px::ui::TextFieldRef& field);
    void initWithFrame(const px::ui::Rect& frame) override;
    virtual void initWithTextField(const px::ui::TextFieldRef& field);

    std::shared_ptr<QXWalletSecurityKeyboardNumberPad> numberPad() const { return numberPad_; }
    void setNumberPad(const std::shared_ptr<QXWalletSecurityKeyboardNumberPad>& pad) { numberPad_ = pad; }
    std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView> accessoryView() const { return accessoryView_; }
    void setAccessoryView(const std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView>& v) { accessoryView_ = v; }

    // The pad and the title bar (each made on first use when missing).
    px::ui::ViewRef inputView() const override;
    px::ui::ViewRef inputAccessoryView() const override;

    // Shows the title bar, then the platform's behaviour.
    bool becomeFirstResponder() override;
    // Hides the title bar, then the platform's behaviour.
    bool resignFirstResponder() override;
    // Runs the pad's order check with relayout (shuffling when random order is on); YES.
    bool canBecomeFirstResponder() const override;

    void setIsRand(bool isRand);
    // Makes the pad's "X" key usable (YES) or a blank slot (NO).
    void setLeftShow(bool show);
    // NO: the bar gets its frame and shows with its subviews; YES: zero frame, all hidden.
    void setTopViewHidden(bool hidden);
    // Whether a tap on the title bar closes the keyboard, and one more action for the tap.
    void setCanResignSelectorTarget(bool canResign, const px::String& selector, const px::ObjectRef& target);
    void setCanResignSelectorTarget(bool canResign, const px::String& selector, const std::weak_ptr<px::Object>& target,
                                    px::ui::Control::Action action);
    template <class T>
    void setCanResignSelectorTarget(bool canResign, const px::String& selector, const std::shared_ptr<T>& target,
                                    void (T::*method)(const px::ObjectRef&)) {
        std::weak_ptr<T> weak = target;
        setCanResignSelectorTarget(canResign, selector, std::weak_ptr<px::Object>(target),
                                   [weak, method](const px::ObjectRef& sender, const px::ui::EventRef&) {
                                       if (auto t = weak.lock()) ((*t).*method)(sender);
                                   });
    }
    void accessoryResignFirstResponder(const px::ObjectRef& sender);

    // The pad's height, plus the title bar's while it is shown.
    double getKeyboardHeight() const;

protected:
    QXWalletSecurityKeboardTextField() = default;
    friend struct px::ui::UiAccess;

private:
    void sharedSetup();
    std::shared_ptr<QXWalletSecurityKeyboardNumberPad> ensureNumberPad() const;
    std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView> ensureAccessoryView() const;

    mutable std::shared_ptr<QXWalletSecurityKeyboardNumberPad> numberPad_;
    mutable std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView> accessoryView_;
};

}  // namespace qxw
