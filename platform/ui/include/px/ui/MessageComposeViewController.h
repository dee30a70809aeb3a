#pragma once
#include <memory>
#include <vector>

#include <px/ui/ViewController.h>

namespace px::ui {

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class MessageComposeViewController;
class MessageComposeViewControllerDelegate {
public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(
        const std::shared_ptr<MessageComposeViewController>& controller, MessageComposeResult result) = 0;
};

// The text-message composer. `canSendText` follows the device profile's "canSendText" (YES
// when the device has a SIM and the key is absent). A test answers the composer that is up.
// A "sent" answer hands {from, recipients, body} to the carrier (px::device::TextMessageCarrier)
// once; without a SIM or a carrier sink the delegate hears "failed" instead.
class MessageComposeViewController : public ViewController {
public:
    static std::shared_ptr<MessageComposeViewController> create();
    static bool canSendText();
    const std::vector<String>& recipients() const { return recipients_; }
    void setRecipients(std::vector<String> r) { recipients_ = std::move(r); }
    const String& body() const { return body_; }
    void setBody(const String& b) { body_ = b; }
    void setMessageComposeDelegate(const std::shared_ptr<MessageComposeViewControllerDelegate>& d) { delegate_ = d; }
    std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const { return delegate_.lock(); }

    // The user's answer: the delegate hears it (the caller dismisses the composer). "Sent"
    // becomes "failed" when the carrier takes nothing; a second "sent" sends nothing more.
    void answer(MessageComposeResult result);
    // The composer whose view appeared last and was not answered, for drivers.
    static std::shared_ptr<MessageComposeViewController> presentedComposer();

    void viewDidAppear(bool animated) override;
    String className() const override { return "MFMessageComposeViewController"; }

protected:
    MessageComposeViewController() = default;
    friend struct UiAccess;

private:
    std::vector<String> recipients_;
    String body_;
    bool sent_ = false;
    std::weak_ptr<MessageComposeViewControllerDelegate> delegate_;
};

}  // namespace px::ui
