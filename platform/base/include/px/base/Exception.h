#pragma once
#include <exception>
#include <string>

#include <px/base/String.h>

namespace px {

// The platform's exception: a name and a reason. Thrown only where the
// platform or the SDK raises, caught only where they catch.
class Exception : public std::exception {
public:
    Exception(String name, String reason) : name_(std::move(name)), reason_(std::move(reason)) {
        what_ = name_.utf8() + ": " + reason_.utf8();
    }
    const String& name() const { return name_; }
    const String& reason() const { return reason_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    String name_, reason_;
    std::string what_;
};

inline constexpr const char* kRangeException = "NSRangeException";
inline constexpr const char* kInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr const char* kInternalInconsistencyException = "NSInternalInconsistencyException";

}  // namespace px
