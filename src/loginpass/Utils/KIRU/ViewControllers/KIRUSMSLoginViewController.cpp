#include "loginpass/Utils/KIRU/ViewControllers/KIRUSMSLoginViewController.h"

#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {

std::shared_ptr<KIRUSMSLoginViewController> KIRUSMSLoginViewController::create() {
    return ViewController::createAs<KIRUSMSLoginViewController>();
}

px::URLRef KIRUSMSLoginViewController::startURL() const { return KIRUMainManager::sharedManager()->smsLoginUrl(); }

void KIRUSMSLoginViewController::viewDidLoad() {
    KIRUAccountPageViewController::viewDidLoad();
    if (auto title = myTitleLabel()) title->setText("登录途万账号");
}

void KIRUSMSLoginViewController::loadStartPage() {
    if (auto url = startURL(); url && mainWebView_) mainWebView_->loadLoginVerifyWithURLString(url->absoluteString());
}

}  // namespace qxw
