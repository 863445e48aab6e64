#pragma once

class Database;
class GameController;

/// One numbered step of the level-progress database's schema and content.
class IMigration {
  public:
    virtual ~IMigration() = default;
    /// Applies the step on the open database (inside the upgrade's transaction).
    virtual void Apply(Database& db) = 0;
};
