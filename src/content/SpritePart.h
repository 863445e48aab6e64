#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class SpriteRenderer;

/// A child object drawn by one sprite: placed at a local position with a size in world units,
/// a pivot and a sorting order. An empty path draws a solid rectangle. Templates build their
/// figures from these parts.
SpriteRenderer* SpritePart(Object* parent, const std::string& name, const std::string& spritePath,
                           Vec2 position, Vec2 size, Vec2 pivot, int order);
