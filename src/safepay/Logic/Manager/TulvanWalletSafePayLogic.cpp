#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"

#include <px/system/Session.h>

#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"

namespace qxw {

std::shared_ptr<TulvanWalletSafePayLogic> TulvanWalletSafePayLogic::create() {
    auto logic = std::shared_ptr<TulvanWalletSafePayLogic>(new TulvanWalletSafePayLogic());
    logic->initManager();
    return logic;
}

void TulvanWalletSafePayLogic::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayLogic>("NSObject").registerClass();
}

std::shared_ptr<TulvanWalletSafePayLogic> TulvanWalletSafePayLogic::sharedLogic() {
    return px::system::session().singleton<TulvanWalletSafePayLogic>();
}

void TulvanWalletSafePayLogic::initManager() {
    bankCardManager_ = TulvanWalletSafePayBankCardManager::create();
    passwordManager_ = TulvanWalletSafePayPasswordManager::create();
    payManager_ = TulvanWalletSafePayPayManager::create();
}

}  // namespace qxw
