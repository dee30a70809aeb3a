/*
 * Gives network tests a loopback server of their own and two ways to send it a request, both
 * ending in the same Result record. SetUp asks the virtual hooks for the server's options and the
 * CA choice, so a subclass changes the surroundings by overriding them. The session is set up
 * before the server starts and torn down after it has gone.
 */
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/net/Errors.h>
#include <px/net/HTTPClient.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>

namespace nettest {

struct Result {
    px::net::HTTPURLResponseRef response;
    px::Data data;
    px::ErrorRef error;
    bool done = false;
};

// A session with the sandbox server on loopback; the test CA is trusted unless a test says not.
class NetTest : public px::testing::SessionTest {
protected:
    virtual sandbox::Options serverOptions() const { return {}; }
    virtual bool trustTestCA() const { return true; }

    void SetUp() override {
        SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>(serverOptions());
        if (trustTestCA()) {
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
            // the CA half configured.
            ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        }
    }
    void TearDown() override {
        server_.reset();
        SessionTest::TearDown();
    }

    sandbox::LoopbackServer& server() { return *server_; }
    px::String url(const px::String& path) { return server_->url(path); }
    px::net::HTTPClientRef client() { return px::net::HTTPClient::shared(); }

    Result sync(const px::net::URLRequestRef& request) {
        Result r;
        r.data = client()->sendSynchronousRequest(request, &r.response, &r.error);
        r.done = true;
        return r;
    }
    Result get(const px::String& path) { return sync(px::net::URLRequest::create(url(path))); }

    // Sends asynchronously and pumps the main run loop until the completion ran.
    Result async(const px::net::URLRequestRef& request, const px::dispatch::QueueRef& queue = nullptr) {
        // Held by shared pointer and captured by value, so a completion that runs after the wait
        // has given up still writes to a live record.
        auto r = std::make_shared<Result>();
        client()->sendAsynchronousRequest(
            request, queue, [r](const px::net::HTTPURLResponseRef& resp, const px::Data& d, const px::ErrorRef& e) {
                r->response = resp;
                r->data = d;
                r->error = e;
                r->done = true;
            });
        // The ASSERT macros cannot be used in a function that returns a value. On a timeout the
        // test goes on with done still false.
        EXPECT_TRUE(runUntil([r] { return r->done; }, 20));
        return *r;
    }

    static px::Value json(const px::Data& d) { return px::JSONSerialization::JSONObjectWithData(d); }
    static px::Value content(const Result& r) { return json(r.data)["content"]; }

private:
    std::unique_ptr<sandbox::LoopbackServer> server_;
};

}  // namespace nettest
