#include "commonlogic/Utils/TulvanWallet_CommonLogicAppDelegate.h"

namespace qxw {

std::shared_ptr<TulvanWallet_CommonLogicAppDelegate> TulvanWallet_CommonLogicAppDelegate::create() {
    return std::shared_ptr<TulvanWallet_CommonLogicAppDelegate>(new TulvanWallet_CommonLogicAppDelegate());
}

}  // namespace qxw
