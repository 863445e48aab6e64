/*
 * Supplies the looks of three bosses that share one skeleton and one set of key frames and differ
 * in drawings and scale. A look function passes its BossArt to BossLook, which wraps it in a
 * callback; when that runs, Assemble creates the parts, adds a bone for each drawn one and starts
 * the Walk clip. Clips refer to bones by name, so the names in AddAnimations and Assemble have to
 * match.
 */
#include "content/enemies/EnemyParts.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"

using Timeline = SkeletonClip::Timeline;

namespace {
// The hand cannon's rest pose points along the facing (its drawing points along +x).
constexpr float kGunRest = 180.0f;
// These names serve as both part and bone names, and the clips spell them out again. The order
// matters as well: legOrder and legAt in Assemble are read with the same index.
const char* const kLegs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};

// A key holds a time and the bone's full angle, not a change from its rest pose. That is why the
// cannon's keys include kGunRest: a swing of 4 degrees is written as 180 - 4 = 176.
Timeline Turn(const std::string& bone, std::initializer_list<SkeletonClip::RotationKey> keys) {
    Timeline t;
    t.bone = bone;
    t.rotation = keys;
    return t;
}

// Offsets, unlike angles, are relative to the bone's rest position: {} leaves the body at its
// height of 2.4. They are not multiplied by a boss's scale, because the clips are shared.
Timeline Shift(const std::string& bone, std::initializer_list<SkeletonClip::OffsetKey> keys) {
    Timeline t;
    t.bone = bone;
    t.offset = keys;
    return t;
}

SkeletonClip Clip(const std::string& name, float duration, std::vector<Timeline> timelines) {
    SkeletonClip c;
    c.name = name;
    c.duration = duration;
    c.timelines = std::move(timelines);
    return c;
}

void AddAnimations(SkeletonAnimation::AnimationSet& a) {
    a["Idle"] =
        Clip("Idle", 1.2f,
             {Shift("Body", {{0.0f, {}}, {0.6f, {0.0f, 0.1f}}, {1.2f, {}}}),
              Turn("Head", {{0.0f, 0.0f}, {0.6f, 4.0f}, {1.2f, 0.0f}}),
              Turn("HandGun", {{0.0f, kGunRest}, {0.6f, kGunRest - 4.0f}, {1.2f, kGunRest}})});
    // Diagonal legs swing together: at 0 s LegFL is at -18 and LegBR at -14, while the other two
    // are at 18 and 14. The body rises twice per cycle, at 0.2 s and 0.6 s, when the legs pass the
    // middle. The last keys repeat the first, so the loop has no jump.
    a["Walk"] = Clip(
        "Walk", 0.8f,
        {Shift("Body",
               {{0.0f, {}}, {0.2f, {0.0f, 0.14f}}, {0.4f, {}}, {0.6f, {0.0f, 0.14f}}, {0.8f, {}}}),
         Turn("LegFL", {{0.0f, -18.0f}, {0.4f, 18.0f}, {0.8f, -18.0f}}),
         Turn("LegFR", {{0.0f, 18.0f}, {0.4f, -18.0f}, {0.8f, 18.0f}}),
         Turn("LegBL", {{0.0f, 14.0f}, {0.4f, -14.0f}, {0.8f, 14.0f}}),
         Turn("LegBR", {{0.0f, -14.0f}, {0.4f, 14.0f}, {0.8f, -14.0f}}),
         Turn("Head", {{0.0f, 0.0f}, {0.4f, -4.0f}, {0.8f, 0.0f}}),
         Turn("HandGun", {{0.0f, kGunRest}, {0.4f, kGunRest + 5.0f}, {0.8f, kGunRest}})});
    a["Jump"] = Clip("Jump", 0.5f,
                     {Turn("LegFL", {{0.0f, 0.0f}, {0.5f, -40.0f}}),
                      Turn("LegFR", {{0.0f, 0.0f}, {0.5f, 40.0f}}),
                      Turn("LegBL", {{0.0f, 0.0f}, {0.5f, -35.0f}}),
                      Turn("LegBR", {{0.0f, 0.0f}, {0.5f, 35.0f}})});
    // The shot's recoil moves body and legs only: head and cannon stay where the aim left them.
    a["Shoot"] = Clip("Shoot", 0.5f,
                      {Shift("Body", {{0.0f, {0.25f, 0.0f}}, {0.15f, {0.3f, -0.05f}}, {0.5f, {}}}),
                       Turn("LegFL", {{0.0f, 8.0f}, {0.5f, 0.0f}}),
                       Turn("LegFR", {{0.0f, -8.0f}, {0.5f, 0.0f}})});
    a["Die"] = Clip("Die", 0.9f,
                    {Shift("Body", {{0.0f, {}}, {0.9f, {0.0f, -1.3f}}}),
                     Shift("Head", {{0.0f, {}}, {0.9f, {0.3f, -1.6f}}}),
                     Turn("Head", {{0.0f, 0.0f}, {0.9f, -40.0f}}),
                     Turn("HandGun", {{0.0f, kGunRest}, {0.9f, kGunRest + 70.0f}}),
                     Turn("LegFL", {{0.0f, 0.0f}, {0.9f, -70.0f}}),
                     Turn("LegFR", {{0.0f, 0.0f}, {0.9f, 70.0f}}),
                     Turn("LegBL", {{0.0f, 0.0f}, {0.9f, -60.0f}}),
                     Turn("LegBR", {{0.0f, 0.0f}, {0.9f, 60.0f}})});
}

