/*
 * Checks the ready-made heroes a player can choose between. Each figure takes its item names from
 * the hero's row when it starts and is drawn from them, while the game state stays as it was until
 * SelectCharacter makes the items owned and equipped. A hero without a row goes the same way with
 * the names set on the figure itself.
 */
#include <algorithm>

#include "looks/CharacterAppearance.h"
#include "scenario/looks/LooksFixture.h"

namespace {
using ChooseYourHero::CharacterName;

// One expected row: the item names as the catalogue spells them and the label that ButtonName must
// return.
struct Hero {
    CharacterName name;
    LooksNames looks;
    const char* button;
};

// Lets GoogleTest print a failing parameter by its label.
std::ostream& operator<<(std::ostream& os, const Hero& h) {
    return os << h.button;
}

class ReadyMadeHeroTest : public LooksFixture, public ::testing::WithParamInterface<Hero> {};

// Counts exact matches, so an item added twice shows up as 2, which a simple search would miss.
int Count(const std::vector<std::string>& list, const std::string& name) {
    return static_cast<int>(std::count(list.begin(), list.end(), name));
}

TEST_P(ReadyMadeHeroTest, ShowsItsItemsAndChoosingItOwnsAndEquipsThemOnce) {
    const Hero& hero = GetParam();
    CharacterAppearance* a = MakeFigure<CharacterAppearance>();
    a->characterName = hero.name;
    Frames(1);  // starts: the names come from the hero's row

    Character& c = CharacterOf(*a);
    // The rows hold catalogue names while the figure reports sprite group names, so Item
    // translates between them: "CoolBoy" is drawn as "Bonus/CoolBoy".
    EXPECT_EQ(Id(c.GetEquipment(EquipmentPart::Helmet)),
              Item(hero.looks.helmet).spriteGroupEntry.name);
    EXPECT_EQ(Id(c.GetEquipment(EquipmentPart::Armor)),
              Item(hero.looks.clothes).spriteGroupEntry.name);
    EXPECT_EQ(Id(c.GetBody(BodyPart::Head)), Item(hero.looks.face).spriteGroupEntry.name);
    EXPECT_EQ(Id(c.GetBody(BodyPart::Hair)), Item(hero.looks.hair).spriteGroupEntry.name);
    EXPECT_EQ(Id(c.GetBody(BodyPart::Eyes)), Item(hero.looks.eyes).spriteGroupEntry.name);
    EXPECT_EQ(Id(c.GetEquipment(EquipmentPart::Firearm2H)), "PR-9000");  // the game state's weapon
    // Nothing is owned or equipped by just looking.
    EXPECT_EQ(game_->currentClothes(), "UberSoldier");

    int chosen = 0;
    Subscription sub = CharacterAppearance::ChooseCharacter.Subscribe([&] { ++chosen; });
    a->SelectCharacter();
    a->SelectCharacter();  // a second tap owns nothing twice
    // The event is raised on every tap, even when the second one has nothing left to add.
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(game_->currentHelmet(), hero.looks.helmet);
    EXPECT_EQ(game_->currentClothes(), hero.looks.clothes);
    EXPECT_EQ(game_->currentFace(), hero.looks.face);
    EXPECT_EQ(game_->currentHair(), hero.looks.hair);
    EXPECT_EQ(game_->currentEyes(), hero.looks.eyes);
    // Exactly one, also for Evil, whose Headband and UberSoldier are owned before the first tap.
    EXPECT_EQ(Count(game_->purchasedHelmets(), hero.looks.helmet), 1);
    EXPECT_EQ(Count(game_->purchasedArmor(), hero.looks.clothes), 1);
    EXPECT_EQ(Count(game_->purchasedFaces(), hero.looks.face), 1);
    EXPECT_EQ(Count(game_->purchasedHair(), hero.looks.hair), 1);
    EXPECT_EQ(Count(game_->purchasedEyes(), hero.looks.eyes), 1);
    // What the player owned before stays owned.
    EXPECT_EQ(Count(game_->purchasedHelmets(), "Headband"), 1);
    EXPECT_EQ(Count(game_->purchasedHelmets(), "None"), 1);
    EXPECT_EQ(Count(game_->purchasedArmor(), "UberSoldier"), 1);
    EXPECT_EQ(Count(game_->purchasedEyes(), "Male"), 1);
    EXPECT_EQ(CharacterAppearance::ButtonName(hero.name), hero.button);
}

// The labels double as test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Heroes, ReadyMadeHeroTest,
    ::testing::Values(
        Hero{CharacterName::Female, {"None", "Medic", "Head", "ArielStyle 1", "Female"}, "FEMALE"},
        Hero{CharacterName::Adventurer,
             {"AdventurerCap", "Adventurer", "HeadScar", "CoolBoy", "Male"},
             "ADVENTURER"},
        Hero{CharacterName::Evil, {"Headband", "UberSoldier", "THead", "Mohawk", "Male"}, "EVIL"}),
    [](const auto& info) { return std::string(info.param.button); });

using OtherHeroTest = LooksFixture;

TEST_F(OtherHeroTest, AHeroWithoutARowKeepsItsAuthoredItemsAndReportsNoButton) {
    // The value 7 has no row of its own, so no names are filled in at start.
    const auto other = static_cast<CharacterName>(7);
    CharacterAppearance* a = MakeFigure<CharacterAppearance>();
    a->characterName = other;
    // Set before the first frame, because that is when the figure starts and draws itself.
    a->helmet = "Beret";
    a->clothes = "Rock";
    a->face = "Bearded";
    a->hair = "Leaky";
    a->eyes = "Sleepy";
    Frames(1);
    EXPECT_EQ(a->clothes, "Rock");
    EXPECT_EQ(Id(CharacterOf(*a).GetEquipment(EquipmentPart::Armor)), "Rock");
    EXPECT_EQ(Id(CharacterOf(*a).GetBody(BodyPart::Hair)), "Basic/Leaky");
    EXPECT_EQ(CharacterAppearance::ButtonName(other), "");
    LooksNames ignored;
    EXPECT_FALSE(CharacterAppearance::ReadyMadeLooks(other, ignored));
    // Choosing works without a row too: the authored names are what gets owned and equipped.
    a->SelectCharacter();
    EXPECT_EQ(game_->currentClothes(), "Rock");
    EXPECT_TRUE(CharacterAppearance::IsItemPurchased(Item("Rock")));
}
}  // namespace
