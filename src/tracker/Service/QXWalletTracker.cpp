#include "tracker/Service/QXWalletTracker.h"

#include <px/rt/ClassRegistry.h>

namespace qxw {

px::String QXWalletTrackerScreenName(const px::Value& vc) {
    if (vc.isString()) return vc.string();
    auto o = vc.object();
    return o ? px::rt::classNameOf(*o) : px::String();
}

}  // namespace qxw
