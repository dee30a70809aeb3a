#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>
#include <px/ui/Make.h>
#include <px/ui/View.h>

namespace px::ui {

class BarButtonItem;
using BarButtonItemRef = std::shared_ptr<BarButtonItem>;
class NavigationBar;

enum class BarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };
enum class BarButtonSystemItem { Done = 0, Cancel = 1, Edit = 2, Save = 3, Add = 4, FlexibleSpace = 5, FixedSpace = 6 };

// An item of a navigation bar or toolbar: a title, an image or a custom view,
// and a target-action sent by press(). A navigation bar shows it as a view (its
// custom view, else a button that presses the item when tapped) and shows it
// again when it changes.
class BarButtonItem : public Object {
public:
    using Action = std::function<void(const ObjectRef& sender)>;
    static BarButtonItemRef createWithTitleStyleTargetAction(const String& title, BarButtonItemStyle style,
                                                             const std::weak_ptr<Object>& target, Action action);
    static BarButtonItemRef createWithImageStyleTargetAction(const ImageRef& image, BarButtonItemStyle style,
                                                             const std::weak_ptr<Object>& target, Action action);
    static BarButtonItemRef createWithCustomView(const ViewRef& view);
    static BarButtonItemRef createWithBarButtonSystemItemTargetAction(BarButtonSystemItem item,
                                                                      const std::weak_ptr<Object>& target,
                                                                      Action action);

    const String& title() const { return title_; }
    void setTitle(const String& t) {
        title_ = t;
        changed();
    }
    ImageRef image() const { return image_; }
    void setImage(const ImageRef& i) {
        image_ = i;
        changed();
    }
    ViewRef customView() const { return customView_; }
    void setCustomView(const ViewRef& v) {
        customView_ = v;
        changed();
    }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle s) { style_ = s; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) {
        enabled_ = e;
        changed();
    }
    ColorRef tintColor() const { return tintColor_; }
    void setTintColor(const ColorRef& c) { tintColor_ = c; }
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    double width() const { return width_; }
    void setWidth(double w) {
        width_ = w;
        changed();
    }
    void setTargetAction(const std::weak_ptr<Object>& target, Action action);
    // A fixed or flexible space: a bar shows no view for it (a fixed space moves the items after
    // it by its width, which may be negative).
    bool isSpace() const { return space_ || flexible_; }
    bool isFlexibleSpace() const { return flexible_; }
    // Sends the action (when enabled and a live or absent target); answers whether it was sent.
    bool press();

    String className() const override { return "UIBarButtonItem"; }

protected:
    BarButtonItem() = default;
    friend struct UiAccess;
    friend class NavigationBar;
    void changed();  // the bar showing the item shows it again
    std::weak_ptr<NavigationBar> bar_;
    bool space_ = false, flexible_ = false;
    String title_;
    ImageRef image_;
    ViewRef customView_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    bool enabled_ = true;
    ColorRef tintColor_;
    long tag_ = 0;
    double width_ = 0;
    std::weak_ptr<Object> target_;
    bool hasTarget_ = false;
    Action action_;
};

using UIBarButtonItem = BarButtonItem;

// What a navigation bar shows for a controller (the bar shows a change at once).
class NavigationItem : public Object {
public:
    static std::shared_ptr<NavigationItem> create() { return make<NavigationItem>(); }
    const String& title() const { return title_; }
    void setTitle(const String& t) {
        title_ = t;
        changed();
    }
    ViewRef titleView() const { return titleView_; }
    void setTitleView(const ViewRef& v) {
        titleView_ = v;
        changed();
    }
    // The first left and right items (setters replace the lists with one item, or none for nil).
    BarButtonItemRef leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(const BarButtonItemRef& i) { setLeftBarButtonItemAnimated(i, false); }
    void setLeftBarButtonItemAnimated(const BarButtonItemRef& i, bool) {
        left_.clear();
        if (i) left_.push_back(i);
        changed();
    }
    BarButtonItemRef rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(const BarButtonItemRef& i) { setRightBarButtonItemAnimated(i, false); }
    void setRightBarButtonItemAnimated(const BarButtonItemRef& i, bool) {
        right_.clear();
        if (i) right_.push_back(i);
        changed();
    }
    const std::vector<BarButtonItemRef>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemRef> items) {
        left_ = std::move(items);
        changed();
    }
    const std::vector<BarButtonItemRef>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<BarButtonItemRef> items) {
        right_ = std::move(items);
        changed();
    }
    BarButtonItemRef backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(const BarButtonItemRef& i) {
        back_ = i;
        changed();
    }
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool h) {
        hidesBack_ = h;
        changed();
    }
    void setHidesBackButtonAnimated(bool h, bool) { setHidesBackButton(h); }
    String className() const override { return "UINavigationItem"; }

protected:
    NavigationItem() = default;
    friend struct UiAccess;
    friend class NavigationBar;
    void changed();  // the bar showing the item shows it again
    std::weak_ptr<NavigationBar> bar_;
    String title_;
    ViewRef titleView_;
    std::vector<BarButtonItemRef> left_, right_;
    BarButtonItemRef back_;
    bool hidesBack_ = false;
};

using NavigationItemRef = std::shared_ptr<NavigationItem>;
using UINavigationItem = NavigationItem;

}  // namespace px::ui
