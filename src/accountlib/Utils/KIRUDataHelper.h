#pragma once
#include <px/base/Value.h>

namespace qxw {

// Reshaping of account server answers.
class KIRUDataHelper {
public:
    // Rewrites the answer's "stoken_list" — an object whose "stoken" list holds "tpl#stoken"
    // texts — as a dictionary tpl → stoken. A text that does not split at "#" into exactly two
    // parts is skipped; without the list the answer is left as it is. (An XML answer with a
    // single <stoken> reads as one text: it is taken as a list of one.)
    static void parseStokenList(px::Dictionary& info);
};

}  // namespace qxw
