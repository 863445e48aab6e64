#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

/// The "new" tag on the lobby's weapons control: shown while a weapon can be bought now.
class WeaponsButton : public Component {
  public:
    Ref<Object> newTag;
    void UpdateTag();
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateTag(); }

  private:
    Subscription sub_;
};

/// The "new" tag on the lobby's upgrades control: shown while an upgrade is affordable.
class UpgradesButton : public Component {
  public:
    Ref<Object> newTag;
    void UpdateTag();
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateTag(); }

  private:
    Subscription sub_;
};
