#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/Layer.h>
#include <px/ui/Transform3D.h>
#include <px/ui/View.h>

namespace qxw {

// The title bar above the secure number pad: the keyboard's title with an animated logo (a
// check mark that flips into a lock) and, when closing is allowed, a shrink arrow; a tap on
// the bar then runs the actions added with setAccessoryViewCanClickSelectorTarget.
class QXWalletSecurityKeyboardInputAccessoryView : public px::ui::View {
    PX_CLASS("QXWalletSecurityKeyboardInputAccessoryView")
    static std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    // Enables the bar's button to match canClick. With YES the arrow shows and the action is
    // added for touch-up-inside next to any added before; with NO the arrow is hidden.
    // The selector form sends the runtime selector to the target.
    void setAccessoryViewCanClickSelectorTarget(bool canClick, const px::String& selector, const px::ObjectRef& target);
    // The same with the action as a closure named by the selector (target held weakly).
    void setAccessoryViewCanClickSelectorTarget(bool canClick, const px::String& selector,
                                                const std::weak_ptr<px::Object>& target,
                                                px::ui::Control::Action action);

    // A new layer with the background colour, the image as contents, bounds (0, 0, view width,
    // view height), position (x, y), z position z and the transform, added to the view's layer.
    px::ui::LayerRef layerAtXYZColorTransformImageSuperView(double x, double y, double z, const px::ui::ColorRef& color,
                                                            const px::ui::Transform3D& transform,
                                                            const px::ui::ImageRef& image,
                                                            const px::ui::ViewRef& superView);

    void layoutSubviews() override;
    // Bounds for the background and button, the title and logo frames, then the centring.
    void updateSubviews();

    px::ui::ImageViewRef bgView() const { return bgView_; }
    void setBgView(const px::ui::ImageViewRef& v) { bgView_ = v; }
    px::ui::ButtonRef accessoryBtn() const { return accessoryBtn_; }
    void setAccessoryBtn(const px::ui::ButtonRef& b) { accessoryBtn_ = b; }
    px::ui::LabelRef accTitleLabel() const { return accTitleLabel_; }
    void setAccTitleLabel(const px::ui::LabelRef& l) { accTitleLabel_ = l; }
    px::ui::ImageViewRef logoImageView() const { return logoImageView_; }
    void setLogoImageView(const px::ui::ImageViewRef& v) { logoImageView_ = v; }
    px::ui::ImageViewRef arrImageView() const { return arrImageView_; }
    void setArrImageView(const px::ui::ImageViewRef& v) { arrImageView_ = v; }

protected:
    QXWalletSecurityKeyboardInputAccessoryView() = default;
    friend struct px::ui::UiAccess;
    virtual void initSubviews();

private:
    void centreLogoAndTitle();
    void scheduleLogoAnimation();

    px::ui::ImageViewRef bgView_;
    px::ui::ButtonRef accessoryBtn_;
    px::ui::LabelRef accTitleLabel_;
    px::ui::ImageViewRef logoImageView_;
    px::ui::ImageViewRef arrImageView_;
};

}  // namespace qxw
