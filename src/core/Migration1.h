#pragma once
#include "core/IMigration.h"

/// Creates the table and backfills one-star rows for levels completed before it existed.
class Migration1 : public IMigration {
  public:
    explicit Migration1(GameController& game) : game_(game) {}
    void Apply(Database& db) override;

  private:
    GameController& game_;
};
