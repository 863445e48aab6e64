#pragma once
#include <cstddef>

/// Prepares the process heap for play: on Linux it grows the heap once by `bytes` and asks the
/// kernel to back that stretch with huge pages, so a level's thousands of small objects are
/// reached through a few hundred page-table entries rather than tens of thousands. Call once
/// early in the run, before the game allocates much; the app does so only when the
/// "huge_pages" setting is on. Elsewhere, or when the kernel says no,
/// it does nothing and the game runs as before. Returns whether the advice was taken.
bool PrepareHeapForPlay(std::size_t bytes = std::size_t{32} << 20);
