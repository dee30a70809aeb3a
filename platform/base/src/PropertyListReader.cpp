// Our own bounded readers for binary and XML property lists: every offset,
// length and reference is checked, shared objects are converted once, cycles
// and deep nesting are refused.
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include <px/base/Base64.h>
#include <px/base/PropertyList.h>

#include "PropertyListNodes.h"

namespace px::plistnodes {

// The constructor is protected, which std::make_shared could not reach, so the object is made with
// new inside the class.
std::shared_ptr<PlistUID> PlistUID::create(uint64_t v) {
    auto u = std::shared_ptr<PlistUID>(new PlistUID());
    u->value = v;
    return u;
}

namespace {

// Both overloads take the finished container by value and move it on, so a container is filled
// completely before it is wrapped.
Value wrap(Array a, const ReadOptions& o) {
    return o.mutableContainers ? Value(MutableArray::create(std::move(a))) : Value(std::move(a));
}
Value wrap(Dictionary d, const ReadOptions& o) {
    return o.mutableContainers ? Value(MutableDictionary::create(std::move(d))) : Value(std::move(d));
}
Value uidValue(uint64_t v, const ReadOptions& o) {
    if (o.keepUIDs) return Value(PlistUID::create(v));
    return Value(Dictionary{{"CF$UID", Value(int64_t(v))}});
}

// ---- binary ------------------------------------------------------------------

struct Binary {
    // The bytes are read in place and not owned: p must stay valid for n bytes while this reader
    // is in use. The same goes for the options and the problem text, which are held by reference.
    const uint8_t* p;
    std::size_t n;
    const ReadOptions& opt;
    std::string& problem;
    // Bytes per offset-table entry and per object reference. header() fills these and the three
    // below and must succeed before object() is called, as the later bounds checks rely on them.
    unsigned offsetSize = 0, refSize = 0;
    uint64_t count = 0, top = 0, tableAt = 0;
    // Finished objects by index. A container is added only once its elements are all read, so a
    // cycle cannot be answered from here.
    std::unordered_map<uint64_t, Value> memo;
    // Containers whose elements are still being read; meeting one of them again means the list
    // contains itself.
    std::unordered_set<uint64_t> active;

    Binary(const uint8_t* bytes, std::size_t length, const ReadOptions& o, std::string& pr)
        : p(bytes), n(length), opt(o), problem(pr) {}

    bool fail(const char* m) {
        // The first message is kept, as it comes from the innermost check. A date cut short thus
        // reports "An object runs past its end." although its caller then fails with "Bad date."
        if (problem.empty()) problem = m;
        return false;
    }

    // Big-endian, so the bytes 01 00 give 256. size may be at most 8, or the leading bytes would
    // be shifted out.
    static uint64_t be(const uint8_t* q, unsigned size) {
        uint64_t v = 0;
        for (unsigned i = 0; i < size; ++i) v = (v << 8) | q[i];
        return v;
    }

    // Reads the 32-byte trailer at the end of the data: entry sizes in bytes 6 and 7, then three
    // 8-byte numbers for the object count, the top object and the start of the offset table. The
    // minimum of 40 bytes covers the magic and the trailer, which keeps the pointer arithmetic
    // below inside the buffer.
    bool header() {
        if (n < 8 + 32) return fail("The binary property list is too short.");
        const uint8_t* t = p + n - 32;
        offsetSize = t[6];
        refSize = t[7];
        count = be(t + 8, 8);
        top = be(t + 16, 8);
        tableAt = be(t + 24, 8);
        if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8)
            return fail("Bad binary property list trailer.");
        if (count == 0 || top >= count) return fail("Bad binary property list object count.");
        uint64_t end = n - 32;
        // Dividing avoids the overflow that count * offsetSize could have. With a table at 15, a
        // trailer at 18 and 1-byte entries, 3 objects fit and a count of 4 is refused.
        if (tableAt < 8 || tableAt > end || count > (end - tableAt) / offsetSize)
            return fail("The binary property list's offset table is out of range.");
        return true;
    }

