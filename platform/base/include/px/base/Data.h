#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <px/base/Fwd.h>
#include <px/base/Range.h>

namespace px {

// A byte buffer with value semantics; nil distinct from empty.
class Data {
public:
    Data() = default;  // nil
    Data(std::vector<uint8_t> bytes) : b_(std::move(bytes)), nil_(false) {}
    Data(const void* p, std::size_t n)
        : b_(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n), nil_(false) {}
    static Data nil() { return Data(); }
    static Data empty() { return Data(std::vector<uint8_t>{}); }
    static Data fromString(std::string_view s) { return Data(s.data(), s.size()); }
    static Data fromUtf8(const String& s);

    bool isNil() const { return nil_; }
    explicit operator bool() const { return !nil_; }
    std::size_t length() const { return b_.size(); }
    std::size_t size() const { return b_.size(); }
    bool isEmpty() const { return b_.empty(); }
    const uint8_t* bytes() const { return b_.data(); }
    uint8_t* mutableBytes() { return b_.data(); }
    const std::vector<uint8_t>& vec() const { return b_; }
    std::vector<uint8_t>& vec() {
        nil_ = false;
        return b_;
    }
    std::string toStdString() const { return std::string(b_.begin(), b_.end()); }
    // The bytes as UTF-8 text, nil when they are not valid UTF-8.
    String utf8String() const;

    Data subdataWithRange(Range r) const;  // byte range; throws px::Exception out of range
    void appendData(const Data& d);
    void appendBytes(const void* p, std::size_t n);
    String hexString() const;    // lower-case
    String description() const;  // "<0a1b2c3d 4e>" as the platform prints

    friend bool operator==(const Data& a, const Data& b) { return a.nil_ == b.nil_ && a.b_ == b.b_; }

private:
    std::vector<uint8_t> b_;
    bool nil_ = true;
};

}  // namespace px
