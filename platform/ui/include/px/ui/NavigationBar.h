#pragma once
#include <map>

#include <px/base/Value.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>
#include <px/ui/View.h>

namespace px::ui {

enum class BarMetrics { Default = 0, Compact = 1, DefaultPrompt = 101, CompactPrompt = 102 };
enum class BarStyle { Default = 0, Black = 1 };

// The bar of a navigation controller: its looks are recorded.
class NavigationBar : public View {
public:
    static std::shared_ptr<NavigationBar> create();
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
    std::map<int, ImageRef> backgrounds_;
    ImageRef shadowImage_;
    ColorRef barTintColor_;
    Dictionary titleTextAttributes_;
    bool translucent_ = true;
    BarStyle barStyle_ = BarStyle::Default;
};

using UINavigationBar = NavigationBar;

}  // namespace px::ui
