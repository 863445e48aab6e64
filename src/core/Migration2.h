#pragma once
#include "core/IMigration.h"

/// Shifts first-planet progress one level on, after a level was added at position 10.
class Migration2 : public IMigration {
  public:
    explicit Migration2(GameController& game) : game_(game) {}
    void Apply(Database& db) override;

  private:
    GameController& game_;
};