    // The index check together with header() keeps the table entry inside the buffer. An accepted
    // offset lies between the magic and the table, so the caller can read the marker byte there
    // without another check.
    bool offsetOf(uint64_t index, uint64_t& off) {
        if (index >= count) return fail("An object reference is out of range.");
        off = be(p + tableAt + index * offsetSize, offsetSize);
        if (off < 8 || off >= tableAt) return fail("An object offset is out of range.");
        return true;
    }

    // The length given by the marker's low nibble, or by the integer after it.
    bool length(uint64_t& at, unsigned info, uint64_t& len) {
        if (info != 0xF) {
            len = info;
            return true;
        }
        if (at >= tableAt) return fail("Truncated length.");
        uint8_t m = p[at++];
        // The length is itself an integer object of 1, 2, 4 or 8 bytes. For 5F 11 01 00 the nibble
        // F leads here, 11 means two bytes, and they give 256; at is left on the first byte of
        // content.
        if ((m >> 4) != 0x1 || (m & 0xF) > 3) return fail("Bad length marker.");
        unsigned size = 1u << (m & 0xF);
        if (size > tableAt - at) return fail("Truncated length.");
        len = be(p + at, size);
        at += size;
        return true;
    }

    // Checks that units items of unitSize bytes fit between at and the offset table. The division
    // keeps a huge length from wrapping round and passing. unitSize must not be 0, which header()
    // ensures for refSize.
    bool need(uint64_t at, uint64_t units, uint64_t unitSize) {
        if (at > tableAt || units > (tableAt - at) / unitSize) return fail("An object runs past its end.");
        return true;
    }

