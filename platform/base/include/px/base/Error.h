#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/Value.h>

namespace px {

inline constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";
inline constexpr const char* kUnderlyingErrorKey = "NSUnderlyingError";
inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* kOSStatusErrorDomain = "NSOSStatusErrorDomain";

// The platform's error: a domain, a code and a dictionary of details.
class Error : public Object {
public:
    static std::shared_ptr<Error> create(String domain, long code, Dictionary userInfo = {});
    static std::shared_ptr<Error> withDescription(String domain, long code, String description);

    const String& domain() const { return domain_; }
    long code() const { return code_; }
    const Dictionary& userInfo() const { return userInfo_; }
    // userInfo's "NSLocalizedDescription", else "The operation couldn’t be completed. (<domain> error <code>.)"
    String localizedDescription() const;
    std::shared_ptr<Error> underlyingError() const;

    String className() const override;
    String description() const override;
    bool isEqual(const Object& o) const override;

protected:
    Error() = default;
    String domain_;
    long code_ = 0;
    Dictionary userInfo_;
};

}  // namespace px
