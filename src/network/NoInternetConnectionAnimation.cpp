/*
 * Cycles the reconnect text through a callback set from outside, and without that callback logs a
 * warning and starts no routine.
 */
#include "network/NoInternetConnectionAnimation.h"

#include <array>

#include "platform/engine/Log.h"

namespace Quorvex::Network {

const std::string& NoInternetConnectionAnimation::ReconnectText(int step) {
    // All four are 22 characters, so the text does not shift as the dots change.
    static const std::array<std::string, 4> texts = {
        "Trying to reconnect.  ", "Trying to reconnect.. ", "Trying to reconnect...",
        "Trying to reconnect   "};
    // The second modulo brings negative steps into range: -1 % 4 is -1, adding 4 makes 3, and the
    // text without dots is returned.
    return texts[static_cast<size_t>(((step % 4) + 4) % 4)];
}

void NoInternetConnectionAnimation::Start() {
    if (!setText) {
        Log::Warning("NoInternetConnectionAnimation on \"" + Name() + "\" has no text to animate");
        return;
    }
    StartRoutine(Animate());
}

Routine NoInternetConnectionAnimation::Animate() {
    co_await WaitForSecondsRealtime{kStepSeconds};
    // Wrapping at 4 keeps the counter from overflowing however long the message stays up.
    for (int step = 0;; step = (step + 1) % 4) {
        setText(ReconnectText(step));
        co_await WaitForSecondsRealtime{kStepSeconds};
    }
}

}  // namespace Quorvex::Network
