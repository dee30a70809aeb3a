#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>

#include "loginpass/Utils/KIRU/ViewControllers/KIRUAccountPageViewController.h"

namespace qxw {

// The register screen: the account library's registration page on white, with its bar hidden.
// Its page may register by an SMS the user sends (the registration plugin).
class KIRURegisterViewController : public KIRUAccountPageViewController {
    PX_CLASS("KIRURegisterViewController")
    static std::shared_ptr<KIRURegisterViewController> create();

    px::URLRef startURL() const override;
    void configureView() override;
    void configurePlugins() override;
    void viewDidLoad() override;

protected:
    KIRURegisterViewController() = default;
    friend struct px::ui::UiAccess;
    void screenWillAppear(bool animated) override;
};

}  // namespace qxw
