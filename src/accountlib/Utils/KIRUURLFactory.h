#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace qxw {

// Host names of the account service for the configured environment (1 online, 2 RD test, 3 QA
// test; the hosts are settings). Every URL it makes is https.
class KIRUURLFactory : public px::Object {
public:
    static std::shared_ptr<KIRUURLFactory> create();
    static std::shared_ptr<KIRUURLFactory> factory();
    static void resetFactory();

    // "https://", the mobile-login host of environment 1, 2 or 3 (none for another), the path.
    px::String getUrlStringByPath(const px::String& path) const;
    // The mobile-login host of the environment; the online one for values other than 2 and 3.
    px::String getCurrentDomainName() const;

    static px::String norrgateDomain();
    static px::String passportDomain();
    // The host of a role ("norrgate" or "passport") for an environment; the online one for values
    // other than 2 and 3.
    static px::String hostFor(const char* role, int environmentType);

    px::String className() const override { return "KIRUURLFactory"; }

protected:
    KIRUURLFactory() = default;
};

}  // namespace qxw
