/*
 * Builds a figure from the fixed table kRig, one Object per row, and keeps it dressed, posed and
 * animated. A change of body or equipment goes through Fill, which records the part's group,
 * copies sprite data to the renderers drawn from that part and has RefreshRenderers decide which
 * are enabled. nodes_ runs parallel to kRig, so one index names both a row and its object, and
 * SetBody and Equip call EnsureRig first because Fill relies on that. Update applies the state's
 * pose and then advances the clip, whose events leave through the AnimationEvents component on
 * slot 0.
 */
#include "platform/kit/Character.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kit/AnimationEvents.h"
#include "platform/kit/CharacterPose.h"
#include "platform/kit/FingerTrigger.h"
#include "platform/kit/FirearmReload.h"
#include "platform/kit/KitLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Layer = Character::Layer;
constexpr float kPi = 3.14159265358979f;

// One object of the rig: where it hangs, and which sprite of which part it draws (if any).
struct RigSlot {
    const char* name;
    int parent;  // index of the parent slot; -1 for the figure root
    Vec2 position;
    // When false the slot is a bare joint: it gets no SpriteRenderer, and Fill passes over it, so
    // the fields below have no effect.
    bool draws;
    Layer layer;
    // Keep this below 10, because layers are ten apart. With base order 0 the Rifle row (layer 7,
    // sub 2) sorts at 72, and a sub of 10 would land in the next layer.
    int sub;
    KitPart source;
    const char* sprite;  // nullptr: the group's first image
};

// Parents come before their children. The head's, torso's and firearm's sprites are all drawn
// around one joint each, so every item of a part lines up with the others.
const RigSlot kRig[] = {
    /* 0 */ {"Animation", -1, {0.0f, 0.0f}, false, Layer::Body, 0, KitPart::Body, nullptr},
    /* 1 */
    {"Body", 0, {0.0f, CharacterPose::kHipsY}, false, Layer::Body, 0, KitPart::Body, nullptr},
    /* 2 */ {"LegL", 1, {-0.06f, 0.0f}, true, Layer::Body, 0, KitPart::Body, "LegL"},
    /* 3 */ {"ArmorLegL", 2, {0.0f, 0.0f}, true, Layer::Armor, 0, KitPart::Armor, "LegL"},
    /* 4 */ {"LegR", 1, {0.07f, 0.0f}, true, Layer::Body, 1, KitPart::Body, "LegR"},
    /* 5 */ {"ArmorLegR", 4, {0.0f, 0.0f}, true, Layer::Armor, 1, KitPart::Armor, "LegR"},
    /* 6 */ {"Upper", 1, {0.0f, 0.0f}, true, Layer::Body, 2, KitPart::Body, "Torso"},
    /* 7 */ {"Armor", 6, {0.0f, 0.0f}, true, Layer::Armor, 2, KitPart::Armor, "Torso"},
    /* 8 */ {"Head", 6, {0.02f, 0.76f}, true, Layer::Head, 0, KitPart::Head, nullptr},
    /* 9 */ {"Eyes", 8, {0.0f, 0.0f}, true, Layer::Eyes, 0, KitPart::Eyes, nullptr},
    /* 10 */ {"Hair", 8, {0.0f, 0.0f}, true, Layer::Hair, 0, KitPart::Hair, nullptr},
    /* 11 */ {"Helmet", 8, {0.0f, 0.0f}, true, Layer::Helmet, 0, KitPart::Helmet, nullptr},
    /* 12 */ {"Arms", 6, {0.03f, 0.60f}, false, Layer::Body, 0, KitPart::Body, nullptr},
    /* 13 */ {"ArmL", 12, {0.0f, 0.0f}, true, Layer::ArmBack, 0, KitPart::Body, "ArmL"},
    /* 14 */ {"SleeveL", 13, {0.0f, 0.0f}, true, Layer::ArmBack, 1, KitPart::Armor, "SleeveL"},
    /* 15 */ {"ArmR", 12, {0.0f, 0.0f}, true, Layer::ArmFront, 0, KitPart::Body, "ArmR"},
    /* 16 */ {"SleeveR", 15, {0.0f, 0.0f}, true, Layer::ArmFront, 1, KitPart::Armor, "SleeveR"},
    /* 17 */ {"Finger", 15, {0.40f, -0.02f}, true, Layer::ArmFront, 2, KitPart::Body, "Finger"},
    /* 18 */ {"Weapon", 15, {0.40f, -0.02f}, false, Layer::Weapon, 0, KitPart::Firearm2H, nullptr},
    /* 19 */ {"Magazine", 18, {0.0f, 0.0f}, true, Layer::Weapon, 0, KitPart::Firearm2H, "Magazine"},
    /* 20 */
    {"Forestock", 18, {0.0f, 0.0f}, true, Layer::Weapon, 1, KitPart::Firearm2H, "Forestock"},
    /* 21 */ {"Rifle", 18, {0.0f, 0.0f}, true, Layer::Weapon, 2, KitPart::Firearm2H, "Rifle"},
    /* 22 */ {"Slide", 18, {0.0f, 0.0f}, true, Layer::Weapon, 3, KitPart::Firearm2H, "Slide"},
    /* 23 */ {"Shell", 18, {0.0f, 0.0f}, true, Layer::Weapon, 4, KitPart::Firearm2H, "Shell"},
    /* 24 */
    {"FireTransform", 18, {0.0f, 0.0f}, false, Layer::Weapon, 0, KitPart::Firearm2H, nullptr},
};
constexpr int kSlotCount = static_cast<int>(std::size(kRig));
// Row numbers in kRig. Inserting or moving a row means updating these, the parent column and the
// joint numbers in Update together.
constexpr int kHair = 10, kForestock = 20, kMagazine = 19, kShell = 23, kFireTransform = 24;

