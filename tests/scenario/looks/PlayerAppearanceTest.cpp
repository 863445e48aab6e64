/*
 * Checks how a player figure is dressed from the game state and how the equipped weapon's
 * statistics reach its firearm. MakeFigure builds the figure; a frame or a direct
 * RenderPlayerAppearance call then draws it, so game state has to be set before that point. The
 * kit's firearm records are shared objects which a hand-over writes into, and the tests read them
 * back through KitRecord.
 */
#include "looks/PlayerAppearance.h"

#include <cstdint>
#include <limits>

#include "looks/IHeroFirearm.h"
#include "platform/kit/KitLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "scenario/looks/LooksFixture.h"

namespace {

// Stands in for the hero's firearm: keeps what the appearance hands it.
class RecordingFirearm : public Component, public IHeroFirearm {
  public:
    // Stays null until the first hand-over. It points at the caller's record and owns nothing.
    FirearmDescription* params = nullptr;
    int calls = 0;
    void SetParams(FirearmDescription* p) override {
        params = p;
        ++calls;
    }
};

// Returns the kit's own record by reference, so later changes show through it. The weapon must be
// in the "Firearms" collection, as the result is dereferenced at once.
FirearmDescription& KitRecord(const std::string& weapon) {
    return *KitLibrary::Main().FindFirearmCollection("Firearms")->Find(weapon);
}

using PlayerAppearanceTest = LooksFixture;

TEST_F(PlayerAppearanceTest, FreshInstallDrawsTheDefaultLookWithTheStarterWeapon) {
    PlayerAppearance* a = MakeFigure<PlayerAppearance>();
    Frames(1);
    Character& c = CharacterOf(*a);
    EXPECT_EQ(Id(c.GetEquipment(EquipmentPart::Helmet)), "Headband");
    EXPECT_EQ(Id(c.GetEquipment(EquipmentPart::Armor)), "UberSoldier [Paint]");
    EXPECT_EQ(Id(c.GetBody(BodyPart::Head)), "HeadScar");
    EXPECT_EQ(Id(c.GetBody(BodyPart::Hair)), "Bonus/CoolBoy");
    EXPECT_EQ(Id(c.GetBody(BodyPart::Eyes)), "Male");
    EXPECT_EQ(Id(c.GetEquipment(EquipmentPart::Firearm2H)), "PR-9000");
    EXPECT_EQ(c.weaponType, WeaponType::Firearm2H);
    // The hair renderer is found by its path and worn brown; the faces show the chosen eyes.
    SpriteRenderer* hair =
        a->GetObject().FindChild(HeroAppearance::kHairPath)->GetComponent<SpriteRenderer>();
    EXPECT_EQ(a->hairSpriteRenderer.Get(), hair);
    EXPECT_EQ(hair->color, (Color{0.2376544f, 0.1144f, 0.0f, 1.0f}));
    // Each of the three expressions carries its own eye sprite, so setting the body part alone
    // would not change the faces.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.expressions[i].eyes.path, c.GetBody(BodyPart::Eyes)->Sprite()->path);
    EXPECT_EQ(a->looksCollectionDict.size(), records_.looks.LooksItems.size());
    EXPECT_EQ(a->weaponsSpriteDict.count("LR-100"), 1u);
}

TEST_F(PlayerAppearanceTest, OnlyStyleHairKeepsItsOwnColours) {
    PlayerAppearance* a = MakeFigure<PlayerAppearance>();
    Frames(1);
    int seen = 0;
    for (const LooksItemParameters& item : records_.looks.LooksItems) {
        if (item.type != LooksItemParameters::hair) continue;
        SCOPED_TRACE(item.verboseName);
        a->EquipLooksItem(item);
        EXPECT_EQ(Id(CharacterOf(*a).GetBody(BodyPart::Hair)), item.spriteGroupEntry.name);
        const bool style = item.verboseName.find("Style") != std::string::npos;
        EXPECT_EQ(a->hairSpriteRenderer->color, style ? Color::White() : a->defaultHairColor);
        ++seen;
    }
    // Guards against the loop passing because the catalogue gave it no hair to check.
    EXPECT_GE(seen, 4);
}

TEST_F(PlayerAppearanceTest, TappedEyesChangeThePartButNotTheFacesUntilDrawnAgain) {
    PlayerAppearance* a = MakeFigure<PlayerAppearance>();
    Frames(1);
    Character& c = CharacterOf(*a);
    const std::string maleEyes = c.expressions[0].eyes.path;
    a->EquipLooksItem(Item("Female"));
    EXPECT_EQ(Id(c.GetBody(BodyPart::Eyes)), "Female");
    // EquipLooksItem swaps the body part only. The expressions follow when RenderPlayerAppearance
    // runs, and that draws from the game state, which is why currentEyes is set first.
    EXPECT_EQ(c.expressions[0].eyes.path, maleEyes);
    game_->currentEyes("Female");
    a->RenderPlayerAppearance();
    EXPECT_EQ(c.expressions[0].eyes.path, c.GetBody(BodyPart::Eyes)->Sprite()->path);
    EXPECT_NE(c.expressions[0].eyes.path, maleEyes);
}

struct HandOverCase {
    const char* weapon;
    bool resolves;  // content knows the weapon's own bullet
};

TEST_F(PlayerAppearanceTest, HandsTheEquippedWeaponsStatisticsToTheFirearm) {
    const HandOverCase cases[] = {{"PR-9000", true}, {"SG-12", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.weapon);
        game_->AddItemToPurchasedWeapons(k.weapon);
        game_->equippedWeapon(k.weapon);
        // The levels are set above 1 so that upgraded figures can be told from the base ones.
        game_->SetPurchasedWeaponFireRateLevel(k.weapon, 3);
        game_->SetPurchasedWeaponBulletSpeedLevel(k.weapon, 2);
        game_->SetPurchasedWeaponAccuracyLevel(k.weapon, 4);
        // A new figure for each weapon, with the firearm attached before drawing, because drawing
        // is what hands the record over.
        PlayerAppearance* a = MakeFigure<PlayerAppearance>();
        auto* firearm = a->GetObject().AddComponent<RecordingFirearm>();
        a->customFirearm = firearm;
        a->defaultProjectilePrefab = Prefab{"bullets/default", [](Object&) {}};
        // Without a resolver the figure has to fall back on defaultProjectilePrefab. With one, the
        // prefab takes the weapon's own id as its name, so the name checked below tells which path
        // was taken.
        if (k.resolves)
            a->projectilePrefabs = [](const PrefabRef& ref) {
                return Prefab{ref.id, [](Object&) {}};
            };
        a->RenderPlayerAppearance();

        FirearmDescription& d = KitRecord(k.weapon);
        ASSERT_EQ(firearm->params, &d);  // the kit record itself, not a copy
        EXPECT_EQ(d.FireRateInMinute, game_->GetCurrentWeaponFireRate());
        // The largest int32 value serves as the magazine size, whatever the weapon.
        EXPECT_EQ(d.MagazineCapacity, std::numeric_limits<int32_t>::max());
        EXPECT_FLOAT_EQ(d.MuzzleVelocity, static_cast<float>(game_->GetCurrentWeaponBulletSpeed()));
        // The game state keeps accuracy as a percentage and the kit as a fraction: 85 becomes
        // 0.85.
        EXPECT_FLOAT_EQ(d.Accuracy, game_->GetCurrentWeaponAccuracy() / 100.0f);
        EXPECT_GT(d.FireRateInMinute, game_->GetWeaponFireRate(k.weapon, 1));  // the upgrades count
        std::string own;
        for (const WeaponParameters& w : records_.weapons.weaponParameters)
            if (w.name == k.weapon) own = w.projectilePrefab.id;
        // An empty id would leave nothing to tell the weapon's own bullet by, so the test stops
        // here.
        ASSERT_FALSE(own.empty());
        EXPECT_EQ(d.ProjectilePrefab.name, k.resolves ? own : "bullets/default");
        EXPECT_EQ(Id(CharacterOf(*a).GetEquipment(EquipmentPart::Firearm2H)), k.weapon);
    }
}

TEST_F(PlayerAppearanceTest, FigureWithoutFirearmIsDrawnAndLeavesTheFirearmSettingsAlone) {
    game_->SetPurchasedWeaponFireRateLevel("LR-100", 5);
    game_->AddItemToPurchasedWeapons("LR-100");
    game_->equippedWeapon("LR-100");
    // Copied by value on purpose. A reference would name the same record as "after", and the
    // comparison would hold whatever was written.
    const FirearmDescription before = KitRecord("LR-100");
    PlayerAppearance* a = MakeFigure<PlayerAppearance>();
    Frames(1);
    const FirearmDescription& after = KitRecord("LR-100");
    EXPECT_EQ(after.FireRateInMinute, before.FireRateInMinute);
    EXPECT_EQ(after.MagazineCapacity, before.MagazineCapacity);
    EXPECT_EQ(after.Accuracy, before.Accuracy);
    EXPECT_EQ(Id(CharacterOf(*a).GetEquipment(EquipmentPart::Firearm2H)), "LR-100");
    EXPECT_EQ(Id(CharacterOf(*a).GetBody(BodyPart::Head)), "HeadScar");
}
}  // namespace
