#include <gtest/gtest.h>
#include <px/base/Format.h>
#include <px/testing/TestSession.h>

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Cache/QXWalletMemoryCacheManager.h"

using namespace qxw;

namespace {

class MemoryCacheTest : public px::testing::SessionTest {
protected:
    std::vector<std::string> trackedKeys() {
        std::vector<std::string> keys;
        for (const auto& m : QXWalletMemoryCacheManager::shareManager()->cacheMetas()) keys.push_back(m->key.utf8());
        return keys;
    }
};

TEST_F(MemoryCacheTest, WriteReadRemoveAndTheirAnswers) {
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_EQ(cache, QXWalletMemoryCache::cacheForOwner(kQXWalletMemoryCacheDefaultOwner));
    EXPECT_NE(cache, QXWalletMemoryCache::cacheForOwner("other"));

    EXPECT_FALSE(cache->setObjectForKey("a", "k"));  // new key
    EXPECT_TRUE(cache->setObjectForKey("b", "k"));   // replaced
    EXPECT_FALSE(cache->setObjectForKey(px::Value(), "k"));
    EXPECT_EQ(cache->objectForKey("k").string(), "b");  // nil left the value in place
    EXPECT_TRUE(cache->containsKey("k"));
    EXPECT_TRUE(cache->objectForKey("absent").isNil());
    EXPECT_TRUE(cache->removeObjectForKey("k"));
    EXPECT_FALSE(cache->removeObjectForKey("k"));
    EXPECT_FALSE(cache->containsKey("k"));
    // A new session starts with an empty cache.
    cache->setObjectForKey(1, "x");
    relaunch();
    EXPECT_FALSE(QXWalletMemoryCache::defaultCache()->containsKey("x"));
}

TEST_F(MemoryCacheTest, RecencyListOrderAndReads) {
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->setObjectForKey(1, "a");
    cache->setObjectForKey(2, "b");
    cache->setObjectForKey(3, "c");
    cache->objectForKey("a");
    cache->objectForKey("missing");
    cache->containsKey("b");
    EXPECT_EQ(trackedKeys(), (std::vector<std::string>{"b", "c", "a"}));
    cache->removeObjectForKey("c");
    EXPECT_EQ(trackedKeys(), (std::vector<std::string>{"b", "a"}));
    // The same key in another cache is another record.
    QXWalletMemoryCache::cacheForOwner("other")->setObjectForKey(1, "a");
    EXPECT_EQ(trackedKeys(), (std::vector<std::string>{"b", "a", "a"}));
}

TEST_F(MemoryCacheTest, ListHoldsOneMoreThanItsLimitAndDroppedValuesSurviveThePurge) {
    auto cache = QXWalletMemoryCache::defaultCache();
    auto manager = QXWalletMemoryCacheManager::shareManager();
    for (int i = 0; i < 152; ++i) cache->setObjectForKey(i, px::format("key%d", i));
    auto keys = trackedKeys();
    ASSERT_EQ(keys.size(), 151u);
    EXPECT_EQ(keys.front(), "key1");
    EXPECT_EQ(cache->objectForKey("key0").intValue(), 0);  // untracked, still there
    // That read tracked key0 again (pushing key1 out).
    manager->didReceiveMemoryWarning();
    EXPECT_TRUE(trackedKeys().empty());
    EXPECT_TRUE(cache->containsKey("key1"));
    for (int i = 2; i < 152; ++i) EXPECT_FALSE(cache->containsKey(px::format("key%d", i))) << i;
    EXPECT_FALSE(cache->containsKey("key0"));
}

TEST_F(MemoryCacheTest, ArraysAndDependencies) {
    auto cache = QXWalletMemoryCache::defaultCache();
    auto list = cache->addArrayForKey(px::Array{1, 2}, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(cache->addArrayForKey(px::Array{3}, "list"), list);
    EXPECT_EQ(cache->objectForKey("list").array(), (px::Array{1, 2, 3}));
    EXPECT_EQ(cache->addArrayForKey(px::Array{1}, px::String()), nullptr);
    cache->setObjectForKey("text", "scalar");
    EXPECT_EQ(cache->addArrayForKey(px::Array{1}, "scalar"), nullptr);
    EXPECT_EQ(cache->objectForKey("scalar").string(), "text");

    // Removing a key removes what depends on it, also through a cycle.
    cache->setObjectForKey(1, "child");
    cache->setObjectForKeyDependency(1, "parent", "child");
    cache->addDenpendencyForKey("parent", "child");
    EXPECT_TRUE(cache->removeObjectForKey("parent"));
    EXPECT_FALSE(cache->containsKey("child"));
    EXPECT_TRUE(trackedKeys() == (std::vector<std::string>{"list", "scalar"}));
}

}  // namespace
