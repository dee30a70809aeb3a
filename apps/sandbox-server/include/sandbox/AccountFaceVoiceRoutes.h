#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// The account server's face and voice-print interfaces on the passport host, for the accounts of
// AccountLoginRoutes. Requests are signed form POSTs with `client=ios` and a `di` (checked as the
// login routes check them: errno 10001 bad `sig`, 10002 no client, 10003 bad `di`). The two keys
// are the account library's settings "faceAESKey" and "voiceAESKey" (kiru.plist): encrypted
// fields are AES-128-CBC under the key, IV the key reversed, the text padded with spaces, Base64.
//
// Face (nobody has a face enrolled at start; enrolments live as long as the routes):
//   POST /v2/kiru/regface      qxuss, facepics (JSON list of Base64 pictures) → enrols the list
//   POST /v2/kiru/updateface   qxuss, facepics → replaces the enrolled pictures
//   POST /v2/kiru/delface      qxuss → removes them (400703 when none)
//   POST /v2/kiru/getfaceid    qxuss, or username (+ isphone "1" phone / "0" name, merge "1"
//                              either) → faceid (the uid encrypted with the face key), hasface
//                              (number), isTrusted (text "1"), authsid "FACE-<uid>-<n>" (new at
//                              each look-up), authtoken
//   POST /v2/kiru/facelogin    faceid, authsid (the account's latest), facepic (JSON list) → the
//                              account's login fields
// A face matches when one sent picture is byte for byte an enrolled one: the server keeps the MD5
// of each enrolled picture's decoded bytes and compares the MD5 of each sent one. Any other
// picture is refused with 400701 "人脸验证失败"; no face enrolled 400702; stale authsid 400704.
//
// Voice prints (the print is the host's hash text, "voicemd5"):
//   uid      voice print (MD5 of)  luck number  login switch  look-ups answer
//   2050001  "alice-voice-sample"  20260        on            errno 0
//   2050002  "bob-voice-sample"    7            on            errno 140001 (needverify 1)
//   POST /v2/kiru/getvoiceid   qxuss | userid | username (+ isphone/merge as above) → uid (plain),
//                              id (uid encrypted), password (luck number encrypted), lucknumber
//                              (plain), displayname, authsid "VOICE-<uid>-<n>", token, voice,
//                              loginswitch, needverify; unknown account 400005
//   POST /v2/kiru/regvoice     voicemd5 + qxuss, or newuser "1" + authsid of a look-up → enrols;
//                              the account's login fields
//   POST /v2/kiru/voicelogin   id (encrypted uid), voicemd5 → login fields; a print not enrolled
//                              or the switch off 400802 "声纹验证失败"
//   POST /v2/kiru/updatevoicepassword  qxuss, time (digits), password (encrypted decimal) →
//                              sets the luck number; unreadable 400803
//   POST /v2/kiru/updatevoiceloginswitch  qxuss, status 0/1
//   POST /v2/kiru/verifyvoice  md5 → errno 0 when it is an enrolled print, else 400802
// Unknown sessions get 400021. Every request and every face or voice login is logged on stderr.
class AccountFaceVoiceRoutes {
public:
    static std::shared_ptr<AccountFaceVoiceRoutes> install(Server& server);

    // The documented voice-print text of an account (its MD5 is the print).
    static String voiceSample(const String& uid);

    std::vector<String> log() const;
    Dictionary lastForm(const String& path) const;
    long requestCount(const String& path) const;
    long long luckNumber(const String& uid) const;
    bool voiceOpened(const String& uid) const;
    size_t enrolledFaceCount(const String& uid) const;

private:
    AccountFaceVoiceRoutes();
    void note(const String& line);
    Reply handle(const Request& r);
    Reply handleFace(const Request& r, const String& tpl);
    Reply handleVoice(const Request& r, const String& tpl);

    struct VoiceState {
        std::set<std::string> prints;
        long long luckNumber = 0;
        bool opened = true;
        bool needVerify = false;
    };

    mutable std::mutex mutex_;
    std::vector<String> log_;
    std::map<String, Dictionary> lastForm_;
    std::map<String, long> counts_;
    std::map<String, std::set<std::string>> faces_;  // uid → MD5 of enrolled pictures
    std::map<String, String> faceAuthsid_, voiceAuthsid_;
    std::map<String, VoiceState> voices_;
    long next_ = 1;
};

}  // namespace sandbox
