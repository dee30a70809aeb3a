#pragma once
#include <memory>
#include <vector>

#include <px/ui/Image.h>
#include <px/ui/View.h>

namespace px::ui {

class ImageView;
using ImageViewRef = std::shared_ptr<ImageView>;

// An image view shows its image (the highlighted image while highlighted,
// when one is set). Made with an image it takes the image's size; sizeThatFits
// answers the image's size (zero without one). Animation images are
// recorded (isAnimating). User interaction is off by default.
class ImageView : public View {
public:
    static ImageViewRef create();
    static ImageViewRef createWithFrame(const Rect& frame);
    static ImageViewRef createWithImage(const ImageRef& image);
    static ImageViewRef createWithImageHighlightedImage(const ImageRef& image, const ImageRef& highlighted);
    void initWithFrame(const Rect& frame) override;

    ImageRef image() const { return image_; }
    virtual void setImage(const ImageRef& image);
    ImageRef highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const ImageRef& image);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    // The image shown now.
    ImageRef displayedImage() const;

    const std::vector<ImageRef>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImageRef> images) { animationImages_ = std::move(images); }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double d) { animationDuration_ = d; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int n) { animationRepeatCount_ = n; }
    void startAnimating();
    void stopAnimating() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    // Draws the shown image into the bounds by the content mode.
    void drawRect(const Rect& rect) override;
    String className() const override { return "UIImageView"; }

protected:
    ImageView() = default;
    friend struct UiAccess;
    ImageRef image_, highlightedImage_;
    bool highlighted_ = false, animating_ = false;
    std::vector<ImageRef> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
};

using UIImageView = ImageView;

}  // namespace px::ui
