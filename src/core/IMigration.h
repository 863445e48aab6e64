#pragma once

struct sqlite3;
class GameController;

/// One numbered step of the level-progress database's schema and content.
class IMigration {
  public:
    virtual ~IMigration() = default;
    /// Applies the step on the open connection.
    virtual void Apply(sqlite3* connection) = 0;
};
