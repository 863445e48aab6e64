/*
 * Holds one shared set of game records behind static accessors. Load reads and checks a set but
 * only returns it, so a caller must pass it to Set before Get can supply it.
 */
#include "content/ContentRecords.h"

#include "content/ContentCheck.h"
#include "platform/render/TextureCache.h"

namespace {
GameRecords records;
bool loaded = false;
}  // namespace

const GameRecords& ContentRecords::Get() {
    return records;
}
void ContentRecords::Set(GameRecords r) {
    records = std::move(r);
    loaded = true;
}
bool ContentRecords::Loaded() {
    return loaded;
}

RecordsResult ContentRecords::Load(const std::string& recordsDir, const std::string& assetsDir) {
    RecordsResult result = RecordsLoader::Load(recordsDir);
    // A failed read keeps its own error and skips the check.
    if (!result.ok) return result;
    result.error =
        ContentCheck(recordsDir, assetsDir.empty() ? TextureCache::DataRoot() : assetsDir)
            .Check(result.records);
    result.ok = result.error.empty();
    return result;
}
