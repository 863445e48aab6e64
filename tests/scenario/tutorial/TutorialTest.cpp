// The tutorial scene as the first run reaches it: boot, a hero chosen, "Scenes/Tutorial".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "actors/Player.h"
#include "actors/Portal.h"
#include "backend/EventStore.h"
#include "hub/TutorialController.h"
#include "hub/TutorialPortal.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
Object* Active(const std::string& path) {
    Object* o = SceneManager::Find(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

TutorialController* Tutorial() {
    Scene* s = SceneManager::ActiveScene();
    return s ? s->FindObjectOfType<TutorialController>() : nullptr;
}

class TutorialTest : public ::testing::Test {
  public:  // the cases below call the helpers from their own lambdas
    void TearDown() override { Input::SetScriptAxis(0.0f); }

    // Boot on a fresh folder, choose a hero, and wait for the tutorial to open.
    void Open() {
        run = std::make_unique<GameRun>(dir.Path());
        ASSERT_TRUE(run->Init());
        ASSERT_TRUE(run->RunUntil([] { return Active("Canvas/ButtonsCanvas/ChooseFemale"); }));
        Tap("Canvas/ButtonsCanvas/ChooseFemale");
        ASSERT_TRUE(run->WaitForScene("Scenes/Tutorial"));
        ASSERT_TRUE(run->RunUntil([] { return Tutorial() && Tutorial()->Opened(); }, 600));
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
    void Tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(UiSystem::Tap(SceneManager::Find(path), &why)) << path << ": " << why;
        run->Frames(1);
    }
    Object* Hero() { return Tutorial()->player.Get(); }
    // Puts the hero a few units short of x and runs right until `done` or two seconds pass.
    bool RunTowards(float x, const std::function<bool()>& done) {
        Hero()->transform.SetPosition({x - 4.0f, 1.5f});
        Input::SetScriptAxis(1.0f);
        const bool ok = run->RunUntil(done, 120);
        Input::SetScriptAxis(0.0f);
        return ok;
    }
    // "completedTutorial" as stored on disk right now (what a kill would leave).
    int StoredFlag() {
        KeyValueStore onDisk;
        onDisk.Open(KeyValueStore::FileIn(dir.Path()));
        return onDisk.GetInt("completedTutorial", 0);
    }
    // Waits for the scene to be built again (a restart keeps the path).
    bool WaitForReload(TutorialController* before) {
        Ref<TutorialController> old(before);
        return run->RunUntil([&] { return !old.Get() && Tutorial(); }, 600);
    }

    TempDir dir;
    std::unique_ptr<GameRun> run;
};
}  // namespace

TEST_F(TutorialTest, HintsPauseAndThePortalWhichAloneCompletesIt) {
    Log::Capture log;
    Open();
    TutorialController* t = Tutorial();
    EXPECT_TRUE(log.Contains("Tutorial started"));
    EXPECT_NE(Active("MainCanvas/HoldDevicePanel"), nullptr);
    EXPECT_EQ(Active("MainCanvas/MoveForwardPanel"), nullptr);

    Tap("MainCanvas/HoldDevicePanel/Card/TapButton");
    run->Frames(1);
    EXPECT_EQ(SceneManager::Find("MainCanvas/HoldDevicePanel"), nullptr);
    EXPECT_NE(Active("MainCanvas/MoveForwardPanel"), nullptr);

    // The first hint trigger rewrites the banner and removes the second panel.
    Text* hint = SceneManager::Find("HUDCanvas/TopNotification/Text")->GetComponent<Text>();
    ASSERT_TRUE(
        RunTowards(16.0f, [&] { return hint->text == "Tap JUMP to hop up onto the ledge"; }));
    run->Frames(1);
    EXPECT_EQ(SceneManager::Find("MainCanvas/MoveForwardPanel"), nullptr);

    Tap("HUDCanvas/TopMenuPanel/PauseButton");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_NE(Active("MainCanvas/PausePanel"), nullptr);
    EXPECT_EQ(Active("HUDCanvas/TopMenuPanel"), nullptr);
    Tap("MainCanvas/PausePanel/Card/ResumeButton");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Active("MainCanvas/PausePanel"), nullptr);
    EXPECT_NE(Active("HUDCanvas/TopMenuPanel"), nullptr);

    // Only the object named "Player" counts at the portal.
    int raised = 0, levelEnds = 0;
    Subscription s = TutorialPortal::TutorialCompletedEvent.Subscribe([&] { ++raised; });
    Subscription l = Portal::LevelCompletedEvent.Subscribe([&] { ++levelEnds; });
    const float portalX = t->portalPositionX;
    Hero()->name = "Recruit";
    EXPECT_FALSE(RunTowards(portalX, [&] { return raised > 0; }));
    EXPECT_GT(Hero()->transform.Position().x, portalX);  // it went through
    EXPECT_FALSE(t->Completed());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Hero()->ActiveSelf());
    EXPECT_EQ(StoredFlag(), 0);

    Hero()->name = "Player";
    ASSERT_TRUE(RunTowards(portalX, [&] { return raised > 0; }));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(levelEnds, 0);  // the tutorial's portal ends no level
    EXPECT_TRUE(t->Completed());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(Hero()->ActiveSelf());
    EXPECT_EQ(StoredFlag(), 1);  // flushed at once
    EXPECT_NE(Active("MainCanvas/TutorialCompletedPanel"), nullptr);
    EXPECT_EQ(Active("HUDCanvas/TopMenuPanel"), nullptr);
    EXPECT_TRUE(log.Contains("Tutorial completed"));

    // The loading display runs with time still stopped.
    Tap("MainCanvas/TutorialCompletedPanel/Card/MainMenuButton");
    EXPECT_NE(Active("MainCanvas/LoadingPanel"), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Text* loading = SceneManager::Find("MainCanvas/LoadingPanel/LoadingText")->GetComponent<Text>();
    EXPECT_EQ(loading->text.rfind("Loading...", 0), 0u) << loading->text;
    ASSERT_TRUE(run->WaitForScene("Scenes/MainMenu", 600));

    // Reported on the way: the game's own start and completion (the latter on leaving), and
    // the app-analytics service's tutorial events and the way out taken.
    auto reported = [&](const std::string& name) {
        EventStore store;
        if (!store.Open(dir.File("backend.db"), true)) return false;
        for (const StoredEvent& e : store.ListEvents())
            if (e.name == name &&
                e.body.find("\"tutorial_name\":\"GAMEPLAY\"") != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(run->RunUntil([&] { return reported("complete_tutorial"); }, 1200));
    EXPECT_TRUE(reported("start_tutorial"));
    std::ifstream in(dir.File("app_analytics.jsonl"));
    const std::string appEvents((std::istreambuf_iterator<char>(in)), {});
    size_t at = 0;
    for (const char* name :
         {"tutorial_begin", "tutorial_complete", "tutorial_complete_main_menu_clicked"}) {
        at = appEvents.find(std::string("\"") + name + "\"", at);
        EXPECT_NE(at, std::string::npos) << name << " in order, in:\n" << appEvents;
    }
}

TEST_F(TutorialTest, TheJumpKeyTakesThePanelsWayOnIntoTheSelectedLevel) {
    Open();
    auto press = [&] {
        Input::SetScriptJump(true);
        run->Frames(2);
        Input::SetScriptJump(false);
        run->Frames(1);
    };
    press();  // the welcome card goes, as with its button
    EXPECT_EQ(SceneManager::Find("MainCanvas/HoldDevicePanel"), nullptr);
    TutorialController* t = Tutorial();
    ASSERT_TRUE(RunTowards(t->portalPositionX, [&] { return t->Completed(); }));
    press();  // PLAY
    ASSERT_TRUE(run->WaitForScene("Scenes/Level", 600));
    EXPECT_EQ(KeyValueStore::Main().GetInt("completedTutorial", 0), 1);
}

TEST_F(TutorialTest, DeathOrARestartStartsTheTutorialOverStoringNothing) {
    Open();
    Tap("MainCanvas/HoldDevicePanel/Card/TapButton");
    struct Case {
        const char* name;
        std::function<void(TutorialTest&)> end;
        const char* restart;
    };
    const Case cases[] = {
        {"killed by an alien",
         [](TutorialTest& test) {
             auto* hero = test.Hero()->GetComponent<Player>();
             hero->Damage(hero->health + 1, PlayerDamageType::EnemyDamage, test.Hero()->transform);
         },
         "MainCanvas/LoseGamePanel/Card/RestartButton"},
        {"on the spikes",
         [](TutorialTest& test) {
             // Dropped into the spike pit between the ledge and the alien.
             test.Hero()->transform.SetPosition({20.5f * 2.56f, 1.0f});
         },
         "MainCanvas/LoseGamePanel/Card/RestartButton"},
        {"restarted from the pause panel",
         [](TutorialTest& test) { test.Tap("HUDCanvas/TopMenuPanel/PauseButton"); },
         "MainCanvas/PausePanel/Card/RestartButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialController* t = Tutorial();
        c.end(*this);
        ASSERT_TRUE(run->RunUntil([&] { return t->Dead() || t->Paused(); }, 240));
        EXPECT_EQ(Time::timeScale, 0.0f);
        if (t->Dead()) {
            EXPECT_NE(Active("MainCanvas/LoseGamePanel"), nullptr);
            EXPECT_EQ(Active("HUDCanvas/TopMenuPanel"), nullptr);  // no pausing the dead
        }
        Tap(c.restart);
        ASSERT_TRUE(WaitForReload(t));
        // Time stays stopped until the new scene opens and lets it run.
        EXPECT_EQ(Time::timeScale, 0.0f);
        ASSERT_TRUE(run->RunUntil([] { return Time::timeScale == 1.0f; }, 60));
        EXPECT_NE(Active("MainCanvas/HoldDevicePanel"), nullptr);
        EXPECT_EQ(StoredFlag(), 0);
        EXPECT_EQ(KeyValueStore::Main().GetInt("completedTutorial", 0), 0);
        Tap("MainCanvas/HoldDevicePanel/Card/TapButton");
    }
}
