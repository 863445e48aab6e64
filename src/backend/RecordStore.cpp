#include "backend/RecordStore.h"

#include "backend/EventStore.h"
#include "backend/PgEventStore.h"

bool RecordStore::IsPostgresUrl(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::string RecordStore::Redacted(const std::string& location) {
    if (!IsPostgresUrl(location)) return location;
    std::string out = location;
    // scheme://user:password@host...
    size_t start = out.find("://") + 3;
    size_t at = out.find('@', start);
    size_t colon = out.find(':', start);
    if (at != std::string::npos && colon != std::string::npos && colon < at)
        out.replace(colon + 1, at - colon - 1, "***");
    // ...?password=...&
    for (size_t p = out.find("password="); p != std::string::npos;
         p = out.find("password=", p + 1)) {
        size_t from = p + 9, end = out.find('&', from);
        out.replace(from, (end == std::string::npos ? out.size() : end) - from, "***");
    }
    return out;
}

std::unique_ptr<RecordStore> RecordStore::Open(const std::string& location, bool readOnly) {
    if (IsPostgresUrl(location)) {
        auto store = std::make_unique<PgEventStore>();
        if (!store->Open(location, readOnly)) return nullptr;
        return store;
    }
    auto store = std::make_unique<EventStore>();
    if (!store->Open(location, readOnly)) return nullptr;
    return store;
}
