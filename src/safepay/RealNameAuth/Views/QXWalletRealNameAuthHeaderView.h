#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The header over the real-name tables and the card lists: a picture on top, a centred bold
// title and an optional grey subtitle; the view grows to fit the texts. Default style: a wide
// background picture (`mainBgView`); centre-image style: a smaller picture in the middle
// (`headerImageView`).
class QXWalletRealNameAuthHeaderView : public px::ui::View {
    PX_CLASS("QXWalletRealNameAuthHeaderView")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameAuthHeaderView> makeWithTitleSubTitleStringCenterImageStyle(
        const px::String& title, const px::String& subTitle, bool centerImageStyle);
    static std::shared_ptr<QXWalletRealNameAuthHeaderView> makeWithDefaultStyle();
    static std::shared_ptr<QXWalletRealNameAuthHeaderView> makeWithCenterImageStyle();

    px::ui::ImageViewRef mainBgView() const { return mainBgView_; }
    px::ui::ImageViewRef headerImageView() const { return headerImageView_; }
    px::ui::LabelRef titleLabel() const { return titleLabel_; }
    px::ui::LabelRef detailLabel() const { return detailLabel_; }

protected:
    QXWalletRealNameAuthHeaderView() = default;
    friend struct px::ui::UiAccess;

private:
    void addLabels(float imageBottom, float detailHeight);
    px::ui::ImageViewRef mainBgView_, headerImageView_;
    px::ui::LabelRef titleLabel_, detailLabel_;
};

using QXWalletRealNameAuthHeaderViewRef = std::shared_ptr<QXWalletRealNameAuthHeaderView>;

}  // namespace qxw
