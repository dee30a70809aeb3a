/*
 * Stores UTF-16 text together with runs, each a length and the attributes for that stretch. The
 * run lengths add up to the text length, no run is empty, and neighbouring runs have different
 * attributes; lookups and equality rely on this. Edits split runs at the borders of the range,
 * change the runs between, and call coalesce() to restore these rules. Attribute edits go through
 * applyToRange(), text edits through replaceCharactersInRangeWithAttributedString().
 */
#include <px/ui/AttributedString.h>

#include <algorithm>

#include <px/base/Exception.h>
#include <px/base/Format.h>

namespace px::ui {

namespace {
// The implicit public constructors of these empty subclasses let make_shared build the objects.
struct MadeAttributed : AttributedString {};
struct MadeMutable : MutableAttributedString {};
}  // namespace

AttributedStringRef AttributedString::create(const String& text, const Dictionary& attributes) {
    auto s = std::make_shared<MadeAttributed>();
    s->text_ = text.utf16();
    // Empty text gets no run, so the attributes passed with it are dropped.
    if (!s->text_.empty()) s->runs_.push_back({s->text_.size(), attributes});
    return s;
}

// Gives an immutable snapshot, also when called on a mutable string, because text and runs are
// copied.
AttributedStringRef AttributedString::copy() const {
    auto s = std::make_shared<MadeAttributed>();
    s->text_ = text_;
    s->runs_ = runs_;
    return s;
}

MutableAttributedStringRef AttributedString::mutableCopy() const {
    return MutableAttributedString::createWithAttributedString(*this);
}

String AttributedString::string() const { return String(text_); }

void AttributedString::checkIndex(Index i) const {
    // The index has to name an existing character, so the length itself is rejected and an empty
    // string has no valid index.
    if (i >= text_.size())
        throw Exception(kRangeException, format("index %lu out of bounds; string length %lu", (unsigned long)i,
                                                (unsigned long)text_.size()));
}

void AttributedString::checkRange(Range r) const {
    // Compares with the remaining length instead of adding, since location + length could
    // overflow. For length 5, {5, 0} passes and {3, 3} fails because 3 > 2. The location test
    // comes first so that the subtraction can't wrap.
    if (r.location > text_.size() || r.length > text_.size() - r.location)
        throw Exception(kRangeException,
                        format("range {%lu, %lu} out of bounds; string length %lu", (unsigned long)r.location,
                               (unsigned long)r.length, (unsigned long)text_.size()));
}

// The effective range is that of the run holding the index. With runs of 3 and 2, index 3 skips
// the first run and gives {3, 2}.
Dictionary AttributedString::attributesAtIndexEffectiveRange(Index i, Range* effectiveRange) const {
    checkIndex(i);
    Index start = 0;
    for (auto& run : runs_) {
        if (i < start + run.length) {
            if (effectiveRange) *effectiveRange = Range(start, run.length);
            return run.attributes;
        }
        start += run.length;
    }
    return {};
}

Value AttributedString::attributeAtIndexEffectiveRange(const String& name, Index i, Range* effectiveRange) const {
    checkIndex(i);
    // The search needs no bound on k: checkIndex() has passed and the runs cover the whole text,
    // so a run containing i is found.
    std::size_t k = 0;
    Index start = 0;
    while (i >= start + runs_[k].length) start += runs_[k++].length;
    Value v = runs_[k].attributes.objectForKey(name);
    if (effectiveRange) {
        Index lo = start, hi = start + runs_[k].length;
        // Neighbouring runs may differ in other attributes yet agree on this one, so the range
        // grows both ways while the value is equal. If runs of 3 and 2 share a font but not a
        // colour, asking for the font at index 4 gives {0, 5}.
        for (std::size_t j = k; j > 0 && runs_[j - 1].attributes.objectForKey(name) == v; --j)
            lo -= runs_[j - 1].length;
        for (std::size_t j = k + 1; j < runs_.size() && runs_[j].attributes.objectForKey(name) == v; ++j)
            hi += runs_[j].length;
        *effectiveRange = Range(lo, hi - lo);
    }
    return v;
}

void AttributedString::enumerateAttributesInRangeOptionsUsingBlock(Range range, unsigned options,
                                                                   const AttributesBlock& block) const {
    checkRange(range);
    // The pieces point into runs_, so the string must not be changed while the block is being
    // called.
    std::vector<std::pair<Range, const Dictionary*>> pieces;
    Index start = 0;
    for (auto& run : runs_) {
        // Clips the run to the requested range. With runs of 3 and 4 and the range {2, 3}, the
        // pieces are {2, 1} and {3, 2}; runs outside the range give lo >= hi and are skipped.
        Index lo = std::max(start, range.location), hi = std::min(start + run.length, range.max());
        if (lo < hi) pieces.push_back({Range(lo, hi - lo), &run.attributes});
        start += run.length;
    }
    if (options & AttributedStringEnumerationReverse) std::reverse(pieces.begin(), pieces.end());
    bool stop = false;
    for (auto& [r, attrs] : pieces) {
        block(*attrs, r, stop);
        if (stop) break;
    }
}

void AttributedString::enumerateAttributeInRangeOptionsUsingBlock(const String& name, Range range, unsigned options,
                                                                  const AttributeBlock& block) const {
    checkRange(range);
    std::vector<std::pair<Range, Value>> pieces;
    Index start = 0;
    for (auto& run : runs_) {
        Index lo = std::max(start, range.location), hi = std::min(start + run.length, range.max());
        if (lo < hi) {
            Value v = run.attributes.objectForKey(name);
            // Runs that differ only in other attributes are joined, so the block gets one call per
            // stretch of equal value. Stretches without the attribute are reported too.
            if (!pieces.empty() && pieces.back().second == v && pieces.back().first.max() == lo)
                pieces.back().first.length += hi - lo;
            else pieces.push_back({Range(lo, hi - lo), v});
        }
        start += run.length;
    }
    // Only the order of the calls is reversed; the joined ranges stay the same.
    if (options & AttributedStringEnumerationReverse) std::reverse(pieces.begin(), pieces.end());
    bool stop = false;
    for (auto& [r, v] : pieces) {
        block(v, r, stop);
        if (stop) break;
    }
}

AttributedStringRef AttributedString::attributedSubstringFromRange(Range r) const {
    checkRange(r);
    auto s = std::make_shared<MadeAttributed>();
    s->text_ = text_.substr(r.location, r.length);
    // Enumerating forwards, whatever order a caller might prefer elsewhere, keeps the new runs in
    // text order; clipping has already cut the outer ones to size.
    enumerateAttributesInRangeOptionsUsingBlock(r, 0, [&](const Dictionary& a, Range piece, bool&) {
        s->runs_.push_back({piece.length, a});
    });
    return s;
}

bool AttributedString::isEqualToAttributedString(const AttributedString& other) const {
    if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
    // Comparing run by run is enough because equal neighbours are always merged: the same
    // attributed text can't be cut into runs in two ways.
    for (std::size_t i = 0; i < runs_.size(); ++i)
        if (runs_[i].length != other.runs_[i].length || !(runs_[i].attributes == other.runs_[i].attributes))
            return false;
    return true;
}

bool AttributedString::isEqual(const Object& other) const {
    // The cast accepts any AttributedString, so a mutable and an immutable one are equal if their
    // contents are.
    auto* o = dynamic_cast<const AttributedString*>(&other);
    return o && isEqualToAttributedString(*o);
}

String AttributedString::description() const {
    String out = String::empty();
    Index start = 0;
    for (auto& run : runs_) {
        out += String(text_.substr(start, run.length));
        out += "{\n";
        for (auto& [k, v] : run.attributes) out += "    " + k + " = " + v.description() + ";\n";
        out += "}";
        start += run.length;
    }
    return out;
}

// Makes sure a run starts at i and returns its index. Splitting one run of 5 at 2 leaves runs of 2
// and 3 and returns 1. At an existing border nothing is split, and at the end of the text the
// result is the number of runs. It can leave equal neighbours, so callers must coalesce()
// afterwards.
std::size_t AttributedString::splitAt(Index i) {
    Index start = 0;
    for (std::size_t k = 0; k < runs_.size(); ++k) {
        if (i == start) return k;
        if (i < start + runs_[k].length) {
            // The tail is built before the next line shortens the run, as its length depends on
            // the old one.
            Run tail{start + runs_[k].length - i, runs_[k].attributes};
            runs_[k].length = i - start;
            runs_.insert(runs_.begin() + long(k) + 1, std::move(tail));
            return k + 1;
        }
        start += runs_[k].length;
    }
    return runs_.size();
}

// Drops empty runs and merges equal neighbours. Because empty runs are skipped before the
// comparison, lengths 2, 0 and 3 with equal outer attributes become a single run of 5.
void AttributedString::coalesce() {
    std::vector<Run> out;
    for (auto& run : runs_) {
        if (run.length == 0) continue;
        if (!out.empty() && out.back().attributes == run.attributes) out.back().length += run.length;
        else out.push_back(std::move(run));
    }
    runs_ = std::move(out);
}

void AttributedString::applyToRange(Range r, const std::function<void(Dictionary&)>& change) {
    checkRange(r);
    if (r.length == 0) return;
    // The lower border has to be split first: a split inserts a run and would shift an index found
    // for a later border. For one run of 6 and the range {2, 2}, a is 1, b is 2, and the lengths
    // are 2, 2, 2, of which only the middle run is changed.
    std::size_t a = splitAt(r.location);
    std::size_t b = splitAt(r.max());
    for (std::size_t k = a; k < b; ++k) change(runs_[k].attributes);
    coalesce();
}

// ---- mutable

MutableAttributedStringRef MutableAttributedString::create(const String& text, const Dictionary& attributes) {
    auto s = std::make_shared<MadeMutable>();
    s->text_ = text.utf16();
    if (!s->text_.empty()) s->runs_.push_back({s->text_.size(), attributes});
    return s;
}

MutableAttributedStringRef MutableAttributedString::createWithAttributedString(const AttributedString& other) {
    auto s = std::make_shared<MadeMutable>();
    s->text_ = other.utf16();
    s->runs_ = other.runs();
    return s;
}

void MutableAttributedString::replaceCharactersInRangeWithString(Range r, const String& s) {
    checkRange(r);
    // Plain text takes over attributes from its surroundings: those of the first replaced
    // character, for an insertion those of the character before it, and at the start those of the
    // first character. In an empty string it gets none.
    Dictionary attrs;
    if (r.length > 0) attrs = attributesAtIndexEffectiveRange(r.location);
    else if (r.location > 0) attrs = attributesAtIndexEffectiveRange(r.location - 1);
    else if (!text_.empty()) attrs = attributesAtIndexEffectiveRange(0);
    auto piece = AttributedString::create(s, attrs);
    replaceCharactersInRangeWithAttributedString(r, *piece);
}

void MutableAttributedString::replaceCharactersInRangeWithAttributedString(Range r, const AttributedString& s) {
    checkRange(r);
    std::u16string text = s.utf16();  // s may be this very string
    // The runs are copied for the same reason, since the splits below change runs_.
    std::vector<Run> pieces = s.runs();
    std::size_t a = splitAt(r.location);
    std::size_t b = splitAt(r.max());
    // Runs a up to but not including b cover exactly the replaced range. For an empty range a
    // equals b, so nothing is erased and the new runs go in at that border.
    runs_.erase(runs_.begin() + long(a), runs_.begin() + long(b));
    runs_.insert(runs_.begin() + long(a), pieces.begin(), pieces.end());
    text_.replace(r.location, r.length, text);
    coalesce();
}

void MutableAttributedString::insertAttributedStringAtIndex(const AttributedString& s, Index i) {
    // An empty range at the text length passes the check, so inserting at the very end is allowed.
    replaceCharactersInRangeWithAttributedString(Range(i, 0), s);
}

void MutableAttributedString::appendAttributedString(const AttributedString& s) {
    replaceCharactersInRangeWithAttributedString(Range(text_.size(), 0), s);
}

void MutableAttributedString::appendString(const String& s) {
    replaceCharactersInRangeWithString(Range(text_.size(), 0), s);
}

void MutableAttributedString::deleteCharactersInRange(Range r) {
    replaceCharactersInRangeWithAttributedString(r, *AttributedString::create());
}

void MutableAttributedString::setAttributedString(const AttributedString& s) {
    replaceCharactersInRangeWithAttributedString(Range(0, text_.size()), s);
}

void MutableAttributedString::setAttributesRange(const Dictionary& attrs, Range r) {
    // Replaces the whole dictionary, so attributes missing from attrs are lost; the add methods
    // below keep them.
    applyToRange(r, [&](Dictionary& d) { d = attrs; });
}

void MutableAttributedString::addAttributeValueRange(const String& name, const Value& value, Range r) {
    // Checked before anything else, so a nil value throws even for an empty range and leaves the
    // string unchanged.
    if (value.isNil()) throw Exception(kInvalidArgumentException, "addAttribute: nil value for attribute " + name);
    applyToRange(r, [&](Dictionary& d) { d.setObjectForKey(value, name); });
}

void MutableAttributedString::addAttributesRange(const Dictionary& attrs, Range r) {
    applyToRange(r, [&](Dictionary& d) { d.addEntriesFromDictionary(attrs); });
}

void MutableAttributedString::removeAttributeRange(const String& name, Range r) {
    applyToRange(r, [&](Dictionary& d) { d.removeObjectForKey(name); });
}

}  // namespace px::ui
