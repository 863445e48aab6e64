/*
 * Exercises a character through its public calls: equipping parts, drawing order, the weapon's
 * muzzle, expressions, reloading and body states. The fixture's Make creates a character with its
 * rig built and Dress fills its parts from the main kit library. Tests then look up renderers and
 * parts by name and compare what they hold with the kit's own data. Those that depend on time step
 * the engine with Frames or RunUntil, since clips, events and poses advance with the frames.
 */
#include "platform/kit/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/Log.h"
#include "platform/kit/AnimationEvents.h"
#include "platform/kit/FirearmReload.h"
#include "platform/kit/KitLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Looks the group up in the main library without checking the collection, so the kit must be
// loaded and contain "Weapons". An unknown name is passed on as whatever Find returns.
const SpriteGroup* Weapon(const char* name) {
    return KitLibrary::Main().FindSpriteCollection("Weapons")->Find(KitPart::Firearm2H, name);
}

class CharacterTest : public EngineFixture {
  protected:
    Character* Make(const char* name = "Hero") {
        Object* o = Object::Create(name);
        auto* c = o->AddComponent<Character>();
        // Builds the rig at once, so a test can look up renderers and parts before any frame has
        // run.
        c->EnsureRig();
        return c;
    }
    void Dress(Character& c) {
        c.Equip(EquipmentPart::Helmet, "Headband");
        c.Equip(EquipmentPart::Armor, "UberSoldier [Paint]");
        c.SetBody(BodyPart::Head, "HeadScar");
        c.SetBody(BodyPart::Hair, "Bonus/CoolBoy");
        c.SetBody(BodyPart::Eyes, "Male");
        // Goes through the overload that takes a group; the helmet and armour above are equipped
        // by name.
        c.Equip(EquipmentPart::Firearm2H, Weapon("PR-9000"));
    }
};

TEST_F(CharacterTest, DrawsItsPartsInLayerOrder) {
    Character* c = Make();
    Dress(*c);
    // Back to front; every renderer of a layer draws before every renderer of the next.
    const std::vector<std::vector<const char*>> layers = {
        {"ArmL", "SleeveL"},
        {"LegL", "LegR", "Upper"},
        {"ArmorLegL", "ArmorLegR", "Armor"},
        {"Head"},
        {"Eyes"},
        {"Hair"},
        {"Helmet"},
        {"Magazine", "Forestock", "Rifle", "Slide"},
        {"ArmR", "SleeveR", "Finger"}};
    // Starts below any real sorting order, so the first layer passes whatever its base is.
    int previousMax = -1000000;
    for (const auto& layer : layers) {
        int lo = 1000000, hi = -1000000;
        for (const char* name : layer) {
            SpriteRenderer* r = c->FindRenderer(name);
            ASSERT_NE(r, nullptr) << name;
            // A renderer without a sprite could sit at any order unnoticed, so each one must
            // really be showing.
            EXPECT_TRUE(r->Enabled()) << name << " has nothing to show";
            lo = std::min(lo, r->sortingOrder);
            hi = std::max(hi, r->sortingOrder);
        }
        // The lowest order of this layer must exceed the highest of the one before. With layers at
        // 3 to 5 and 6 to 8, 6 > 5 passes; an overlap or a tie fails. Order within a layer is left
        // free.
        EXPECT_GT(lo, previousMax) << layer.front();
        previousMax = hi;
    }
    // Moving the base keeps the order and shifts it.
    const int rifle = c->FindRenderer("Rifle")->sortingOrder;
    c->SetBaseSortingOrder(500);
    EXPECT_EQ(c->FindRenderer("Rifle")->sortingOrder, rifle + 500);
    // The first renderer sits at offset 0, so it takes the base order itself.
    EXPECT_EQ(c->Renderers().front()->sortingOrder, 500);
}

// One way to ask for a missing group: the call that asks, the renderer that must go blank, and the
// getter that must report no group.
struct MissingCase {
    const char* what;
    std::function<void(Character&)> call;
    const char* renderer;
    std::function<const SpriteGroup*(const Character&)> part;
};

