#include "foundation/Utils/Context/TulvanWallet_FoundationAppDelegate.h"

namespace qxw {

std::shared_ptr<TulvanWallet_FoundationAppDelegate> TulvanWallet_FoundationAppDelegate::create() {
    return std::shared_ptr<TulvanWallet_FoundationAppDelegate>(new TulvanWallet_FoundationAppDelegate());
}

}  // namespace qxw
