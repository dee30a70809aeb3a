/*
 * Checks keyed archives by writing value trees and model objects, reading them back, and feeding
 * the reader damaged input. CardModel is the sample class; its name has to be registered with the
 * unarchiver before its objects can be read, and that registry is shared by the tests, so each one
 * that registers also unregisters. Damaged archives are put together by the helpers archive, uid
 * and arrayClass, which build the object table by hand. A failed read gives nil and an error with
 * code 4864.
 */
#include <gtest/gtest.h>

#include <px/base/KeyedArchive.h>
#include <px/base/PropertyList.h>

using namespace px;

namespace {

// A model with one field of each coded kind plus a link to another model, so that a single round
// trip covers scalars, a nested value and a reference.
class CardModel : public Object, public Coding {
public:
    // The constructor is protected, so std::make_shared could not call it; new inside the class
    // can.
    static std::shared_ptr<CardModel> create() { return std::shared_ptr<CardModel>(new CardModel()); }
    String className() const override { return "QXTestCardModel"; }
    // The keys here must match those in initWithCoder exactly, since fields are found by key.
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeObject(number, "number");
        c.encodeInt(limit, "limit");
        c.encodeBool(isDefault, "isDefault");
        c.encodeDouble(rate, "rate");
        c.encodeObject(extra, "extra");
        c.encodeObject(Value(next), "next");
    }
    // Returns false when number is nil, so a model without one is refused; models meant to survive
    // a round trip must set it first.
    bool initWithCoder(KeyedUnarchiver& c) override {
        number = c.decodeObjectForKey("number").string();
        limit = c.decodeIntegerForKey("limit");
        isDefault = c.decodeBoolForKey("isDefault");
        rate = c.decodeDoubleForKey("rate");
        extra = c.decodeObjectForKey("extra");
        next = c.decodeObjectForKey("next").as<CardModel>();
        return !number.isNil();
    }
    String number;
    int64_t limit = 0;
    bool isDefault = false;
    double rate = 0;
    Value extra;
    std::shared_ptr<CardModel> next;

protected:
    CardModel() = default;
};

class Registered : public ::testing::Test {
protected:
    // Registration happens before each test and is undone after it, so a class left over from one
    // test can't make another pass.
    void SetUp() override { KeyedUnarchiver::registerClass<CardModel>("QXTestCardModel"); }
    void TearDown() override { KeyedUnarchiver::unregisterClass("QXTestCardModel"); }
};

// Reads the archive as an ordinary property list, which lets a test look at the stored layout
// without going through the unarchiver.
Value archiveAsPlist(const Data& d) { return PropertyListSerialization::propertyListWithData(d); }

}  // namespace

// Checks the stored layout first and the decoded values second, since a writer and reader that
// shared the same mistake would still agree with each other.
TEST(KeyedArchive, ValueTreesRoundTripInThePlatformLayout) {
    Value tree = Dictionary{{"login_data", Dictionary{{"uid", "42"}, {"n", 7}, {"r", 1.5}, {"ok", true}}},
                            {"list", Array{"a", "a", Value::null(), Data::fromString("xy")}},
                            {"when", Date::dateWithTimeIntervalSince1970(1700000000.25)}};
    ErrorRef e;
    Data d = KeyedArchiver::archivedDataWithRootObject(tree, &e);
    ASSERT_FALSE(e);
    ASSERT_EQ(d.toStdString().substr(0, 8), "bplist00");
    Value plist = archiveAsPlist(d);
    EXPECT_EQ(plist["$archiver"].string(), String("NSKeyedArchiver"));
    EXPECT_EQ(plist["$version"].integerValue(), 100000);
    EXPECT_EQ(plist["$objects"][0].string(), String("$null"));
    // Index 0 of $objects is taken by "$null", so the root object is stored at index 1.
    EXPECT_EQ(plist["$top"]["root"]["CF$UID"].integerValue(), 1);
    // A UID reads back as a dictionary with the single key CF$UID, hence the count of 1.
    EXPECT_EQ(plist["$objects"][1]["$class"].count(), 1u);  // a UID reference

    Value back = KeyedUnarchiver::unarchiveObjectWithData(d, &e);
    ASSERT_FALSE(e) << e->description();
    EXPECT_EQ(back, tree);
    // Key order is checked on its own, next to the comparison of the whole tree.
    EXPECT_EQ(back.dictionary().allKeys()[0], String("login_data"));

    // Shared mutable containers come back mutable.
    Value m = MutableDictionary::create(Dictionary{{"a", MutableArray::create(Array{1})}});
    Value mback = KeyedUnarchiver::unarchiveObjectWithData(KeyedArchiver::archivedDataWithRootObject(m));
    ASSERT_TRUE(mback.mutableDictionary());
    EXPECT_TRUE(mback["a"].mutableArray());
    // Nil is a legal root and decodes to nil without an error, so a caller has to look at the
    // error, not the result, to tell nil from failure.
    EXPECT_TRUE(
        KeyedUnarchiver::unarchiveObjectWithData(KeyedArchiver::archivedDataWithRootObject(Value()), &e).isNil());
    EXPECT_FALSE(e);
}