// Exact match, first row wins, so names must stay unique. EnsureRig uses the result for "Finger"
// and "Weapon" directly as an index, so those two rows must exist.
int SlotIndex(std::string_view name) {
    for (int i = 0; i < kSlotCount; ++i)
        if (name == kRig[i].name) return i;
    return -1;
}
}  // namespace

// The three faces start without an eyes image, so choosing one records its name but leaves the
// eyes as they are until an image is supplied.
Character::Character() {
    expressions = {{"Default", {}}, {"Angry", {}}, {"Dead", {}}};
}

void Character::Awake() {
    EnsureRig();
}

void Character::EnsureRig() {
    // Slot 0 stands for the whole rig: if it is gone, all slots are created again and the old
    // references dropped.
    if (!nodes_.empty() && nodes_[0].Get()) return;
    nodes_.assign(kSlotCount, Ref<Object>{});
    for (int i = 0; i < kSlotCount; ++i) {
        const RigSlot& slot = kRig[i];
        // Reads a node made earlier in this same loop, so a row placed before its parent would
        // find an empty reference.
        Object* parent = slot.parent < 0 ? &GetObject() : nodes_[slot.parent].Get();
        Object* node = Object::Create(slot.name, parent);
        node->transform.localPosition = slot.position;
        if (slot.draws) {
            auto* r = node->AddComponent<SpriteRenderer>();
            r->sortingOrder = LayerOrder(slot.layer, slot.sub);
            r->SetEnabled(false);  // empty until a group fills it
        }
        nodes_[i] = node;
    }
    nodes_[0]->AddComponent<AnimationEvents>();
    nodes_[SlotIndex("Finger")]->AddComponent<FingerTrigger>();
    nodes_[SlotIndex("Weapon")]->AddComponent<FirearmReload>();
    // The shell is a template the firearm copies for each ejected case.
    nodes_[kShell]->SetActive(false);
    // The new renderers are blank, so the recorded groups are forgotten as well. This comes before
    // Fill, which consults the helmet's group when it refreshes visibility.
    groups_.fill(nullptr);
    Fill(KitPart::Body, Lookup(KitPart::Body, bodyGroup));
}

// A missing collection and a missing group end the same way: one warning per call and nullptr,
// which Fill takes as an order to empty the part.
const SpriteGroup* Character::Lookup(KitPart part, std::string_view groupId) const {
    SpriteCollection* c = KitLibrary::Main().FindSpriteCollection(spriteCollection);
    const SpriteGroup* g = c ? c->Find(part, groupId) : nullptr;
    if (!g)
        Log::Warning("Character kit: no sprite group \"" + std::string(groupId) + "\" for part " +
                     std::string(KitPartName(part)) + " in collection \"" + spriteCollection +
                     "\"; the part is left empty");
    return g;
}

void Character::SetBody(BodyPart part, std::string_view groupId) {
    // Must come first: Fill indexes nodes_ without checking its size, and building the rig clears
    // groups_, which would discard a group recorded earlier.
    EnsureRig();
    Fill(ToKitPart(part), Lookup(ToKitPart(part), groupId));
}

void Character::SetBody(BodyPart part, const SpriteGroup* group) {
    EnsureRig();
    Fill(ToKitPart(part), group);
}

void Character::Equip(EquipmentPart part, std::string_view groupId) {
    EnsureRig();
    Fill(ToKitPart(part), Lookup(ToKitPart(part), groupId));
}

void Character::Equip(EquipmentPart part, const SpriteGroup* group) {
    EnsureRig();
    Fill(ToKitPart(part), group);
}

const SpriteGroup* Character::GetBody(BodyPart part) const {
    return groups_[static_cast<int>(ToKitPart(part))];
}

