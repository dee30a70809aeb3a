#pragma once
#include <memory>

#include <px/ui/ViewController.h>

#include "accountlib/Bridge/KIRUPlugin.h"

namespace qxw {

// The page's "back": the hosting screen's back action.
class KIRUNavPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<KIRUNavPlugin> create();
    void init() override;

    px::ui::ViewControllerRef webViewController() const { return webViewController_.lock(); }
    void setWebViewController(const px::ui::ViewControllerRef& vc) { webViewController_ = vc; }

    void back(const KIRUInvokeCommandRef& command);

    px::String className() const override { return "KIRUNavPlugin"; }

protected:
    KIRUNavPlugin() = default;

private:
    std::weak_ptr<px::ui::ViewController> webViewController_;
};

}  // namespace qxw