TEST_F(Registered, CodingObjectsRoundTripAndShareReferences) {
    auto tail = CardModel::create();
    tail->number = "6222";
    auto card = CardModel::create();
    card->number = "6225";
    card->limit = -3;
    card->isDefault = true;
    card->rate = 0.5;
    card->extra = Dictionary{{"k", "v"}};
    card->next = tail;
    // tail can be reached in two ways, as the second element and as card->next, which is what the
    // identity check below needs.
    Value root = Array{card, tail};
    ErrorRef e;
    Data d = KeyedArchiver::archivedDataWithRootObject(root, &e);
    ASSERT_FALSE(e);
    Value back = KeyedUnarchiver::unarchiveObjectWithData(d, &e);
    ASSERT_FALSE(e) << e->description();
    auto c = back[0].as<CardModel>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->number, String("6225"));
    EXPECT_EQ(c->limit, -3);
    EXPECT_TRUE(c->isDefault);
    EXPECT_EQ(c->rate, 0.5);
    EXPECT_EQ(c->extra["k"].string(), String("v"));
    ASSERT_TRUE(c->next);
    // This compares pointers, not contents: decoding the same reference twice must give the same
    // object.
    EXPECT_EQ(c->next, back[1].as<CardModel>());  // one object, referenced twice

    // The secure form makes only the classes it is given.
    EXPECT_TRUE(KeyedUnarchiver::unarchivedObjectOfClasses({}, d, &e).isNil());
    // The class is still registered at this point, so the empty list of allowed names is what
    // causes the refusal.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 4864);
    // Only the model's name is listed, yet the root array decodes, so the built-in containers need
    // no entry of their own.
    EXPECT_TRUE(KeyedUnarchiver::unarchivedObjectOfClasses({"QXTestCardModel"}, d, &e).isArray());
}

TEST(KeyedArchive, UnregisteredClassesAreNotMade) {
    // The class is registered by hand and not through the fixture, because it has to disappear
    // between writing the archive and reading it.
    KeyedUnarchiver::registerClass<CardModel>("QXTestCardModel");
    auto card = CardModel::create();
    card->number = "1";
    Data d = KeyedArchiver::archivedDataWithRootObject(Value(card));
    KeyedUnarchiver::unregisterClass("QXTestCardModel");
    ErrorRef e;
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(d, &e).isNil());
    ASSERT_TRUE(e);
    // The message has to name the class that could not be made, so that a forgotten registration
    // can be traced.
    EXPECT_NE(e->userInfo()["NSDebugDescription"].string().utf8().find("QXTestCardModel"), std::string::npos);
}

TEST(KeyedArchive, ObjectsThatCannotBeArchivedGiveError) {
    ErrorRef e;
    EXPECT_TRUE(KeyedArchiver::archivedDataWithRootObject(Array{Value(Error::create("d", 1))}, &e).isNil());
    ASSERT_TRUE(e);
    // Failed writing reports 4866, a different code from the 4864 of failed reading.
    EXPECT_EQ(e->code(), 4866);
}

