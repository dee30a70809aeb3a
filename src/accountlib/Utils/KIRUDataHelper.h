#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// Readers of the account server's result texts.
class KIRUDataHelper {
public:
    // Rewrites the dictionary's "stoken_list" (an object whose "stoken" holds texts "tpl#stoken",
    // one text or a list of them) into a dictionary tpl → stoken. Texts that do not split at "#"
    // into exactly two parts are skipped; without a "stoken" entry the dictionary is unchanged.
    static void parseStokenList(px::Dictionary& info);
    // The dictionary of a "<client>" result text (the root's entries: "data", "error_code", …);
    // empty when the text is not well-formed XML with a "client" root.
    static px::Dictionary clientResultFromXML(const px::String& xml);
    // Whether a text, trimmed, starts a "<client>" result.
    static bool isClientResult(const px::String& text);
    // A value of a result as text: texts as they are, numbers as their text, others nil.
    static px::String textOf(const px::Value& v);
};

}  // namespace qxw
