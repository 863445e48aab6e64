#pragma once

class Database;
class GameController;

/// One numbered step of the level-progress database's schema and content.
class IMigration {
  public:
    virtual ~IMigration() = default;
    /// Applies the step's change to the rows on the open database (inside the upgrade's
    /// transaction, which also records the step in the file).
    virtual void Apply(Database& db) = 0;
    /// Applies the step's change to the game state in the key-value store, whose own
    /// "db_version" records it. The two are separate files, so each is brought up to date by
    /// its own record and neither gets a step twice.
    virtual void ApplyToState() {}
};
