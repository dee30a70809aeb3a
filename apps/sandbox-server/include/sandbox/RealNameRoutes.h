#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <px/base/Data.h>
#include <px/base/String.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's real-name routes. A user's real-name record is the "realname" object of their
// entry in payment-users.json: "identity" (the name and ID number the public-security check
// knows), "content" (the auth user-info answer; its certificate_code_ec and
// repair_data.mobile_num_ec go out encrypted with the local key) and, for a user whose review
// failed, "reauth_content" (the answer of the re-entry). Every route checks the common
// parameters and the flow's "service_type".
//
//   GET  /auth/0/wireless_auth           the user's "content" (ret "5014" without a record)
//   POST /_u/auth/wireless_reauth        "reauth_content", else "content"
//   POST /_u/user/check_certinfo_sms     true_name, cert_code (encrypted with the session key):
//                                        a number whose check digit is wrong, or that is not 18
//                                        characters, ret "5111"; the identity's pair ret "0";
//                                        another valid pair ret "5126"
//   POST /_u/auth/id_img_upload?front_or_back=1|2
//                                        name ("…front.jpeg"/"…back.jpeg" for the side), size
//                                        (the JPEG's byte count), type "image/jpeg",
//                                        upload_base64: a JPEG smaller than kMinPhotoWidth x
//                                        kMinPhotoHeight pixels is refused with ret "5141"
//                                        ("照片不清晰，请重新拍摄"); a good one is stored
//   POST /_u/auth/wap_id_auth_apply      with both sides stored ret "0" and the finish texts;
//                                        the review then stands at "in review" (2); else ret
//                                        "5142"
//   POST /_u/auth/wap_fast_pay_auth_confirm  ret "0"
//
// Test knob: timeOutNextUploadOfSide(side) answers the next upload of that side with HTTP 504, as
// the real server's gateway does when the upload times out behind it.
class RealNameRoutes {
public:
    static constexpr long kMinPhotoWidth = 200;
    static constexpr long kMinPhotoHeight = 120;

    static std::shared_ptr<RealNameRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);

    // Whether the ID number's last character is its ISO 7064 MOD 11-2 check digit.
    static bool isValidIdentityNumber(const String& number);

    // The stored JPEG of a side (1 front, 2 back) for a login token; empty when none.
    Data storedPhoto(const String& loginToken, long side) const;
    long uploadCount() const;
    long applyCount() const;
    void timeOutNextUploadOfSide(long side);

private:
    RealNameRoutes() = default;
    mutable std::mutex mutex_;
    std::map<std::string, Data> photos_;   // "<token>|<side>"
    std::map<std::string, bool> applied_;  // login token -> application accepted
    long uploads_ = 0, applies_ = 0, timeOutSide_ = 0;
};

}  // namespace sandbox
