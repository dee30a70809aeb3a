/*
 * Declares a section view with two states, full and empty, that the step bar switches with or
 * without animation; it keeps no record of which state it is in, so the owner has to.
 */
#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/View.h>

namespace qxw {

// One section of the step bar: its colour as background and a filling that grows from the left.
class QXWalletProgressSecView : public px::ui::View {
    PX_CLASS("QXWalletProgressSecView")
    static std::shared_ptr<QXWalletProgressSecView> create();
    static void registerClass();
    void initWithFrame(const px::ui::Rect& frame) override;

    static px::ui::ColorRef defaultSectionColor();
    static px::ui::ColorRef defaultFillColor();

    px::ui::ColorRef bgColor() const { return bgColor_; }
    void setBgColor(const px::ui::ColorRef& color);
    px::ui::ColorRef fillColor() const { return fillColor_; }
    void setFillColor(const px::ui::ColorRef& color);
    px::ui::ViewRef movingView() const { return movingView_; }

    // Uses the section's present width; a later resize does not widen the filling.
    void fillWithAnimated(bool animated);
    void clearWithAnimated(bool animated);

protected:
    QXWalletProgressSecView() = default;
    friend struct px::ui::UiAccess;

private:
    void moveTo(double width, bool animated);

    px::ui::ColorRef bgColor_;
    px::ui::ColorRef fillColor_;
    // Null until initWithFrame has run, so setFillColor must not be called earlier.
    px::ui::ViewRef movingView_;
};

using QXWalletProgressSecViewRef = std::shared_ptr<QXWalletProgressSecView>;

}  // namespace qxw
