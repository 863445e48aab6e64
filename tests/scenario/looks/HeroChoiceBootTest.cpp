/*
 * Boots the whole game on an empty directory against a local backend and follows a first run:
 * three hero cards appear, one is chosen, and the tutorial loads with that hero's outfit recorded.
 * The cards are checked twice, by the armour each character wears and by pixels read back from the
 * off-screen picture. The choice is then confirmed from the other end, by the click event the
 * backend has stored.
 */
#include <algorithm>
#include <filesystem>

#include "backend/LocalBackend.h"
#include "core/GameController.h"
#include "looks/CharacterAppearance.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
// Gives null both for a missing object and for one hidden by itself or a parent, so one check
// covers presence and visibility.
Object* Shown(const std::string& path) {
    Object* o = SceneManager::Find(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

// The button name is searched with its quotes, so only a whole value matches, not part of a longer
// one.
bool Reported(const LocalBackend& backend, const std::string& button) {
    for (const StoredEvent& e : backend.Store().ListEvents())
        if (e.name == "ui_click_button" &&
            e.body.find("\"CHOOSE_YOUR_HERO\"") != std::string::npos &&
            e.body.find("\"" + button + "\"") != std::string::npos)
            return true;
    return false;
}

TEST(HeroChoiceBootTest, FirstRunShowsThreeDrawnHeroesAndChoosingOneStartsTheTutorial) {
    TempDir dir;
    LocalBackend backend;
    BackendOptions bo;
    bo.dbPath = dir.File("backend-test.db");
    ASSERT_TRUE(backend.Start(bo));
    AppOptions o;
    o.backendUrl = backend.BaseUrl();
    o.screenshotDir = dir.File("shots");
    o.screenshotEvery = 1000000;  // off-screen pixels, no files
    GameRun run(dir.Path(), o);
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.RunUntil([] { return Shown("Canvas/ChooseYourHeroTab") != nullptr; }));
    run.Frames(2);

    Renderer& renderer = run.App().GetRenderer();
    const char* heroes[] = {"Female", "Adventurer", "Evil"};
    // Matched to heroes by position, so the two lists must keep the same order.
    const char* armour[] = {"Medic", "Adventurer", "UberSoldier [Paint]"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(heroes[i]);
        const std::string card = std::string("Canvas/ChooseYourHeroTab/") + heroes[i];
        Object* view = Shown(card + "/View");
        ASSERT_NE(view, nullptr);
        Character* c = view->GetComponent<CharacterView>()->character.Get();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->GetEquipment(EquipmentPart::Armor), nullptr);
        EXPECT_EQ(c->GetEquipment(EquipmentPart::Armor)->id, armour[i]);
        // The figure is drawn in its box: many pixels there differ from the bare card.
        Rect box = UiSystem::ScreenRectOf(*view);
        // A point three pixels in from the box's corner is taken as the bare card's colour.
        auto cardPixel =
            renderer.ReadPixel(static_cast<int>(box.x + 3), static_cast<int>(box.y + 3));
        int figure = 0;
        // Every third pixel is sampled both ways, so 300 differing samples stand for roughly 2700
        // pixels of figure.
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); y += 3)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); x += 3)
                figure += renderer.ReadPixel(x, y) != cardPixel ? 1 : 0;
        EXPECT_GT(figure, 300);
        EXPECT_NE(Shown("Canvas/ButtonsCanvas/Choose" + std::string(heroes[i])), nullptr);
    }

    std::string why;
    ASSERT_TRUE(UiSystem::Tap(SceneManager::Find("Canvas/ButtonsCanvas/ChooseFemale"), &why))
        << why;
    ASSERT_TRUE(run.WaitForScene("Scenes/Tutorial"));
    GameController& game = *GameController::Instance;
    EXPECT_EQ(game.currentHelmet(), "None");
    EXPECT_EQ(game.currentClothes(), "Medic");
    EXPECT_EQ(game.currentFace(), "Head");
    EXPECT_EQ(game.currentHair(), "ArielStyle 1");
    EXPECT_EQ(game.currentEyes(), "Female");
    const auto owned = game.purchasedArmor();
    // Exactly one entry: the chosen armour is owned, and not added twice.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "Medic"), 1);
    // The event arrives some frames after the tap, so it is waited for. Checking for "EVIL" only
    // afterwards gives a wrongly sent event time to show up too.
    ASSERT_TRUE(run.RunUntil([&] { return Reported(backend, "FEMALE"); }));
    EXPECT_FALSE(Reported(backend, "EVIL"));
    run.Stop();
    backend.Stop();
}
}  // namespace
