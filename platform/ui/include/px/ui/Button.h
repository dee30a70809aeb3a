#pragma once
#include <map>
#include <memory>

#include <px/ui/AttributedString.h>
#include <px/ui/Control.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>

namespace px::ui {

class Button;
using ButtonRef = std::shared_ptr<Button>;

enum class ButtonType { Custom = 0, System = 1, DetailDisclosure = 2, InfoLight = 3, InfoDark = 4, ContactAdd = 5 };

// A button: per-state titles, title colours, title shadow colours, images,
// background images and attributed titles. A value for a state that has
// none falls back to the normal state's (a normal attributed title wins
// over plain titles of any state). The title label and the image view show
// the values of the current state, refreshed whenever the state or a value
// changes. Custom buttons default to white titles, system buttons to the
// tint colour (dimmed to 20% alpha while highlighted when no colour is set
// for that state). Title font: system 15. Layout centres image then title
// within the bounds less contentEdgeInsets; sizeThatFits is image plus title
// plus the content insets.
class Button : public Control {
public:
    static ButtonRef buttonWithType(ButtonType type);
    static ButtonRef create() { return buttonWithType(ButtonType::Custom); }
    static ButtonRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;

    ButtonType buttonType() const { return type_; }

    void setTitleForState(const String& title, unsigned state);
    void setTitleColorForState(const ColorRef& color, unsigned state);
    void setTitleShadowColorForState(const ColorRef& color, unsigned state);
    void setImageForState(const ImageRef& image, unsigned state);
    void setBackgroundImageForState(const ImageRef& image, unsigned state);
    void setAttributedTitleForState(const AttributedStringRef& title, unsigned state);
    String titleForState(unsigned state) const;
    ColorRef titleColorForState(unsigned state) const;
    ColorRef titleShadowColorForState(unsigned state) const;
    ImageRef imageForState(unsigned state) const;
    ImageRef backgroundImageForState(unsigned state) const;
    AttributedStringRef attributedTitleForState(unsigned state) const;

    String currentTitle() const { return titleForState(state()); }
    ColorRef currentTitleColor() const { return titleColorForState(state()); }
    ImageRef currentImage() const { return imageForState(state()); }
    ImageRef currentBackgroundImage() const { return backgroundImageForState(state()); }
    AttributedStringRef currentAttributedTitle() const { return attributedTitleForState(state()); }

    LabelRef titleLabel() const { return titleLabel_; }
    ImageViewRef imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& e) {
        contentInsets_ = e;
        setNeedsLayout();
    }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& e) {
        titleInsets_ = e;
        setNeedsLayout();
    }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& e) {
        imageInsets_ = e;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool a) { adjustsImageWhenHighlighted_ = a; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool a) { adjustsImageWhenDisabled_ = a; }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool s) { showsTouch_ = s; }
    bool reversesTitleShadowWhenHighlighted() const { return reversesShadow_; }
    void setReversesTitleShadowWhenHighlighted(bool r) { reversesShadow_ = r; }

    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    void setEnabled(bool e) override;
    void setSelected(bool s) override;
    void setHighlighted(bool h) override;
    void tintColorDidChange() override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits(Size()); }
    void drawRect(const Rect& rect) override;
    String className() const override { return "UIButton"; }
    String description() const override;

protected:
    Button() = default;
    friend struct UiAccess;
    // Shows the current state's values in the title label and image view.
    void refreshContent();
    template <class V>
    static V lookup(const std::map<unsigned, V>& m, unsigned state) {
        auto it = m.find(state);
        if (it != m.end() && it->second) return it->second;
        it = m.find(ControlStateNormal);
        return it != m.end() ? it->second : V();
    }
    ButtonType type_ = ButtonType::Custom;
    std::map<unsigned, String> titles_;
    std::map<unsigned, ColorRef> titleColors_, shadowColors_;
    std::map<unsigned, ImageRef> images_, backgrounds_;
    std::map<unsigned, AttributedStringRef> attributedTitles_;
    LabelRef titleLabel_;
    ImageViewRef imageView_;
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
    bool adjustsImageWhenHighlighted_ = true, adjustsImageWhenDisabled_ = true, showsTouch_ = false,
         reversesShadow_ = false;
};

using UIButton = Button;

}  // namespace px::ui
