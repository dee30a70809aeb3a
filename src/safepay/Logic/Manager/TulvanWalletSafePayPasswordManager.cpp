#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"

namespace qxw {

std::shared_ptr<TulvanWalletSafePayPasswordManager> TulvanWalletSafePayPasswordManager::create() {
    auto m = std::shared_ptr<TulvanWalletSafePayPasswordManager>(new TulvanWalletSafePayPasswordManager());
    m->init();
    return m;
}

void TulvanWalletSafePayPasswordManager::init() {}

void TulvanWalletSafePayPasswordManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayPasswordManager>("NSObject").registerClass();
}

}  // namespace qxw
