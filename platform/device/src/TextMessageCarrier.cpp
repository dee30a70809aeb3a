#include <px/device/TextMessageCarrier.h>

#include <mutex>

#include <px/base/Object.h>
#include <px/device/Profile.h>
#include <px/system/Session.h>

namespace px::device {

namespace {

// The launch's sink (a process-wide one without a session).
class SinkHolder : public Object {
public:
    static std::shared_ptr<SinkHolder> create() { return std::make_shared<SinkHolder>(); }
    std::mutex mutex;
    TextMessageCarrier::Sink sink;
    String className() const override { return "PXTextMessageSink"; }
};

std::shared_ptr<SinkHolder> holder() {
    if (system::Session::current()) return system::session().singleton<SinkHolder>();
    static auto process = SinkHolder::create();
    return process;
}

}  // namespace

Dictionary OutgoingTextMessage::dictionary() const {
    Array to;
    for (const String& r : recipients) to.addObject(r);
    return Dictionary{{"from", from}, {"recipients", to}, {"body", body}};
}

void TextMessageCarrier::setSink(Sink sink) {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    h->sink = std::move(sink);
}

bool TextMessageCarrier::hasSink() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    return bool(h->sink);
}

String TextMessageCarrier::phoneNumber(const system::DeviceRef& device) {
    Value v = profileValue(device ? device : currentDevice(), kPhoneNumber);
    return v.isString() ? v.string() : String("13800000000");
}

bool TextMessageCarrier::send(const std::vector<String>& recipients, const String& body,
                              const system::DeviceRef& device) {
    system::DeviceRef d = device ? device : currentDevice();
    Value sim = profileValue(d, kHasSIM);
    if (!sim.isNil() && !sim.boolValue()) return false;
    Sink sink;
    {
        auto h = holder();
        std::lock_guard<std::mutex> lock(h->mutex);
        sink = h->sink;
    }
    if (!sink) return false;
    sink(OutgoingTextMessage{phoneNumber(d), recipients, body.isNil() ? String("") : body});
    return true;
}

}  // namespace px::device
