// Which store a location names, and what of it may reach a log line.
#include <gtest/gtest.h>

#include "backend/RecordStore.h"

namespace {

TEST(StoreLocation, UrlsNamePostgresAndTheirPasswordsAreMasked) {
    struct Case {
        const char* location;
        bool postgres;
        const char* logged;
    };
    const Case cases[] = {
        {"backend.db", false, "backend.db"},
        {"/tmp/postgresql://x.db", false, "/tmp/postgresql://x.db"},
        {"postgresql:///events?host=/tmp/s&user=orbit", true,
         "postgresql:///events?host=/tmp/s&user=orbit"},
        {"postgres://orbit:pa55@db.example:5432/events", true,
         "postgres://orbit:***@db.example:5432/events"},
        {"postgresql://orbit@db.example/events?password=pa55&sslmode=require", true,
         "postgresql://orbit@db.example/events?password=***&sslmode=require"},
        {"postgresql://orbit:pa55@db/events?password=pa55", true,
         "postgresql://orbit:***@db/events?password=***"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordStore::IsPostgresUrl(c.location), c.postgres) << c.location;
        EXPECT_EQ(RecordStore::Redacted(c.location), c.logged) << c.location;
    }
}

}  // namespace
