#pragma once
#include <px/ui/Image.h>

namespace qxw {

// Receives the photos of the ID-card scan screen (front or nil, back or nil). The screen does
// not close itself: the delegate does.
class QXWalletRealNameIDScanViewControllerDelegate {
public:
    virtual ~QXWalletRealNameIDScanViewControllerDelegate() = default;
    virtual void idScanSuccessCompleteWithOpposite(const px::ui::ImageRef& positive,
                                                   const px::ui::ImageRef& opposite) = 0;
};

}  // namespace qxw
