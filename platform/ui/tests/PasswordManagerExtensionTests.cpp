/*
 * Checks that the shared password manager extension reports itself available just as the device
 * profile says, and that a login lookup ends in an error and an empty dictionary either way. Both
 * cases go through the same extension object, and only the error code differs between them.
 */
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/ui/PasswordManagerExtension.h>

using namespace px;
using px::ui::PasswordManagerExtension;

TEST(PasswordManagerExtension, AvailabilityFollowsTheProfileAndFindingALoginNeverSucceeds) {
    px::testing::TestSession t;
    auto ext = PasswordManagerExtension::sharedExtension();
    EXPECT_EQ(ext, PasswordManagerExtension::sharedExtension());
    struct Case {
        bool installed;
        long code;
    };
    for (Case c : {Case{false, PasswordManagerExtension::kErrorCodeAPINotAvailable},
                   Case{true, PasswordManagerExtension::kErrorCodeCancelledByUser}}) {
        // Set while the extension already exists, so availability must follow the profile as it is
        // now and not as it was at creation.
        t.device()->setProfileValue("passwordManagerAvailable", c.installed);
        EXPECT_EQ(ext->isAppExtensionAvailable(), c.installed);
        ErrorRef error;
        bool called = false;
        ext->findLoginForURLStringForViewControllerSenderCompletion("https://passport.example.com", nullptr, nullptr,
                                                                    [&](const Dictionary& login, const ErrorRef& e) {
                                                                        called = true;
                                                                        error = e;
                                                                        EXPECT_TRUE(login.isEmpty());
                                                                    });
        EXPECT_FALSE(called);  // answered later, on the main queue
        // The completion writes to locals of this pass, so the pass must not end before it has
        // run.
        ASSERT_TRUE(t.runUntil([&] { return called; }));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), c.code);
    }
}
