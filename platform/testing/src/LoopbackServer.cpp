/*
 * Runs a sandbox server for the lifetime of one object and gives tests the URLs, certificate data
 * and host mappings to reach it. Construction starts the server and destruction stops it.
 */
#include <px/testing/LoopbackServer.h>

#include <gtest/gtest.h>

namespace px::testing {

LoopbackServer::LoopbackServer() : LoopbackServer(px::sandbox::Options{}) {}

LoopbackServer::LoopbackServer(px::sandbox::Options options)
    : server_(std::make_unique<px::sandbox::Server>(options)) {
    // ADD_FAILURE records the failure without throwing, so the constructor completes and the test
    // body still runs, with server_ set but not listening.
    if (!server_->start()) ADD_FAILURE() << "the sandbox server cannot listen on 127.0.0.1";
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop() {
    if (server_) server_->stop();
}

String LoopbackServer::baseURL() const { return server_->baseURL(); }

String LoopbackServer::url(const String& path) const { return server_->baseURL() + path; }

int LoopbackServer::port() const { return server_->port(); }

void LoopbackServer::mapNamedHosts(const px::net::HostMapRef& map) const {
    px::net::HostMapRef m = map ? map : px::net::HostMap::shared();
    EXPECT_TRUE(m->applyConfiguration(server_->hostMap()));
}

String LoopbackServer::namedURL(const String& host, const String& path) { return "https://" + host + path; }

String LoopbackServer::caPath() { return px::sandbox::Server::caCertificatePath(); }

String LoopbackServer::publicKeyPin() const {
    return px::sandbox::Server::publicKeyPin(server_->options().certificate);
}

}  // namespace px::testing
