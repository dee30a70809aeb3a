#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::ui {

class Color;
using ColorRef = std::shared_ptr<Color>;

// An immutable colour: red, green, blue and alpha, each 0 to 1 (components
// outside that range are clamped when the colour is made). Colours made from
// a white level remember it, for their description only; equality compares
// the four components.
class Color : public Object {
public:
    static ColorRef colorWithRedGreenBlueAlpha(double red, double green, double blue, double alpha);
    static ColorRef colorWithWhiteAlpha(double white, double alpha);
    // Red, green and blue from the low 24 bits of a number (0xRRGGBB), each /255.
    static ColorRef colorWithRGBHex(unsigned value, double alpha = 1.0);
    // "#RRGGBB", "RRGGBB", "#RGB", "RGB" (a "0x" prefix is also accepted;
    // surrounding whitespace ignored); nil for any other text.
    static ColorRef colorWithHexString(const String& text);

    // The platform's named colours, with its component values.
    static ColorRef blackColor();                     // white 0
    static ColorRef darkGrayColor();                  // white 1/3
    static ColorRef lightGrayColor();                 // white 2/3
    static ColorRef whiteColor();                     // white 1
    static ColorRef grayColor();                      // white 0.5
    static ColorRef redColor();                       // 1 0 0
    static ColorRef greenColor();                     // 0 1 0
    static ColorRef blueColor();                      // 0 0 1
    static ColorRef cyanColor();                      // 0 1 1
    static ColorRef yellowColor();                    // 1 1 0
    static ColorRef magentaColor();                   // 1 0 1
    static ColorRef orangeColor();                    // 1 0.5 0
    static ColorRef purpleColor();                    // 0.5 0 0.5
    static ColorRef brownColor();                     // 0.6 0.4 0.2
    static ColorRef clearColor();                     // white 0, alpha 0
    static ColorRef lightTextColor();                 // white 1, alpha 0.6
    static ColorRef darkTextColor();                  // white 0
    static ColorRef groupTableViewBackgroundColor();  // 239/255 239/255 244/255

    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }
    double alpha() const { return a_; }
    bool isWhiteBased() const { return white_; }
    // Writes the components (any pointer may be null); always true.
    bool getRedGreenBlueAlpha(double* r, double* g, double* b, double* a) const;
    // The white level (mean of red, green and blue) and alpha; true only for
    // a colour made from a white level.
    bool getWhiteAlpha(double* white, double* alpha) const;
    ColorRef colorWithAlphaComponent(double alpha) const;

    // "#RRGGBB" upper case; "#RRGGBBAA" when alpha is below 1.
    String hexString() const;
    // The platform's form: "UIDeviceRGBColorSpace 1 0 0 1" or "UIDeviceWhiteColorSpace 0 1".
    String description() const override;
    String className() const override { return "UIColor"; }
    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

protected:
    Color() = default;
    double r_ = 0, g_ = 0, b_ = 0, a_ = 1;
    bool white_ = false;
};

}  // namespace px::ui
