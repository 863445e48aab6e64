#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The tutorial's exit. Only the hero (the object named "Player") counts: time stops, the
/// hero is hidden and TutorialCompletedEvent is raised. There is no boss rule here.
class TutorialPortal : public Component {
  public:
    using PortalEventDelegate = Event<>;
    static inline PortalEventDelegate TutorialCompletedEvent;

    void OnTriggerEnter2D(Collider2D& other) override;
};

/// The companion's pop-up in the tutorial: a tap raises MeetQiwiPopupTapEvent (nothing in the
/// game listens to it yet).
class MeetQiwiPopup : public Component {
  public:
    using MeetQiwiPopupTapDelegate = Event<>;
    static inline MeetQiwiPopupTapDelegate MeetQiwiPopupTapEvent;

    void OnTap() { MeetQiwiPopupTapEvent.Raise(); }
};