    // Reads one object and, through its references, the objects below it. The memo is asked first,
    // so an object referred to many times is parsed once, which stops small inputs from expanding
    // into huge amounts of work. A failure ends the whole read, so entries left in active by an
    // early return do not matter.
    bool object(uint64_t index, Value& out, int depth) {
        if (auto it = memo.find(index); it != memo.end()) {
            out = it->second;
            return true;
        }
        if (depth > PropertyListSerialization::kMaxDepth) return fail("The property list nests too deeply.");
        if (active.count(index)) return fail("The property list refers to itself.");
        uint64_t at = 0;
        if (!offsetOf(index, at)) return false;
        uint8_t marker = p[at++];
        unsigned type = marker >> 4, info = marker & 0xF;
        switch (type) {
        case 0x0:
            if (info == 0x8 || info == 0x9) {
                out = Value(info == 0x9);
                break;
            }
            return fail("Unsupported binary property list object.");
        case 0x1: {
            if (info > 4) return fail("Bad integer size.");
            unsigned size = 1u << info;
            if (!need(at, size, 1)) return false;
            // 16-byte integers: the low 8 bytes hold the value.
            uint64_t v = be(p + at + (size == 16 ? 8 : 0), size == 16 ? 8 : size);
            // Shorter integers are zero-extended: a single byte FF is 255. Negative numbers need
            // the full 8 bytes, where eight times FF gives -1.
            out = Value(int64_t(v));
            break;
        }
        case 0x2: {
            if (info != 2 && info != 3) return fail("Bad real size.");
            unsigned size = 1u << info;
            if (!need(at, size, 1)) return false;
            uint64_t bits = be(p + at, size);
            // The bits are copied through an integer of the same width, because reading them
            // through a float pointer would break the aliasing rules. A 4-byte real is then
            // widened to double.
            if (size == 4) {
                uint32_t b32 = uint32_t(bits);
                float f;
                std::memcpy(&f, &b32, 4);
                out = Value(double(f));
            } else {
                double d;
                std::memcpy(&d, &bits, 8);
                out = Value(d);
            }
            break;
        }
        case 0x3: {
            if (info != 3 || !need(at, 8, 1)) return fail("Bad date.");
            uint64_t bits = be(p + at, 8);
            double d;
            std::memcpy(&d, &bits, 8);
            // Infinity and NaN are no points in time, so they are refused before a Date is made
            // from them.
            if (!std::isfinite(d)) return fail("Bad date.");
            // The stored number counts seconds from the reference date, so the constant shifts it
            // to the 1970 epoch that this factory expects.
            out = Value(Date::dateWithTimeIntervalSince1970(d + kTimeIntervalSince1970ToReference));
            break;
        }
        case 0x4: {
            uint64_t len = 0;
            if (!length(at, info, len) || !need(at, len, 1)) return false;
            out = Value(Data(p + at, std::size_t(len)));
            break;
        }
        case 0x5:
        case 0x7: {  // ASCII, UTF-8
            uint64_t len = 0;
            if (!length(at, info, len) || !need(at, len, 1)) return false;
            String s = String::fromUtf8Bytes(p + at, std::size_t(len));
            if (s.isNil()) return fail("A string is not valid text.");
            out = Value(s);
            break;
        }
        case 0x6: {  // UTF-16 big-endian
            uint64_t len = 0;
            // The length counts 16-bit units, not bytes: a length of 3 needs 6 bytes. A surrogate
            // pair counts as 2.
            if (!length(at, info, len) || !need(at, len, 2)) return false;
            std::u16string u;
            u.reserve(std::size_t(len));
            for (uint64_t i = 0; i < len; ++i) u.push_back(char16_t(be(p + at + 2 * i, 2)));
            out = Value(String(u));
            break;
        }
        case 0x8: {
            // The size is the nibble plus one, so 0 means one byte. More than 8 bytes would not
            // fit the number that be() returns.
            if (!need(at, info + 1, 1) || info > 7) return fail("Bad UID.");
            out = uidValue(be(p + at, info + 1), opt);
            break;
        }
        case 0xA:
        case 0xC: {  // array, set
            uint64_t len = 0;
            if (!length(at, info, len) || !need(at, len, refSize)) return false;
            // Marked before the elements are read and unmarked after, so an array that holds a
            // reference to its own index is refused on the way down.
            active.insert(index);
            // A set is returned as an array as well, with its elements in stored order.
            Array a;
            for (uint64_t i = 0; i < len; ++i) {
                Value v;
                if (!object(be(p + at + i * refSize, refSize), v, depth + 1)) return false;
                a.addObject(v);
            }
            active.erase(index);
            out = wrap(std::move(a), opt);
            break;
        }
        case 0xD: {
            uint64_t len = 0;
            // The first test keeps len * 2 from wrapping; the doubled count is the number of
            // references, one key and one value per entry.
            if (!length(at, info, len) || len > UINT64_MAX / 2 || !need(at, len * 2, refSize)) return false;
            active.insert(index);
            Dictionary d;
            for (uint64_t i = 0; i < len; ++i) {
                Value k, v;
                // The key references come first, followed by the value references. With 2 entries
                // and 1-byte references the bytes are k0 k1 v0 v1, so value 0 is at (2 + 0) * 1.
                if (!object(be(p + at + i * refSize, refSize), k, depth + 1)) return false;
                // Keys are ordinary objects and could be of another type, so this must be tested
                // before k.string() is used.
                if (!k.isString()) return fail("A dictionary key is not a string.");
                if (!object(be(p + at + (len + i) * refSize, refSize), v, depth + 1)) return false;
                d.setObjectForKey(v, k.string());
            }
            active.erase(index);
            out = wrap(std::move(d), opt);
            break;
        }
        default:
            return fail("Unsupported binary property list object.");
        }
        // Reached only by objects that were read successfully, scalars included, because the
        // failing cases return earlier.
        memo[index] = out;
        return true;
    }
};

// ---- XML ---------------------------------------------------------------------

struct Xml {
    const ReadOptions& opt;
    std::string& problem;

    bool fail(const std::string& m) {
        if (problem.empty()) problem = m;
        return false;
    }

    // Joins the direct text and CDATA children, so "a<![CDATA[<]]>b" gives "a<b". Comments and
    // nested elements add nothing.
    static std::string text(const pugi::xml_node& n) {
        std::string t;
        for (auto c : n.children())
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) t += c.value();
        return t;
    }
    static std::string trimmed(const std::string& s) {
        auto b = s.find_first_not_of(" \t\r\n");
        // Text that is all blanks must return here; after this test the search from the end is
        // sure to find a character.
        if (b == std::string::npos) return "";
        return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    }

