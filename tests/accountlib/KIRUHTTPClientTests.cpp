// The account library's form-encoded requests over HTTPS to the sandbox.
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/device/DeviceInfo.h>
#include <px/dispatch/Queue.h>
#include <px/net/Errors.h>

#include "AccountTestSupport.h"
#include "accountlib/Network/KIRUHTTPClient.h"

namespace qxw {
namespace {

class KIRUHTTPClientTest : public testsupport::AccountServerTest {};

TEST_F(KIRUHTTPClientTest, BuildsFormEncodedRequests) {
    auto client = KIRUHTTPClient::create();
    // The test app has no executable name, so its bundle id stands first.
    EXPECT_EQ(client->userAgent(), "com.tulvan.testhost/1.0 (" + px::device::DeviceInfo().model() + "; iOS " +
                                       px::device::DeviceInfo().systemVersion() + ") kiru_ios/6.15.10");
    const px::Dictionary params{{"name", "a b"}, {"city", "北京"}, {"n", 5}, {"k&=", "x/y"}};
    const char* encoded = "name=a+b&city=%E5%8C%97%E4%BA%AC&n=5&k%26%3D=x%2Fy";

    auto get = client->requestWithMethodPathParameters("GET", "https://h.test/p", params);
    EXPECT_EQ(get->url(), px::String("https://h.test/p?") + encoded);
    auto withQuery = client->requestWithMethodPathParameters("DELETE", "https://h.test/p?a=1", params);
    EXPECT_EQ(withQuery->url(), px::String("https://h.test/p?a=1&") + encoded);
    EXPECT_EQ(withQuery->HTTPMethod(), "DELETE");

    auto post = client->requestWithMethodPathParameters("POST", "https://h.test/p", params);
    EXPECT_EQ(post->url(), "https://h.test/p");
    EXPECT_EQ(post->HTTPBody().toStdString(), encoded);
    EXPECT_EQ(post->timeoutInterval(), 15.0);
    EXPECT_EQ(post->valueForHTTPHeaderField("User-Agent"), client->userAgent());

    auto bare = client->requestWithMethodPathParameters("GET", "https://h.test/p", px::Value());
    EXPECT_EQ(bare->url(), "https://h.test/p");
}

TEST_F(KIRUHTTPClientTest, RepliesArriveOnTheMainQueue) {
    auto client = KIRUHTTPClient::create();
    px::Data reply;
    bool onMain = false, done = false;
    client->postPath(
        server().namedURL(sandbox::kPassportHost, "/echo"), px::Dictionary{{"user", "张 三"}, {"n", 7}},
        [&](const px::Data& d) {
            reply = d;
            onMain = px::dispatch::Queue::currentLabel() == px::dispatch::Queue::main()->label();
            done = true;
        },
        [&](const px::ErrorRef&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 20));
    EXPECT_TRUE(onMain);
    const px::Value echo = px::JSONSerialization::JSONObjectWithData(reply)["content"];
    EXPECT_EQ(echo["method"].string(), "POST");
    EXPECT_EQ(echo["form"]["user"].string(), "张 三");
    EXPECT_EQ(echo["form"]["n"].string(), "7");
    EXPECT_EQ(echo["headers"]["user-agent"].string(), client->userAgent());

    // No status is judged: a 500 answer with a body is a success with that body.
    bool success = false;
    done = false;
    client->getPath(
        server().namedURL(sandbox::kPassportHost, "/status"), px::Dictionary{{"code", "500"}},
        [&](const px::Data& d) {
            success = true;
            reply = d;
            done = true;
        },
        [&](const px::ErrorRef&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 20));
    EXPECT_TRUE(success);
    EXPECT_EQ(px::JSONSerialization::JSONObjectWithData(reply)["msg"].string(), "status 500");
}

TEST_F(KIRUHTTPClientTest, FailuresAndCancelling) {
    auto client = KIRUHTTPClient::create();
    px::ErrorRef error;
    bool failed = false, succeeded = false;
    client->getPath(
        server().namedURL(sandbox::kPassportHost, "/slow"), px::Dictionary{{"delay", "30"}},
        [&](const px::Data&) { succeeded = true; },
        [&](const px::ErrorRef& e) {
            error = e;
            failed = true;
        });
    client->cancelAllRequests();
    ASSERT_TRUE(runUntil([&] { return failed || succeeded; }, 20));
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -999);

    // A host that answers nothing: the transport error.
    failed = false;
    client->getPath(
        "https://127.0.0.1:1/none", px::Value(), [&](const px::Data&) { succeeded = true; },
        [&](const px::ErrorRef& e) {
            error = e;
            failed = true;
        });
    ASSERT_TRUE(runUntil([&] { return failed || succeeded; }, 20));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(succeeded);
}

}  // namespace
}  // namespace qxw
