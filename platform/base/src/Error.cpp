/*
 * Builds error objects from a domain, a code and a dictionary of details, and derives their texts,
 * links and equality from these three values.
 */
#include <px/base/Error.h>

#include <px/base/Format.h>

namespace px {

std::shared_ptr<Error> Error::create(String domain, long code, Dictionary userInfo) {
    auto e = std::shared_ptr<Error>(new Error());
    e->domain_ = std::move(domain);
    e->code_ = code;
    e->userInfo_ = std::move(userInfo);
    return e;
}

std::shared_ptr<Error> Error::withDescription(String domain, long code, String description) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey, description);
    return create(std::move(domain), code, std::move(info));
}

String Error::localizedDescription() const {
    // A description stored in userInfo wins, which is how withDescription() takes effect.
    // Otherwise domain "D" and code 3 end the general sentence with "(D error 3.)".
    String d = userInfo_.objectForKey(kLocalizedDescriptionKey).string();
    if (!d.isNil()) return d;
    return format("The operation couldn\u2019t be completed. (%@ error %ld.)", domain_, code_);
}

std::shared_ptr<Error> Error::underlyingError() const {
    return userInfo_.objectForKey(kUnderlyingErrorKey).as<Error>();
}

String Error::className() const { return "NSError"; }

String Error::description() const {
    String s = format("Error Domain=%@ Code=%ld", domain_, code_);
    // The dictionary is wrapped in a Value so that %@ can print it; an empty one is left out.
    if (!userInfo_.isEmpty()) s += format(" UserInfo=%@", Value(userInfo_));
    return s;
}

bool Error::isEqual(const Object& o) const {
    // The cast gives null for objects of other types, which then compare unequal.
    auto* e = dynamic_cast<const Error*>(&o);
    return e && e->domain_ == domain_ && e->code_ == code_ && e->userInfo_ == userInfo_;
}

}  // namespace px
