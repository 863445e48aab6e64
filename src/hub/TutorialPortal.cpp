#include "hub/TutorialPortal.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

void TutorialPortal::OnTriggerEnter2D(Collider2D& other) {
    Object& hero = other.GetObject();
    // By name, not tag: the hero's bullets and pickups carry other names.
    if (hero.name != "Player") return;
    Time::timeScale = 0.0f;
    hero.SetActive(false);
    TutorialCompletedEvent.Raise();
}
