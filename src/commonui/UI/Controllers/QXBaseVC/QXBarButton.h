#pragma once
#include <functional>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/Button.h>
#include <px/ui/Image.h>

namespace qxw {

// The kit's bar buttons.
class QXBarButton : public px::ui::Button {
    PX_CLASS("QXBarButton")
    // Title font system 14, title colour #cccccc, backgrounds stretchable with the left cap.
    static std::shared_ptr<QXBarButton> buttonWithBackgroundHighlightedBackgroundLeftCap(
        const px::ui::ImageRef& background, const px::ui::ImageRef& highlighted, float leftCap);
    static std::shared_ptr<QXBarButton> barButton();
    static std::shared_ptr<QXBarButton> backBarButton();
    static std::shared_ptr<QXBarButton> leftOfCoupleBarButton();
    static std::shared_ptr<QXBarButton> rightOfCoupleBarButton();
    px::ui::Size sizeThatFits(px::ui::Size size) const override;

protected:
    QXBarButton() = default;
    friend struct px::ui::UiAccess;
};

// Items around QXBarButtons. The action gets the button as sender.
class QXBarButtonItem : public px::ui::BarButtonItem {
    PX_CLASS("QXBarButtonItem")
    using ButtonAction = std::function<void(const px::ObjectRef& sender)>;
    static std::shared_ptr<QXBarButtonItem> backButtonItemWithTitleTargetAction(const px::String& title,
                                                                                const std::weak_ptr<px::Object>& target,
                                                                                ButtonAction action);
    static std::shared_ptr<QXBarButtonItem> buttonItemWithTitleTargetAction(const px::String& title,
                                                                            const std::weak_ptr<px::Object>& target,
                                                                            ButtonAction action);
    static std::shared_ptr<QXBarButtonItem> buttonItemWithIconTargetAction(const px::ui::ImageRef& icon,
                                                                           const std::weak_ptr<px::Object>& target,
                                                                           ButtonAction action);
    static std::shared_ptr<QXBarButtonItem> coupleButtonItemWithLeftTitleRightTitleTargetLeftActionRightAction(
        const px::String& leftTitle, const px::String& rightTitle, const std::weak_ptr<px::Object>& target,
        ButtonAction leftAction, ButtonAction rightAction);
    // The system item is ignored: a back button with the target and action.
    static std::shared_ptr<QXBarButtonItem> initWithBarButtonSystemItemTargetAction(
        px::ui::BarButtonSystemItem item, const std::weak_ptr<px::Object>& target, ButtonAction action);

    void setBackgroundWithHighlightedBackgroud(const px::ui::ImageRef& background, const px::ui::ImageRef& highlighted);
    px::ui::ViewRef button() const { return customView(); }
    px::ui::ViewRef leftButton() const;
    px::ui::ViewRef rightButton() const;

protected:
    QXBarButtonItem() = default;
    friend struct px::ui::UiAccess;
    static std::shared_ptr<QXBarButtonItem> around(const px::ui::ViewRef& view);
};

}  // namespace qxw
