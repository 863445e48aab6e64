/*
 * Shows the announced item's name while enabled; the subscription captures this, so OnDisable must
 * drop it.
 */
#include "looks/LooksEditorTextBelowPlayer.h"

#include "looks/LooksEditorSlot.h"
#include "platform/ui/Text.h"

void LooksEditorTextBelowPlayer::OnEnable() {
    sub_ = LooksEditorSlot::LooksSlotClickedEvent.Subscribe([this](LooksItemParameters item) {
        if (Text* t = GetObject().GetComponent<Text>()) t->text = item.verboseName;
    });
}

void LooksEditorTextBelowPlayer::OnDisable() {
    sub_.Reset();
}
