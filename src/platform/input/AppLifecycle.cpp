#include "platform/input/AppLifecycle.h"

void AppLifecycle::NotifyFocus(bool hasFocus) {
    if (hasFocus == focused) return;
    focused = hasFocus;
    if (hasFocus)
        FocusGained.Raise();
    else
        FocusLost.Raise();
}
