#pragma once
#include <map>
#include <vector>

#include <px/base/Value.h>
#include <px/ui/BarButtonItem.h>
#include <px/ui/Button.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>
#include <px/ui/View.h>

namespace px::ui {

enum class BarMetrics { Default = 0, Compact = 1, DefaultPrompt = 101, CompactPrompt = 102 };
enum class BarStyle { Default = 0, Black = 1 };

class NavigationController;

// The bar of a navigation controller: its looks are recorded, and it shows the top controller's
// navigation item as views, rebuilt whenever the stack or an item shown changes:
// - the title: the item's title view, else a label of the item's title (bold 17), centred;
// - the back button ("UINavigationBackButton"), when a controller lies under the top one and the
//   top item neither hides it nor has left items: titled with the lower item's back item title,
//   else its title, else "Back"; a tap pops the top controller (animated);
// - each bar button item: its custom view, else a button ("UINavigationButton") with the item's
//   title or image that presses the item when tapped (disabled with the item). Left items run
//   from the left edge, right items from the right edge inwards (the first is outermost); a
//   fixed space moves the items after it by its width, a flexible space shows nothing.
class NavigationBar : public View {
public:
    static std::shared_ptr<NavigationBar> create();
    ViewRef titleItemView() const { return titleView_; }
    ButtonRef backButton() const { return backButton_; }
    const std::vector<ViewRef>& leftItemViews() const { return leftViews_; }
    const std::vector<ViewRef>& rightItemViews() const { return rightViews_; }
    // Shows the owning navigation controller's top item again.
    void showTopItem();
    void layoutSubviews() override;
    ImageRef backgroundImageForBarMetrics(BarMetrics m) const;
    void setBackgroundImageForBarMetrics(const ImageRef& image, BarMetrics m);
    ImageRef shadowImage() const { return shadowImage_; }
    void setShadowImage(const ImageRef& i) { shadowImage_ = i; }
    ColorRef barTintColor() const { return barTintColor_; }
    void setBarTintColor(const ColorRef& c) { barTintColor_ = c; }
    const Dictionary& titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(const Dictionary& d) { titleTextAttributes_ = d; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t; }
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle s) { barStyle_ = s; }
    String className() const override { return "UINavigationBar"; }

protected:
    NavigationBar() = default;
    friend struct UiAccess;
    friend class NavigationController;
    void clearItemViews();
    ViewRef viewForItem(const BarButtonItemRef& item);
    std::weak_ptr<NavigationController> owner_;
    ViewRef titleView_;
    ButtonRef backButton_;
    std::vector<ViewRef> leftViews_, rightViews_;
    // Each shown item view with the fixed space before it (in bar order).
    std::vector<double> leftSpaces_, rightSpaces_;
    bool showing_ = false;
    std::map<int, ImageRef> backgrounds_;
    ImageRef shadowImage_;
    ColorRef barTintColor_;
    Dictionary titleTextAttributes_;
    bool translucent_ = true;
    BarStyle barStyle_ = BarStyle::Default;
};

using UINavigationBar = NavigationBar;

}  // namespace px::ui
