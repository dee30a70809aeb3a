#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/ui/ActivityIndicatorView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// What the refresh header and footer share: the state, the wording switches,
// the status label and spinner, and the unretained delegate.
class QXWalletRefreshStatusView : public px::ui::View {
public:
    void initWithFrame(const px::ui::Rect& frame) override;

    long state() const { return state_; }
    virtual void setState(long state) = 0;
    bool isPullToGetMore() const { return isPullToGetMore_; }
    void setIsPullToGetMore(bool v) { isPullToGetMore_ = v; }
    const px::String& customString() const { return customString_; }
    void setCustomString(const px::String& s) { customString_ = s; }
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }
    px::ui::LabelRef statusLabel() const { return statusLabel_; }
    px::ui::ActivityIndicatorViewRef activityView() const { return activityView_; }

protected:
    QXWalletRefreshStatusView() = default;
    // How far past the edge a pull must go to change the state or trigger a load.
    static constexpr double kTriggerOffset = 65;
    // Shows the text with the spinner running or stopped.
    void showStatus(const px::String& text, bool spinning);

    long state_ = 1;
    bool isPullToGetMore_ = false;
    px::String customString_;
    px::ui::LabelRef statusLabel_;
    px::ui::ActivityIndicatorViewRef activityView_;
    std::weak_ptr<px::Object> delegate_;
};

}  // namespace qxw
