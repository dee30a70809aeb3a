/*
 * Checks the payment helpers that work without a screen: MD5 texts, seeds, the password digest and
 * seed held encrypted in the memory cache, and dictionary entries that skip missing texts. The
 * cache test decrypts what was stored and rebuilds the digest from it, so it covers how the two
 * entries depend on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include <px/testing/TestSession.h>

#include <sandbox/Digests.h>
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "qxwallet/QXWallet.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace qxw;
using px::String;

namespace {

// Upper-case hex MD5 as the sandbox server computes it, apart from the helpers under test.
std::string upperMd5(const std::string& text) { return sandbox::upperMd5(text); }

class QXWalletPaySDKPublicTest : public px::testing::SessionTest {};

TEST_F(QXWalletPaySDKPublicTest, DigestsAndCapitalsMatchKnownValues) {
    EXPECT_EQ(QXWalletPaySDKPublic::safePayMD5("123456"), String("e10adc3949ba59abbe56e057f20f883e"));
    EXPECT_EQ(QXWalletPaySDKPublic::safePayMD5WithData(px::Data::fromString("123456")),
              String("e10adc3949ba59abbe56e057f20f883e"));
    // Only the text before a NUL is digested.
    EXPECT_EQ(QXWalletPaySDKPublic::safePayMD5(String(std::string("123456\0tail", 11))),
              QXWalletPaySDKPublic::safePayMD5("123456"));
    // Nil stays nil; it is not digested as an empty text.
    EXPECT_TRUE(QXWalletPaySDKPublic::safePayMD5(String()).isNil());
    EXPECT_EQ(QXWalletPaySDKPublic::safepayCapitalString("e10adc3949ba59abbe56e057f20f883e"),
              String("E10ADC3949BA59ABBE56E057F20F883E"));
    // A letter outside ASCII is left as it is.
    EXPECT_EQ(QXWalletPaySDKPublic::safepayCapitalString("aZ-9é"), String("AZ-9é"));
}

TEST_F(QXWalletPaySDKPublicTest, SeedsAreFreshDecimalTexts) {
    const String a = QXWalletPaySDKPublic::safePaySeed(), b = QXWalletPaySDKPublic::safePaySeed();
    EXPECT_NE(a, b);
    for (const String& s : {a, b}) {
        EXPECT_GE(s.utf8().size(), 3u);
        // A seed of up to 30 digits does not fit a 64-bit integer, so it has to be handled as
        // text.
        EXPECT_LE(s.utf8().size(), 30u);
        EXPECT_EQ(s.utf8().find_first_not_of("0123456789"), std::string::npos) << s.utf8();
    }
}

TEST_F(QXWalletPaySDKPublicTest, CachedPasswordIsTheSaltedDigestOfTheStoredSeed) {
    auto cache = QXWalletMemoryCache::defaultCache();
    String firstSeed;
    // The same password is cached twice, so a difference between the rounds can come only from the
    // seed.
    for (int round = 0; round < 2; ++round) {
        QXWalletPaySDKPublic::CachePwdSeed("135790");
        const String encDigest = cache->objectForKey(kQXWalletMobilePasswordCacheKey).string();
        const String encSeed = cache->objectForKey(kQXWalletMobileSeedCacheKey).string();
        ASSERT_FALSE(encDigest.isEmpty());
        ASSERT_FALSE(encSeed.isEmpty());
        // Neither the password nor its digests are stored in the clear.
        EXPECT_EQ(encDigest.utf8().find(upperMd5("135790")), std::string::npos);
        const String seed = TulvanWalletEncrypt::safePayDecrypt(encSeed);
        // The password is digested twice, each time as upper-case hex, then the seed is appended
        // and the whole digested once more. The check holds only if the cached seed is the very
        // one used for the cached digest, so the two entries must be replaced together.
        const std::string h = upperMd5(upperMd5("135790"));
        EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(encDigest).utf8(), upperMd5(h + seed.utf8()));
        if (round == 0) firstSeed = seed;
        else EXPECT_NE(seed, firstSeed);  // the second call replaced both entries
    }
    QXWalletPaySDKPublic::clearCachedPwdSeed();
    EXPECT_TRUE(cache->objectForKey(kQXWalletMobilePasswordCacheKey).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXWalletMobileSeedCacheKey).isNil());
}

TEST_F(QXWalletPaySDKPublicTest, SetStringObjectSkipsNilAndEmptyTexts) {
    auto d = px::MutableDictionary::create();
    // An entry that exists beforehand shows that an empty text neither overwrites nor removes the
    // old value.
    d->setObjectForKey("kept", "k");
    Exp::setStringObjectForKey(*d, String::empty(), "k");
    Exp::setStringObjectForKey(*d, String(), "n");
    // Zero is stored: only nil and empty texts are skipped, not every value that counts as false.
    Exp::setStringObjectForKey(*d, px::Value(0), "zero");
    Exp::setStringObjectForKey(*d, String("v"), "v");
    EXPECT_EQ(d->objectForKey("k"), px::Value("kept"));
    EXPECT_TRUE(d->objectForKey("n").isNil());
    EXPECT_EQ(d->objectForKey("zero"), px::Value(0));
    EXPECT_EQ(d->objectForKey("v"), px::Value("v"));
}

TEST_F(QXWalletPaySDKPublicTest, CancelTitleFallsBackWithoutUserInfoAndUidNeedsAHost) {
    // No user info has been set in this session, so the default title is used.
    EXPECT_EQ(QXWalletPaySDKPublic::getCancelDoPayAlertTitle(), String(kQXWalletDefaultCancelDoPayTitle));
    EXPECT_TRUE(QXWalletPaySDKPublic::getUid().isNil());
    const String ua = QXWalletPaySDKPublic::userAgent();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(ua.utf8().rfind("TulvanWallet-", 0), 0u) << ua.utf8();
}

}  // namespace
