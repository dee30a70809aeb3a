// Keyed-archive reading with one registered class.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"

#include <px/base/KeyedArchive.h>

using namespace px;

using fuzz::small;

namespace {
// Reads the input as a keyed archive in which FuzzModel is a registered class, and aborts if a
// value and an error come back together. A value that passes the size check is archived again,
// which must succeed. That second archive is then read too, with its result ignored.
class Model : public Object, public Coding {
public:
    static std::shared_ptr<Model> create() { return std::shared_ptr<Model>(new Model()); }
    String className() const override { return "FuzzModel"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeObject(name, "name");
        c.encodeObject(child, "child");
        c.encodeInt(n, "n");
    }
    bool initWithCoder(KeyedUnarchiver& c) override {
        name = c.decodeObjectForKey("name");
        child = c.decodeObjectForKey("child");
        n = c.decodeIntegerForKey("n") + int64_t(c.decodeBoolForKey("b")) + int64_t(c.decodeDoubleForKey("d"));
        return true;
    }
    Value name, child;
    int64_t n = 0;

protected:
    Model() = default;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initializer runs once per process, on the first input, so the class is registered
    // before any archive is read.
    static bool registered = (KeyedUnarchiver::registerClass<Model>("FuzzModel"), true);
    (void)registered;
    ErrorRef e;
    Value v = KeyedUnarchiver::unarchiveObjectWithData(Data(data, size), &e);
    if (!v.isNil() && e) std::abort();
    long budget = 20000;
    if (!v.isNil() && small(v, budget)) {
        Data again = KeyedArchiver::archivedDataWithRootObject(v, &e);
        if (again.isNil()) std::abort();  // what was read can be written
        KeyedUnarchiver::unarchiveObjectWithData(again, &e);
    }
    return 0;
}
