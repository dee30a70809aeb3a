#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>

namespace qxw {

// The resend button of the SMS code page: its border colour follows its state (red when it can
// be tapped, light red while pressed, grey while disabled).
class QXWalletSMSVerificationCodeButton : public px::ui::Button {
    PX_CLASS("QXWalletSMSVerificationCodeButton")
    static std::shared_ptr<QXWalletSMSVerificationCodeButton> create();
    static void registerClass();

    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;
    void updateBorder();

protected:
    QXWalletSMSVerificationCodeButton() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
