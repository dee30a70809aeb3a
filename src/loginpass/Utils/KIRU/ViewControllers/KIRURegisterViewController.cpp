#include "loginpass/Utils/KIRU/ViewControllers/KIRURegisterViewController.h"

#include <px/ui/NavigationController.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "loginpass/Utils/KIRU/Additions/UIColor+KIRUColorAdditions.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<KIRURegisterViewController> KIRURegisterViewController::create() {
    return ViewController::createAs<KIRURegisterViewController>();
}

px::URLRef KIRURegisterViewController::startURL() const { return KIRUMainManager::sharedManager()->mainRegistUrl(); }

void KIRURegisterViewController::configureView() {
    view()->setBackgroundColor(Color::whiteColor());
    const Rect b = view()->bounds();
    mainWebView_ =
        makePageHost(Rect(0, 20, b.size.width, b.size.height - 20),
                     std::static_pointer_cast<KIRUMainWebViewDelegate>(self<KIRUAccountPageViewController>()));
    view()->addSubview(mainWebView_);
    if (QXWalletUIStackManager::systemVersionAtLeast(7.0)) {
        compatibilityStatusBar_ = View::createWithFrame(Rect(0, 0, b.size.width, 20));
        compatibilityStatusBar_->setBackgroundColor(KIRUColorAdditions::kiru_colorWithHex(0x3C66A7));
        view()->addSubview(compatibilityStatusBar_);
    }
}

void KIRURegisterViewController::configurePlugins() {
    addPlugin(KIRUControlPlugin::create());
    addRegisterPlugin();
}

void KIRURegisterViewController::viewDidLoad() {
    KIRUAccountPageViewController::viewDidLoad();
    if (auto right = rightButton()) right->setHidden(true);
}

void KIRURegisterViewController::screenWillAppear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(true, true);
}

}  // namespace qxw
