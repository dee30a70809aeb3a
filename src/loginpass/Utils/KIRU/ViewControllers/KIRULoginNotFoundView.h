#pragma once
#include <functional>
#include <memory>

#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// What a login screen shows instead of its page when the page could not be loaded: the empty-
// state picture and "网络连接不可用"; with a bar, a title "登录", "返回" on the left and "刷新"
// on the right.
class KIRULoginNotFoundView : public px::ui::View {
public:
    using Action = std::function<void()>;
    // The bar with its two actions; without a bar (both actions empty) the view is white.
    static std::shared_ptr<KIRULoginNotFoundView> createWithFrame(const px::ui::Rect& frame, bool withBar, Action back,
                                                                  Action refresh);

    px::ui::ViewRef bar() const { return bar_; }
    px::ui::ImageViewRef logo() const { return logo_; }
    px::ui::LabelRef messageLabel() const { return message_; }

    px::String className() const override { return "KIRULoginNotFoundView"; }

protected:
    KIRULoginNotFoundView() = default;
    friend struct px::ui::UiAccess;

private:
    void build(bool withBar);
    Action back_, refresh_;
    px::ui::ViewRef bar_;
    px::ui::ImageViewRef logo_;
    px::ui::LabelRef message_;
};

inline constexpr const char* kKIRULoginNotFoundText = "网络连接不可用";

}  // namespace qxw
