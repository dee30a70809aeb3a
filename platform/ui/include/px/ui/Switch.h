#pragma once
#include <memory>

#include <px/ui/Control.h>

namespace px::ui {

class Switch;
using SwitchRef = std::shared_ptr<Switch>;

// A switch, always 51 x 31 points. Setting `on` in code sends nothing; a
// user's tap (touch up inside) flips it and sends value-changed, then the
// control's touch-up-inside.
class Switch : public Control {
public:
    static SwitchRef create();
    static SwitchRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;
    bool isOn() const { return on_; }
    virtual void setOn(bool on) { on_ = on; }
    void setOnAnimated(bool on, bool animated) {
        (void)animated;
        setOn(on);
    }
    ColorRef onTintColor() const { return onTint_; }
    void setOnTintColor(const ColorRef& c) { onTint_ = c; }
    ColorRef thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const ColorRef& c) { thumbTint_ = c; }
    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size) const override { return {51, 31}; }
    void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) override;
    String className() const override { return "UISwitch"; }

protected:
    Switch() = default;
    friend struct UiAccess;
    bool on_ = false;
    ColorRef onTint_, thumbTint_;
};

using UISwitch = Switch;

}  // namespace px::ui
