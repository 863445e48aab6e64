#pragma once
#include "core/ConfigRecords.h"

/// The authored records loaded at start, shared by the scene builders (main thread).
class ContentRecords {
  public:
    static const GameRecords& Get();
    static void Set(GameRecords records);
    static bool Loaded();
};
