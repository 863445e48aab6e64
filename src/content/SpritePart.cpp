/*
 * Creates a child object with a SpriteRenderer and returns the renderer, not the object, so a
 * caller can go on adjusting how the part is drawn.
 */
#include "content/SpritePart.h"

#include "platform/render/SpriteRenderer.h"

SpriteRenderer* SpritePart(Object* parent, const std::string& name, const std::string& spritePath,
                           Vec2 position, Vec2 size, Vec2 pivot, int order) {
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = position;
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = spritePath;
    sprite->size = size;
    sprite->pivot = pivot;
    sprite->sortingOrder = order;
    return sprite;
}