const SpriteGroup* Character::GetEquipment(EquipmentPart part) const {
    return groups_[static_cast<int>(ToKitPart(part))];
}

void Character::Fill(KitPart part, const SpriteGroup* group) {
    // Only the pointer is kept, so the group must outlive its use here; Shows and the firearm
    // getters read it again later.
    groups_[static_cast<int>(part)] = group;
    for (int i = 0; i < kSlotCount; ++i) {
        const RigSlot& slot = kRig[i];
        // One part can feed several slots: an Armor group fills both legs, the torso and both
        // sleeves in a single pass.
        if (!slot.draws || slot.source != part) continue;
        Object* node = nodes_[i].Get();
        auto* r = node ? node->GetComponent<SpriteRenderer>() : nullptr;
        if (!r) continue;
        const KitSprite* s = nullptr;
        if (group) s = slot.sprite ? group->Find(slot.sprite) : group->Sprite();
        if (s && s->IsMarker()) s = nullptr;
        // Clearing the path keeps the previous item's picture from lingering when the new group
        // lacks this sprite. Size and pivot may stay old, since Shows rejects an empty path.
        r->sprite = s ? s->path : std::string();
        if (s) {
            r->size = s->size;
            r->pivot = s->pivot;
        }
    }
    // Covers the whole rig rather than this part alone, because changing the helmet can hide or
    // reveal the hair.
    RefreshRenderers();
    if (part != KitPart::Firearm2H) return;
    weaponType = group ? WeaponType::Firearm2H : WeaponType::None;
    const KitSprite* muzzle = group ? group->Find("Muzzle") : nullptr;
    const KitSprite* port = group ? group->Find("ShellPort") : nullptr;
    // Without a marker the point falls back to the weapon joint's origin, so a firearm never
    // inherits the muzzle position of the one before it.
    if (Object* o = nodes_[kFireTransform].Get())
        o->transform.localPosition = muzzle ? muzzle->offset : Vec2{};
    if (Object* o = nodes_[kShell].Get()) o->transform.localPosition = port ? port->offset : Vec2{};
}

bool Character::SetExpression(std::string_view name) {
    for (const FacialExpression& e : expressions) {
        if (e.name != name) continue;
        // Recorded before the renderer is looked up, so the name is kept even if no rig exists
        // yet. The image goes straight to the renderer and not into groups_, so GetBody does not
        // reflect it.
        expression_ = e.name;
        SpriteRenderer* eyes = FindRenderer("Eyes");
        if (eyes && !e.eyes.IsMarker()) {
            eyes->sprite = e.eyes.path;
            eyes->size = e.eyes.size;
            eyes->pivot = e.eyes.pivot;
            RefreshRenderers();
        }
        return true;
    }
    return false;
}

void Character::SetState(CharacterState state) {
    // Callers may set the same state every frame. Without this check the clock would restart each
    // time and a run would stay frozen at the start of its stride.
    if (state == state_) return;
    state_ = state;
    stateTime_ = 0.0f;
}

void Character::CrossFade(std::string_view clipName, float /*fade*/, int /*layer*/) {
    const AnimationClip* clip = KitLibrary::Main().FindClip(clipName);
    if (!clip) {
        // Shared by all characters, so a missing clip is reported once per name for the whole
        // process.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(clipName)).second)
            Log::Warning("Character kit: no clip \"" + std::string(clipName) +
                         "\"; nothing played");
        return;
    }
    // Has to precede the copy, since it clears clip_. It also puts the forestock and magazine
    // back, so a reload cut off halfway does not leave the magazine hanging.
    EndClip();
    clip_ = *clip;
    clipTime_ = 0.0f;
    nextClipEvent_ = 0;
}

void Character::Update() {
    EnsureRig();
    stateTime_ += Time::deltaTime;
    auto joint = [this](int slot) -> Transform* {
        Object* o = nodes_[slot].Get();
        return o ? &o->transform : nullptr;
    };
    // Filled by position in the order of Joints: Animation, Body, LegL, LegR, Upper.
    CharacterPose::Joints joints{joint(0), joint(1), joint(2), joint(4), joint(6)};
    CharacterPose::Apply(joints, state_, stateTime_);
    if (!clip_.name.empty()) PlayClip(Time::deltaTime);
}

