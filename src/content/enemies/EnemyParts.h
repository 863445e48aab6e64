#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/enemies/EnemyAttack.h"
#include "actors/enemies/EnemyController.h"
#include "core/ConfigRecords.h"
#include "platform/anim/Animator.h"
#include "platform/anim/FrameAnimation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class SpriteRenderer;

/// The pieces every enemy template is made of: the root with its trigger and controller, the
/// health bar, the drawn parts and the monster kit's animations.
namespace EnemyParts {

inline constexpr const char* kFolder = "sprites/enemies/";

/// "glorp_a" -> "sprites/enemies/glorp_a.svg".
std::string Sprite(const std::string& name);

/// Tags the root "Enemy" on layer "Enemy", gives it a kinematic body with a trigger box of
/// the given size standing on its origin, and adds the controller (with the coin template).
EnemyController* Root(Object& root, Vec2 triggerSize);

/// The child "HealthBar" at a height above the feet: a world-space canvas whose first child
/// holds the "Slider_Green" slider.
void HealthBar(Object& root, float height, float width);

/// A drawn part: a child with a sprite of a size and pivot at a local position, drawn at order.
SpriteRenderer* Part(Object* parent, const std::string& name, const std::string& art, Vec2 position,
                     Vec2 size, Vec2 pivot, int order);

/// One frame of a frame animation: an image, shifted and squashed from the rest pose. The
/// scale multiplies the rest scale, so {1, 1} keeps the part's size.
FrameAnimation::Frame Frame(const std::string& art, Vec2 offset = {}, Vec2 scale = {1.0f, 1.0f});
/// A frame tilted by degrees (counter-clockwise) at the rest size unless a scale is given.
FrameAnimation::Frame Tilt(const std::string& art, Vec2 offset, float degrees,
                           Vec2 scale = {1.0f, 1.0f});
/// A frame animation from frames. A frame that squashes an axis to nothing would hide the
/// part for its whole frame: it is logged and drawn at the rest size instead.
FrameAnimation Cycle(const std::string& name, float fps, bool loop,
                     std::initializer_list<FrameAnimation::Frame> frames);

/// A kind's animations as written by author, in a set for all its instances to share.
std::shared_ptr<const Animator::AnimationSet> AnimationSetOf(
    const std::function<void(Animator::AnimationSet&)>& author);

/// The monster kit's animator on the "Body" part, playing the kind's shared animations.
Animator* MonsterAnimator(Object& root, SpriteRenderer& body,
                          std::shared_ptr<const Animator::AnimationSet> animations);

/// The drawn parts of an alien that its attacks may name as their muzzle ("headRenderer").
using PartsByName = std::map<std::string, SpriteRenderer*>;

/// Everything about an alien kind that is not tuning: its object name, its trigger box, its
/// health bar and the assembly of its art and animation.
struct AlienLook {
    std::string name;
    Vec2 triggerSize;
    float barHeight = 0.0f;
    float barWidth = 0.0f;
    /// The parts the assembly returns, named so the records can be checked without building.
    std::vector<std::string> partNames;
    /// Adds the drawn parts and the animation to the root (after the trigger, controller and
    /// bar); returns the parts the kind's attacks may leave from.
    std::function<PartsByName(Object& root, EnemyController& enemy,
                              const AlienKindParameters& kind)>
        assemble;
};

/// A frame-animated alien: a "Body" part playing the kind's animations and, when muzzle is
/// named, an undrawn marker part where its shots leave.
struct FramedArt {
    std::string body;
    Vec2 bodySize;
    Vec2 bodyPivot;
    std::string muzzle;
    Vec2 muzzleAt;
    std::shared_ptr<const Animator::AnimationSet> (*animations)() = nullptr;
};

/// The assembly of a frame-animated alien; it starts in its walk or run state as its record's
/// movementAnimation says.
PartsByName AssembleFramed(Object& root, const FramedArt& art, const AlienKindParameters& kind);

/// The look of a frame-animated alien: its parts are "Body" and the muzzle when it has one.
AlienLook FramedLook(std::string name, Vec2 triggerSize, float barHeight, float barWidth,
                     FramedArt art);

/// The template of one alien kind: the look's parts with the record's tuning.
Prefab AlienPrefab(const AlienLook& look, const AlienKindParameters& kind);

}  // namespace EnemyParts
