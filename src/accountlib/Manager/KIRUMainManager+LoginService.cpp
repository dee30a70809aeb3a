#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {

std::shared_ptr<KIRULoginService> KIRUMainManager::loginService() {
    std::lock_guard<std::mutex> lock(loginServiceMutex_);
    if (!loginService_) loginService_ = KIRULoginService::create();
    return loginService_;
}

void KIRUMainManager::loginWithLoginModel(const KIRULoginModelRef& model) { loginService()->loginWithLoginModel(model); }

}  // namespace qxw
