#pragma once
#include <memory>

#include <px/ui/ViewController.h>

#include "accountlib/Bridge/KIRUPlugin.h"

namespace qxw {

// The login page's "forgot password": opens the forget-password screen.
class KIRUForgetPwdPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<KIRUForgetPwdPlugin> create();
    void init() override;

    px::ui::ViewControllerRef webViewController() const { return webViewController_.lock(); }
    void setWebViewController(const px::ui::ViewControllerRef& vc) { webViewController_ = vc; }

    void action_forget_pwd(const KIRUInvokeCommandRef& command);

    px::String className() const override { return "KIRUForgetPwdPlugin"; }

protected:
    KIRUForgetPwdPlugin() = default;

private:
    std::weak_ptr<px::ui::ViewController> webViewController_;
};

}  // namespace qxw
