#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

/// A delayed spawner: 2 s (game time) after it is created it copies `player` into the scene.
class SpaceScript : public Component {
  public:
    Prefab player;

    void Start() override;

  private:
    Routine SpawnLater();
};
