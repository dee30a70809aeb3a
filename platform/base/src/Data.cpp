/*
 * Converts byte buffers to and from text, cuts and extends them, and prints them as hex, keeping
 * nil apart from empty through a flag.
 */
#include <px/base/Data.h>

#include <cstdio>

#include <px/base/Exception.h>
#include <px/base/String.h>

namespace px {

Data Data::fromUtf8(const String& s) {
    if (s.isNil()) return Data();
    return Data(s.utf8().data(), s.utf8().size());
}

String Data::utf8String() const {
    if (nil_) return String();
    return String::fromUtf8Bytes(b_.data(), b_.size());
}

Data Data::subdataWithRange(Range r) const {
    // Compares by subtraction, because location + length could wrap around and pass; the first
    // test keeps the subtraction from going below zero.
    if (r.location > b_.size() || r.length > b_.size() - r.location)
        throw Exception(kRangeException, "-[Data subdataWithRange:]: range out of bounds");
    return Data(b_.data() + r.location, r.length);
}

void Data::appendData(const Data& d) {
    // Appending makes the data non-nil, even when no bytes are added.
    nil_ = false;
    b_.insert(b_.end(), d.b_.begin(), d.b_.end());
}

void Data::appendBytes(const void* p, std::size_t n) {
    nil_ = false;
    auto* c = static_cast<const uint8_t*>(p);
    b_.insert(b_.end(), c, c + n);
}

String Data::hexString() const {
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(b_.size() * 2);
    for (uint8_t c : b_) {
        s += hex[c >> 4];
        s += hex[c & 15];
    }
    return String(s);
}

String Data::description() const {
    std::string s = "<";
    std::string h = hexString().utf8();
    // Groups of 8 hex digits are 4 bytes, so 01 02 03 04 05 prints as "<01020304 05>".
    for (std::size_t i = 0; i < h.size(); i += 8) {
        if (i) s += ' ';
        s += h.substr(i, 8);
    }
    return String(s + ">");
}

}  // namespace px
