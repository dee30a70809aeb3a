#pragma once
#include <memory>
#include <vector>
#include <px/dispatch/NotificationCenter.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/Responder.h>
#include <px/ui/TextInput.h>
#include <px/ui/View.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"

namespace qxw {

class QXWalletSecurityKeyboardNumberPad;

// The pad's delegate (no required messages).
class QXWalletSafeNumberPadDelegate {
public:
    virtual ~QXWalletSafeNumberPadDelegate() = default;
};

// Optional: a tap on the "X" key goes here instead of inserting "X".
class QXWalletSafeNumberPadDelegate_numberPadFunctionButtonActionTextInput {
public:
    virtual ~QXWalletSafeNumberPadDelegate_numberPadFunctionButtonActionTextInput() = default;
    virtual void numberPadFunctionButtonActionTextInput(const std::shared_ptr<QXWalletSecurityKeyboardNumberPad>& pad,
                                                        const px::ui::ButtonRef& button,
                                                        const px::ui::ResponderRef& textInput) = 0;
};

// The wallet's digit keyboard, the input view of the secure fields: ten digit keys (natural or
// shuffled order), an "X" key and a delete key with long-press repeat. It inserts the plain key
// text into the input being edited after asking the input or its delegate; it never records
// or logs what is typed.
class QXWalletSecurityKeyboardNumberPad : public px::ui::View {
    PX_CLASS("QXWalletSecurityKeyboardNumberPad")
    static std::shared_ptr<QXWalletSecurityKeyboardNumberPad> createWithDelegate(
        const std::weak_ptr<px::Object>& delegate);
    static std::shared_ptr<QXWalletSecurityKeyboardNumberPad> createWithDelegateIsRand(
        const std::weak_ptr<px::Object>& delegate, bool isRand);
    virtual void initWithDelegate(const std::weak_ptr<px::Object>& delegate);
    virtual void initWithDelegateIsRand(const std::weak_ptr<px::Object>& delegate, bool isRand);

    bool isRand() const { return isRand_; }
    void setIsRand(bool r) { isRand_ = r; }
    bool isChanged() const { return isChanged_; }
    void setIsChanged(bool c) { isChanged_ = c; }
    // Shuffles the digit keys when random order is on (every key leaves its slot), else puts
    // them back in natural order if they were shuffled; lays them out again when asked.
    void exchangeRandWithUpdateFrame(bool updateFrame);
    void layoutSubviews() override;
    bool enableInputClicksWhenVisible() const { return true; }
    // A plain function key (clear background, light highlight, exclusive touch); none of the
    // pad's own keys is one.
    std::shared_ptr<QXWalletSecurityKeyboardNumberButton> normalFunctionButton() const;

    const std::vector<std::shared_ptr<QXWalletSecurityKeyboardNumberButton>>& numberButtons() const {
        return numberButtons_;
    }
    std::shared_ptr<QXWalletSecurityKeyboardNumberButton> leftButton() const { return leftButton_; }
    std::shared_ptr<QXWalletSecurityKeyboardNumberButton> clearButton() const { return clearButton_; }
    std::shared_ptr<px::ui::LongPressGestureRecognizer> clearButtonLongPress() const { return longPress_; }
    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    px::ui::ResponderRef textInput() const { return textInput_.lock(); }

    void numberButtonAction(const px::ObjectRef& sender);
    void leftButtonAction(const px::ObjectRef& sender);
    void clearButtonAction(const px::ObjectRef& sender);
    void longPressGestureRecognizerAction(const px::ui::GestureRecognizerRef& recognizer);

protected:
    QXWalletSecurityKeyboardNumberPad() = default;
    friend struct px::ui::UiAccess;

private:
    void textDidBeginEditing(const px::dispatch::Notification& n);
    void textDidEndEditing(const px::dispatch::Notification& n);
    void insertText(const px::String& text);
    void deleteOnce();
    void repeatDelete();
    void updateClearButtonImage();
    px::ui::TextInput* input() const;
    px::Range selectedRange() const;

    std::vector<std::shared_ptr<QXWalletSecurityKeyboardNumberButton>> numberButtons_;
    std::shared_ptr<QXWalletSecurityKeyboardNumberButton> leftButton_, clearButton_;
    std::shared_ptr<px::ui::LongPressGestureRecognizer> longPress_;
    std::weak_ptr<px::Object> delegate_;
    std::weak_ptr<px::ui::Responder> textInput_;
    bool isRand_ = false;
    bool isChanged_ = false;
    bool clearButtonLongPressGesture_ = false;
    struct {
        bool textInputSupportsShouldChangeTextInRange = false;
        bool delegateSupportsTextFieldShouldChangeCharactersInRange = false;
        bool delegateSupportsTextViewShouldChangeTextInRange = false;
    } delegateFlags_;
};

}  // namespace qxw