namespace {
// A hand-made archive: objects given as plist Values where {"CF$UID": n} stands for a UID.
Data archive(Array objects, long rootUid = 1) {
    // The root defaults to UID 1, the first slot after "$null". The result is an XML property list
    // where the archiver writes a binary one, so the reader has to accept both forms.
    Dictionary top{{"$archiver", "NSKeyedArchiver"},
                   {"$version", 100000},
                   {"$top", Dictionary{{"root", Dictionary{{"CF$UID", rootUid}}}}},
                   {"$objects", objects}};
    std::string xml =
        PropertyListSerialization::dataWithPropertyList(top, PropertyListSerialization::XMLFormat).toStdString();
    return Data::fromString(xml);
}
Value uid(long n) { return Dictionary{{"CF$UID", n}}; }
Value arrayClass() { return Dictionary{{"$classname", "NSArray"}, {"$classes", Array{"NSArray", "NSObject"}}}; }
}  // namespace

TEST(KeyedArchive, MalformedArchivesGiveErrorNotCrash) {
    // Sanity: the hand-made form decodes.
    ErrorRef e;
    // Slot 1 is an array whose class is slot 2 and whose one element is slot 3, "x", so the result
    // is ["x"]. The damaged archives below vary this form, and this check shows that they don't
    // fail merely for being made by hand.
    Value ok = KeyedUnarchiver::unarchiveObjectWithData(
        archive({"$null", Dictionary{{"NS.objects", Array{uid(3)}}, {"$class", uid(2)}}, arrayClass(), "x"}), &e);
    ASSERT_FALSE(e) << e->description();
    EXPECT_EQ(ok, Value(Array{"x"}));

    // The cases also cover UID 77, which is beyond the table, NS.objects given as a string, an
    // unknown class name, and a dictionary with one key but no objects.
    std::vector<Data> bad = {
        Data::fromString("garbage"),
        Data::empty(),
        archive({"$null", "x"}, 9),  // root out of range
        archive({"$null", Dictionary{{"NS.objects", Array{uid(1)}}, {"$class", uid(2)}}, arrayClass()}),  // cycle
        archive({"$null", Dictionary{{"NS.objects", Array{uid(77)}}, {"$class", uid(2)}}, arrayClass()}),
        archive({"$null", Dictionary{{"NS.objects", "no"}, {"$class", uid(2)}}, arrayClass()}),
        archive({"$null", Dictionary{{"$class", uid(1)}}}),  // class is itself
        archive({"$null", Dictionary{{"$class", uid(2)}}, Dictionary{{"$classname", "NSEvilThing"}}}),
        archive({"$null", Dictionary{{"NS.keys", Array{uid(3)}}, {"NS.objects", Array{}}, {"$class", uid(2)}},
                 Dictionary{{"$classname", "NSDictionary"}}, "k"}),
        archive({"$null", Dictionary{{"NS.keys", Array{uid(4)}}, {"NS.objects", Array{uid(3)}}, {"$class", uid(2)}},
                 Dictionary{{"$classname", "NSDictionary"}}, "v", 5}),  // key not a string
        archive({"x"}),                                                 // no "$null" first
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        ErrorRef err;
        EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(bad[i], &err).isNil()) << i;
        ASSERT_TRUE(err) << i;
        EXPECT_EQ(err->code(), 4864) << i;
    }
    // Deep nesting is bounded.
    Array objs{"$null"};
    // Slots 1 to 1999 are arrays that each point to the next slot, which gives nearly 2000 levels.
    // With "$null" the list then has 2000 entries, so the class added after the loop lands at
    // index 2000, the one each $class names.
    for (long i = 1; i < 2000; ++i)
        objs.addObject(Dictionary{{"NS.objects", Array{uid(i + 1)}}, {"$class", uid(2000)}});
    objs.addObject(arrayClass());
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData(archive(objs), &e).isNil());
    EXPECT_TRUE(e);
}
