/*
 * Describes the test classes to the runtime by name, tying text keys to C++ members and lambdas so
 * that selectors, predicates and the model mapper can reach them. Each class names its superclass
 * by text, and a superclass is registered before the classes under it.
 */
#include "TestClasses.h"

#include <px/rt/Selector.h>

namespace rttest {

void registerTestClasses() {
    using namespace px::rt;
    // setNickname: adds "!" to what it stores, so "Bo" becomes "Bo!" and a call through the method
    // can be told from a plain write to the name field.
    ClassBuilder<Animal>("NSObject")
        .protocol("RTWalker")
        .field("name", &Animal::name)
        .field("legs", &Animal::legs)
        .method("speak:", [](Animal& a, const Arguments& args) { return a.speak(args[0].string()); })
        .method("legCount", [](Animal& a) { return a.legs; })
        .method("setNickname:", [](Animal& a, const Arguments& args) { a.name = args[0].string() + "!"; })
        .hookPoint("walk:")
        .registerClass();
    ClassBuilder<Dog>("RTAnimal")
        .protocol("RTFinisher")
        .method("speak:", [](Dog&, const Arguments&) { return px::String("woof"); })
        .method("didFinish:", [](Dog& d, const Arguments& args) { d.didFinish(args[0].intValue()); })
        .classMethod("sharedDog",
                     [] {
                         // Created on the first call and kept for the whole process, so
                         // registering the classes again does not replace the shared dog.
                         static auto dog = Dog::create();
                         return dog;
                     })
        .hookPoint("walk:")
        .registerClass();
    // Adds no entries, so whatever a puppy answers by name is inherited from RTDog or RTAnimal.
    ClassBuilder<Puppy>("RTDog").registerClass();
    ClassBuilder<Shape>("NSObject").registerClass();
    ClassBuilder<Banner>("NSObject")
        .field("imgUrl", &Banner::imgUrl)
        .field("linkUrl", &Banner::linkUrl)
        .registerClass();
    // An Array or Dictionary member does not tell its element type, so bannerMap names RTBanner in
    // its field entry and banners in the container map. cityName is read through a path: address,
    // then city, then name.
    ClassBuilder<Order>("NSObject")
        .field("ret", &Order::ret)
        .field("amount", &Order::amount)
        .field("small", &Order::small)
        .field("rate", &Order::rate)
        .field("paid", &Order::paid)
        .field("level", &Order::level)
        .field("msg", &Order::msg)
        .field("orderNo", &Order::orderNo)
        .field("cityName", &Order::cityName)
        .field("blob", &Order::blob)
        .field("when", &Order::when)
        .field("tags", &Order::tags)
        .field("banners", &Order::banners)
        .field("extra", &Order::extra)
        .field("bannerMap", &Order::bannerMap, "RTBanner")
        .field("banner", &Order::banner)
        .field("typedBanners", &Order::typedBanners)
        .field("history", &Order::history)
        .field("anything", &Order::anything)
        .customPropertyMapper({{"orderNo", "order_no"}, {"cityName", "address.city.name"}})
        .containerPropertyGenericClass({{"banners", "RTBanner"}})
        .registerClass();
}

}  // namespace rttest
