/*
 * Declares the slide strip and the one message it sends when a slide is completed. The owner
 * creates the strip, sets a delegate and calls startAnimation; from then on handleGesture stops
 * and restarts the pulse itself.
 */
#pragma once
#include <array>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/DisplayLink.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

class TulvanWalletCashBackSlideViewDelegate_didFinishedSaveBalance {
public:
    virtual ~TulvanWalletCashBackSlideViewDelegate_didFinishedSaveBalance() = default;
    // The strip passes a null sender, so an implementer cannot tell from it which strip was
    // finished.
    virtual void didFinishedSaveBalance(const px::ObjectRef& sender) = 0;
};

// The "slide to save into the balance" strip of the cash-back pop-up: a knob the user drags to the
// right end, and four arrows whose opacity pulses on the display clock while it waits.
class TulvanWalletCashBackSlideView : public px::ui::View, public px::ui::GestureRecognizerDelegate {
    PX_CLASS("TulvanWalletCashBackSlideView")
    static std::shared_ptr<TulvanWalletCashBackSlideView> createWithFrame(const px::ui::Rect& frame);
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;
    void layoutSubviews() override;

    px::ObjectRef delegate() const { return delegate_.lock(); }
    // Held weakly, so the owner must keep the delegate alive; once it is gone, a finished slide is
    // reported to nobody.
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }

    void startAnimation();
    void stopAnimation();
    void handleGesture(const px::ui::GestureRecognizerRef& gesture);

    px::ui::ImageViewRef backgroundImageView() const { return backgroundImageView_; }
    px::ui::LabelRef slideLabel() const { return slideLabel_; }
    // Takes 0 to 3; other values, negative ones included, make at() throw std::out_of_range.
    px::ui::ImageViewRef animationView(int i) const { return arrows_.at(static_cast<std::size_t>(i)); }
    px::ui::DisplayLinkRef displayLink() const { return displayLink_; }
    unsigned long currentIndex() const { return currentIndex_; }

protected:
    TulvanWalletCashBackSlideView() = default;
    friend struct px::ui::UiAccess;

private:
    void tick();
    void showStep(unsigned long step);
    double knobLeft() const;
    double knobRight() const;

    std::weak_ptr<px::Object> delegate_;
    px::ui::ImageViewRef backgroundImageView_;
    px::ui::LabelRef slideLabel_;
    std::array<px::ui::ImageViewRef, 4> arrows_;
    // Non-null exactly while the pulse runs; startAnimation relies on this to avoid a second link.
    px::ui::DisplayLinkRef displayLink_;
    unsigned long currentIndex_ = 0;
    // Opacity by arrow, then by step; the 13 has to match kSteps in the source file.
    std::array<std::array<double, 13>, 4> alphas_{};
};

}  // namespace qxw
