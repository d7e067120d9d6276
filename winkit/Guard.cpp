/*
 * Reports any exception a handler throws in the current dialogs' error box instead of letting it
 * propagate.
 */
#include "winkit/Guard.h"

#include <exception>

#include "winkit/Dialogs.h"

namespace winkit {

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        CurrentDialogs().ShowError(e.what());
    } catch (...) {
        CurrentDialogs().ShowError("Unknown error");
    }
}

}  // namespace winkit
