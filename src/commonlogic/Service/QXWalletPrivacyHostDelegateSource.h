#pragma once
#include <px/base/Object.h>

namespace qxw {

// Where the privacy service finds the host's delegate, whose login information
// (QXWalletUserInfoManagerDelegate_QXWalletLoginInfo) names the user. Provided by the entry
// layer, which holds that delegate.
class QXWalletPrivacyHostDelegateSource {
public:
    virtual ~QXWalletPrivacyHostDelegateSource() = default;
    // The host's delegate; nil when there is none.
    virtual px::ObjectRef privacyHostDelegate() = 0;
};

}  // namespace qxw
