#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/ui/Geometry.h>

namespace px::ui {

class Screen;
using ScreenRef = std::shared_ptr<Screen>;

// The device's screen: bounds in points (origin 0, 0) and the pixel scale.
// Default 375 x 667 at scale 2.
class Screen : public Object {
public:
    static ScreenRef create(Size size = {375, 667}, double scale = 2);

    // The main screen. By default a process-wide instance; whoever owns the
    // device (the app session) installs a provider so each session answers
    // its own screen.
    static ScreenRef mainScreen();
    using Provider = std::function<ScreenRef()>;
    static void setMainScreenProvider(Provider provider);  // empty: back to the process-wide screen
    // Puts the process-wide screen back to 375 x 667 at scale 2.
    static void resetDefaultScreen();

    Rect bounds() const;
    double scale() const;
    double nativeScale() const { return scale(); }
    void setSize(Size size);
    void setScale(double scale);

    String className() const override { return "UIScreen"; }

protected:
    Screen() = default;

private:
    Size size_{375, 667};
    double scale_ = 2;
};

}  // namespace px::ui
