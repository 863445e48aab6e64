#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/kit/AnimationClip.h"
#include "platform/kit/CharacterState.h"
#include "platform/kit/FacialExpression.h"
#include "platform/kit/KitParts.h"
#include "platform/kit/SpriteGroup.h"
#include "platform/kit/WeaponType.h"

class AnimationEvents;
class FingerTrigger;
class FirearmReload;
class SpriteRenderer;

/// A layered 2D character: body parts (head, hair, eyes) and equipment (armour, helmet, a
/// two-handed firearm), each filled from a sprite group of a kit sprite collection, drawn by
/// SpriteRenderer children in a fixed layer order (back arm, body, armour, head, eyes, hair,
/// helmet, weapon, front arm). Put it on the figure's root object: the rig is built under the
/// child "Animation" ("Animation/Body/Upper/Head/Hair", ".../Upper/Arms/ArmR/Weapon/Rifle",
/// ...) the first time it is needed. The figure faces right; a negative x scale on the root
/// (or any parent) mirrors it. Its feet are 1.2 units below the root, its head about 1.1 above.
class Character : public Component {
  public:
    /// Draw layers, back to front.
    enum class Layer { ArmBack, Body, Armor, Head, Eyes, Hair, Helmet, Weapon, ArmFront };

    /// The sprite collection that named groups are looked up in (KitLibrary::Main()).
    std::string spriteCollection = "Character";
    /// The group of the collection's Body part that draws the bare figure.
    std::string bodyGroup = "Human";
    /// The faces the character can make; the first three are "Default", "Angry", "Dead".
    std::vector<FacialExpression> expressions;
    /// What the character holds; set by equipping the two-handed firearm part.
    WeaponType weaponType = WeaponType::None;

    Character();

    /// Builds the rig (if not built yet) with the bare body.
    void Awake() override;
    /// Moves the pose for the state and plays the current clip (game time).
    void Update() override;

    /// Sets a body part from the group of that id in `spriteCollection`. An unknown id is
    /// logged in one line and leaves the part empty.
    void SetBody(BodyPart part, std::string_view groupId);
    /// Sets a body part from a group; nullptr empties it.
    void SetBody(BodyPart part, const SpriteGroup* group);
    /// Equips the group of that id from `spriteCollection`; unknown: one log line, part empty.
    void Equip(EquipmentPart part, std::string_view groupId);
    /// Equips a group (from any collection); nullptr empties the part.
    void Equip(EquipmentPart part, const SpriteGroup* group);
    /// The group shown by a part, or nullptr when it is empty.
    const SpriteGroup* GetBody(BodyPart part) const;
    const SpriteGroup* GetEquipment(EquipmentPart part) const;

    /// Makes the named face: its eyes image goes on the eyes part. False for an unknown name.
    bool SetExpression(std::string_view name);
    const std::string& Expression() const { return expression_; }

    /// Changes the animation state; setting the current state again changes nothing.
    void SetState(CharacterState state);
    CharacterState GetState() const { return state_; }

    /// Plays a clip of the kit by name at once (its events go out through AnimationEvents).
    /// fade and layer are accepted for callers; clips cut in. An unknown clip is logged once.
    void CrossFade(std::string_view clipName, float fade, int layer);
    /// The clip playing, or empty.
    const std::string& PlayingClip() const { return clip_.name; }

    int BaseSortingOrder() const { return baseSortingOrder_; }
    /// Moves every layer so the back-most one draws at order.
    void SetBaseSortingOrder(int order);
    /// The sorting order of a layer (plus a sub-order within it).
    int LayerOrder(Layer layer, int sub = 0) const {
        return baseSortingOrder_ + static_cast<int>(layer) * 10 + sub;
    }

    /// False stops the figure being drawn in the world (a CharacterView draws it in the UI).
    void SetWorldVisible(bool visible);
    bool WorldVisible() const { return worldVisible_; }
    /// True when the renderer shows something now: it has an image and nothing covers it
    /// (a helmet with a "HidesHair" marker covers the hair).
    bool Shows(const SpriteRenderer& renderer) const;

    // The rig, for the firearm and the appearance code. Each is nullptr before the rig exists.
    /// Every renderer of the figure, back to front.
    std::vector<SpriteRenderer*> Renderers() const;
    /// The renderer on the rig object of that name ("Rifle", "Hair", ...), or nullptr.
    SpriteRenderer* FindRenderer(std::string_view objectName) const;
    /// The rig object of that name ("Arms", "ArmR", "FireTransform", ...), or nullptr.
    Object* Part(std::string_view objectName) const;
    /// The aiming pivot at the shoulder that carries both arms and the firearm; at rotation 0
    /// the firearm points along the figure's facing.
    Object* Arm() const { return Part("Arms"); }
    /// The muzzle: bullets start here and fly along its right axis.
    Object* FireTransform() const { return Part("FireTransform"); }
    FingerTrigger* Finger() const;
    FirearmReload* Reload() const;
    AnimationEvents* GetAnimationEvents() const;
    /// The sprites of the equipped firearm group in authored order (empty without one):
    /// "Rifle", "Magazine", "Forestock", "Muzzle", "Shell", "Bullet", "Slide", "SlideFire", ...
    const std::vector<KitSprite>& FirearmSprites() const;
    /// A sprite of the firearm by name ("Bullet"), or nullptr.
    const KitSprite* FindFirearmSprite(std::string_view name) const;

    /// Builds the rig under "Animation" unless it exists.
    void EnsureRig();

  private:
    void Fill(KitPart part, const SpriteGroup* group);
    void RefreshRenderers();
    const SpriteGroup* Lookup(KitPart part, std::string_view groupId) const;
    void PlayClip(float dt);
    void EndClip();

    static constexpr int kPartCount = 7;
    std::array<const SpriteGroup*, kPartCount> groups_{};
    std::vector<Ref<Object>> nodes_;  // one per rig slot, in slot order
    std::string expression_ = "Default";
    CharacterState state_ = CharacterState::Idle;
    float stateTime_ = 0.0f;
    AnimationClip clip_;
    float clipTime_ = 0.0f;
    size_t nextClipEvent_ = 0;
    int baseSortingOrder_ = 0;
    bool worldVisible_ = true;
};
