#include <gtest/gtest.h>

#include <thread>

#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>

#include "TestClasses.h"

using namespace px;
using namespace px::rt;
using namespace rttest;

class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { registerTestClasses(); }
};

TEST_F(ClassRegistryTest, CreatesByNameAndAnswersAbsentForUnknownOrAbstract) {
    auto o = createInstance("RTDog");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->className(), String("RTDog"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Dog>(o));
    EXPECT_TRUE(createInstanceAs<Animal>("RTPuppy"));
    EXPECT_FALSE(createInstance("QXWalletLoginPassManagerServiceImpl"));
    EXPECT_FALSE(classExists("QXWalletLoginPassManagerServiceImpl"));
    EXPECT_FALSE(classExists(String()));
    EXPECT_TRUE(classExists("RTShape"));
    EXPECT_FALSE(createInstance("RTShape"));  // registered, but cannot be made
}

TEST_F(ClassRegistryTest, SuperclassChainKindOfAndMemberOf) {
    EXPECT_EQ(superclassOf("RTPuppy"), String("RTDog"));
    EXPECT_EQ(superclassOf("RTDog"), String("RTAnimal"));
    EXPECT_TRUE(superclassOf("Nope").isNil());
    auto puppy = createInstance("RTPuppy");
    EXPECT_TRUE(isKindOf(puppy, "RTPuppy"));
    EXPECT_TRUE(isKindOf(puppy, "RTDog"));
    EXPECT_TRUE(isKindOf(puppy, "RTAnimal"));
    EXPECT_TRUE(isKindOf(puppy, "NSObject"));  // the unregistered root named as superclass
    EXPECT_FALSE(isKindOf(puppy, "RTBanner"));
    EXPECT_FALSE(isKindOf(ObjectRef(), "RTAnimal"));
    EXPECT_TRUE(isMemberOf(puppy, "RTPuppy"));
    EXPECT_FALSE(isMemberOf(puppy, "RTDog"));
    EXPECT_FALSE(isKindOf(createInstance("RTAnimal"), "RTDog"));
}

// A C++ subclass nobody registered is still kind of its registered base.
class UnregisteredDog : public Dog {
public:
    static std::shared_ptr<UnregisteredDog> create() { return std::shared_ptr<UnregisteredDog>(new UnregisteredDog()); }
    String className() const override { return "UnregisteredDog"; }
};

TEST_F(ClassRegistryTest, UnregisteredSubclassIsKindOfRegisteredType) {
    auto d = UnregisteredDog::create();
    EXPECT_TRUE(isKindOf(d, "RTDog"));
    EXPECT_TRUE(isKindOf(d, "RTAnimal"));
    EXPECT_FALSE(isKindOf(d, "RTPuppy"));
    EXPECT_EQ(classNameOf(*d), String("UnregisteredDog"));
}

TEST_F(ClassRegistryTest, ConformsToWalksTheChain) {
    auto puppy = createInstance("RTPuppy");
    EXPECT_TRUE(conformsTo(puppy, "RTFinisher"));
    EXPECT_TRUE(conformsTo(puppy, "RTWalker"));  // adopted by the superclass's superclass
    EXPECT_FALSE(conformsTo(createInstance("RTAnimal"), "RTFinisher"));
    EXPECT_TRUE(classConformsTo("RTDog", "RTWalker"));
    EXPECT_FALSE(classConformsTo("Unknown", "RTWalker"));
}