TEST_F(CharacterTest, UnknownGroupIsLoggedOnceAndLeavesThePartEmpty) {
    const MissingCase cases[] = {
        {"helmet", [](Character& c) { c.Equip(EquipmentPart::Helmet, "NoSuchGroup"); }, "Helmet",
         [](const Character& c) { return c.GetEquipment(EquipmentPart::Helmet); }},
        {"armour", [](Character& c) { c.Equip(EquipmentPart::Armor, "NoSuchGroup"); }, "Armor",
         [](const Character& c) { return c.GetEquipment(EquipmentPart::Armor); }},
        {"hair", [](Character& c) { c.SetBody(BodyPart::Hair, "NoSuchGroup"); }, "Hair",
         [](const Character& c) { return c.GetBody(BodyPart::Hair); }},
        {"eyes", [](Character& c) { c.SetBody(BodyPart::Eyes, "NoSuchGroup"); }, "Eyes",
         [](const Character& c) { return c.GetBody(BodyPart::Eyes); }},
        {"firearm", [](Character& c) { c.Equip(EquipmentPart::Firearm2H, "NoSuchGroup"); }, "Rifle",
         [](const Character& c) { return c.GetEquipment(EquipmentPart::Firearm2H); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Character* c = Make();
        // Dressing first fills the part, so the checks prove that an unknown name clears what was
        // worn instead of leaving the old group in place.
        Dress(*c);
        // Opened after dressing, so it counts the messages of the call under test and not those of
        // the setup.
        Log::Capture log;
        k.call(*c);
        EXPECT_EQ(log.Count("NoSuchGroup"), 1);
        EXPECT_EQ(k.part(*c), nullptr);
        SpriteRenderer* r = c->FindRenderer(k.renderer);
        EXPECT_EQ(r->sprite, "");
        EXPECT_FALSE(r->Enabled());
    }
    Frames(2);  // and the figure goes on living
}

TEST_F(CharacterTest, FirearmSetsTheWeaponTypeAndMuzzleAndMirrorsWithItsParent) {
    Character* c = Make();
    EXPECT_EQ(c->weaponType, WeaponType::None);
    c->Equip(EquipmentPart::Firearm2H, Weapon("LR-100"));
    EXPECT_EQ(c->weaponType, WeaponType::Firearm2H);
    EXPECT_EQ(c->FirearmSprites().size(), Weapon("LR-100")->sprites.size());
    EXPECT_EQ(c->FindFirearmSprite("Bullet"), Weapon("LR-100")->Find("Bullet"));
    // The fire point is placed at the offset of the weapon's "Muzzle" entry, so a different
    // firearm moves it.
    EXPECT_EQ(c->FireTransform()->transform.localPosition,
              Weapon("LR-100")->Find("Muzzle")->offset);

    Object& root = c->GetObject();
    root.transform.localPosition = {3.0f, 1.0f};
    const float facingRight = c->FireTransform()->transform.Position().x;
    // Before mirroring, the muzzle must lie clearly to the right of the root at x = 3; otherwise
    // the comparison below would prove little.
    EXPECT_GT(facingRight, 3.5f);
    root.transform.localScale = {-1.0f, 1.0f};
    const float facingLeft = c->FireTransform()->transform.Position().x;
    // Mirroring keeps the distance from the root and flips its side: a muzzle at 3.8 would move to
    // 2.2, since 2.2 - 3 = -(3.8 - 3).
    EXPECT_NEAR(facingLeft - 3.0f, -(facingRight - 3.0f), 1e-4);
    EXPECT_LT(c->FireTransform()->transform.Right().x, 0.0f);  // bullets fly left
    EXPECT_LT(c->FindRenderer("Rifle")->Bounds().Center().x, 3.0f);

    // The cast selects the overload that takes a group; a null group takes the firearm off and
    // clears the weapon type and its sprites.
    c->Equip(EquipmentPart::Firearm2H, static_cast<const SpriteGroup*>(nullptr));
    EXPECT_EQ(c->weaponType, WeaponType::None);
    EXPECT_TRUE(c->FirearmSprites().empty());
}

TEST_F(CharacterTest, ExpressionsShowTheirEyesAndSpaceHelmetsHideTheHair) {
    Character* c = Make();
    Dress(*c);
    // The second expression is "Angry", as the checks below rely on. Its eyes are set here so that
    // the sprite shown can be compared with a known path.
    c->expressions[1].eyes = *KitLibrary::Main()
                                  .FindSpriteCollection("Character")
                                  ->Find(KitPart::Eyes, "Angry")
                                  ->Sprite();
    EXPECT_TRUE(c->SetExpression("Angry"));
    EXPECT_EQ(c->Expression(), "Angry");
    EXPECT_EQ(c->FindRenderer("Eyes")->sprite, c->expressions[1].eyes.path);
    // An unknown expression is refused and the current one stays.
    EXPECT_FALSE(c->SetExpression("Laughing"));
    EXPECT_EQ(c->Expression(), "Angry");

    SpriteRenderer* hair = c->FindRenderer("Hair");
    c->Equip(EquipmentPart::Helmet, "SpaceVisor");
    EXPECT_FALSE(hair->Enabled());
    // Shows agrees with the renderer's state, so other code can ask whether a part is hidden by
    // the helmet.
    EXPECT_FALSE(c->Shows(*hair));
    c->Equip(EquipmentPart::Helmet, "Headband");
    EXPECT_TRUE(hair->Enabled());
}

// Awaits the kit's reload the way a firearm does, noting when it has ended.
class Reloader : public Component {
  public:
    bool done = false;
    Routine Run(FirearmReload* reload) {
        // Suspends until the reload routine has finished, so done turns true after the reload and
        // not when it starts.
        co_await reload->ReloadRoutine();
        done = true;
    }
};

TEST_F(CharacterTest, ReloadPlaysItsClipAndRaisesItsEventsInOrder) {
    Character* c = Make();
    Dress(*c);
    std::vector<std::string> events;
    // Subscribed before the reload starts, so no event of the clip can be missed.
    Subscription sub = c->GetAnimationEvents()->OnCustomEvent.Subscribe(
        [&](const std::string& e) { events.push_back(e); });
    FirearmReload* reload = c->Reload();
    ASSERT_NE(reload, nullptr);
    auto* reloader = Object::Create("Firearm")->AddComponent<Reloader>();
    reloader->StartRoutine(reloader->Run(reload));
    // Starting the routine already begins the reload; no frame has to pass first.
    EXPECT_TRUE(reload->Reloading);
    EXPECT_EQ(c->PlayingClip(), "Reload");
    const float length = KitLibrary::Main().FindClip("Reload")->length;
    // Half the clip in frames at 60 a second: a clip of 2 seconds would give 2 * 60 * 0.5 = 60
    // frames. At that point the reload must still be running.
    Frames(static_cast<int>(length * 60.0f * 0.5f));
    EXPECT_TRUE(reload->Reloading);
    EXPECT_FALSE(reloader->done);
    ASSERT_TRUE(RunUntil([&] { return reloader->done; }, 200));
    EXPECT_FALSE(reload->Reloading);
    // Leaves a little time after the reload ends, so a late or repeated event would show up in the
    // list and the clip can finish.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"ClipOut", "ClipIn", "Load"}));
    EXPECT_EQ(c->PlayingClip(), "");

    Log::Capture log;
    c->CrossFade("NoSuchClip", 0.1f, 0);
    // The second request for the same unknown clip adds no message, and neither request starts
    // anything.
    c->CrossFade("NoSuchClip", 0.1f, 0);
    EXPECT_EQ(log.Count("NoSuchClip"), 1);
    EXPECT_EQ(c->PlayingClip(), "");
}

TEST_F(CharacterTest, StatesPoseTheBody) {
    Character* c = Make();
    Object* legL = c->Part("LegL");
    Object* animation = c->Part("Animation");
    c->SetState(CharacterState::Run);
    // A swinging leg passes through zero, so one sample could miss the motion. The largest angle
    // over 30 frames is kept, in either direction.
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, std::fabs(legL->transform.localRotation));
    }
    EXPECT_GT(widest, 15.0f);  // the legs swing
    c->SetState(CharacterState::DeathB);
    // A second of frames lets the fall reach its final angle before it is measured.
    Frames(60);
    EXPECT_NEAR(animation->transform.localRotation, 90.0f, 1e-3);  // lies on its back
    c->SetState(CharacterState::Idle);
    // One frame is enough to return to idle: neither the fallen body nor the swung leg may keep
    // its rotation.
    Frames(1);
    EXPECT_NEAR(animation->transform.localRotation, 0.0f, 1e-3);
    EXPECT_NEAR(legL->transform.localRotation, 0.0f, 1e-3);
}
}  // namespace
