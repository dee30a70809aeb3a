// The composer's messages reach the sandbox's carrier route; the password manager answers the
// profile's saved logins.
#include <gtest/gtest.h>

#include <px/device/Profile.h>
#include <px/device/TextMessageCarrier.h>
#include <px/net/TrustStore.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>
#include <px/ui/MessageComposeViewController.h>
#include <px/ui/PasswordManagerExtension.h>

using namespace px;
using namespace px::ui;

namespace {

// Keeps the results in the order they arrive, repeats included, so the test can compare the whole
// sequence.
class Results : public MessageComposeViewControllerDelegate {
public:
    std::vector<MessageComposeResult> results;
    void messageComposeViewControllerDidFinishWithResult(const std::shared_ptr<MessageComposeViewController>&,
                                                         MessageComposeResult r) override {
        results.push_back(r);
    }
};

class StandInUiTest : public px::testing::SessionTest {};

}  // namespace

TEST_F(StandInUiTest, ASentMessageReachesTheCarrierOnce) {
    sandbox::LoopbackServer server;
    // The number in the device profile is what the carrier later sees as the sender.
    device()->setProfileValue(device::kPhoneNumber, "13712345678");
    auto composer = MessageComposeViewController::create();
    auto results = std::make_shared<Results>();
    composer->setMessageComposeDelegate(results);
    composer->setRecipients({"10690000", "10691234"});
    composer->setBody("d1b2-1767225600,发送即可注册");

    // With no carrier route, Sent is turned into Failed. The failed attempt doesn't use up the
    // message: the same composer can still send it later.
    composer->answer(MessageComposeResult::Sent);  // no carrier yet
    server.installCarrierSink();
    // Cancelling is reported to the delegate but sends nothing, and it doesn't stop the next
    // answer from sending.
    composer->answer(MessageComposeResult::Cancelled);
    composer->answer(MessageComposeResult::Sent);
    composer->answer(MessageComposeResult::Sent);  // sends nothing more
    // The delegate hears all four answers. The last two are both Sent, although just one message
    // goes out.
    EXPECT_EQ(results->results,
              (std::vector<MessageComposeResult>{MessageComposeResult::Failed, MessageComposeResult::Cancelled,
                                                 MessageComposeResult::Sent, MessageComposeResult::Sent}));
    ASSERT_TRUE(runUntil([&] { return !server.server().carrierMessages().empty(); }, 10));
    auto messages = server.server().carrierMessages();
    // A single message carries both recipients; it isn't split into one per number.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "13712345678");
    EXPECT_EQ(messages[0].recipients, (std::vector<String>{"10690000", "10691234"}));
    EXPECT_EQ(messages[0].body, "d1b2-1767225600,发送即可注册");
}

TEST_F(StandInUiTest, ThePasswordManagerAnswersTheSavedLoginOfTheHost) {
    auto ext = PasswordManagerExtension::sharedExtension();
    // The second and third entries name the same host, once as a full address with a capital
    // letter and a path, once bare. The earlier entry wins, so "later" must not be answered.
    device()->setProfileValue(
        "passwordManagerLogins",
        Array{Dictionary{{"url", "https://payment.sandbox.test/"}, {"username", "pay"}, {"password", "p1"}},
              Dictionary{{"url", "https://Passport.acct.sandbox.test/login"},
                         {"username", "alice"},
                         {"password", "s3cret\"quote"}},
              Dictionary{{"url", "passport.acct.sandbox.test"}, {"username", "later"}, {"password", "x"}}});
    EXPECT_TRUE(ext->isAppExtensionAvailable());  // saved logins mean one is installed

    // Matching goes by host, ignoring case, path and query, so "/v2/?login" finds the login saved
    // under "/login". The mobile-login host shares the parent domain with a saved one but is a
    // different host, so it finds nothing.
    struct Case {
        const char* url;
        const char* username;  // nullptr: cancelled
        const char* password;
    } cases[] = {
        {"https://passport.acct.sandbox.test/v2/?login", "alice", "s3cret\"quote"},
        {"https://payment.sandbox.test", "pay", "p1"},
        {"https://mobile-login.acct.sandbox.test/", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        bool called = false;
        Dictionary login;
        ErrorRef error;
        ext->findLoginForURLStringForViewControllerSenderCompletion(c.url, nullptr, nullptr,
                                                                    [&](const Dictionary& l, const ErrorRef& e) {
                                                                        called = true;
                                                                        login = l;
                                                                        error = e;
                                                                    });
        // The completion must not run inside the call; it comes when the session runs. The locals
        // it captures by reference stay alive because the test waits for it before the next round.
        EXPECT_FALSE(called);
        ASSERT_TRUE(runUntil([&] { return called; }));
        if (c.username) {
            EXPECT_EQ(error, nullptr) << c.url;
            EXPECT_EQ(login["username"].string(), c.username);
            EXPECT_EQ(login["password"].string(), c.password);
        } else {
            // No match and an empty address end alike: the cancelled-by-user error together with
            // an empty login. A match gives a null error.
            ASSERT_NE(error, nullptr) << c.url;
            EXPECT_EQ(error->code(), PasswordManagerExtension::kErrorCodeCancelledByUser);
            EXPECT_TRUE(login.isEmpty());
        }
    }
    // The explicit setting outranks the saved logins, which are still in the profile and made the
    // extension available above.
    device()->setProfileValue("passwordManagerAvailable", false);
    EXPECT_FALSE(ext->isAppExtensionAvailable());
}
