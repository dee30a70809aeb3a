#pragma once
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include <sandbox/WTRoutes.h>
#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTNetClient.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTRequest.h"
#include "qxwallet/QXWallet.h"

namespace qxw::testsupport {

// A second-generation request whose hooks answer what it was made with.
class TestWTRequest : public QXWTRequest {
public:
    static std::shared_ptr<TestWTRequest> create(px::String url, px::String method = kQXWTHttpPOST,
                                                 px::Dictionary params = {}) {
        auto r = std::shared_ptr<TestWTRequest>(new TestWTRequest());
        r->init();
        r->url_ = std::move(url);
        r->method_ = std::move(method);
        r->params_ = std::move(params);
        return r;
    }
    px::String requestBaseURL() override { return url_; }
    void loadContractParamters() override {
        setHttpMethod(method_);
        setParamtersFromDictionary(params_);
    }

private:
    TestWTRequest() = default;
    px::String url_, method_;
    px::Dictionary params_;
};

// What one second-generation submission got back.
struct WTOutcome {
    std::atomic<int> calls{0};
    px::Dictionary content;
    px::ErrorRef error;
    bool onMain = true;
    bool done() const { return calls.load() > 0; }
};

// The sandbox payment server with the second-generation routes, and a way to send through the
// client and wait for the answer.
class WTServerTest : public WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        wt_ = sandbox::WTRoutes::install(server_->server(), routes_);
        ASSERT_TRUE(wt_);
    }
    void TearDown() override {
        wt_.reset();
        WalletServerTest::TearDown();
    }

    std::shared_ptr<WTOutcome> submit(const QXWTRequestRef& request, int64_t* id = nullptr) {
        auto out = std::make_shared<WTOutcome>();
        int64_t got = QXWTNetClient::shareClient()->getDataWithRequestSuccessBlockFailureBlock(
            request,
            [out](const px::Dictionary& content) {
                out->content = content;
                out->onMain = out->onMain && px::dispatch::isMainThread();
                out->calls++;
            },
            [out](const px::ErrorRef& error) {
                out->error = error;
                out->onMain = out->onMain && px::dispatch::isMainThread();
                out->calls++;
            });
        if (id) *id = got;
        return out;
    }
    std::shared_ptr<WTOutcome> send(const QXWTRequestRef& request) {
        auto out = submit(request);
        EXPECT_TRUE(runUntil([&] { return out->done(); }, 60));
        drain();
        return out;
    }

    std::shared_ptr<sandbox::WTRoutes> wt_;
};

}  // namespace qxw::testsupport
