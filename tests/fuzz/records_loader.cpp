// The records loader on any text: the first byte picks the record file it is read as.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/RecordsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* files[] = {RecordsLoader::kPlanetsFile, RecordsLoader::kWeaponsFile,
                           RecordsLoader::kLooksFile, RecordsLoader::kConfigFile,
                           RecordsLoader::kAlienKindsFile};
    const char* file = files[data[0] % 5];
    nlohmann::json json =
        nlohmann::json::parse(data + 1, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    GameRecords records;
    (void)RecordsLoader::LoadFromJson(file, json, records);
    return 0;
}
