#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::ui {

class Font;
using FontRef = std::shared_ptr<Font>;

// A font of a known face at a point size, with the fixed metrics every face
// shares here (1 em = the point size):
//   line height 1.2 em, ascender 0.8 em, descender -0.25 em, leading 0.15 em
//   (line height minus ascender plus descender), cap height 0.7 em, x-height 0.5 em.
// Character advances: see characterAdvanceEm().
class Font : public Object {
public:
    // The system face ".SFUIText-Regular" (family ".SF UI Text") and its bold
    // face ".SFUIText-Semibold".
    static FontRef systemFontOfSize(double size);
    static FontRef boldSystemFontOfSize(double size);
    static FontRef italicSystemFontOfSize(double size);
    // A face by its PostScript name or family name (answering the family's
    // regular face); nil for an unknown name, as the platform answers.
    static FontRef fontWithNameSize(const String& name, double size);
    // The platform's standard sizes: system 14, label 17, button 18, small 12.
    static double systemFontSize() { return 14; }
    static double labelFontSize() { return 17; }
    static double buttonFontSize() { return 18; }
    static double smallSystemFontSize() { return 12; }
    // The face used by attributed text without a font attribute: Helvetica 12.
    static FontRef defaultTextFont();
    // Every known family name, and the faces of one family.
    static std::vector<String> familyNames();
    static std::vector<String> fontNamesForFamilyName(const String& family);

    FontRef fontWithSize(double size) const;

    const String& fontName() const { return name_; }
    const String& familyName() const { return family_; }
    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    double lineHeight() const { return size_ * 6 / 5; }
    double ascender() const { return size_ * 4 / 5; }
    double descender() const { return -size_ / 4; }
    double leading() const { return lineHeight() - ascender() + descender(); }
    double capHeight() const { return size_ * 7 / 10; }
    double xHeight() const { return size_ / 2; }

    // The advance of one code point in this font, in points.
    double advanceOfCharacter(char32_t c) const { return size_ * characterAdvanceEm(c); }
    // The width of a text on one line (line breaks advance nothing).
    double widthOfString(const String& s) const;

    // Advance in em: 1 for East Asian Wide and Fullwidth characters; 0 for
    // combining and enclosing marks, format characters (zero-width space and
    // joiners, byte-order mark, ...), controls (line breaks, tab excepted)
    // and variation selectors; 0.5 for everything else (digits, letters,
    // spaces, tabs, "…").
    static double characterAdvanceEm(char32_t c);

    String className() const override { return "UICTFont"; }
    String description() const override;
    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

protected:
    Font() = default;
    String name_, family_;
    double size_ = 0;
    bool bold_ = false;
};

}  // namespace px::ui
