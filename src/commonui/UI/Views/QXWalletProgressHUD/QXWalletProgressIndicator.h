#pragma once
#include <memory>
#include <vector>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/DisplayLink.h>
#include <px/ui/View.h>

namespace qxw {

// The wallet's loading animation: three round dots whose colours move one place to the right
// on every 15th screen refresh.
class QXWalletProgressIndicator : public px::ui::View {
    PX_CLASS("QXWalletProgressIndicator")
    static std::shared_ptr<QXWalletProgressIndicator> create();  // 0, 0, 30, 7
    static std::shared_ptr<QXWalletProgressIndicator> createWithFrame(const px::ui::Rect& frame);
    ~QXWalletProgressIndicator() override;

    void setupViews();
    void startAnimation();
    void stopAnimation();
    void updateDots(const px::ui::DisplayLinkRef& timer);
    bool isAnimating() const { return timer_ != nullptr; }

    unsigned dotCount() const { return dotCount_; }
    void setDotCount(unsigned n) { dotCount_ = n; }
    const std::vector<px::ui::ViewRef>& dotViews() const { return dotViews_; }
    const std::vector<px::ui::ColorRef>& dotColors() const { return dotColors_; }

protected:
    QXWalletProgressIndicator() = default;
    friend struct px::ui::UiAccess;

private:
    unsigned dotCount_ = 3;
    std::vector<px::ui::ViewRef> dotViews_;
    std::vector<px::ui::ColorRef> dotColors_;
    px::ui::DisplayLinkRef timer_;
};

}  // namespace qxw
