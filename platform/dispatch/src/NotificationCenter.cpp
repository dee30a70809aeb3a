#include <px/dispatch/NotificationCenter.h>

#include <algorithm>
#include <atomic>

namespace px::dispatch {

namespace {
// The token answered for a block observer.
struct ObserverToken : Object {
    String className() const override { return "NotificationObserver"; }
};

struct Registration {
    uint64_t seq = 0;
    String name;  // nil: every name
    bool hasObject = false;
    std::weak_ptr<Object> object;       // sender filter, held weakly
    const Object* objectPtr = nullptr;  // for identity
    QueueRef queue;                     // block observers only; null: posting thread
    std::weak_ptr<Object> observer;     // the token or the observer
    const Object* observerPtr = nullptr;
    NotificationBlock fn;
    std::atomic<bool> removed{false};
};
using RegistrationRef = std::shared_ptr<Registration>;

struct CenterMaker : NotificationCenter {};
}  // namespace

struct NotificationCenter::State {
    std::mutex m;
    std::vector<RegistrationRef> regs;
    uint64_t next = 1;
    // Tokens are kept alive by the centre until removed, as the platform does.
    std::vector<ObjectRef> tokens;
};

NotificationCenter::NotificationCenter() : s_(std::make_unique<State>()) {}
NotificationCenter::~NotificationCenter() = default;
String NotificationCenter::className() const { return "NotificationCenter"; }

namespace {
std::mutex& defaultMutex() {
    static auto* m = new std::mutex();
    return *m;
}
NotificationCenterRef& defaultSlot() {
    static auto* c = new NotificationCenterRef();
    return *c;
}
}  // namespace

NotificationCenterRef NotificationCenter::create() { return std::make_shared<CenterMaker>(); }

NotificationCenterRef NotificationCenter::defaultCenter() {
    std::lock_guard<std::mutex> lk(defaultMutex());
    auto& c = defaultSlot();
    if (!c) c = create();
    return c;
}

void NotificationCenter::resetDefault() {
    NotificationCenterRef old;
    std::lock_guard<std::mutex> lk(defaultMutex());
    old = std::move(defaultSlot());
    defaultSlot() = create();
}

ObjectRef NotificationCenter::addObserver(const String& name, const ObjectRef& object, const QueueRef& queue,
                                          NotificationBlock block) {
    auto token = std::make_shared<ObserverToken>();
    auto r = std::make_shared<Registration>();
    r->name = name;
    r->hasObject = object != nullptr;
    r->object = object;
    r->objectPtr = object.get();
    r->queue = queue;
    r->observer = token;
    r->observerPtr = token.get();
    r->fn = std::move(block);
    std::lock_guard<std::mutex> lk(s_->m);
    r->seq = s_->next++;
    s_->regs.push_back(std::move(r));
    s_->tokens.push_back(token);
    return token;
}

void NotificationCenter::addObserver(const std::weak_ptr<Object>& observer, const String& name, const ObjectRef& object,
                                     NotificationBlock fn) {
    auto strong = observer.lock();
    if (!strong) return;
    auto r = std::make_shared<Registration>();
    r->name = name;
    r->hasObject = object != nullptr;
    r->object = object;
    r->objectPtr = object.get();
    r->observer = observer;
    r->observerPtr = strong.get();
    r->fn = std::move(fn);
    std::lock_guard<std::mutex> lk(s_->m);
    r->seq = s_->next++;
    s_->regs.push_back(std::move(r));
}

void NotificationCenter::removeObserver(const ObjectRef& tokenOrObserver) {
    if (!tokenOrObserver) return;
    std::vector<RegistrationRef> gone;
    std::vector<ObjectRef> goneTokens;
    std::lock_guard<std::mutex> lk(s_->m);
    auto& regs = s_->regs;
    for (auto it = regs.begin(); it != regs.end();) {
        if ((*it)->observerPtr == tokenOrObserver.get()) {
            (*it)->removed = true;
            gone.push_back(std::move(*it));
            it = regs.erase(it);
        } else {
            ++it;
        }
    }
    auto& tokens = s_->tokens;
    auto t = std::find(tokens.begin(), tokens.end(), tokenOrObserver);
    if (t != tokens.end()) {
        goneTokens.push_back(std::move(*t));
        tokens.erase(t);
    }
}

void NotificationCenter::removeObserver(const ObjectRef& observer, const String& name, const ObjectRef& object) {
    if (!observer) return;
    std::vector<RegistrationRef> gone;
    std::lock_guard<std::mutex> lk(s_->m);
    auto& regs = s_->regs;
    for (auto it = regs.begin(); it != regs.end();) {
        const Registration& r = **it;
        bool match = r.observerPtr == observer.get() && (name.isNil() || r.name == name) &&
                     (!object || r.objectPtr == object.get());
        if (match) {
            (*it)->removed = true;
            gone.push_back(std::move(*it));
            it = regs.erase(it);
        } else {
            ++it;
        }
    }
}

void NotificationCenter::postNotification(const String& name, const ObjectRef& object, const Dictionary& userInfo) {
    postNotification(Notification{name, object, userInfo});
}

void NotificationCenter::postNotification(const Notification& n) {
    std::vector<RegistrationRef> targets;
    std::vector<RegistrationRef> dead;  // dropped after unlocking (their blocks may own objects)
    {
        std::lock_guard<std::mutex> lk(s_->m);
        auto& regs = s_->regs;
        // Drop registrations whose observer or sender filter is gone.
        for (auto it = regs.begin(); it != regs.end();) {
            if ((*it)->observer.expired() || ((*it)->hasObject && (*it)->object.expired())) {
                (*it)->removed = true;
                dead.push_back(std::move(*it));
                it = regs.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& r : regs) {
            if (!r->name.isNil() && r->name != n.name) continue;
            if (r->hasObject && r->objectPtr != n.object.get()) continue;
            targets.push_back(r);
        }
    }
    for (auto& r : targets) {
        std::shared_ptr<Object> observer;
        NotificationBlock fn;
        {
            std::lock_guard<std::mutex> lk(s_->m);
            if (r->removed) continue;  // removed during this delivery
            observer = r->observer.lock();
            if (!observer) continue;
            fn = r->fn;
        }
        if (!fn) continue;
        const QueueRef& q = r->queue;
        if (!q || q == Queue::current() || (q->isMain() && isMainThread())) {
            fn(n);
        } else {
            Notification copy = n;
            std::weak_ptr<Registration> weak = r;
            q->async([copy = std::move(copy), fn = std::move(fn), weak] {
                auto reg = weak.lock();
                if (reg && !reg->removed) fn(copy);
            });
        }
    }
}

}  // namespace px::dispatch
