/*
 * Opens the classic main menu and the level select on the shipped planet data and checks what they
 * choose, show and allow for a given progress. Each test sets the player's progress in game_
 * first, then builds the real scene through Open(), because the controllers pick their starting
 * selection from that progress. Taps are made by calling the controller's click methods directly,
 * and the outcome is read from the scene's objects, from game_ and from the path of the active
 * scene.
 */
#include "content/ContentRecords.h"
#include "content/classic/ClassicScenes.h"
#include "core/RecordsLoader.h"
#include "hub/ClassicMainMenu.h"
#include "hub/SelectLevel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameStateFixture.h"

// The classic main menu and level select on the shipped planets.
namespace {
class ClassicMenusTest : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
        ASSERT_TRUE(r.ok) << r.error;
        ContentRecords::Set(r.records);
        // The fixture keeps its own copy because the loaded result ends with SetUp, while the
        // tests hold references into the planet list.
        planets_ = r.records.planets;
        game_->planetsCollection = planets_;
        game_->SetEnabled(false);
        // Empty builders let a controller switch to these scenes without building them, so only
        // the arrival is checked. Open() registers the real builder for the scene under test.
        for (const char* path : {"Scenes/SelectLevel", "Scenes/Level", "Scenes/MainMenu"})
            SceneManager::Register(path, [](SceneBuild&) {});
    }
    // Loads the scene with its real builder and returns the controller found on the named object.
    // The name must exist in the scene, as the lookup is used unchecked. The two frames give the
    // controller time to set itself up before a test reads it.
    template <class T>
    T* Open(const char* path, void (*build)(SceneBuild&), const char* controller) {
        SceneManager::Register(path, build);
        SceneManager::LoadSceneNow(path);
        Frames(2);
        return SceneManager::Find(controller)->GetComponent<T>();
    }
    // Waits up to 30 frames for the path to become active, since a click need not change the scene
    // on the same frame.
    bool InScene(const std::string& path) {
        return RunUntil([&] { return SceneManager::ActiveScene()->Path() == path; }, 30);
    }
    // Looks at the object's own switch and not at its parents. A null object counts as not shown,
    // so a check for "not shown" also passes when the child does not exist.
    static bool Shown(Object* o) { return o && o->ActiveSelf(); }
    PlanetsCollection planets_;
};
}  // namespace

TEST_F(ClassicMenusTest, TheMenuSelectsTheFirstUnfinishedPlanetAndIgnoresLockedOnes) {
    ASSERT_GE(planets_.PlanetParameters.size(), 3u);
    const PlanetParameters& first = planets_.PlanetParameters[0];
    const PlanetParameters& locked = planets_.PlanetParameters.back();
    ASSERT_GT(locked.requiredLevel, 1) << "the test wants a planet above level 1";
    game_->userXP(600);  // user level 4: the second planet is open, the last is not
    ASSERT_LE(planets_.PlanetParameters[1].requiredLevel, game_->userLevel());
    ASSERT_GT(locked.requiredLevel, game_->userLevel());
    // The first planet played through: the second is the first with levels left.
    game_->SetCompletedLevelsForPlanet(
        first.name, static_cast<int>(first.levelsCollection.levelParameters.size()));
    auto* menu = Open<MainMenuController>("Scenes/ClassicMainMenu", BuildClassicMainMenuScene,
                                          "MainMenuController");
    EXPECT_EQ(menu->selectedPlanetId, 1);
    EXPECT_EQ(game_->selectedPlanetLevelCollection.worldName,
              planets_.PlanetParameters[1].levelsCollection.worldName);
    ASSERT_EQ(menu->planets.size(), planets_.PlanetParameters.size());
    EXPECT_FALSE(Shown(menu->planets[0]->FindChild("Select")));
    EXPECT_TRUE(Shown(menu->planets[1]->FindChild("Select")));
    Object* last = menu->planets.back().Get();
    EXPECT_TRUE(Shown(last->FindChild("Icon_Lock")));
    EXPECT_EQ(last->FindChild("Text_Required_Level")->GetComponent<Text>()->text,
              "Required Level " + std::to_string(locked.requiredLevel));

    // A locked planet ignores the tap; an open one is chosen and opens the level select.
    menu->OnPlanetClicked(static_cast<int>(menu->planets.size()) - 1);
    // Gives a wrongly started scene change time to happen before the path is checked.
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveScene()->Path(), "Scenes/ClassicMainMenu");
    EXPECT_EQ(menu->selectedPlanetId, 1);
    // Planet 0 has no levels left but is still open, so being finished must not block the tap.
    menu->OnPlanetClicked(0);
    EXPECT_TRUE(InScene("Scenes/SelectLevel"));
    EXPECT_EQ(game_->selectedPlanetLevelCollection.worldName, first.levelsCollection.worldName);
}

TEST_F(ClassicMenusTest, TheLevelSelectStartsOnTheNextLevelAndPlaysOnlyReachedOnes) {
    const LevelsCollection& green = planets_.PlanetParameters[0].levelsCollection;
    game_->selectedPlanetLevelCollection = green;
    // Levels are selected by index from 0. Three completed levels are indexes 0 to 2, so the next
    // one to play is index 3, and its title shows the levelNumber from the data.
    game_->SetCompletedLevelsForPlanet(green.worldName, 3);
    auto* select =
        Open<LevelController>("Scenes/SelectLevel", BuildSelectLevelScene, "LevelController");
    EXPECT_EQ(select->selectedLevelId, 3);
    EXPECT_TRUE(select->foundActiveLevel);
    EXPECT_TRUE(Shown(select->rewardsPopup.Get()));
    EXPECT_EQ(select->popupTitleText->text,
              "LEVEL " + std::to_string(green.levelParameters[3].levelNumber));
    auto button = [&](int i) { return select->entries[i]->FindChild("Stage/LevelButton"); };
    // The selected level has the active frame, a completed one is blue and one not yet reached is
    // grey.
    EXPECT_EQ(button(3)->GetComponent<Image>()->color, select->stageFrameActive);
    EXPECT_EQ(button(2)->GetComponent<Image>()->color, select->stageFrameBlue);
    EXPECT_EQ(button(4)->GetComponent<Image>()->color, select->stageFrameGrey);
    EXPECT_TRUE(Shown(button(2)->FindChild("Checkmark")));
    EXPECT_FALSE(Shown(button(3)->FindChild("Checkmark")));
    EXPECT_FALSE(Shown(select->entries[0]->FindChild("Path/Path_Left")));  // the first level

    // Level 4 is not reached: it can be selected and takes the active frame, but the play button
    // goes away. Level 3 falls back to blue, not grey, because it is open although not completed.
    select->OnLevelButtonClicked(4);
    EXPECT_FALSE(Shown(select->playButton.Get()));
    EXPECT_EQ(button(4)->GetComponent<Image>()->color, select->stageFrameActive);
    EXPECT_EQ(button(3)->GetComponent<Image>()->color, select->stageFrameBlue);
    // A completed level can be played again. The button returns, and pressing play must hand index
    // 2 to the game, not the starting index 3.
    select->OnLevelButtonClicked(2);
    EXPECT_TRUE(Shown(select->playButton.Get()));
    select->OnPlayButtonClicked();
    EXPECT_TRUE(InScene("Scenes/Level"));
    EXPECT_EQ(game_->selectedLevelId, 2);
}
