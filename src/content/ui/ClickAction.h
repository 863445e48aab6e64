#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// An authored "on click" binding: runs its action when the Button on the same object is
/// clicked, while this object is active.
class ClickAction : public Component {
  public:
    std::function<void()> action;

    void OnEnable() override;
    void OnDisable() override;

    /// Binds an action to a button's object.
    static void Bind(Component& button, std::function<void()> action);

  private:
    Subscription sub_;
};
