#pragma once
#include <functional>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/system/Device.h>

namespace px::device {

// A text message as the carrier receives it from the device.
struct OutgoingTextMessage {
    String from;  // the device's number (profile "phoneNumber")
    std::vector<String> recipients;
    String body;
    // {"from", "recipients" (array), "body"}
    Dictionary dictionary() const;
};

// The mobile network's side of sending a text: where the messages the user sends from the
// composer go. Tests and the demo host install a sink (the sandbox's carrier route); without a
// SIM or a sink nothing can be sent. The sink lives for the launch.
class TextMessageCarrier {
public:
    using Sink = std::function<void(const OutgoingTextMessage& message)>;
    static void setSink(Sink sink);
    static bool hasSink();
    // Hands the message to the sink (on the calling thread) and answers true; false, handing
    // nothing, without a SIM (profile "hasSIM") or a sink.
    static bool send(const std::vector<String>& recipients, const String& body,
                     const system::DeviceRef& device = nullptr);
    // The device's number: the profile's "phoneNumber", else "13800000000".
    static String phoneNumber(const system::DeviceRef& device = nullptr);
};

}  // namespace px::device
