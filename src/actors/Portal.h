#pragma once
#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

/// What the portal asks of the level it stands in (the level controller answers): whether
/// the exit stays shut for now.
class PortalGuard {
  public:
    virtual ~PortalGuard() = default;
    /// True while a boss level still has aliens alive.
    virtual bool KeepsPortalShut() const = 0;
};

/// The level's exit. Touched by the hero it completes the level (time stops, the hero is
/// deactivated, LevelCompletedEvent is raised) unless this is a boss level with enemies still
/// alive: then it only shows "Kill the boss to complete this level!" for 2 s.
class Portal : public Component {
  public:
    using PortalEventDelegate = Event<>;

    /// The top notification bar and the object with its text (set in the scene).
    Ref<Object> topNotification;
    Ref<Object> notificationTextObject;
    /// The level controller, asked as a PortalGuard whether the exit stays shut (set in the
    /// scene; without one, or one that is no guard, the level counts as ordinary).
    Ref<Component> playController;
    /// Played when the hero goes through, at the effects volume.
    AudioClip portalSound;

    /// Raised when the hero enters the portal and the level may end.
    static inline PortalEventDelegate LevelCompletedEvent;

    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    Routine ShowNotification();
};
