#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The character's animation-event source: clips raise their named moments here ("ClipOut",
/// "ClipIn", "Load", "Pump"), and a firearm subscribes to play the matching sounds. Sits on
/// the figure's "Animation" object.
class AnimationEvents : public Component {
  public:
    /// Raised with the event's name, synchronously, in subscription order.
    Event<const std::string&> OnCustomEvent;

    /// Raises one named event now.
    void RaiseCustomEvent(const std::string& eventName) { OnCustomEvent.Raise(eventName); }
};