// Built once: every boss plays from the same key frames.
std::shared_ptr<const SkeletonAnimation::AnimationSet> Animations() {
    // Filled while still mutable, then handed out as pointer to const, so one boss cannot change
    // the key frames of the others.
    static const auto set = [] {
        auto a = std::make_shared<SkeletonAnimation::AnimationSet>();
        AddAnimations(*a);
        return a;
    }();
    return set;
}
// What tells the bosses apart besides their tuning: their drawings and how big each part is.
// They share one rig (body, four legs, a head and a hand cannon) and its key frames.
struct BossArt {
    // Plain pointers, kept by the look for as long as it lives, so they have to point to string
    // literals or other lasting text.
    const char* name;
    const char* body;
    const char* head;
    const char* gun;
    const char* leg;
    float scale;  // of the whole rig, the skull boss's being 1
};

// The drawn parts, each placed by its bone (children of the root, so the bone's root-relative
// pose is the part's local pose).
EnemyParts::PartsByName Assemble(Object& root, EnemyController& enemy, const BossArt& art) {
    enemy.animatorType = EnemyController::AnimatorType::Skeletal;
    const float k = art.scale;
    SpriteRenderer* legs[4];
    // Indexed like kLegs: the front legs (12, 13) go before the body at 10, the back legs (8, 9)
    // behind it.
    const int legOrder[] = {12, 13, 8, 9};
    for (int i = 0; i < 4; ++i)
        legs[i] = EnemyParts::Part(&root, kLegs[i], art.leg, {}, Vec2{0.7f, 2.0f} * k,
                                   {0.5f, 0.95f}, legOrder[i]);
    SpriteRenderer* body =
        EnemyParts::Part(&root, "Body", art.body, {}, Vec2{3.3f, 2.0f} * k, {0.5f, 0.5f}, 10);
    SpriteRenderer* head =
        EnemyParts::Part(&root, "HeadPart", art.head, {}, Vec2{2.1f, 2.1f} * k, {0.5f, 0.3f}, 14);
    SpriteRenderer* gun =
        EnemyParts::Part(&root, "Gun", art.gun, {}, Vec2{2.3f, 0.86f} * k, {0.12f, 0.55f}, 15);
    // A child of the cannon, so it follows the aim; its clear colour leaves it as a mere position.
    // At scale 1 and rest, the half turn puts it at (-0.4 - 1.9, 2.1 - 0.05) = (-2.3, 2.05) from
    // the root.
    SpriteRenderer* muzzle = EnemyParts::Part(
        &gun->GetObject(), "Muzzle", "", Vec2{1.9f, 0.05f} * k, {0.2f, 0.2f}, {0.5f, 0.5f}, 15);
    muzzle->color = Color::Clear();

    auto* s = root.AddComponent<SkeletonAnimation>();
    Skeleton& sk = s->skeleton;
    sk.AddBone("Root", "", {});
    sk.AddBone("Body", "Root", Vec2{0.0f, 2.4f} * k).attachment = &body->GetObject();
    const Vec2 legAt[] = {{-1.05f, -0.3f}, {-0.35f, -0.4f}, {0.45f, -0.35f}, {1.1f, -0.25f}};
    for (int i = 0; i < 4; ++i)
        sk.AddBone(kLegs[i], "Body", legAt[i] * k).attachment = &legs[i]->GetObject();
    // Head and cannon hang from Root, not from Body as the legs do, so the body's bobbing and
    // recoil do not carry them along. Bone and part names differ here: the clips use Head and
    // HandGun, the look lists HeadPart and Gun.
    sk.AddBone("Head", "Root", Vec2{-1.1f, 3.2f} * k).attachment = &head->GetObject();
    sk.AddBone("HandGun", "Root", Vec2{-0.4f, 2.1f} * k, kGunRest).attachment = &gun->GetObject();
    // The clips have to be in place before the next line picks one by name.
    s->ShareAnimations(Animations());
    s->State().SetAnimation(0, "Walk", true);
    return {{"Body", body}, {"HeadPart", head}, {"Gun", gun}, {"Muzzle", muzzle}};
}

EnemyParts::AlienLook BossLook(const BossArt& art) {
    // Sizes and distances are multiplied by this one factor: at 1.25 the 5.4 becomes 6.75. The
    // callback below copies `art`, because the caller's object is a temporary.
    const float k = art.scale;
    return {art.name,
            Vec2{3.4f, 3.8f} * k,
            5.4f * k,
            3.0f * k,
            {"Body", "HeadPart", "Gun", "Muzzle"},
            [art](Object& root, EnemyController& enemy, const AlienKindParameters&) {
                return Assemble(root, enemy, art);
            }};
}
}  // namespace

const EnemyParts::AlienLook& SkullBossLook() {
    static const EnemyParts::AlienLook look =
        BossLook({"HiveSkull", "skull_body", "skull_head", "skull_gun", "skull_leg", 1.0f});
    return look;
}

const EnemyParts::AlienLook& FrostBossLook() {
    static const EnemyParts::AlienLook look =
        BossLook({"FrostWarden", "frost_body", "frost_head", "frost_gun", "frost_leg", 1.12f});
    return look;
}

// The largest of the three: its body is 4.125 by 2.5, yet it bobs by the same 0.14 in Walk as the
// others.
const EnemyParts::AlienLook& LavaBossLook() {
    static const EnemyParts::AlienLook look =
        BossLook({"MagmaTitan", "magma_body", "magma_head", "magma_gun", "magma_leg", 1.25f});
    return look;
}
