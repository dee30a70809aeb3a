#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/View.h>

namespace qxw {

// The failed page: the centre-image header with a failure badge and a button that enters the
// flow again ("重新拍摄" when the photos are due, else "重新认证").
class QXWalletRealNameResultFailedView : public px::ui::View {
    PX_CLASS("QXWalletRealNameResultFailedView")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameResultFailedView> createWithFrame(const px::ui::Rect& frame);
    void initSubViews();
    void btnClick(const px::ObjectRef& sender);
    px::ui::ButtonRef button() const { return button_; }

protected:
    QXWalletRealNameResultFailedView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ButtonRef button_;
};

}  // namespace qxw
