#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/base/KeyedArchive.h>
#include <px/rt/Model.h>
#include <px/storage/FileManager.h>
#include <px/testing/TestSession.h>

#include "commonlogic/Utils/Base64/QXWTBase64.h"
#include "commonlogic/Utils/JSONUtils/QXWTJSONUtils.h"
#include "commonlogic/Utils/PathUtils/QXWTPathUtils.h"
#include "commonlogic/Utils/QXWTModel/QXWTCopyBaseModel.h"
#include "commonlogic/Utils/QXWTModel/QXWTModelAdditions.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "commonlogic/UI/Models/TulvanWalletTransferUserQuotaItem.h"
#include "qxwallet/QXWallet.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

// A model of the shapes the copy has to handle.
class CopyProbe : public QXWTCopyBaseModel {
    PX_CLASS("QXWTCopyProbe")
    static std::shared_ptr<CopyProbe> create() { return std::shared_ptr<CopyProbe>(new CopyProbe()); }
    static void registerClass() {
        px::rt::ClassBuilder<CopyProbe>(QXWTCopyBaseModel::kClassName)
            .field("count", &CopyProbe::count)
            .field("name", &CopyProbe::name)
            .field("items", &CopyProbe::items)
            .field("child", &CopyProbe::child)
            .field("other", &CopyProbe::other)
            .registerClass();
        px::KeyedUnarchiver::registerClass<CopyProbe>(kClassName);
    }
    int count = 0;
    String name;
    std::shared_ptr<px::MutableArray> items;
    std::shared_ptr<CopyProbe> child;
    Value other;  // anything, an object too

protected:
    CopyProbe() = default;
};

// An object that is no model and cannot be copied.
class Opaque : public px::Object {
public:
    String className() const override { return "QXWTOpaque"; }
};

class QXWTUtilsTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        registerAll();
        CopyProbe::registerClass();
    }
};

TEST(QXWTURLUtils, PathComponentsJoinWithExactlyOneSlash) {
    EXPECT_EQ(QXWTURLAppendPathComponent("https://a/", "/p"), "https://a/p");
    EXPECT_EQ(QXWTURLAppendPathComponent("https://a/", "p"), "https://a/p");
    EXPECT_EQ(QXWTURLAppendPathComponent("https://a", "/p"), "https://a/p");
    EXPECT_EQ(QXWTURLAppendPathComponent("https://a", "p"), "https://a/p");
    EXPECT_TRUE(QXWTURLAppendPathComponent(String(), "p").isNil());
    EXPECT_EQ(QXWTURLAppendPathComponent("https://a", String()), "https://a");
}

TEST(QXWTURLUtils, AQueryJoinsWithExactlyOneQuestionMark) {
    for (const char* url : {"https://a/p", "https://a/p?"})
        for (const char* query : {"x=1", "?x=1"}) EXPECT_EQ(QXWTURLJoinParamterString(url, query), "https://a/p?x=1");
    EXPECT_EQ(QXWTURLJoinParamterString("https://a/p?y=2", "x=1"), "https://a/p?y=2?x=1");
    EXPECT_EQ(QXWTURLParamterDictionary({{"b", "2"}, {"a", 1}, {"c", "x y"}}), "b=2&a=1&c=x y");
    EXPECT_EQ(QXWTURLParamterDictionary({}), "");
}

TEST(QXWTURLUtils, EscapingKeepsOnlyLettersDigitsAndThreeMarks) {
    EXPECT_TRUE(QXWTEncodeURL(String()).isNil());
    EXPECT_EQ(QXWTEncodeURL("aZ0-_.~ +/=%&"), "aZ0-_.%7E%20%2B%2F%3D%25%26");
    EXPECT_EQ(QXWTEncodeURL("值"), "%E5%80%BC");
}

TEST(QXWTBase64, StandardAlphabetWithPadding) {
    EXPECT_EQ(QXWTBase64Data(px::Data::fromString("abc")), "YWJj");
    EXPECT_EQ(QXWTBase64Data(px::Data::fromString("a")), "YQ==");
    EXPECT_EQ(QXWTBase64Data(px::Data::fromString("")), "");
    EXPECT_TRUE(QXWTJsonEncoding(px::Dictionary{{"a", 1}}).containsString("\"a\""));
}

TEST_F(QXWTUtilsTest, TheFileCacheFolderIsMadeInDocumentsAndNamesStayInIt) {
    auto fm = px::storage::FileManager::defaultManager();
    const String folder = QXWTDocumentsPath() + "/file_cache_for_wallet";
    EXPECT_FALSE(fm->fileExistsAtPath(folder));
    EXPECT_EQ(QXWTFileCacheDirectoryPath(), folder);
    bool isDirectory = false;
    EXPECT_TRUE(fm->fileExistsAtPath(folder, &isDirectory) && isDirectory);
    const String file = QXWTCacheFilePathByName("entry");
    EXPECT_EQ(file, folder + "/entry");
    QXWTEnsureFileExist(file);
    EXPECT_TRUE(fm->fileExistsAtPath(file));
    EXPECT_TRUE(QXWTCacheFilePathByName("../escape").isNil());
    EXPECT_TRUE(QXWTCacheFilePathByName("a/b").isNil());
    QXWTEnsureDirectoryExist(folder + "/x/y");
    EXPECT_TRUE(fm->fileExistsAtPath(folder + "/x/y"));
}