    // Parses an optional sign, an optional 0x prefix and digits, building the magnitude unsigned
    // so that the sign can be applied last. "-0x10" sets base 16, reaches 16 and gives -16.
    bool integer(const std::string& raw, Value& out) {
        std::string s = trimmed(raw);
        if (s.empty()) return fail("An integer is empty.");
        bool neg = s[0] == '-';
        std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
        int base = 10;
        if (s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
        // Catches a lone sign as well as "0x" with nothing after it.
        if (i >= s.size()) return fail("An integer has no digits.");
        uint64_t v = 0;
        for (; i < s.size(); ++i) {
            char c = s[i];
            int d = c >= '0' && c <= '9'                            ? c - '0'
                    : base == 16 && std::isxdigit((unsigned char)c) ? (std::tolower(c) - 'a' + 10)
                                                                    : -1;
            if (d < 0) return fail("An integer holds a character that is not a digit.");
            // Tests before multiplying, so v cannot wrap. In base 10, with v at
            // 1844674407370955161, a digit 5 just fits UINT64_MAX and a 6 is refused.
            if (v > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) return fail("An integer is too large.");
            v = v * uint64_t(base) + uint64_t(d);
        }
        // The negative side reaches one further than the positive: a magnitude of
        // 9223372036854775808 is INT64_MIN and is allowed.
        if (neg && v > uint64_t(INT64_MAX) + 1) return fail("An integer is too small.");
        // Negation is done on the unsigned number, as negating INT64_MIN as a signed one would
        // overflow. Without a minus sign 18446744073709551615 becomes -1, which matches how
        // fromValue passes -1 to the writer.
        out = Value(neg ? int64_t(0 - v) : int64_t(v));
        return true;
    }

    bool date(const std::string& raw, Value& out) {
        std::string s = trimmed(raw);
        int y, mo, d, h = 0, mi = 0, se = 0;
        char z = 0;
        int got = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &z);
        // All seven conversions must succeed, so a date without a time or without the final Z is
        // refused. Second 60 is let through for leap seconds, and timegm carries it into the next
        // minute.
        if (got != 7 || z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60)
            return fail("A date is not in the form YYYY-MM-DDTHH:MM:SSZ.");
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = se;
        // timegm takes the fields as UTC; mktime would shift the result by the local time zone.
        // 2001-01-01T00:00:00Z gives 978307200.
        out = Value(Date::dateWithTimeIntervalSince1970(double(timegm(&tm))));
        return true;
    }

    // Converts one element, calling itself for the children of arrays and dictionaries. The depth
    // limit bounds that recursion and with it the use of the stack.
    bool value(const pugi::xml_node& n, Value& out, int depth) {
        if (depth > PropertyListSerialization::kMaxDepth) return fail("The property list nests too deeply.");
        std::string name = n.name();
        if (name == "string") {
            // The text is not trimmed here, unlike for numbers and dates: blanks are part of a
            // string.
            String s = String::fromUtf8Bytes(text(n).data(), text(n).size());
            if (s.isNil()) return fail("A string is not valid UTF-8.");
            out = Value(s);
        } else if (name == "integer") {
            return integer(text(n), out);
        } else if (name == "real") {
            // A decimal point whatever the process locale; a leading "+" is allowed.
            std::string s = trimmed(text(n));
            const char* first = s.data();
            const char* last = s.data() + s.size();
            // from_chars does not take a leading "+", so it is skipped: "+1.5" is read as 1.5. For
            // "+-1" the plus stays and the parse fails.
            if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
            double d = 0;
            auto r = std::from_chars(first, last, d);
            // Comparing r.ptr with last refuses text that only starts with a number, such as
            // "1.5x".
            if (s.empty() || r.ec != std::errc() || r.ptr != last) return fail("A real is not a number.");
            out = Value(d);
        } else if (name == "true" || name == "false") {
            out = Value(name == "true");
        } else if (name == "date") {
            return date(text(n), out);
        } else if (name == "data") {
            // Unknown characters are ignored because the encoded text is usually broken into
            // indented lines.
            Data d = Base64::decode(String(text(n)), Base64::IgnoreUnknownCharacters);
            if (d.isNil()) return fail("A data element is not Base64.");
            out = Value(d);
        } else if (name == "array") {
            Array a;
            for (auto c : n.children()) {
                // The line breaks and indentation between elements are nodes too, as the parser is
                // told to keep them.
                if (c.type() != pugi::node_element) continue;
                Value v;
                if (!value(c, v, depth + 1)) return false;
                a.addObject(v);
            }
            out = wrap(std::move(a), opt);
        } else if (name == "dict") {
            Dictionary d;
            pugi::xml_node c = n.first_child();
            auto nextElement = [](pugi::xml_node x) {
                while (x && x.type() != pugi::node_element) x = x.next_sibling();
                return x;
            };
            // Each round takes a key element and the value element after it.
            for (c = nextElement(c); c; c = nextElement(c.next_sibling())) {
                // Also refuses two values in a row, because the second one stands where a key has
                // to be.
                if (std::strcmp(c.name(), "key") != 0) return fail("A dictionary entry has no key.");
                std::string k = text(c);
                String key = String::fromUtf8Bytes(k.data(), k.size());
                if (key.isNil()) return fail("A key is not valid UTF-8.");
                pugi::xml_node v = nextElement(c.next_sibling());
                if (!v) return fail("A dictionary key has no value.");
                Value x;
                if (!value(v, x, depth + 1)) return false;
                d.setObjectForKey(x, key);
                // Moves on to the value, so that the loop's step goes to the next key and does not
                // take this value for one.
                c = v;
            }
            out = wrap(std::move(d), opt);
        } else {
            return fail("Unknown property list element <" + name + ">.");
        }
        return true;
    }
};

}  // namespace

