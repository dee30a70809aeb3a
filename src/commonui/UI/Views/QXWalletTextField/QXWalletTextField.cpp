#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"

#include <px/ui/Make.h>
#include <px/ui/MenuController.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletTextField> QXWalletTextField::create() { return createWithFrame(Rect()); }

std::shared_ptr<QXWalletTextField> QXWalletTextField::createWithFrame(const Rect& frame) {
    auto field = make<QXWalletTextField>();
    field->initWithFrame(frame);
    return field;
}

bool QXWalletTextField::canPerformActionWithSender(const px::String& action, const px::ObjectRef& sender) const {
    if (textFieldMenuVisible_) return TextField::canPerformActionWithSender(action, sender);
    if (auto menu = MenuController::sharedMenuController()) menu->setMenuVisibleAnimated(false, false);
    return false;
}

px::String QXWalletTextField::description() const {
    const px::String base = Control::description();
    return base.substringToIndex(base.length() - 1) + px::String("; text = <hidden>>");
}

}  // namespace qxw
