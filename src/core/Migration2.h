#pragma once
#include "core/IMigration.h"

/// Shifts first-planet progress one level on, after a level was added at position 10.
class Migration2 : public IMigration {
  public:
    explicit Migration2(GameController& game) : game_(game) {}
    /// Shifts the stars of the first planet's rows from level 11 on.
    void Apply(Database& db) override;
    /// Counts one more completed level on the first planet when 10 or more were done.
    void ApplyToState() override;

  private:
    GameController& game_;
};
