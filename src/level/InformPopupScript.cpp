/*
 * Copies each announced title and text into the pop-up while it is enabled; OnDisable ends the
 * subscription because its handler captures this object.
 */
#include "level/InformPopupScript.h"

#include "level/PlayController.h"
#include "platform/ui/Text.h"

void InformPopupScript::OnEnable() {
    sub_ = PlayController::UpdateInformPopupTextEvent.Subscribe(
        [this](const std::string& title, const std::string& text) {
            if (Text* t = titleObj.Get()) t->text = title;
            if (Text* t = textObj.Get()) t->text = text;
        });
}

void InformPopupScript::OnDisable() {
    sub_.Reset();
}

void InformPopupScript::DestroyPopup() {
    Object::Destroy(&GetObject());
}