bool readBinary(const uint8_t* bytes, std::size_t length, const ReadOptions& options, Value& out,
                std::string& problem) {
    Binary b(bytes, length, options, problem);
    // The trailer has to be accepted first, because object() depends on its sizes and bounds.
    if (!b.header()) return false;
    return b.object(b.top, out, 0);
}

bool readXml(const uint8_t* bytes, std::size_t length, const ReadOptions& options, Value& out, std::string& problem) {
    pugi::xml_document doc;
    // parse_ws_pcdata keeps text nodes made only of blanks, so a string of two spaces is not read
    // as empty. The encoding is fixed to UTF-8, whatever the XML declaration says.
    auto r = doc.load_buffer(bytes, length, pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!r) {
        problem = std::string("The XML property list is malformed: ") + r.description() + ".";
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        problem = "The XML property list has no root element.";
        return false;
    }
    // The plist element is only a wrapper around one value. A document whose root is something
    // else, such as a bare dict, is converted from that root directly.
    if (std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node first;
        for (auto c : root.children())
            if (c.type() == pugi::node_element) {
                // A second element is refused rather than ignored, so no content is dropped
                // silently.
                if (first) {
                    problem = "The XML property list has more than one top-level value.";
                    return false;
                }
                first = c;
            }
        if (!first) {
            problem = "The XML property list is empty.";
            return false;
        }
        root = first;
    }
    Xml x{options, problem};
    return x.value(root, out, 0);
}

// Picks the reader from the first bytes, after the size limits. Data that is not binary must start
// with "<", apart from a UTF-8 byte order mark and blanks, before the XML parser is started.
bool read(const uint8_t* bytes, std::size_t length, const ReadOptions& options, Value& out, std::string& problem) {
    if (length == 0) {
        problem = "Cannot parse an empty property list.";
        return false;
    }
    // Property lists and keyed archives come from outside (files, messages of other apps): sizes
    // past the cap are refused before any work.
    if (length > PropertyListSerialization::kMaxReadLength) {
        problem =
            "The property list is larger than " + std::to_string(PropertyListSerialization::kMaxReadLength) + " bytes.";
        return false;
    }
    if (isBinary(bytes, length)) return readBinary(bytes, length, options, out, problem);
    std::size_t i = 0;
    // The position i serves only this check; readXml gets the whole buffer, mark included.
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
    while (i < length && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    if (i == length || bytes[i] != '<') {
        problem = "The data is neither a binary nor an XML property list.";
        return false;
    }
    return readXml(bytes, length, options, out, problem);
}

}  // namespace px::plistnodes
