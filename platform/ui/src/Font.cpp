/*
 * Serves fonts from a fixed table of faces and estimates character widths from Unicode properties.
 * A font is a table row plus a size: the lookups by name go through findFace(), and fontWithSize()
 * finds the row again from the stored name. The system fonts pick their rows by index, so they
 * depend on the order of the table.
 */
#include <px/ui/Font.h>

#include <unicode/uchar.h>

#include <px/base/Format.h>

namespace px::ui {

namespace {

struct Face {
    const char* name;
    const char* family;
    bool bold;
};

// The faces this system knows. The first face of a family is its regular one.
const Face kFaces[] = {
    {".SFUIText-Regular", ".SF UI Text", false},
    {".SFUIText-Semibold", ".SF UI Text", true},
    {".SFUIText-Italic", ".SF UI Text", false},
    {"Helvetica", "Helvetica", false},
    {"Helvetica-Bold", "Helvetica", true},
    {"Helvetica-Oblique", "Helvetica", false},
    {"Helvetica-Light", "Helvetica", false},
    {"HelveticaNeue", "Helvetica Neue", false},
    {"HelveticaNeue-Bold", "Helvetica Neue", true},
    {"HelveticaNeue-Medium", "Helvetica Neue", false},
    {"HelveticaNeue-Light", "Helvetica Neue", false},
    {"HelveticaNeue-Thin", "Helvetica Neue", false},
    {"HelveticaNeue-UltraLight", "Helvetica Neue", false},
    {"HelveticaNeue-Italic", "Helvetica Neue", false},
    {"ArialMT", "Arial", false},
    {"Arial-BoldMT", "Arial", true},
    {"Courier", "Courier", false},
    {"Courier-Bold", "Courier", true},
    {"CourierNewPSMT", "Courier New", false},
    {"CourierNewPS-BoldMT", "Courier New", true},
    {"Georgia", "Georgia", false},
    {"Georgia-Bold", "Georgia", true},
    {"TimesNewRomanPSMT", "Times New Roman", false},
    {"TimesNewRomanPS-BoldMT", "Times New Roman", true},
    {"Menlo-Regular", "Menlo", false},
    {"Menlo-Bold", "Menlo", true},
    {"PingFangSC-Regular", "PingFang SC", false},
    {"PingFangSC-Medium", "PingFang SC", false},
    {"PingFangSC-Semibold", "PingFang SC", true},
    {"PingFangSC-Light", "PingFang SC", false},
    {"PingFangSC-Thin", "PingFang SC", false},
    {"PingFangSC-Ultralight", "PingFang SC", false},
    {"STHeitiSC-Light", "Heiti SC", false},
    {"STHeitiSC-Medium", "Heiti SC", true},
};

// Copies one table row and a size into the fields that Font's methods read.
struct MadeFont : Font {
    MadeFont(const Face& f, double size) {
        name_ = f.name;
        family_ = f.family;
        bold_ = f.bold;
        size_ = size;
    }
};

// Goes through the whole table by face name before trying families, so an exact face wins. A
// family name gives that family's first row: "Arial" finds ArialMT. The result points into the
// static table and stays valid.
const Face* findFace(const std::string& name) {
    for (auto& f : kFaces)
        if (name == f.name) return &f;
    for (auto& f : kFaces)
        if (name == f.family) return &f;
    return nullptr;
}

}  // namespace

// Rows 0, 1 and 2 must stay the regular, semibold and italic system faces.
FontRef Font::systemFontOfSize(double size) { return std::make_shared<MadeFont>(kFaces[0], size); }
FontRef Font::boldSystemFontOfSize(double size) { return std::make_shared<MadeFont>(kFaces[1], size); }
FontRef Font::italicSystemFontOfSize(double size) { return std::make_shared<MadeFont>(kFaces[2], size); }

// A nil or unknown name gives null, not a substitute font, so callers must check the result.
FontRef Font::fontWithNameSize(const String& name, double size) {
    if (name.isNil()) return nullptr;
    const Face* f = findFace(name.utf8());
    if (!f) return nullptr;
    return std::make_shared<MadeFont>(*f, size);
}

FontRef Font::defaultTextFont() { return fontWithNameSize("Helvetica", 12); }

std::vector<String> Font::familyNames() {
    std::vector<String> out;
    for (auto& f : kFaces) {
        bool seen = false;
        for (auto& s : out) seen = seen || s == f.family;
        // Families whose name starts with a dot are left out here, though fontNamesForFamilyName()
        // still lists their faces when asked by name.
        if (!seen && f.family[0] != '.') out.push_back(f.family);
    }
    return out;
}

std::vector<String> Font::fontNamesForFamilyName(const String& family) {
    std::vector<String> out;
    for (auto& f : kFaces)
        if (family == f.family) out.push_back(f.name);
    return out;
}

FontRef Font::fontWithSize(double size) const {
    const Face* f = findFace(name_.utf8());
    return f ? std::make_shared<MadeFont>(*f, size) : nullptr;
}

// Width in ems: an ordinary letter such as 'A' gives 0.5, a wide one such as U+4E2D gives 1, and a
// combining accent such as U+0301 gives 0 because it sits on the character before it.
double Font::characterAdvanceEm(char32_t c) {
    // Tab is a control character, so it must be caught before the switch, which would give it no
    // width.
    if (c == '\t') return 0.5;
    UChar32 u = UChar32(c);
    int8_t type = u_charType(u);
    switch (type) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR:
    case U_CONTROL_CHAR:
        return 0;
    default:
        break;
    }
    // These two have Unicode categories of their own, which the switch above does not list.
    if (u == 0x2028 || u == 0x2029) return 0;  // line and paragraph separators
    if (u_hasBinaryProperty(u, UCHAR_VARIATION_SELECTOR)) return 0;
    int eaw = u_getIntPropertyValue(u, UCHAR_EAST_ASIAN_WIDTH);
    if (eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH) return 1;
    return 0.5;
}

double Font::widthOfString(const String& s) const {
    double w = 0;
    for (char32_t c : s.codePoints()) w += advanceOfCharacter(c);
    return w;
}

String Font::description() const {
    return format("<UICTFont> font-family: \"%@\"; font-weight: %s; font-style: normal; font-size: %.2fpt", family_,
                  bold_ ? "bold" : "normal", size_);
}

// Compares just face name and size, since family and weight follow from the face. hash() mixes the
// same two fields, so equal fonts hash alike; a field added to one must be added to the other.
bool Font::isEqual(const Object& other) const {
    auto* f = dynamic_cast<const Font*>(&other);
    return f && f->name_ == name_ && f->size_ == size_;
}

std::size_t Font::hash() const { return name_.hash() ^ std::hash<double>()(size_); }

}  // namespace px::ui
