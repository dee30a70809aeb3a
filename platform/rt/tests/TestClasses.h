#pragma once
#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>
#include <px/rt/Model.h>

namespace rttest {

// A capability interface and a protocol-like base.
class P_didFinish {
public:
    virtual ~P_didFinish() = default;
    virtual void didFinish(int code) = 0;
};

class Animal : public px::Object {
    PX_CLASS("RTAnimal")
    static std::shared_ptr<Animal> create() { return std::shared_ptr<Animal>(new Animal()); }
    px::String name;
    int legs = 4;
    px::String speak(const px::String& to) { return px::String("hello ") + to; }
    virtual void walk(int steps) {
        PX_HOOK_POINT(this, "RTAnimal", "walk:", steps);
        walked += steps;
    }
    int walked = 0;

protected:
    Animal() = default;
};

class Dog : public Animal, public P_didFinish {
    PX_CLASS("RTDog")
    static std::shared_ptr<Dog> create() { return std::shared_ptr<Dog>(new Dog()); }
    void didFinish(int code) override { finished = code; }
    void walk(int steps) override {
        PX_HOOK_POINT(this, "RTDog", "walk:", steps);
        Animal::walk(steps * 2);
    }
    int finished = 0;

protected:
    Dog() = default;
};

// A subclass that inherits walk: without overriding it.
class Puppy : public Dog {
    PX_CLASS("RTPuppy")
    static std::shared_ptr<Puppy> create() { return std::shared_ptr<Puppy>(new Puppy()); }

protected:
    Puppy() = default;
};

// An abstract registered class: no factory.
class Shape : public px::Object {
    PX_CLASS("RTShape")
    virtual double area() const = 0;
};

// Plain models for the mapper.
class Banner : public px::rt::Model {
    PX_CLASS("RTBanner")
    static std::shared_ptr<Banner> create() { return std::shared_ptr<Banner>(new Banner()); }
    px::String imgUrl;
    px::String linkUrl;

protected:
    Banner() = default;
};

enum class Level { Low = 0, High = 2 };

class Order : public px::rt::Model {
    PX_CLASS("RTOrder")
    static std::shared_ptr<Order> create() { return std::shared_ptr<Order>(new Order()); }
    int ret = -1;
    long long amount = 0;
    unsigned short small = 0;
    double rate = 0;
    bool paid = false;
    Level level = Level::Low;
    px::String msg;
    px::String orderNo;
    px::String cityName;
    px::Data blob;
    std::optional<px::Date> when;
    px::Array tags;
    px::Array banners;  // elements named by the container hook
    px::Dictionary extra;
    px::Dictionary bannerMap;        // elements named by the field
    std::shared_ptr<Banner> banner;  // class from the C++ type
    std::vector<std::shared_ptr<Banner>> typedBanners;
    std::shared_ptr<px::MutableArray> history;
    px::Value anything;

protected:
    Order() = default;
};

// Registers the classes above (each test suite calls it; re-registering replaces).
void registerTestClasses();

}  // namespace rttest
