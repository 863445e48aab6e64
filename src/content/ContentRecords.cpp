#include "content/ContentRecords.h"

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
