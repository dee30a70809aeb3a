#pragma once
#include <px/base/Value.h>

namespace qxw {

// The scheme-pay confirm page's answers: the user agreed to pay, or refused.
class QXConfirmPayDelegate {
public:
    virtual ~QXConfirmPayDelegate() = default;
    virtual void confirmPayViewControllerUserAgree(const px::Value& sender) = 0;
    virtual void confirmPayViewControllerUserCancel(const px::Value& sender) = 0;
};

}  // namespace qxw
