// The core of px::String: construction, UTF-16 indexing, searching, pieces and paths.
// Case mapping, normalisation, number reading and character sets are in StringUnicode.cpp.
#include <px/base/String.h>

#include <algorithm>
#include <ostream>

#include <px/base/Exception.h>

namespace px {

namespace {

// Decodes one code point from UTF-8 at s[i]; advances i. Invalid bytes give U+FFFD.
char32_t decodeUtf8(std::string_view s, std::size_t& i, bool* ok = nullptr) {
    // Steps over a single byte, so decoding resumes at the next one: the cut-off sequence E2 82
    // gives two U+FFFD. ok is only ever cleared, so one flag can serve a whole loop.
    auto bad = [&]() {
        if (ok) *ok = false;
        ++i;
        return char32_t(0xFFFD);
    };
    // Needs i < s.size(), which the callers' loops ensure. The unsigned type keeps bytes from 0x80
    // up from comparing as negative.
    unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int n;
    char32_t cp;
    // The lead byte's high bits give n, the number of continuation bytes, and its low bits start
    // the value. E2 82 AC starts at 0x2, then becomes 0x82 and 0x20AC.
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else return bad();
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size()) return bad();
        unsigned char cc = s[i + k];
        if ((cc & 0xC0) != 0x80) return bad();
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest value that needs n continuation bytes. It rejects overlong forms such as C0 80,
    // which would decode to 0; surrogates and values above 0x10FFFF are refused as well.
    static const char32_t minFor[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minFor[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad();
    // i moves past the sequence only after all checks, since bad() relies on it still pointing at
    // the lead byte.
    i += n + 1;
    return cp;
}

// The inverse of decodeUtf8: 0x20AC gives E2 82 AC. It doesn't check cp, so utf16ToUtf8 replaces
// lone surrogates before calling it.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) out += char(cp);
    else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Never returns, so callers can index or cut the text right after the call. Methods that take a
// single index pass a length of 0.
[[noreturn]] void rangeError(const char* what, Index loc, Index len, Index size) {
    std::string msg = std::string(what) + ": Range {" + std::to_string(loc) + ", " + std::to_string(len) +
                      "} out of bounds; string length " + std::to_string(size);
    throw Exception(kRangeException, String(msg));
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four bytes give two, and a bad byte
    // gives one.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = decodeUtf8(s, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction. U+1F600 leaves 0xF600, whose top ten
            // bits 0x3D give D83D and low ten 0x200 give DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate counts only with a low one right behind it. A half left alone, for
        // example by a substring cut through a pair, becomes U+FFFD in the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

String::String(const char* s) {
    // A null pointer leaves the string as a default-constructed one, while "" makes an empty
    // string that is not nil.
    if (s) {
        s_ = s;
        nil_ = false;
    }
}

String::String(const std::u16string& utf16) : s_(utf16ToUtf8(utf16)), nil_(false) {}

String String::fromUtf16(const char16_t* p, std::size_t n) { return String(utf16ToUtf8(std::u16string_view(p, n))); }

String String::fromCodePoint(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return String(s);
}

// Stricter than the other conversions: the first invalid byte makes the whole result nil instead
// of putting U+FFFD in its place.
String String::fromUtf8Bytes(const void* p, std::size_t n) {
    std::string_view sv(static_cast<const char*>(p), n);
    bool ok = true;
    for (std::size_t i = 0; i < sv.size() && ok;) decodeUtf8(sv, i, &ok);
    if (!ok) return String();
    return String(std::string(sv));
}

// Converts the whole text on every call, and the index-based methods go through it, so calling
// characterAtIndex in a loop costs a full conversion per step.
std::u16string String::utf16() const { return utf8ToUtf16(s_); }

std::u32string String::codePoints() const {
    std::u32string out;
    for (std::size_t i = 0; i < s_.size();) out += decodeUtf8(s_, i);
    return out;
}

Index String::length() const {
    Index n = 0;
    // Characters from U+10000 up count as two, so the result equals utf16().size() without
    // building that string.
    for (std::size_t i = 0; i < s_.size();) n += decodeUtf8(s_, i) >= 0x10000 ? 2 : 1;
    return n;
}

char16_t String::characterAtIndex(Index i) const {
    // The nil test comes before the bounds test, so a nil string answers 0 for any index and never
    // throws.
    if (nil_) return 0;
    auto u = utf16();
    if (i >= u.size()) rangeError("-[String characterAtIndex:]", i, 0, u.size());
    return u[i];
}

String String::substringFromIndex(Index i) const {
    if (nil_) return String();
    auto u = utf16();
    // The test is > and not >=, so an index equal to the length is valid and gives an empty
    // string.
    if (i > u.size()) rangeError("-[String substringFromIndex:]", i, 0, u.size());
    return String(u.substr(i));
}

String String::substringToIndex(Index i) const {
    if (nil_) return String();
    auto u = utf16();
    if (i > u.size()) rangeError("-[String substringToIndex:]", i, 0, u.size());
    return String(u.substr(0, i));
}

String String::substringWithRange(Range r) const {
    if (nil_) return String();
    auto u = utf16();
    // Subtracting avoids overflow in location + length. For five units, {5, 0} is valid and {4, 2}
    // throws because 2 > 1.
    if (r.location > u.size() || r.length > u.size() - r.location)
        rangeError("-[String substringWithRange:]", r.location, r.length, u.size());
    return String(u.substr(r.location, r.length));
}

Range String::rangeOfString(const String& s, unsigned options) const {
    return rangeOfString(s, options, Range(0, length()));
}

Range String::rangeOfString(const String& s, unsigned options, Range searchRange) const {
    // Comes before the range check, so an empty or nil operand answers NotFound even when
    // searchRange is out of bounds.
    if (s.isEmpty() || isEmpty()) return Range(NotFound, 0);
    std::u16string hay = utf16(), needle = s.utf16();
    if (searchRange.location > hay.size() || searchRange.length > hay.size() - searchRange.location)
        rangeError("-[String rangeOfString:options:range:]", searchRange.location, searchRange.length, hay.size());
    if (options & CaseInsensitiveSearch) {
        hay = lowercaseString().utf16();
        needle = s.lowercaseString().utf16();
        // Positions found in the folded text are returned as positions in the original, so both
        // must have the same length. U+0130 breaks this, as it lowercases to two units; ASCII
        // folding never changes a length.
        if (hay.size() != utf16().size()) {  // case mapping changed lengths: fall back to ASCII folding
            hay = utf16();
            needle = s.utf16();
            auto fold = [](std::u16string& t) {
                for (auto& c : t)
                    if (c >= 'A' && c <= 'Z') c = char16_t(c - 'A' + 'a');
            };
            fold(hay);
            fold(needle);
        }
    }
    // A view into hay, so hay must not be modified from here on. The range was checked above,
    // before this pointer arithmetic.
    std::u16string_view area(hay.data() + searchRange.location, searchRange.length);
    // Also keeps area.size() - needle.size() below from wrapping around.
    if (needle.size() > area.size()) return Range(NotFound, 0);
    std::size_t pos;
    // An anchored search tests one place only: the end of the range when searching backwards,
    // otherwise its start.
    if (options & AnchoredSearch) {
        if (options & BackwardsSearch)
            pos = area.substr(area.size() - needle.size()) == needle ? area.size() - needle.size()
                                                                     : std::u16string_view::npos;
        else pos = area.substr(0, needle.size()) == needle ? 0 : std::u16string_view::npos;
    } else {
        pos = (options & BackwardsSearch) ? area.rfind(needle) : area.find(needle);
    }
    if (pos == std::u16string_view::npos) return Range(NotFound, 0);
    // pos counts from the start of the range. Searching "abcb" for "b" in {2, 2} finds pos 1, so
    // the result is {3, 1}.
    return Range(searchRange.location + pos, needle.size());
}

Range String::rangeOfCharacterFromSet(const CharacterSet& set, unsigned options) const {
    auto u = utf16();
    // Joins a surrogate pair into one code point and reports its width through len, so a set is
    // asked about whole characters and the returned range covers both halves.
    auto cpAt = [&](std::size_t i, std::size_t& len) -> char32_t {
        char32_t c = u[i];
        len = 1;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            len = 2;
            return 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
        }
        return c;
    };
    if (options & BackwardsSearch) {
        for (std::size_t i = u.size(); i-- > 0;) {
            std::size_t start = i;
            // Coming from the right, the low half is met first, so step back to the high half
            // before decoding.
            if (u[i] >= 0xDC00 && u[i] <= 0xDFFF && i > 0 && u[i - 1] >= 0xD800 && u[i - 1] <= 0xDBFF) start = i - 1;
            std::size_t len;
            if (set.contains(cpAt(start, len))) return Range(start, len);
            // Puts i on the first unit of the character, so the loop's decrement lands before the
            // whole pair.
            i = start;
        }
    } else {
        for (std::size_t i = 0; i < u.size();) {
            std::size_t len;
            if (set.contains(cpAt(i, len))) return Range(i, len);
            i += len;
        }
    }
    return Range(NotFound, 0);
}

bool String::containsString(const String& s) const {
    if (s.isNil()) throw Exception(kInvalidArgumentException, "-[String containsString:]: nil argument");
    // Comparing bytes is enough, since a valid UTF-8 character can't be found inside another. An
    // empty argument is never contained, whereas a nil one throws.
    return !s.isEmpty() && s_.find(s.s_) != std::string::npos;
}

bool String::hasPrefix(const String& s) const { return !s.isEmpty() && s_.starts_with(s.s_); }
bool String::hasSuffix(const String& s) const { return !s.isEmpty() && s_.ends_with(s.s_); }
// A nil string equals nothing, not even another nil. Bytes are compared without normalisation, so
// a composed and a decomposed accent differ.
bool String::isEqualToString(const String& s) const { return !nil_ && !s.nil_ && s_ == s.s_; }

String String::stringByAppendingString(const String& s) const { return nil_ ? String() : String(s_ + s.s_); }

String String::stringByReplacingOccurrencesOfString(const String& target, const String& replacement,
                                                    unsigned options) const {
    if (nil_) return String();
    // An empty target would be found at pos every time without moving on, and the loops below
    // would never end.
    if (target.isEmpty()) return String(s_);
    if (options & CaseInsensitiveSearch) {
        String out = String(std::string());
        String rest = *this;
        for (;;) {
            Range r = rest.rangeOfString(target, CaseInsensitiveSearch);
            if (!r.found()) break;
            out += rest.substringToIndex(r.location) + replacement;
            // Only the text after the match is searched again, so a replacement that contains the
            // target, such as "aa" for "a", isn't replaced in turn.
            rest = rest.substringFromIndex(r.max());
        }
        return out + rest;
    }
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t f = s_.find(target.s_, pos);
        if (f == std::string::npos) break;
        out.append(s_, pos, f - pos);
        out += replacement.s_;
        pos = f + target.s_.size();
    }
    out.append(s_, pos, std::string::npos);
    return String(out);
}

String String::stringByReplacingCharactersInRange(Range r, const String& replacement) const {
    if (nil_) return String();
    auto u = utf16();
    if (r.location > u.size() || r.length > u.size() - r.location)
        rangeError("-[String stringByReplacingCharactersInRange:withString:]", r.location, r.length, u.size());
    // A range of length 0 inserts, and an empty replacement deletes.
    u.replace(r.location, r.length, replacement.utf16());
    return String(u);
}

String String::stringByPaddingToLength(Index len, const String& pad, Index startIndex) const {
    if (nil_) return String();
    auto u = utf16();
    // Text that is already long enough is cut to len, and the pad isn't looked at.
    if (u.size() >= len) return String(u.substr(0, len));
    auto p = pad.utf16();
    // Must precede the remainder below, which would divide by zero for an empty pad.
    if (p.empty()) return String(u);
    // startIndex picks the first pad unit and wraps round: "ab" padded to 5 with "xyz" from index
    // 4 starts at k = 1 and gives "abyzx".
    std::size_t k = startIndex % p.size();
    while (u.size() < len) {
        u += p[k];
        k = (k + 1) % p.size();
    }
    return String(u);
}

std::vector<String> String::componentsSeparatedByString(const String& sep) const {
    std::vector<String> out;
    if (nil_) return {String()};  // one nil part, so the first and last parts read as nil
    // An empty separator gives the whole text as one part; searching for it would never advance.
    if (sep.isEmpty()) {
        out.push_back(String(s_));
        return out;
    }
    std::size_t pos = 0;
    for (;;) {
        std::size_t f = s_.find(sep.s_, pos);
        // The rest is added even when empty, so n separators give n + 1 parts: ",a," gives "",
        // "a", "".
        if (f == std::string::npos) {
            out.push_back(String(s_.substr(pos)));
            break;
        }
        out.push_back(String(s_.substr(pos, f - pos)));
        pos = f + sep.s_.size();
    }
    return out;
}

std::vector<String> String::componentsSeparatedByCharactersInSet(const CharacterSet& set) const {
    std::vector<String> out;
    if (nil_) return {String()};
    std::string cur;
    for (std::size_t i = 0; i < s_.size();) {
        std::size_t start = i;
        char32_t c = decodeUtf8(s_, i);
        if (set.contains(c)) {
            out.push_back(String(cur));
            // Copies the original bytes instead of encoding c again, so malformed bytes in a part
            // survive unchanged. Adjacent separators give empty parts.
            cur.clear();
        } else cur.append(s_, start, i - start);
    }
    out.push_back(String(cur));
    return out;
}

String String::componentsJoinedByString(const std::vector<String>& parts, const String& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep.s_;
        out += parts[i].s_;
    }
    return String(out);
}

String String::lastPathComponent() const {
    if (nil_) return String();
    if (s_.empty()) return String(std::string());
    std::string t = s_;
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    // Trailing slashes are gone by now, except that a path of slashes alone is left as "/" and is
    // its own last component. "/a/b//" gives "b".
    if (t == "/") return String("/");
    auto p = t.rfind('/');
    return String(p == std::string::npos ? t : t.substr(p + 1));
}

String String::pathExtension() const {
    if (nil_) return String();
    std::string last = lastPathComponent().s_;
    auto p = last.rfind('.');
    // A leading dot marks a name and not an extension, so ".profile" has none; "a.tar.gz" gives
    // "gz".
    if (p == std::string::npos || p == 0) return String(std::string());
    return String(last.substr(p + 1));
}

String String::stringByDeletingLastPathComponent() const {
    if (nil_) return String();
    std::string t = s_;
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    auto p = t.rfind('/');
    // Without a slash there is no parent and the result is empty: "a" gives "", "/a" gives "/" and
    // "/a/b/" gives "/a".
    if (p == std::string::npos) return String(std::string());
    if (p == 0) return String("/");
    return String(t.substr(0, p));
}

String String::stringByDeletingPathExtension() const {
    if (nil_) return String();
    std::string t = s_;
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    auto slash = t.rfind('/');
    auto dot = t.rfind('.');
    // The dot must lie in the last component and not be its first character. In "/a.b/c" (slash 4,
    // dot 2) and "/x/.rc" (slash 2, dot 3) nothing is removed; "/x/a.c" gives "/x/a".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash + 2) || dot == 0) return String(t);
    return String(t.substr(0, dot));
}

String String::stringByAppendingPathComponent(const String& c) const {
    if (nil_) return String();
    if (s_.empty()) return String(c.s_);
    std::string t = s_;
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    std::string comp = c.s_;
    while (!comp.empty() && comp.front() == '/') comp.erase(0, 1);
    if (comp.empty()) return String(t);
    // The root keeps its slash through the trimming above, so "/" and "b" give "/b"; "a/" and "/b"
    // give "a/b".
    if (t.back() != '/') t += '/';
    return String(t + comp);
}

String String::stringByAppendingPathExtension(const String& ext) const {
    if (nil_) return String();
    std::string t = s_;
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    return String(t + "." + ext.s_);
}

std::vector<String> String::pathComponents() const {
    std::vector<String> out;
    if (s_.empty()) return out;
    if (s_.front() == '/') out.push_back(String("/"));
    std::size_t pos = 0;
    while (pos < s_.size()) {
        std::size_t f = s_.find('/', pos);
        if (f == std::string::npos) f = s_.size();
        // Skips the empty pieces made by leading, doubled or trailing slashes. With the root and
        // trailing entries added around the loop, "/a//b/" gives "/", "a", "b", "/".
        if (f > pos) out.push_back(String(s_.substr(pos, f - pos)));
        pos = f + 1;
    }
    if (s_.size() > 1 && s_.back() == '/') out.push_back(String("/"));
    return out;
}

// Hashes the same bytes isEqualToString compares, so equal strings have equal hashes.
std::size_t String::hash() const { return nil_ ? 0 : std::hash<std::string>()(s_); }

String& String::operator+=(const String& o) {
    s_ += o.s_;
    // Appending makes a nil string non-nil, even when o is nil itself.
    nil_ = false;
    return *this;
}

// Unlike stringByAppendingString, a nil left side doesn't make the result nil.
String operator+(const String& a, const String& b) {
    String r(a.s_ + b.s_);
    return r;
}

std::ostream& operator<<(std::ostream& os, const String& s) { return os << (s.nil_ ? "(null)" : s.s_); }

}  // namespace px
