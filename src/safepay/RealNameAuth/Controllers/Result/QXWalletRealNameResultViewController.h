/*
 * Holds the page numbers of the result screen and the controller that shows one of them. A caller
 * creates the controller, sets the type and, for the submitted page, the two texts, and then
 * pushes it; the page is built once on load. The view getters return null until then, and
 * afterwards for parts the chosen page does not have.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/View.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// Pages of the real-name result screen.
inline constexpr int32_t kQXWalletRealNameResultTypeInReview = 2;
// The low page numbers line up with the server's auth_idcard_state, which the manager passes
// straight through as the type: a state of 3 opens the failed page. They cannot be renumbered on
// their own.
inline constexpr int32_t kQXWalletRealNameResultTypeFailed = 3;
inline constexpr int32_t kQXWalletRealNameResultTypePassed = 4;
inline constexpr int32_t kQXWalletRealNameResultTypeSubmitted = 15;
// The manager sets 16 and 20 as plain numbers, so a change to this constant or the next has to be
// repeated there.
inline constexpr int32_t kQXWalletRealNameResultTypePhotoIntro = 16;
inline constexpr int32_t kQXWalletRealNameResultTypePrePass = 20;
inline constexpr int32_t kQXWalletRealNameResultTypePrePassApplied = 21;

// The result pages of the real-name flow, chosen by `resultType` before the screen loads; its
// buttons call back into the step manager.
class QXWalletRealNameResultViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletRealNameResultViewController")
    static std::shared_ptr<QXWalletRealNameResultViewController> create();
    static void registerClass();

    void viewDidLoad() override;
    void goBack(const px::Value& sender) override;

    int32_t resultType() const { return resultType_; }
    void setResultType(int32_t t) { resultType_ = t; }
    px::String titleText, describeText;

    bool shouldShowSkip() const;
    void handleCompele(const px::ObjectRef& sender);
    void handleSkip(const px::ObjectRef& sender);
    void handleAuthFinished(const px::ObjectRef& sender);

    px::ui::ViewRef resultView() const { return resultView_; }
    px::ui::ButtonRef skipButton() const { return skipButton_; }
    px::ui::ViewRef progressBar() const { return progressBar_; }

protected:
    QXWalletRealNameResultViewController() = default;
    friend struct px::ui::UiAccess;

private:
    // Works only while a shared pointer owns the controller, so it must not be called from the
    // constructor.
    std::shared_ptr<QXWalletRealNameResultViewController> selfRef() {
        return std::static_pointer_cast<QXWalletRealNameResultViewController>(shared_from_this());
    }
    void resultInviewView();
    void resultFailedView();
    void resultSuccessedView();
    void resultUploadView();
    void authResultPage();
    void addStepBar(const px::ui::ViewRef& to);

    // 0 matches no page.
    int32_t resultType_ = 0;
    px::ui::ViewRef resultView_, progressBar_;
    px::ui::ButtonRef skipButton_;
};

}  // namespace qxw
