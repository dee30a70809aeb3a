#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's account server, on the named account hosts.
//
//   GET passport/sslcrypt/get_last_cert   {"cert": the login certificate, PEM}
//
// Fault switches make the next answers go wrong as a real server can. Every request adds a
// line to the log ("GET passport.acct.sandbox.test /sslcrypt/get_last_cert"), also on stderr.
class AccountRoutes {
public:
    static constexpr const char* kLoginCertPath = "/sslcrypt/get_last_cert";

    enum class CertFault {
        None,
        ServerError,  // HTTP 500
        Truncated,    // the JSON cut short
        Expired,      // an expired certificate of the same key
        SelfSigned,   // a certificate that no CA signed
    };

    static std::shared_ptr<AccountRoutes> install(Server& server);

    // The fault for the next `times` certificate answers (-1: until set back to None).
    void setCertFault(CertFault fault, int times = -1);
    long certRequests() const;
    std::vector<String> log() const;

private:
    AccountRoutes() = default;
    void note(const Request& r);
    CertFault nextCertFault();

    Server* server_ = nullptr;
    mutable std::mutex mutex_;
    CertFault certFault_ = CertFault::None;
    int certFaultTimes_ = 0;
    long certRequests_ = 0;
    std::vector<String> log_;
};

}  // namespace sandbox
