#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Context/TulvanWallet_FoundationAppDelegate.h"

namespace qxw {

// This module's application delegate: no screens, every hook empty (the runtime module's form).
class TulvanWallet_CommonLogicAppDelegate : public TulvanWallet_FoundationAppDelegate {
    PX_CLASS("TulvanWallet_CommonLogicAppDelegate")
    static std::shared_ptr<TulvanWallet_CommonLogicAppDelegate> create();

protected:
    TulvanWallet_CommonLogicAppDelegate() = default;
};

}  // namespace qxw
