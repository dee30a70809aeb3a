// What the account web view reads of the account server's results: "<client>" XML texts (result
// pages, the inline login) and the login proxy's JSON answer around one. No input may crash
// them; a login taken from an answer always has its account fields, and a stoken list with
// entries always becomes tpl → stoken texts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/base/Json.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Utils/KIRUClientXMLReader.h"
#include "accountlib/Utils/KIRUDataHelper.h"

using namespace px;
using namespace qxw;

namespace {
// After the reshaping, a list that had "stoken" entries is tpl → stoken texts (a list without
// them is left as it came, as the server sent it).
void checkStokens(const Dictionary& before, const Dictionary& after) {
    if (before["stoken_list"]["stoken"].isNil()) return;
    const Value list = after["stoken_list"];
    if (!list.isDictionary()) std::abort();
    for (const auto& [tpl, stoken] : list.dictionary()) {
        if (!stoken.isString()) std::abort();
        if (tpl.utf8().find('#') != std::string::npos || stoken.string().utf8().find('#') != std::string::npos)
            std::abort();
    }
}

void reshape(const Value& v) {
    if (!v.isDictionary()) return;
    Dictionary d = v.dictionary();
    KIRUDataHelper::parseStokenList(d);
    checkStokens(v.dictionary(), d);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const String text(std::string(reinterpret_cast<const char*>(data), size));

    // As a result page or inline result.
    const Value result = KIRUClientXMLReader::dataOfClientText(text);
    if (!result.isNil() && !result.isDictionary()) std::abort();
    reshape(result);
    reshape(result["res"]);

    // As the proxy's answer: the text itself, and the text as its "xml".
    const String wrapped =
        JSONSerialization::stringWithJSONObject(Value(Dictionary{{"data", Dictionary{{"xml", text}}}}));
    for (const String& answer : {text, wrapped}) {
        if (answer.isNil()) continue;
        Dictionary login;
        Value errorInfo;
        if (KIRUWebView::readLoginProxyAnswer(answer, login, errorInfo)) {
            for (const char* key : {"uid", "qxuss", "displayname"})
                if (login[key].isNil()) std::abort();
        }
    }
    return 0;
}
