#include <sandbox/AccountRoutes.h>

#include <cstdio>

using namespace px;

namespace sandbox {

std::shared_ptr<AccountRoutes> AccountRoutes::install(Server& server) {
    std::shared_ptr<AccountRoutes> routes(new AccountRoutes());
    routes->server_ = &server;
    std::weak_ptr<AccountRoutes> weak = routes;
    server.routeForHost(kPassportHost, "GET", kLoginCertPath, [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            ++self->certRequests_;
        }
        String path = Server::loginCertificatePath();
        switch (self->nextCertFault()) {
        case CertFault::ServerError:
            return Reply::text("server error", 500);
        case CertFault::Truncated:
            return Reply::text("{\"cert\":\"-----BEGIN CERT", 200, "application/json");
        case CertFault::Expired:
            path = Server::loginExpiredCertificatePath();
            break;
        case CertFault::SelfSigned:
            path = Server::loginSelfSignedCertificatePath();
            break;
        case CertFault::None:
            break;
        }
        return Reply::json(Dictionary{{"errno", 0}, {"cert", String(readFile(path.utf8()))}});
    });
    return routes;
}

void AccountRoutes::setCertFault(CertFault fault, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    certFault_ = fault;
    certFaultTimes_ = times;
}

AccountRoutes::CertFault AccountRoutes::nextCertFault() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (certFault_ == CertFault::None || certFaultTimes_ == 0) return CertFault::None;
    const CertFault f = certFault_;
    if (certFaultTimes_ > 0 && --certFaultTimes_ == 0) certFault_ = CertFault::None;
    return f;
}

long AccountRoutes::certRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return certRequests_;
}

std::vector<String> AccountRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

void AccountRoutes::note(const Request& r) {
    const String line = r.method + " " + r.host + " " + r.path;
    std::fprintf(stderr, "account: %s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

}  // namespace sandbox
