#include <px/ui/Make.h>

#include <px/dispatch/Queue.h>

namespace px::ui {

void deleteOnMainThread(Object* object) {
    if (!object) return;
    if (dispatch::isMainThread()) {
        delete object;
        return;
    }
    dispatch::Queue::main()->async([object] { delete object; });
}

}  // namespace px::ui
