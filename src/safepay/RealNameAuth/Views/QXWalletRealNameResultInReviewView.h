#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The in-review page: three icons down the left and the review's title, submission time and
// expected completion beside them.
class QXWalletRealNameResultInReviewView : public px::ui::View {
    PX_CLASS("QXWalletRealNameResultInReviewView")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameResultInReviewView> createWithFrame(const px::ui::Rect& frame);
    void initSubViews();

    px::ui::ImageViewRef topImageView() const { return topImageView_; }
    px::ui::ImageViewRef centerImageView() const { return centerImageView_; }
    px::ui::ImageViewRef bottomImageView() const { return bottomImageView_; }
    px::ui::LabelRef resultTitleLabel() const { return resultTitleLabel_; }
    px::ui::LabelRef submitTimeLabel() const { return submitTimeLabel_; }
    px::ui::LabelRef estimateCompleteTimeLabel() const { return estimateCompleteTimeLabel_; }

protected:
    QXWalletRealNameResultInReviewView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::ImageViewRef topImageView_, centerImageView_, bottomImageView_;
    px::ui::LabelRef resultTitleLabel_, submitTimeLabel_, estimateCompleteTimeLabel_;
};

}  // namespace qxw
