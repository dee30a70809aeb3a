#pragma once
#include <memory>

#include <px/base/Range.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/TextField.h>

#include "commonlogic/Utils/QXWalletTextField+StringUtilties.h"

namespace qxw {

// The wallet's plain text field: what is typed never shows in its description, and its edit menu (copy, paste, select) stays off unless
// textFieldMenuVisible is set. It also carries the live formatters of typed input as its class
// operations (QXWalletTextFieldStringUtilties).
class QXWalletTextField : public px::ui::TextField, public QXWalletTextFieldStringUtilties {
    PX_CLASS("QXWalletTextField")
    static std::shared_ptr<QXWalletTextField> create();
    static std::shared_ptr<QXWalletTextField> createWithFrame(const px::ui::Rect& frame);

    bool textFieldMenuVisible() const { return textFieldMenuVisible_; }
    void setTextFieldMenuVisible(bool visible) { textFieldMenuVisible_ = visible; }
    // With the menu off, hides any edit menu that is up and allows no action.
    bool canPerformActionWithSender(const px::String& action, const px::ObjectRef& sender) const override;
    // Never shows what was typed (it may be a card number or a password).
    px::String description() const override;

protected:
    QXWalletTextField() = default;
    friend struct px::ui::UiAccess;

private:
    bool textFieldMenuVisible_ = false;
};

}  // namespace qxw
