#include <px/ui/MessageComposeViewController.h>

#include <px/device/Profile.h>
#include <px/device/TextMessageCarrier.h>
#include <px/ui/Make.h>

namespace px::ui {

namespace {
std::weak_ptr<MessageComposeViewController>& upComposer() {
    static auto* p = new std::weak_ptr<MessageComposeViewController>();
    return *p;
}
}  // namespace

std::shared_ptr<MessageComposeViewController> MessageComposeViewController::create() {
    return ViewController::createAs<MessageComposeViewController>();
}

bool MessageComposeViewController::canSendText() {
    auto d = device::currentDevice();
    Value v = device::profileValue(d, "canSendText");
    if (!v.isNil()) return v.boolValue();
    Value sim = device::profileValue(d, device::kHasSIM);
    return sim.isNil() ? true : sim.boolValue();
}

void MessageComposeViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    upComposer() = std::static_pointer_cast<MessageComposeViewController>(shared_from_this());
}

std::shared_ptr<MessageComposeViewController> MessageComposeViewController::presentedComposer() {
    return upComposer().lock();
}

void MessageComposeViewController::answer(MessageComposeResult result) {
    auto self = std::static_pointer_cast<MessageComposeViewController>(shared_from_this());
    if (upComposer().lock() == self) upComposer().reset();
    if (result == MessageComposeResult::Sent && !sent_) {
        if (device::TextMessageCarrier::send(recipients_, body_)) sent_ = true;
        else result = MessageComposeResult::Failed;
    }
    if (auto d = messageComposeDelegate()) d->messageComposeViewControllerDidFinishWithResult(self, result);
}

}  // namespace px::ui
