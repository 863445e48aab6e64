#pragma once
#include <string>

#include "core/ConfigRecords.h"
#include "core/RecordsLoader.h"

/// The authored records loaded at start, shared by the scene builders (main thread).
class ContentRecords {
  public:
    static const GameRecords& Get();
    static void Set(GameRecords records);
    static bool Loaded();

    /// Loads the records of a folder and checks what they name (ContentCheck) against the
    /// pictures, maps and kit under assetsDir (by default where the game draws from): the one
    /// start-up check shared by the boot and the tools. On the first problem, ok is false and
    /// error is its one line.
    static RecordsResult Load(const std::string& recordsDir, const std::string& assetsDir = "");
};
