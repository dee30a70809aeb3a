#pragma once
#include <memory>

#include <px/ui/ViewController.h>

#include "accountlib/Bridge/KIRUPlugin.h"

namespace qxw {

// The login pages' screen control: "finish" leaves the screen, and a phone number that is already
// bound opens the SMS login with that number preset.
class KIRUControlPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<KIRUControlPlugin> create();
    void init() override;

    // The screen that hosts the page (weak).
    px::ui::ViewControllerRef webViewController() const { return webViewController_.lock(); }
    void setWebViewController(const px::ui::ViewControllerRef& vc) { webViewController_ = vc; }

    void finish(const KIRUInvokeCommandRef& command);
    void action_bind_widget_phone_number_exist(const KIRUInvokeCommandRef& command);

    px::String className() const override { return "KIRUControlPlugin"; }

protected:
    KIRUControlPlugin() = default;

private:
    std::weak_ptr<px::ui::ViewController> webViewController_;
};

}  // namespace qxw
