#include "platform/input/AppLifecycle.h"

void AppLifecycle::NotifyFocus(bool hasFocus) {
    if (hasFocus == focused) return;
    focused = hasFocus;
    if (hasFocus)
        FocusGained.Raise();
    else
        FocusLost.Raise();
}

void AppLifecycle::NotifyBackground(bool inBackground) {
    // Raised every time: a system may repeat it, and saving twice does no harm.
    background = inBackground;
    if (inBackground)
        WillEnterBackground.Raise();
    else
        DidEnterForeground.Raise();
}

void AppLifecycle::Reset() {
    focused = true;
    background = false;
}
