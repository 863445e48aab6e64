#pragma once
#include "platform/engine/Object.h"

/// The house advertisement's full-screen card: a teaser of the frozen planet with its
/// countdown and close button, over everything on its own canvas.
Prefab HouseAdCardPrefab();
