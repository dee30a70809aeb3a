/*
 * Sends requests to servers with valid, self-signed, expired and not yet valid certificates, and
 * checks the error each one gives and what configuration turns a refusal into a success. The
 * fixture leaves the test CA out of the shared trust store, so a test adds the CA file or a public
 * key pin itself. A common helper checks the whole shape of a TLS error. The last case calls the
 * transport directly and depends on process-wide state, so it may run itself again in a child
 * process.
 */
#include <cstdlib>
#include <filesystem>

#include <px/net/Transport.h>

#include "NetTestSupport.h"

using namespace px;
using namespace px::net;
using nettest::NetTest;
using nettest::Result;

namespace {

// A server with a chosen certificate; the test CA is not trusted unless the test adds it.
class TrustTest : public NetTest {
protected:
    // Asked for through serverOptions() during SetUp, when the object is fully built and the call
    // reaches the subclass.
    virtual sandbox::Certificate certificate() const = 0;
    sandbox::Options serverOptions() const override {
        sandbox::Options o;
        o.certificate = certificate();
        return o;
    }
    bool trustTestCA() const override { return false; }
    TrustStoreRef trust() { return TrustStore::shared(); }
    // Expects `code` on the URL error itself, and `sslCode` in its user info, in its underlying
    // error and from streamErrorCode(). It fits only requests for /health, since the failing URL
    // is compared with that path. A failed ASSERT leaves this helper, not the test that called it.
    void expectTLSError(const Result& r, long code, long sslCode) {
        ASSERT_NE(r.error, nullptr);
        EXPECT_EQ(r.error->domain(), kURLErrorDomain);
        EXPECT_EQ(r.error->code(), code) << r.error->userInfo()["_pxTransportMessage"].string();
        EXPECT_EQ(r.error->userInfo()[kStreamErrorCodeKey].integerValue(), sslCode);
        EXPECT_EQ(r.error->userInfo()[kStreamErrorDomainKey].integerValue(), kStreamErrorDomainSSL);
        auto under = r.error->underlyingError();
        ASSERT_NE(under, nullptr);
        EXPECT_EQ(under->userInfo()[kSSLErrorOriginalValueKey].integerValue(), sslCode);
        EXPECT_EQ(streamErrorCode(r.error), sslCode);
        EXPECT_EQ(r.error->userInfo()[kErrorFailingURLStringKey].string(), url("/health"));
        EXPECT_TRUE(r.error->localizedDescription().containsString("127.0.0.1"));
        EXPECT_EQ(r.response, nullptr);
        // The refusal must come during the handshake, before an HTTP request reaches the server.
        // Tests therefore call this helper ahead of their successful request.
        EXPECT_EQ(server().server().requestCount(), 0);
    }
};

// Makes a fixture class per certificate, since TEST_F takes the server's set-up from the fixture's
// type. The semicolon after each use closes the class.
#define PX_SERVER_WITH(Name, Cert)                                         \
    class Name : public TrustTest {                                        \
    protected:                                                             \
        sandbox::Certificate certificate() const override { return Cert; } \
    }
PX_SERVER_WITH(ValidServer, sandbox::Certificate::Valid);
PX_SERVER_WITH(SelfSignedServer, sandbox::Certificate::SelfSigned);
PX_SERVER_WITH(ExpiredServer, sandbox::Certificate::Expired);
PX_SERVER_WITH(NotYetValidServer, sandbox::Certificate::NotYetValid);

// Both requests run in one session, so the added CA has to take effect on the next request without
// a new client.
TEST_F(ValidServer, UnknownCAIsRefusedByDefaultAndTrustedOnceConfigured) {
    expectTLSError(get("/health"), URLErrorServerCertificateHasUnknownRoot, errSSLUnknownRootCert);
    ASSERT_TRUE(trust()->addCertificateAuthorityFile(server().caPath()));
    Result r = get("/health");
    ASSERT_EQ(r.error, nullptr);
    EXPECT_EQ(r.response->statusCode(), 200);
}

TEST_F(ValidServer, AWrongPinRefusesEvenATrustedChain) {
    ASSERT_TRUE(trust()->addCertificateAuthorityFile(server().caPath()));
    // The pin comes from another certificate's key, so the chain is good but the key does not
    // match. That gives a different SSL code from an unknown root.
    trust()->pinPublicKey("127.0.0.1", sandbox::Server::publicKeyPin(sandbox::Certificate::SelfSigned));
    expectTLSError(get("/health"), URLErrorServerCertificateUntrusted, errSSLXCertChainInvalid);
}

TEST_F(SelfSignedServer, RefusedByDefaultAcceptedWithItsPin) {
    expectTLSError(get("/health"), URLErrorServerCertificateUntrusted, errSSLNoRootCert);
    // The test CA does not help a certificate it did not sign.
    ASSERT_TRUE(trust()->addCertificateAuthorityFile(server().caPath()));
    expectTLSError(get("/health"), URLErrorServerCertificateUntrusted, errSSLNoRootCert);

    // The CA added above is still there, but the check just before showed that it changes nothing
    // here, so the success is due to the pin.
    ASSERT_TRUE(trust()->applyConfiguration(
        Dictionary{{"PinnedPublicKeys", Dictionary{{"127.0.0.1", server().publicKeyPin()}}}}));
    Result r = get("/health");
    ASSERT_EQ(r.error, nullptr);
    EXPECT_EQ(r.response->statusCode(), 200);
}

TEST_F(ExpiredServer, ExpiredCertificateGivesBadDateWithMinus9814) {
    ASSERT_TRUE(trust()->addCertificateAuthorityFile(server().caPath()));
    expectTLSError(get("/health"), URLErrorServerCertificateHasBadDate, errSSLCertExpired);
    // A pin replaces the root of trust, not the dates.
    trust()->pinPublicKey("127.0.0.1", server().publicKeyPin());
    // Goes through the asynchronous path, which must report the same error shape as the
    // synchronous one.
    Result async = NetTest::async(URLRequest::create(url("/health")));
    expectTLSError(async, URLErrorServerCertificateHasBadDate, errSSLCertExpired);
}

TEST_F(NotYetValidServer, NotYetValidCertificateGivesMinus1204) {
    ASSERT_TRUE(trust()->addCertificateAuthorityFile(server().caPath()));
    expectTLSError(get("/health"), URLErrorServerCertificateNotYetValid, errSSLCertNotYetValid);
}

TEST(TrustStoreTest, ConfigurationReadsCAFilesAndPins) {
    auto store = TrustStore::create();
    EXPECT_FALSE(store->addCertificateAuthorityFile("/nonexistent/ca.pem"));
    // This file exists but holds a private key and no certificate, so being readable is not
    // enough.
    EXPECT_FALSE(store->addCertificateAuthorityFile(sandbox::Server::privateKeyPath(sandbox::Certificate::Valid)));
    // Host names are matched without regard to case, and a host's pins may be one string or an
    // array of them.
    EXPECT_TRUE(store->applyConfiguration(
        Dictionary{{"CertificateAuthorityFiles", Array{sandbox::Server::caCertificatePath()}},
                   {"PinnedPublicKeys", Dictionary{{"Api.Example.COM", Array{"pin1", "pin2"}}, {"other", "pin3"}}}}));
    EXPECT_EQ(store->certificateAuthorityFiles(), std::vector<String>{sandbox::Server::caCertificatePath()});
    EXPECT_EQ(store->pinnedPublicKeys("api.example.com"), (std::vector<String>{"pin1", "pin2"}));
    EXPECT_EQ(store->pinnedPublicKeys("other"), std::vector<String>{"pin3"});
    // A pin for api.example.com does not reach up to its parent domain.
    EXPECT_TRUE(store->pinnedPublicKeys("example.com").empty());
    EXPECT_FALSE(store->applyConfiguration(Dictionary{{"CertificateAuthorityFiles", "/nonexistent"}}));
}

// The system CA bundle is read only when a chain needs it: a request to a host the configured CA
// covers goes without it, and a chain the configured CA does not cover is still checked against
// it. When an earlier case of this process has read it already, a fresh process runs the case.
TEST_F(ValidServer, TheSystemBundleIsReadOnlyWhenAChainNeedsIt) {
    // Once the bundle has been read, the checks below can no longer see it unread. The filter
    // names just this case, so the child starts with the flag unset, takes the direct path and
    // does not spawn again.
    if (detail::systemTrustBundleLoaded()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // (Resolved here: inside the shell that runs the command, /proc/self/exe is the shell.)
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string command =
            "'" + self + "' --gtest_filter=" + info->test_suite_name() + "." + info->name() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "the case failed in a fresh process";
        return;
    }
    struct Sink : TransportSink {
        long status = 0;
        void onResponse(const TransportResponse& head) override { status = head.statusCode; }
        void onData(const uint8_t*, std::size_t) override {}
    };
    // Folds the outcome into one number: the HTTP status on success, the negated error code on
    // failure. A code of -1204 comes out as 1204, which cannot be mistaken for a status such as
    // 200.
    auto exchange = [&](bool withCA) {
        TransportRequest request;
        request.url = url("/health");
        request.method = "GET";
        request.timeoutInterval = 20;
        if (withCA) request.extraCAFiles.push_back(server().caPath());
        Sink sink;
        Cancellation cancellation;
        ErrorRef error = Transport::curl()->perform(request, sink, cancellation);
        return error ? -int(error->code()) : int(sink.status);
    };
    // The covered chain has to go first, because the second exchange loads the bundle and the flag
    // then stays set for the process.
    EXPECT_EQ(exchange(true), 200);
    EXPECT_FALSE(detail::systemTrustBundleLoaded()) << "the configured CA covers this chain";
    EXPECT_EQ(exchange(false), -URLErrorServerCertificateHasUnknownRoot);
    EXPECT_TRUE(detail::systemTrustBundleLoaded()) << "an uncovered chain is checked against the system bundle";
}

}  // namespace
