/*
 * Builds a text field whose keyboard is a number pad with a title bar above it, both held by the
 * field and made on demand. The static creators allocate first and then call an init method, which
 * ends up in sharedSetup to create both views and connect a tap on the bar to closing the
 * keyboard. Focus changes show or hide the bar, and the remaining setters pass their settings on
 * to the pad or the bar.
 */
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"

#include <px/ui/Make.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"

namespace qxw {

using namespace px::ui;
using Config = QXWalletSecurityKeyboardConfig;

std::shared_ptr<QXWalletSecurityKeboardTextField> QXWalletSecurityKeboardTextField::create() {
    return createWithFrame(Rect());
}

std::shared_ptr<QXWalletSecurityKeboardTextField> QXWalletSecurityKeboardTextField::createWithFrame(const Rect& frame) {
    auto field = make<QXWalletSecurityKeboardTextField>();
    field->initWithFrame(frame);
    return field;
}

std::shared_ptr<QXWalletSecurityKeboardTextField> QXWalletSecurityKeboardTextField::createWithTextField(
    const TextFieldRef& field) {
    // initWithTextField reads through the pointer at once, so a null field has to be turned away
    // here.
    if (!field) return nullptr;
    auto secure = make<QXWalletSecurityKeboardTextField>();
    secure->initWithTextField(field);
    return secure;
}

void QXWalletSecurityKeboardTextField::initWithFrame(const Rect& frame) {
    QXWalletTextField::initWithFrame(frame);
    sharedSetup();
}

void QXWalletSecurityKeboardTextField::initWithTextField(const TextFieldRef& field) {
    // This runs sharedSetup as well, so the pad and the bar exist before any property is copied.
    initWithFrame(field->frame());
    setFont(field->font());
    setBackgroundColor(field->backgroundColor());
    setTextColor(field->textColor());
    setDelegate(field->delegate());
    setContentVerticalAlignment(field->contentVerticalAlignment());
    setHidden(field->isHidden());
    setPlaceholder(field->placeholder());
    setClearButtonMode(field->clearButtonMode());
    setText(field->text());
    setKeyboardType(field->keyboardType());
}

void QXWalletSecurityKeboardTextField::sharedSetup() {
    ensureNumberPad();
    ensureAccessoryView();
    // shared_from_this needs a shared_ptr that already owns the field, so this setup cannot move
    // into the constructor. The action built from self keeps only a weak pointer, so the bar,
    // which the field owns, does not keep the field alive in return.
    auto self = std::static_pointer_cast<QXWalletSecurityKeboardTextField>(shared_from_this());
    setCanResignSelectorTarget(true, "accessoryResignFirstResponder:", self,
                               &QXWalletSecurityKeboardTextField::accessoryResignFirstResponder);
}

std::shared_ptr<QXWalletSecurityKeyboardNumberPad> QXWalletSecurityKeboardTextField::ensureNumberPad() const {
    // A pad made here after setNumberPad(nullptr) is a new one; a setIsRand or setLeftShow given
    // to the old pad has to be repeated.
    if (!numberPad_) numberPad_ = QXWalletSecurityKeyboardNumberPad::createWithDelegate({});
    return numberPad_;
}

std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView> QXWalletSecurityKeboardTextField::ensureAccessoryView()
    const {
    if (!accessoryView_)
        accessoryView_ = QXWalletSecurityKeyboardInputAccessoryView::createWithFrame(Config::accessoryFrame());
    return accessoryView_;
}

ViewRef QXWalletSecurityKeboardTextField::inputView() const { return ensureNumberPad(); }
ViewRef QXWalletSecurityKeboardTextField::inputAccessoryView() const { return ensureAccessoryView(); }

bool QXWalletSecurityKeboardTextField::becomeFirstResponder() {
    ensureAccessoryView()->setHidden(false);
    return QXWalletTextField::becomeFirstResponder();
}

bool QXWalletSecurityKeboardTextField::resignFirstResponder() {
    ensureAccessoryView()->setHidden(true);
    return QXWalletTextField::resignFirstResponder();
}

bool QXWalletSecurityKeboardTextField::canBecomeFirstResponder() const {
    (void)QXWalletTextField::canBecomeFirstResponder();
    // The answer is true whatever the superclass says, but asking has a side effect: a call can
    // reorder the keys, so don't query this just to test for focus.
    ensureNumberPad()->exchangeRandWithUpdateFrame(true);
    return true;
}

void QXWalletSecurityKeboardTextField::setIsRand(bool isRand) { ensureNumberPad()->setIsRand(isRand); }

void QXWalletSecurityKeboardTextField::setLeftShow(bool show) { ensureNumberPad()->leftButton()->setEnabled(show); }

void QXWalletSecurityKeboardTextField::setTopViewHidden(bool hidden) {
    auto bar = ensureAccessoryView();
    bar->setFrame(hidden ? Rect() : Config::accessoryFrame());
    bar->setHidden(hidden);
    for (auto& v : bar->subviews()) v->setHidden(hidden);
}

void QXWalletSecurityKeboardTextField::setCanResignSelectorTarget(bool canResign, const px::String& selector,
                                                                  const px::ObjectRef& target) {
    ensureAccessoryView()->setAccessoryViewCanClickSelectorTarget(canResign, selector, target);
}

void QXWalletSecurityKeboardTextField::setCanResignSelectorTarget(bool canResign, const px::String& selector,
                                                                  const std::weak_ptr<px::Object>& target,
                                                                  Control::Action action) {
    ensureAccessoryView()->setAccessoryViewCanClickSelectorTarget(canResign, selector, target, std::move(action));
}

void QXWalletSecurityKeboardTextField::accessoryResignFirstResponder(const px::ObjectRef&) { resignFirstResponder(); }

double QXWalletSecurityKeboardTextField::getKeyboardHeight() const {
    double height = Config::numberPadFrame().height();
    // On a 667-point screen this gives 220 + 40 = 260 with the bar shown and 220 once
    // resignFirstResponder has hidden it.
    if (!ensureAccessoryView()->isHidden()) height += Config::accessoryFrame().height();
    return height;
}

}  // namespace qxw
