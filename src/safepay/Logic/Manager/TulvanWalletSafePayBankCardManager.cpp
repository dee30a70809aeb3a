#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"

namespace qxw {

std::shared_ptr<TulvanWalletSafePayBankCardManager> TulvanWalletSafePayBankCardManager::create() {
    auto m = std::shared_ptr<TulvanWalletSafePayBankCardManager>(new TulvanWalletSafePayBankCardManager());
    m->init();
    return m;
}

void TulvanWalletSafePayBankCardManager::init() {}

void TulvanWalletSafePayBankCardManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayBankCardManager>("NSObject").registerClass();
}

}  // namespace qxw
