#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>

#include "loginpass/Utils/KIRU/ViewControllers/KIRUAccountPageViewController.h"

namespace qxw {

// The SMS-code login screen: the login page's SMS view, titled "登录途万账号". It loads every
// request of its page.
class KIRUSMSLoginViewController : public KIRUAccountPageViewController {
    PX_CLASS("KIRUSMSLoginViewController")
    static std::shared_ptr<KIRUSMSLoginViewController> create();

    px::URLRef startURL() const override;
    void viewDidLoad() override;

protected:
    KIRUSMSLoginViewController() = default;
    friend struct px::ui::UiAccess;
    // A login page: its login ends through the login proxy, whose answer the page host awaits.
    void loadStartPage() override;
    bool loadsEveryRequest() const override { return true; }
};

}  // namespace qxw