TEST_F(QXWTUtilsTest, AModelCopyCopiesHeldObjectsAndMutableContainers) {
    auto probe = CopyProbe::create();
    probe->count = 3;
    probe->name = "n";
    probe->items = px::MutableArray::create(px::Array{1, 2});
    probe->child = CopyProbe::create();
    probe->child->name = "child";
    auto copy = qxwt_modelCopyAs(probe);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, probe);
    EXPECT_EQ(copy->count, 3);
    EXPECT_EQ(copy->name, "n");
    ASSERT_TRUE(copy->items);
    EXPECT_NE(copy->items, probe->items);
    EXPECT_EQ(copy->items->count(), 2u);
    ASSERT_TRUE(copy->child);
    EXPECT_NE(copy->child, probe->child);
    EXPECT_EQ(copy->child->name, "child");
    EXPECT_TRUE(copy->isEqual(*probe));
    EXPECT_EQ(copy->hash(), probe->hash());
    EXPECT_EQ(std::dynamic_pointer_cast<CopyProbe>(probe->copyWithZone())->name, "n");

    probe->other = Value(px::ObjectRef(std::make_shared<Opaque>()));
    try {
        qxwt_modelCopy(std::static_pointer_cast<px::Object>(probe));
        ADD_FAILURE() << "no assertion";
    } catch (const px::Exception& e) {
        EXPECT_EQ(e.reason(), "the class of value #{QXWTOpaque} not conform NSCopying protocol ");
    }
    // Platform values copy to themselves (mutable ones to new containers); other objects too.
    EXPECT_EQ(qxwt_modelCopy(Value("t")).string(), "t");
    auto opaque = std::make_shared<Opaque>();
    EXPECT_EQ(qxwt_modelCopy(px::ObjectRef(opaque)), opaque);
}

TEST_F(QXWTUtilsTest, AModelArchivesAndReadsBackEveryField) {
    auto probe = CopyProbe::create();
    probe->count = 7;
    probe->name = "archived";
    px::ErrorRef error;
    const px::Data data = px::KeyedArchiver::archivedDataWithRootObject(Value(probe), &error);
    ASSERT_FALSE(data.isNil()) << (error ? error->domain().utf8() : "");
    auto back = px::KeyedUnarchiver::unarchivedObjectOfClasses({"QXWTCopyProbe"}, data).as<CopyProbe>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count, 7);
    EXPECT_EQ(back->name, "archived");
}

TEST_F(QXWTUtilsTest, PerUseSubclassesKeepTheirOwnKeyMappingAndAreMadeOnce) {
    const String name = QXWTRegisterCustomPropertyMapper("QXWTCopyProbe", "Alias", {{"name", "title"}});
    EXPECT_EQ(name, "QXWTPrefixQXWTCopyProbeAlias");
    EXPECT_EQ(QXWTRegisterCustomPropertyMapper("QXWTCopyProbe", "Alias", {{"name", "label"}}), name);
    EXPECT_TRUE(px::rt::ClassRegistry::shared().isSubclassOf(name, "QXWTCopyProbe"));
    // The latest mapping holds.
    auto mapped = std::dynamic_pointer_cast<CopyProbe>(
        px::rt::modelWithDictionary(name, px::Dictionary{{"label", "L"}, {"title", "T"}}));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->name, "L");
    // The model class itself keeps its own keys.
    auto plain = px::rt::modelWithDictionary<CopyProbe>(px::Dictionary{{"name", "N"}, {"label", "L"}});
    EXPECT_EQ(plain->name, "N");

    const String generic =
        QXWTRegisterCustomContainerPropertyGenericClass("QXWTCopyProbe", "Items", {{"items", "QXWTCopyProbe"}});
    EXPECT_EQ(generic, "QXWTPrefixQXWTCopyProbeItems");
    auto classes = px::rt::ClassRegistry::shared().containerPropertyGenericClassFor(generic);
    ASSERT_TRUE(classes);
    EXPECT_EQ((*classes)["items"].string(), "QXWTCopyProbe");
    EXPECT_TRUE(QXWTRegisterCustomPropertyMapper("QXWTNoSuchModel", "X", {}).isNil());
}

TEST_F(QXWTUtilsTest, AQuotaUserIsRealForStatusZeroOrFour) {
    auto item = TulvanWalletTransferUserQuotaItem::create();
    EXPECT_FALSE(item->isRealUser());
    const std::vector<std::pair<Value, bool>> cases = {
        {Value("0"), true},   {Value("4"), true},          {Value(4), true},
        {Value("abc"), true}, {Value("1"), false},         {Value("5"), false},
        {Value(""), false},   {Value(px::Array{}), false}, {Value::null(), false}};
    for (const auto& [status, real] : cases) {
        item->user_status = status;
        EXPECT_EQ(item->isRealUser(), real) << status.description().utf8();
    }
    auto mapped = px::rt::modelWithDictionary<TulvanWalletTransferUserQuotaItem>(
        px::Dictionary{{"user_status", 4}, {"quota", "100"}});
    ASSERT_TRUE(mapped);
    EXPECT_TRUE(mapped->isRealUser());
    EXPECT_EQ(mapped->quota, "100");
}

}  // namespace
