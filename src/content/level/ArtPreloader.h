#pragma once
#include "platform/engine/Component.h"

class PlayController;

/// Beside the level's controller: while the start panel shows, has every picture of the level
/// made at the size it is drawn (terrain at this zoom, the hero, the aliens, the scenery), so
/// the first played frames only copy pixels; and tells the renderer which frames are played,
/// so art rasterised in one is counted.
class ArtPreloader : public Component {
  public:
    void Update() override;
    void OnDisable() override;

  private:
    bool done_ = false;
};
