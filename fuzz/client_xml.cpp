// What the account web view reads of the account server's results: "<client>" XML texts (result
// pages, the inline login) and the login proxy's JSON answer around one. No input may crash
// them; a login taken from an answer always has its account fields, and its stoken list is
// always tpl → stoken texts.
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
void checkStokens(const Dictionary& info) {
    const Value list = info["stoken_list"];
    if (list.isNil() || !list.isDictionary()) return;
    for (const auto& [tpl, stoken] : list.dictionary()) {
        if (!stoken.isString()) std::abort();
        if (tpl.utf8().find('#') != std::string::npos || stoken.string().utf8().find('#') != std::string::npos)
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const String text(std::string(reinterpret_cast<const char*>(data), size));

    // As a result page or inline result.
    const Value result = KIRUClientXMLReader::dataOfClientText(text);
    if (!result.isNil() && !result.isDictionary()) std::abort();
    if (result.isDictionary()) {
        Dictionary d = result.dictionary();
        KIRUDataHelper::parseStokenList(d);
        checkStokens(d);
        const Value res = d["res"];
        if (res.isDictionary()) {
            Dictionary r = res.dictionary();
            KIRUDataHelper::parseStokenList(r);
            checkStokens(r);
        }
    }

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
            checkStokens(login);
        }
    }
    return 0;
}
