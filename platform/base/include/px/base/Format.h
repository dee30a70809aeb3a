#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <px/base/Value.h>

namespace px {

// One argument of a printf-style format. "%@" takes a String, Value or Object
// (nil prints "(null)"); integer and floating conversions take numbers; "%s"
// takes a C text or a String; "%c" a character.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Double, CString, Object };
    FormatArg(bool v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(char v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(signed char v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(unsigned char v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(short v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(unsigned short v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(int v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(long v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(long long v) : kind_(Kind::Signed), i_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(float v) : kind_(Kind::Double), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* v) : kind_(Kind::CString), o_(Value(v)), cnull_(v == nullptr) {}
    FormatArg(const std::string& v) : kind_(Kind::Object), o_(Value(v)) {}
    FormatArg(const String& v) : kind_(Kind::Object), o_(v.isNil() ? Value() : Value(v)) {}
    FormatArg(const Value& v) : kind_(Kind::Object), o_(v) {}
    FormatArg(const Data& v) : kind_(Kind::Object), o_(Value(v)) {}
    FormatArg(const Date& v) : kind_(Kind::Object), o_(Value(v)) {}
    FormatArg(const Array& v) : kind_(Kind::Object), o_(Value(v)) {}
    FormatArg(const Dictionary& v) : kind_(Kind::Object), o_(Value(v)) {}
    FormatArg(std::nullptr_t) : kind_(Kind::Object) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    FormatArg(const std::shared_ptr<T>& o) : kind_(Kind::Object), o_(Value(std::static_pointer_cast<Object>(o))) {}
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>, class = void>
    FormatArg(E e) : kind_(Kind::Signed), i_(static_cast<long long>(e)) {}

    Kind kind() const { return kind_; }
    long long asSigned() const;
    unsigned long long asUnsigned() const;
    double asDouble() const;
    const Value& value() const { return o_; }
    bool isNullCString() const { return cnull_; }

private:
    Kind kind_;
    long long i_ = 0;
    unsigned long long u_ = 0;
    double d_ = 0;
    Value o_;
    bool cnull_ = false;
};

// printf-style formatting in the C locale, taking the platform's format texts
// as they stand ("%@", "%d", "%ld", "%lld", "%u", "%lu", "%f", "%.2f",
// "%0.2f", "%02x", "%c", "%s", "%%", flags, widths, precisions, "*").
String formatv(const String& fmt, const std::vector<FormatArg>& args);

template <class... A>
String format(const String& fmt, const A&... args) {
    return formatv(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace px
