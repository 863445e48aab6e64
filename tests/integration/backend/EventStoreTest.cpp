// The event store's file on a first start: write-ahead journal from the outset, both tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/EventStore.h"
#include "platform/store/Database.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Texts(Database& db, SqlText sql) {
    std::vector<std::string> out;
    Statement s = db.Prepare(sql);
    while (s.Step() == Statement::Result::Row) out.push_back(s.ColumnText(0));
    return out;
}

TEST(EventStore, AFreshFileIsMadeInWriteAheadModeWithItsTables) {
    TempDir dir;
    const std::string path = dir.File("backend.db");
    {
        EventStore store;
        ASSERT_TRUE(store.Open(path, /*readOnly=*/false));
        EXPECT_TRUE(store.IsOpen());
    }
    Database db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_EQ(Texts(db, "PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
    EXPECT_EQ(Texts(db,
                    "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                    "'sqlite_%' ORDER BY name"),
              (std::vector<std::string>{"ab_assignments", "ab_requests", "events"}));
    // Opening it again keeps what is there.
    EventStore again;
    EXPECT_TRUE(again.Open(path, /*readOnly=*/false));
}

}  // namespace
