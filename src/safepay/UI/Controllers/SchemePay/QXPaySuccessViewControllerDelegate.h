#pragma once
#include <px/base/Value.h>

namespace qxw {

// The pay-success page's one message (optional: sent only to a delegate that inherits it).
class QXPaySuccessViewControllerDelegate_paySuccessViewControllerHanldeBackToOriginAppPayInfos {
public:
    virtual ~QXPaySuccessViewControllerDelegate_paySuccessViewControllerHanldeBackToOriginAppPayInfos() = default;
    virtual void paySuccessViewControllerHanldeBackToOriginAppPayInfos(const px::Value& page,
                                                                       const px::Dictionary& payInfos) = 0;
};

}  // namespace qxw
