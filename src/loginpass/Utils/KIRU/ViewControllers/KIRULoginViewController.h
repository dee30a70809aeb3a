#pragma once
#include <memory>

#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "loginpass/Utils/KIRU/ViewControllers/KIRUAccountPageViewController.h"

namespace qxw {

// The wallet's login screen: the account library's login page. The wallet login service opens it
// and closes it again after a login; leaving it otherwise reports a cancelled payment to the SDK.
class KIRULoginViewController : public KIRUAccountPageViewController {
    PX_CLASS("KIRULoginViewController")
    static std::shared_ptr<KIRULoginViewController> create();

    px::URLRef startURL() const override;
    void configurePlugins() override;

    // Leaves the login: a page with history steps back first. Unless `options` is a dictionary
    // whose "notice" is the number NO, a page without history reports a cancelled payment
    // (code 2) 0.1 s later. Either way the wallet's stack returns to the SDK's root screen.
    void goBack(const px::Value& options) override;
    using KIRUAccountPageViewController::goBack;
    // Opens the register screen.
    void rightItemClick(const px::Value& sender) override;

protected:
    KIRULoginViewController() = default;
    friend struct px::ui::UiAccess;
    // A login page: its login ends through the login proxy, whose answer the page host awaits.
    void loadStartPage() override;
    void screenWillAppear(bool animated) override;
    void kiruWebViewLoadFinished(const KIRUMainWebViewRef& webView) override;
};

}  // namespace qxw
