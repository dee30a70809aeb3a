// The sandbox server as a program: serves until SIGINT or SIGTERM.
//   sandbox-server [--http] [--plain-listener] [--port N] [--cert valid|expired|notyetvalid|selfsigned]
// Serves the built-in routes and every route set of the sandbox: payment (user info), pay
// (with the card, password and fingerprint routes), the second-generation routes, the
// portal's interface routes, the scheme-pay event statistics page and the analytics uploads.
// Prints "listening <base URL>" on stdout once it accepts connections, then "ca <path>", then
// (with --plain-listener) "plain <plain-HTTP base URL>", then "host <name> <address:port>" for
// each named host and port (the entries of a client's host map).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

#include <sandbox/InterfaceRoutes.h>
#include <sandbox/PayRoutes.h>
#include <sandbox/PortalRoutes.h>
#include <sandbox/AccountConfigRoutes.h>
#include <sandbox/AccountFaceVoiceRoutes.h>
#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/AccountModuleRoutes.h>
#include <sandbox/AccountNativeRoutes.h>
#include <sandbox/AccountRoutes.h>
#include <sandbox/TrackerRoutes.h>
#include <sandbox/WTRoutes.h>

using namespace px;

int main(int argc, char** argv) {
    sandbox::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--http") {
            options.scheme = sandbox::Scheme::Http;
        } else if (a == "--plain-listener") {
            options.plainListener = true;
        } else if (a == "--port" && i + 1 < argc) {
            options.port = std::atoi(argv[++i]);
        } else if (a == "--cert" && i + 1 < argc) {
            std::string c = argv[++i];
            if (c == "valid") options.certificate = sandbox::Certificate::Valid;
            else if (c == "expired") options.certificate = sandbox::Certificate::Expired;
            else if (c == "notyetvalid") options.certificate = sandbox::Certificate::NotYetValid;
            else if (c == "selfsigned") options.certificate = sandbox::Certificate::SelfSigned;
            else {
                std::fprintf(stderr, "unknown certificate %s\n", c.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr,
                         "usage: %s [--http] [--plain-listener] [--port N] "
                         "[--cert valid|expired|notyetvalid|selfsigned]\n",
                         argv[0]);
            return 2;
        }
    }

    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);  // before any server thread exists

    sandbox::Server server(options);
    // The route sets live as long as the server (its routes hold them weakly).
    auto payment = sandbox::PaymentRoutes::install(server);
    std::shared_ptr<sandbox::PayRoutes> pay;
    std::shared_ptr<sandbox::WTRoutes> wt;
    std::shared_ptr<sandbox::InterfaceRoutes> interfaces;
    auto events = sandbox::PortalRoutes::install(server);
    auto tracker = sandbox::TrackerRoutes::install(server);
    auto account = sandbox::AccountRoutes::install(server);
    auto accountConfig = sandbox::AccountConfigRoutes::install(server);
    auto accountModules = sandbox::AccountModuleRoutes::install(server, accountConfig);
    auto accountLogin = sandbox::AccountLoginRoutes::install(server);
    auto accountNative = sandbox::AccountNativeRoutes::install(server);
    auto accountFaceVoice = sandbox::AccountFaceVoiceRoutes::install(server);
    if (payment) {
        pay = sandbox::PayRoutes::install(server, payment);
        wt = sandbox::WTRoutes::install(server, payment);
        interfaces = sandbox::InterfaceRoutes::install(server, payment);
    }
    if (!pay || !wt || !interfaces || !events) {
        std::fprintf(stderr, "sandbox-server: cannot read the test keys or data\n");
        return 1;
    }
    if (!server.start()) {
        std::fprintf(stderr, "sandbox-server: cannot listen\n");
        return 1;
    }
    std::printf("listening %s\n", server.baseURL().c_str());
    std::printf("ca %s\n", sandbox::Server::caCertificatePath().c_str());
    if (server.plainPort()) std::printf("plain %s\n", server.plainBaseURL().c_str());
    for (auto& [name, target] : server.hostMap()) std::printf("host %s %s\n", name.c_str(), target.string().c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&set, &sig);
    server.stop();
    return 0;
}
