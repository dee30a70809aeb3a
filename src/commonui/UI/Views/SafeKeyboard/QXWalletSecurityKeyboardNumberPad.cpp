/*
 * Builds a digit pad that types into whichever text input currently uses it as its input view. The
 * begin-editing notification stores that input weakly in textInput_ and records in delegateFlags_
 * who has to approve edits; the key actions then go through insertText or deleteOnce, which ask
 * first and edit second. Key order lives only in the order of numberButtons_:
 * exchangeRandWithUpdateFrame reorders the vector and layoutSubviews turns positions into frames.
 * Without a live input the key handlers edit nothing. Observers and key targets are registered in
 * initWithDelegate, so a pad has to be initialised through it before use.
 */
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"

#include <px/crypto/Random.h>
#include <px/dispatch/Timer.h>
#include <px/rt/Responds.h>
#include <px/ui/Make.h>
#include <px/ui/TextField.h>
#include <px/ui/TextView.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"
#include "commonui/Utils/UIColor+CommonUI.h"

namespace qxw {

using namespace px::ui;
using Config = QXWalletSecurityKeyboardConfig;

std::shared_ptr<QXWalletSecurityKeyboardNumberPad> QXWalletSecurityKeyboardNumberPad::createWithDelegate(
    const std::weak_ptr<px::Object>& delegate) {
    // The object has to be owned by a shared_ptr before its init method runs, because
    // initWithDelegate calls shared_from_this.
    auto pad = make<QXWalletSecurityKeyboardNumberPad>();
    pad->initWithDelegate(delegate);
    return pad;
}

std::shared_ptr<QXWalletSecurityKeyboardNumberPad> QXWalletSecurityKeyboardNumberPad::createWithDelegateIsRand(
    const std::weak_ptr<px::Object>& delegate, bool isRand) {
    auto pad = make<QXWalletSecurityKeyboardNumberPad>();
    pad->initWithDelegateIsRand(delegate, isRand);
    return pad;
}

void QXWalletSecurityKeyboardNumberPad::initWithDelegateIsRand(const std::weak_ptr<px::Object>& delegate, bool isRand) {
    initWithDelegate(delegate);
    // Set after initWithDelegate has built the keys, so they start in natural order even when
    // isRand is true. The first shuffle comes with the next exchangeRandWithUpdateFrame call.
    isRand_ = isRand;
}

void QXWalletSecurityKeyboardNumberPad::initWithDelegate(const std::weak_ptr<px::Object>& delegate) {
    initWithFrame(Config::numberPadFrame());
    setAutoresizingMask(ViewAutoresizingNone);
    setBackgroundColor(Config::numberPadBackgroundColor());

    auto self = std::static_pointer_cast<QXWalletSecurityKeyboardNumberPad>(shared_from_this());
    // The callbacks below capture this weak pointer, so neither the notification centre nor the
    // recogniser keeps the pad alive, and a late callback finds null and does nothing.
    std::weak_ptr<QXWalletSecurityKeyboardNumberPad> weak = self;
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    // The null object means that notifications from every text field and text view arrive here;
    // textDidBeginEditing picks out the inputs that belong to this pad.
    for (const char* name : {kTextFieldTextDidBeginEditingNotification, kTextViewTextDidBeginEditingNotification})
        center->addObserver(std::weak_ptr<px::Object>(self), name, nullptr,
                            [weak](const px::dispatch::Notification& n) {
                                if (auto p = weak.lock()) p->textDidBeginEditing(n);
                            });
    for (const char* name : {kTextFieldTextDidEndEditingNotification, kTextViewTextDidEndEditingNotification})
        center->addObserver(std::weak_ptr<px::Object>(self), name, nullptr,
                            [weak](const px::dispatch::Notification& n) {
                                if (auto p = weak.lock()) p->textDidEndEditing(n);
                            });
    delegate_ = delegate;

    // Keys are pushed in digit order, so at this point slot n holds digit n. layoutSubviews relies
    // on slots, not on digits.
    for (int digit = 0; digit <= 9; ++digit) {
        auto key = QXWalletSecurityKeyboardNumberButton::buttonWithBackgroundColorHighlightedColor(
            Config::numberButtonBackgroundColor(), Config::numberButtonHighlightedColor());
        key->setTitleColorForState(Config::numberButtonTextColor(), ControlStateNormal);
        key->titleLabel()->setFont(Config::numberButtonFont());
        key->setTitleForState(px::String(std::to_string(digit)), ControlStateNormal);
        // The tag stays with the key when the vector is shuffled and is the sort key that restores
        // natural order: digit 7 carries 107 wherever it stands.
        key->setTag(100 + digit);
        key->addTargetActionForControlEvents(self, &QXWalletSecurityKeyboardNumberPad::numberButtonAction,
                                             ControlEventTouchUpInside, "numberButtonAction:");
        addSubview(key);
        numberButtons_.push_back(key);
    }
    exchangeRandWithUpdateFrame(false);

    auto grey = CommonUI::colorWithStr("#d9d9d9");
    leftButton_ = QXWalletSecurityKeyboardNumberButton::buttonWithBackgroundColorHighlightedColor(grey, grey);
    leftButton_->setExclusiveTouch(true);
    leftButton_->titleLabel()->setFont(Config::numberButtonFont());
    leftButton_->setTitleForState("X", ControlStateNormal);
    leftButton_->setTitleForState("", ControlStateDisabled);
    leftButton_->setTitleColorForState(Config::functionButtonTextColor(), ControlStateNormal);
    leftButton_->addTargetActionForControlEvents(self, &QXWalletSecurityKeyboardNumberPad::leftButtonAction,
                                                 ControlEventTouchUpInside, "leftButtonAction:");
    // The key starts disabled and nothing in this class enables it; an owner that wants it does so
    // through leftButton().
    leftButton_->setEnabled(false);
    addSubview(leftButton_);

    clearButton_ = QXWalletSecurityKeyboardNumberButton::buttonWithBackgroundColorHighlightedColor(grey, grey);
    // The key has no laid-out size yet, so the insets set here are provisional; layoutSubviews
    // computes them again once the frame is known.
    updateClearButtonImage();
    clearButton_->addTargetActionForControlEvents(self, &QXWalletSecurityKeyboardNumberPad::clearButtonAction,
                                                  ControlEventTouchUpInside, "clearButtonAction:");
    longPress_ = LongPressGestureRecognizer::create();
    longPress_->addTarget(std::weak_ptr<px::Object>(self), [weak](const GestureRecognizerRef& g) {
        if (auto p = weak.lock()) p->longPressGestureRecognizerAction(g);
    });
    // As in UIKit, a recognised press would otherwise cancel the button's own touch; with false
    // the button goes on tracking the finger.
    longPress_->setCancelsTouchesInView(false);
    clearButton_->addGestureRecognizer(longPress_);
    addSubview(clearButton_);
}

// The key is only created here. The caller adds it to a view, gives it a frame and sets its
// target.
std::shared_ptr<QXWalletSecurityKeyboardNumberButton> QXWalletSecurityKeyboardNumberPad::normalFunctionButton() const {
    auto key = QXWalletSecurityKeyboardNumberButton::buttonWithBackgroundColorHighlightedColor(
        Config::functionButtonBackgroundColor(), Config::normalFunctionButtonHighlightedColor());
    key->setExclusiveTouch(true);
    return key;
}

void QXWalletSecurityKeyboardNumberPad::exchangeRandWithUpdateFrame(bool updateFrame) {
    if (isRand_) {
        // Sattolo's shuffle: every key leaves the slot it had.
        for (std::size_t i = numberButtons_.size() - 1; i >= 1; --i) {
            // j stays below i and can't equal it, which is what keeps a key from being swapped
            // with itself. With ten keys the first round swaps slot 9 with one of slots 0 to 8,
            // and the last swaps slots 1 and 0.
            std::size_t j = px::crypto::random32() % i;
            std::swap(numberButtons_[i], numberButtons_[j]);
        }
        isChanged_ = true;
    } else if (isChanged_) {
        isChanged_ = false;
        // Tags run from 100 to 109 without duplicates, so the sort has exactly one result: slot n
        // holds digit n again.
        std::sort(numberButtons_.begin(), numberButtons_.end(),
                  [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
    }
    if (updateFrame) {
        // Reordering the vector moves no view. The frames follow only in layoutSubviews, so with
        // updateFrame false the old picture stays until the next layout pass.
        setNeedsLayout();
        layoutIfNeeded();
    }
}

void QXWalletSecurityKeyboardNumberPad::layoutSubviews() {
    View::layoutSubviews();
    const double W = bounds().width(), H = bounds().height();
    // Three columns share the width with four one-point gaps. A width of 304 gives w = 100 and
    // columns at 1, 102 and 203, the last ending at 303.
    const double w = (W - 4) / 3;
    // Four rows and five gaps share the height; half a point is added and the result is cut to
    // tenths. For H = 216: 211 / 4 = 52.75, plus 0.5 is 53.25, cut to 53.2.
    const double h = static_cast<float>(static_cast<int>(((H - 5) / 4 + 0.5) * 10)) / 10.0f;
    const double xs[3] = {1, w + 2, 2 * w + 3};
    const double ys[4] = {1, h + 2, 2 * h + 3, 3 * h + 4};
    // Slots 1 to 9 fill the upper three rows from left to right; slot 5 gives row 1, column 1, the
    // centre. Slot 0 is placed separately below.
    for (std::size_t k = 1; k < numberButtons_.size() && k <= 9; ++k) {
        std::size_t row = (k - 1) / 3, col = (k - 1) % 3;
        // Digit keys reach half a point up and to the right into the one-point gaps, so the lines
        // between them look thinner than the gaps used for the spacing.
        numberButtons_[k]->setFrame(Rect(xs[col], ys[row] - 0.5, w + 0.5, h + 0.5));
    }
    if (leftButton_) leftButton_->setFrame(Rect(1, ys[3], w, h));
    if (!numberButtons_.empty()) numberButtons_[0]->setFrame(Rect(xs[1], ys[3] - 0.5, w + 0.5, h + 0.5));
    if (clearButton_) clearButton_->setFrame(Rect(xs[2], ys[3], w, h));
    updateClearButtonImage();
}

void QXWalletSecurityKeyboardNumberPad::updateClearButtonImage() {
    if (!clearButton_) return;
    clearButton_->setImageForState(Config::clearFunctionButtonImage(), ControlStateNormal);
    Rect f = clearButton_->frame();
    // The insets centre the image at its configured size. A key 50 high with an image 20 high gets
    // 15 above and 15 below.
    double v = (f.height() - Config::clearImageHeight()) / 2;
    double hInset = (f.width() - Config::clearImageWidth()) / 2;
    clearButton_->setImageEdgeInsets(EdgeInsets(v, hInset, v, hInset));
}

// Returns null when nothing is being edited, when the input has been destroyed, or when it isn't a
// TextInput. The raw pointer is borrowed: it is valid only while something else owns the
// responder, which is why insertText and deleteOnce also hold a locked copy.
TextInput* QXWalletSecurityKeyboardNumberPad::input() const {
    auto responder = textInput_.lock();
    return responder ? dynamic_cast<TextInput*>(responder.get()) : nullptr;
}

void QXWalletSecurityKeyboardNumberPad::textDidBeginEditing(const px::dispatch::Notification& n) {
    auto responder = std::dynamic_pointer_cast<Responder>(n.object);
    auto* in = responder ? dynamic_cast<TextInput*>(responder.get()) : nullptr;
    // Inputs with another keyboard also send this notification; they must not replace the input
    // this pad is typing into.
    if (!in || responder->inputView().get() != this) return;
    textInput_ = responder;
    // Flags of the previous input are cleared first, because the chain below sets at most one. An
    // input that answers for itself wins over its delegate, and with no flag set edits go through
    // unasked.
    delegateFlags_ = {};
    if (dynamic_cast<TextInputShouldChangeTextInRange*>(responder.get())) {
        delegateFlags_.textInputSupportsShouldChangeTextInRange = true;
    } else if (auto field = std::dynamic_pointer_cast<TextField>(responder);
               field && px::rt::responds<TextFieldDelegateShouldChangeCharacters>(field->delegate())) {
        delegateFlags_.delegateSupportsTextFieldShouldChangeCharactersInRange = true;
    } else if (auto view = std::dynamic_pointer_cast<TextView>(responder);
               view && px::rt::responds<TextViewDelegateShouldChangeText>(view->delegate())) {
        delegateFlags_.delegateSupportsTextViewShouldChangeTextInRange = true;
    }
}

// From here input() returns null, so taps edit nothing until an input that uses this pad begins
// editing again.
void QXWalletSecurityKeyboardNumberPad::textDidEndEditing(const px::dispatch::Notification&) { textInput_.reset(); }

px::Range QXWalletSecurityKeyboardNumberPad::selectedRange() const {
    auto* in = input();
    if (!in) return px::Range(0, 0);
    auto selected = in->selectedTextRange();
    // A field that lost its caret (it was resigned while the pad stayed on it, as when its
    // form reloads under the finger) takes the keys at its end, in the order typed.
    if (!selected) {
        const long end = in->offsetFromPositionToPosition(in->beginningOfDocument(), in->endOfDocument());
        return px::Range(end, 0);
    }
    // Positions become offsets from the start of the document: a selection from the third to the
    // fifth character gives location 2, length 3, and a bare caret gives length 0.
    long location = in->offsetFromPositionToPosition(in->beginningOfDocument(), selected->start());
    long end = in->offsetFromPositionToPosition(in->beginningOfDocument(), selected->end());
    return px::Range(location, end - location);
}

void QXWalletSecurityKeyboardNumberPad::insertText(const px::String& text) {
    auto responder = textInput_.lock();
    auto* in = input();
    if (!in) return;
    bool allowed = true;
    if (delegateFlags_.textInputSupportsShouldChangeTextInRange) {
        allowed = dynamic_cast<TextInputShouldChangeTextInRange&>(*responder)
                      .shouldChangeTextInRangeReplacementText(in->selectedTextRange(), text);
    } else if (delegateFlags_.delegateSupportsTextFieldShouldChangeCharactersInRange) {
        // The flag was set only after a cast to TextField had succeeded for this same input, so
        // the static cast holds. The delegate is looked up again because it may have changed or
        // gone since editing began; without one the edit is allowed.
        auto field = std::static_pointer_cast<TextField>(responder);
        if (auto d = px::rt::responds<TextFieldDelegateShouldChangeCharacters>(field->delegate()))
            allowed = d->textFieldShouldChangeCharactersInRangeReplacementString(field, selectedRange(), text);
    } else if (delegateFlags_.delegateSupportsTextViewShouldChangeTextInRange) {
        auto view = std::static_pointer_cast<TextView>(responder);
        if (auto d = px::rt::responds<TextViewDelegateShouldChangeText>(view->delegate()))
            allowed = d->textViewShouldChangeTextInRangeReplacementText(view, selectedRange(), text);
    }
    if (allowed) in->insertText(text);
}

// Asks about the text that is about to vanish, then lets the input remove it. Both the tap and the
// long-press repeat come through here, so each repeated deletion is approved separately.
void QXWalletSecurityKeyboardNumberPad::deleteOnce() {
    auto responder = textInput_.lock();
    auto* in = input();
    if (!in) return;
    bool allowed = true;
    if (delegateFlags_.textInputSupportsShouldChangeTextInRange) {
        auto range = in->selectedTextRange();
        // A bare caret covers no text, so the question is widened to the one position on its left.
        // At the start of the text there may be no such position, and the empty range is passed
        // on.
        if (range && range->isEmpty()) {
            auto start = in->positionFromPositionInDirectionOffset(range->start(), TextLayoutDirection::Left, 1);
            if (start) range = in->textRangeFromPositionToPosition(start, range->start());
        }
        allowed = dynamic_cast<TextInputShouldChangeTextInRange&>(*responder)
                      .shouldChangeTextInRangeReplacementText(range, "");
    } else if (delegateFlags_.delegateSupportsTextFieldShouldChangeCharactersInRange ||
               delegateFlags_.delegateSupportsTextViewShouldChangeTextInRange) {
        px::Range range = selectedRange();
        // The same widening in offsets: a caret at 4 becomes location 3, length 1. At location 0
        // the range stays empty.
        if (range.length == 0 && range.location > 0) range = px::Range(range.location - 1, 1);
        if (delegateFlags_.delegateSupportsTextFieldShouldChangeCharactersInRange) {
            auto field = std::static_pointer_cast<TextField>(responder);
            if (auto d = px::rt::responds<TextFieldDelegateShouldChangeCharacters>(field->delegate()))
                allowed = d->textFieldShouldChangeCharactersInRangeReplacementString(field, range, "");
        } else {
            auto view = std::static_pointer_cast<TextView>(responder);
            if (auto d = px::rt::responds<TextViewDelegateShouldChangeText>(view->delegate()))
                allowed = d->textViewShouldChangeTextInRangeReplacementText(view, range, "");
        }
    }
    if (allowed) in->deleteBackward();
}

void QXWalletSecurityKeyboardNumberPad::numberButtonAction(const px::ObjectRef& sender) {
    if (!input()) return;
    // The digit is read from the tapped key's title, which moves with the key, so a shuffled pad
    // needs no mapping from slot to digit.
    if (auto key = std::dynamic_pointer_cast<Button>(sender)) insertText(key->currentTitle());
}

void QXWalletSecurityKeyboardNumberPad::leftButtonAction(const px::ObjectRef& sender) {
    auto responder = textInput_.lock();
    if (!input()) return;
    // A delegate that implements this message takes over the tap completely: the pad inserts
    // nothing itself and doesn't ask the input for approval.
    if (auto d = px::rt::responds<QXWalletSafeNumberPadDelegate_numberPadFunctionButtonActionTextInput>(delegate_)) {
        d->numberPadFunctionButtonActionTextInput(
            std::static_pointer_cast<QXWalletSecurityKeyboardNumberPad>(shared_from_this()),
            std::dynamic_pointer_cast<Button>(sender), responder);
        return;
    }
    insertText("X");
}

void QXWalletSecurityKeyboardNumberPad::clearButtonAction(const px::ObjectRef&) {
    if (!input()) return;
    deleteOnce();
}

void QXWalletSecurityKeyboardNumberPad::longPressGestureRecognizerAction(const GestureRecognizerRef& recognizer) {
    if (!recognizer) return;
    if (recognizer->state() == GestureRecognizerState::Began) {
        // Set before the call, since repeatDelete stops at once when the flag is false.
        clearButtonLongPressGesture_ = true;
        repeatDelete();
    } else if (recognizer->state() == GestureRecognizerState::Ended ||
               recognizer->state() == GestureRecognizerState::Cancelled) {
        // A press the system takes away ends the repeat like a lifted finger.
        clearButtonLongPressGesture_ = false;
    }
}

// Deletes once, then schedules itself again 0.1 s later while the flag holds. If the finger lifts
// 0.35 s after the press is recognised, deletions run at about 0, 0.1, 0.2 and 0.3 s, and the call
// due at 0.4 s returns at the flag check.
void QXWalletSecurityKeyboardNumberPad::repeatDelete() {
    if (!clearButtonLongPressGesture_) return;
    auto* in = input();
    // An emptied or lost input ends the chain here; more text needs a new long press to be deleted
    // repeatedly.
    if (!in || !in->hasText()) {
        clearButtonLongPressGesture_ = false;
        return;
    }
    deleteOnce();
    std::weak_ptr<QXWalletSecurityKeyboardNumberPad> weak =
        std::static_pointer_cast<QXWalletSecurityKeyboardNumberPad>(shared_from_this());
    px::dispatch::performAfterDelay(std::weak_ptr<void>(weak.lock()), 0.1, [weak]() {
        if (auto p = weak.lock()) p->repeatDelete();
    });
}

}  // namespace qxw