void Character::PlayClip(float dt) {
    clipTime_ += dt;
    // Raising may start another clip (a handler reacting to "Load"); stop if it did.
    const std::string playing = clip_.name;
    // Catches up after a long frame: with events at 0.2 and 0.5, a first step of 0.6 raises both,
    // in order. An unsorted list would hold back early events behind a later one.
    while (nextClipEvent_ < clip_.events.size() && clip_.events[nextClipEvent_].time <= clipTime_) {
        // The name is copied and the index advanced before raising, because a handler may call
        // CrossFade, which replaces clip_ and resets the index. Advancing afterwards would skip
        // the new clip's first event.
        std::string name = clip_.events[nextClipEvent_++].name;
        if (AnimationEvents* events = GetAnimationEvents()) events->RaiseCustomEvent(name);
        if (clip_.name != playing) return;
    }
    // Runs from 0 to 1 over the clip; a clip of zero length counts as finished, which avoids
    // dividing by zero.
    float phase = clip_.length > 0.0f ? std::min(clipTime_ / clip_.length, 1.0f) : 1.0f;
    // Two clips move firearm parts; the rest only raise their events.
    if (clip_.name == "Pump") {
        if (Object* o = nodes_[kForestock].Get())
            o->transform.localPosition = {-0.12f * std::sin(kPi * phase), 0.0f};
    } else if (clip_.name == "Reload") {
        if (Object* o = nodes_[kMagazine].Get())
            o->transform.localPosition = {0.0f, -0.25f * std::sin(kPi * phase)};
    }
    // An event timed after the clip's length is raised only if this same step also passes its
    // time.
    if (clipTime_ >= clip_.length) EndClip();
}

void Character::EndClip() {
    // The empty check is needed because CrossFade can get here before the rig is built.
    if (Object* o = nodes_.empty() ? nullptr : nodes_[kForestock].Get())
        o->transform.localPosition = {};
    if (Object* o = nodes_.empty() ? nullptr : nodes_[kMagazine].Get())
        o->transform.localPosition = {};
    clip_ = {};
}

void Character::SetBaseSortingOrder(int order) {
    baseSortingOrder_ = order;
    // Recomputed from the table rather than shifted, so repeated calls do not add up. Before the
    // rig exists this loop does nothing, and EnsureRig applies the stored base later.
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
        if (Object* o = nodes_[i].Get())
            if (auto* r = o->GetComponent<SpriteRenderer>())
                r->sortingOrder = LayerOrder(kRig[i].layer, kRig[i].sub);
}

void Character::SetWorldVisible(bool visible) {
    worldVisible_ = visible;
    RefreshRenderers();
}

// Leaves worldVisible_ out on purpose of its callers: CharacterView asks what to draw while the
// world renderers are switched off.
bool Character::Shows(const SpriteRenderer& renderer) const {
    if (renderer.sprite.empty()) return false;
    // A helmet that encloses the head (a space helmet) says so with a "HidesHair" marker.
    const SpriteGroup* helmet = groups_[static_cast<int>(KitPart::Helmet)];
    Object* hair = nodes_.size() > kHair ? nodes_[kHair].Get() : nullptr;
    return !(hair && &renderer.GetObject() == hair && helmet && helmet->Find("HidesHair"));
}

void Character::RefreshRenderers() {
    for (const Ref<Object>& n : nodes_)
        if (Object* o = n.Get())
            if (auto* r = o->GetComponent<SpriteRenderer>())
                r->SetEnabled(worldVisible_ && Shows(*r));
}

std::vector<SpriteRenderer*> Character::Renderers() const {
    std::vector<SpriteRenderer*> out;
    for (const Ref<Object>& n : nodes_)
        if (Object* o = n.Get())
            if (auto* r = o->GetComponent<SpriteRenderer>()) out.push_back(r);
    // Hidden and empty renderers are included, so callers filter with Shows. Equal orders keep
    // their slot order.
    std::stable_sort(out.begin(), out.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Object* Character::Part(std::string_view objectName) const {
    int i = SlotIndex(objectName);
    return i >= 0 && i < static_cast<int>(nodes_.size()) ? nodes_[i].Get() : nullptr;
}

SpriteRenderer* Character::FindRenderer(std::string_view objectName) const {
    Object* o = Part(objectName);
    return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

FingerTrigger* Character::Finger() const {
    Object* o = Part("Finger");
    return o ? o->GetComponent<FingerTrigger>() : nullptr;
}

FirearmReload* Character::Reload() const {
    Object* o = Part("Weapon");
    return o ? o->GetComponent<FirearmReload>() : nullptr;
}

AnimationEvents* Character::GetAnimationEvents() const {
    Object* o = Part("Animation");
    return o ? o->GetComponent<AnimationEvents>() : nullptr;
}

const std::vector<KitSprite>& Character::FirearmSprites() const {
    // Gives the no-firearm case something lasting to return a reference to.
    static const std::vector<KitSprite> none;
    const SpriteGroup* g = groups_[static_cast<int>(KitPart::Firearm2H)];
    return g ? g->sprites : none;
}

const KitSprite* Character::FindFirearmSprite(std::string_view name) const {
    const SpriteGroup* g = groups_[static_cast<int>(KitPart::Firearm2H)];
    return g ? g->Find(name) : nullptr;
}
