#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <px/base/Object.h>
#include <px/base/Range.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace px::ui {

// Attribute names, with the platform's values. Attribute values are
// px::Value: a Font, Color or ParagraphStyle object, a number, a text, or
// anything else under a custom name.
inline constexpr const char* kFontAttributeName = "NSFont";                              // Font
inline constexpr const char* kForegroundColorAttributeName = "NSColor";                  // Color
inline constexpr const char* kBackgroundColorAttributeName = "NSBackgroundColor";        // Color
inline constexpr const char* kParagraphStyleAttributeName = "NSParagraphStyle";          // ParagraphStyle
inline constexpr const char* kUnderlineStyleAttributeName = "NSUnderline";               // integer, UnderlineStyle
inline constexpr const char* kUnderlineColorAttributeName = "NSUnderlineColor";          // Color
inline constexpr const char* kStrikethroughStyleAttributeName = "NSStrikethrough";       // integer, UnderlineStyle
inline constexpr const char* kStrikethroughColorAttributeName = "NSStrikethroughColor";  // Color
inline constexpr const char* kBaselineOffsetAttributeName = "NSBaselineOffset";          // points, up is positive
inline constexpr const char* kKernAttributeName = "NSKern";                              // points after each character
inline constexpr const char* kLinkAttributeName = "NSLink";                              // text or URL object

enum UnderlineStyle : int {
    UnderlineStyleNone = 0,
    UnderlineStyleSingle = 1,
    UnderlineStyleThick = 2,
    UnderlineStyleDouble = 9,
};

enum AttributedStringEnumerationOptions : unsigned {
    AttributedStringEnumerationReverse = 1u << 1,
    AttributedStringEnumerationLongestEffectiveRangeNotRequired = 1u << 20,
};

class AttributedString;
class MutableAttributedString;
using AttributedStringRef = std::shared_ptr<AttributedString>;
using MutableAttributedStringRef = std::shared_ptr<MutableAttributedString>;

// A text with attributes over UTF-16 ranges. Every character has exactly one
// attribute dictionary; neighbouring characters with equal dictionaries form
// one run. Indexes and ranges outside the text throw px::Exception
// "NSRangeException".
class AttributedString : public Object {
public:
    static AttributedStringRef create(const String& text = String::empty(), const Dictionary& attributes = {});
    AttributedStringRef copy() const;
    MutableAttributedStringRef mutableCopy() const;

    String string() const;
    const std::u16string& utf16() const { return text_; }
    Index length() const { return text_.size(); }

    // The attributes at an index; effectiveRange (optional) receives the
    // whole run that shares them.
    Dictionary attributesAtIndexEffectiveRange(Index i, Range* effectiveRange = nullptr) const;
    // One attribute at an index (nil when absent); effectiveRange receives
    // the longest range around i over which that attribute is the same.
    Value attributeAtIndexEffectiveRange(const String& name, Index i, Range* effectiveRange = nullptr) const;
    // Runs of equal attributes within the range, in order (or reversed).
    using AttributesBlock = std::function<void(const Dictionary& attrs, Range range, bool& stop)>;
    void enumerateAttributesInRangeOptionsUsingBlock(Range range, unsigned options, const AttributesBlock& block) const;
    // Runs of one attribute's value (nil where absent) within the range.
    using AttributeBlock = std::function<void(const Value& value, Range range, bool& stop)>;
    void enumerateAttributeInRangeOptionsUsingBlock(const String& name, Range range, unsigned options,
                                                    const AttributeBlock& block) const;
    AttributedStringRef attributedSubstringFromRange(Range r) const;
    bool isEqualToAttributedString(const AttributedString& other) const;

    struct Run {
        Index length;
        Dictionary attributes;
    };
    const std::vector<Run>& runs() const { return runs_; }

    String className() const override { return "NSConcreteAttributedString"; }
    // The text pieces each followed by their attributes, as the platform prints.
    String description() const override;
    bool isEqual(const Object& other) const override;

protected:
    AttributedString() = default;
    void checkIndex(Index i) const;
    void checkRange(Range r) const;
    // Splits runs so that a run starts at i; answers that run's index.
    std::size_t splitAt(Index i);
    void coalesce();
    void applyToRange(Range r, const std::function<void(Dictionary&)>& change);

    std::u16string text_;
    std::vector<Run> runs_;
};

class MutableAttributedString : public AttributedString {
public:
    static MutableAttributedStringRef create(const String& text = String::empty(), const Dictionary& attributes = {});
    static MutableAttributedStringRef createWithAttributedString(const AttributedString& other);

    // New characters take the attributes of the first replaced character, or
    // when nothing is replaced those of the character before (or after, at 0).
    void replaceCharactersInRangeWithString(Range r, const String& s);
    void replaceCharactersInRangeWithAttributedString(Range r, const AttributedString& s);
    void insertAttributedStringAtIndex(const AttributedString& s, Index i);
    void appendAttributedString(const AttributedString& s);
    void appendString(const String& s);  // with the attributes of the last character
    void deleteCharactersInRange(Range r);
    void setAttributedString(const AttributedString& s);

    void setAttributesRange(const Dictionary& attrs, Range r);
    void addAttributeValueRange(const String& name, const Value& value, Range r);
    void addAttributesRange(const Dictionary& attrs, Range r);
    void removeAttributeRange(const String& name, Range r);

    String className() const override { return "NSConcreteMutableAttributedString"; }

protected:
    MutableAttributedString() = default;
};

}  // namespace px::ui