TEST_F(ClassRegistryTest, ReregisteringReplacesSoTestsCanInstallFakes) {
    class FakeAnimal : public Animal {
    public:
        String className() const override { return "RTAnimal"; }
    };
    ClassBuilder<Animal>("RTAnimal", "NSObject")
        .factory([] { return ObjectRef(std::make_shared<FakeAnimal>()); })
        .registerClass();
    auto o = createInstance("RTAnimal");
    EXPECT_TRUE(std::dynamic_pointer_cast<FakeAnimal>(o));
    EXPECT_FALSE(ClassRegistry::shared().conformsTo("RTAnimal", "RTWalker"));  // the old record is gone
    EXPECT_TRUE(ClassRegistry::shared().unregisterClass("RTAnimal"));
    EXPECT_FALSE(classExists("RTAnimal"));
    EXPECT_FALSE(ClassRegistry::shared().unregisterClass("RTAnimal"));
    // A subclass whose superclass vanished still knows its own record.
    EXPECT_TRUE(isKindOf(createInstance("RTDog"), "RTDog"));
}

TEST_F(ClassRegistryTest, RuntimeSubclassUsesSuperclassFactoryAndIsKeptWhenRegisteredAgain) {
    auto& reg = ClassRegistry::shared();
    reg.unregisterClass("QXWTPrefixRTOrderA");
    EXPECT_FALSE(reg.registerSubclass("X", "NoSuchClass"));
    ASSERT_TRUE(reg.registerSubclass("QXWTPrefixRTOrderA", "RTOrder"));
    reg.setCustomPropertyMapper("QXWTPrefixRTOrderA", Dictionary{{"msg", "message"}});
    ASSERT_TRUE(reg.registerSubclass("QXWTPrefixRTOrderA", "RTOrder"));
    EXPECT_TRUE(reg.customPropertyMapperFor("QXWTPrefixRTOrderA").has_value());  // kept
    EXPECT_EQ(superclassOf("QXWTPrefixRTOrderA"), String("RTOrder"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Order>(createInstance("QXWTPrefixRTOrderA")));
}

TEST_F(ClassRegistryTest, SuperclassLoopDoesNotHang) {
    auto& reg = ClassRegistry::shared();
    ClassInfo a, b;
    a.name = "RTLoopA";
    a.superclass = "RTLoopB";
    b.name = "RTLoopB";
    b.superclass = "RTLoopA";
    reg.registerClass(a);
    reg.registerClass(b);
    EXPECT_EQ(reg.chain("RTLoopA").size(), 2u);
    EXPECT_FALSE(reg.isSubclassOf("RTLoopA", "RTAnimal"));
    EXPECT_FALSE(reg.conformsTo("RTLoopA", "X"));
    reg.unregisterClass("RTLoopA");
    reg.unregisterClass("RTLoopB");
}

TEST_F(ClassRegistryTest, ConcurrentLookupsAndRegistrations) {
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop) registerTestClasses();
    });
    int made = 0;
    for (int i = 0; i < 2000; ++i) {
        auto o = createInstance("RTPuppy");
        if (o && isKindOf(o, "RTAnimal") && conformsTo(o, "RTWalker")) ++made;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(made, 2000);
}

TEST(Responds, CapabilityCastsOnEveryPointerKind) {
    registerTestClasses();
    auto dog = Dog::create();
    auto animal = Animal::create();
    std::shared_ptr<Object> asObject = dog;
    if (auto d = responds<P_didFinish>(asObject)) d->didFinish(7);
    EXPECT_EQ(dog->finished, 7);
    EXPECT_FALSE(responds<P_didFinish>(std::shared_ptr<Object>(animal)));
    std::weak_ptr<Object> weak = dog;
    EXPECT_TRUE(responds<P_didFinish>(weak));
    EXPECT_TRUE(responds<P_didFinish>(static_cast<Object*>(dog.get())));
    EXPECT_FALSE(responds<P_didFinish>(static_cast<Object*>(nullptr)));
    EXPECT_TRUE(responds<P_didFinish>(Value(dog)));
    EXPECT_FALSE(responds<P_didFinish>(Value("text")));
    std::shared_ptr<const Object> constDog = dog;
    EXPECT_TRUE(responds<P_didFinish>(constDog));
    std::weak_ptr<Object> gone;
    {
        auto temp = Dog::create();
        gone = temp;
    }
    EXPECT_FALSE(responds<P_didFinish>(gone));
}
