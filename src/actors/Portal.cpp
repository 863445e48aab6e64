/*
 * Contact with the object named "Player" takes one of two paths: a guard that keeps the exit shut
 * starts a timed on-screen message, otherwise the level is completed. Contacts from other objects
 * are ignored.
 */
#include "actors/Portal.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kNotificationSeconds = 2.0f;
}

void Portal::OnTriggerEnter2D(Collider2D& other) {
    Object& hero = other.GetObject();
    if (hero.name != "Player") return;
    const auto* guard = dynamic_cast<const PortalGuard*>(playController.Get());
    if (guard && guard->KeepsPortalShut()) {
        StartRoutine(ShowNotification());
        return;
    }
    Time::timeScale = 0.0f;
    AudioSource::PlayClipAtPoint(portalSound, GetTransform().Position(),
                                 SoundSettingsLink::EffectsVolume());
    hero.SetActive(false);
    // Raised last, so subscribers already find time stopped and the hero inactive.
    LevelCompletedEvent.Raise();
}

Routine Portal::ShowNotification() {
    Object* bar = topNotification.Get();
    Object* textObject = notificationTextObject.Get();
    if (bar) bar->SetActive(true);
    if (textObject) {
        textObject->SetActive(true);
        if (auto* text = textObject->GetComponent<Text>())
            text->text = "Kill the boss to complete this level!";
    }
    co_await WaitForSeconds{kNotificationSeconds};
    // Both references are looked up again after the wait, because either object may have been
    // destroyed during those two seconds.
    if (Object* b = topNotification.Get()) b->SetActive(false);
    if (Object* t = notificationTextObject.Get()) t->SetActive(false);
}
