#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Context/TulvanWallet_FoundationAppDelegate.h"

namespace qxw {

// The payment module's application delegate: no root screen, every hook empty (the form every
// module delegate follows).
class TulvanWallet_SafePayAppDelegate : public TulvanWallet_FoundationAppDelegate {
    PX_CLASS("TulvanWallet_SafePayAppDelegate")
    static std::shared_ptr<TulvanWallet_SafePayAppDelegate> create();
    static void registerClass();

protected:
    TulvanWallet_SafePayAppDelegate() = default;
};

}  // namespace qxw
