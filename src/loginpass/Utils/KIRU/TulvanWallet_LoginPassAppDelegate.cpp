#include "loginpass/Utils/KIRU/TulvanWallet_LoginPassAppDelegate.h"

namespace qxw {

std::shared_ptr<TulvanWallet_LoginPassAppDelegate> TulvanWallet_LoginPassAppDelegate::create() {
    return std::shared_ptr<TulvanWallet_LoginPassAppDelegate>(new TulvanWallet_LoginPassAppDelegate());
}

}  // namespace qxw
