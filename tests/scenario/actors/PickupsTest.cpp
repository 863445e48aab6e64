/*
 * Lets the hero touch coins, a level portal and a text area, and times a spawner. A test builds
 * the object, then walks the hero into it with the scripted axis or calls the trigger handler
 * directly with a collider, which repeats a touch at a chosen moment. Results are read from
 * events, sounds, texts and whether objects are still there; pairs of waits just under and just
 * over a delay pin its length.
 */
#include "ActorScene.h"
#include "actors/Coin.h"
#include "actors/Portal.h"
#include "actors/SpaceScript.h"
#include "actors/TextChangePoint.h"
#include "actors/TweenAnimator.h"
#include "level/PlayController.h"
#include "platform/engine/Time.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"

class PickupsTest : public ActorScene {
  protected:
    void SetUp() override {
        ActorScene::SetUp();
        MainCamera();
        Floor(-50.0f, 50.0f);
        hero = Hero();
        ASSERT_TRUE(Landed(hero));
    }
    Collider2D& HeroCollider() const { return *hero->GetObject().GetComponent<BoxCollider2D>(); }

    Player* hero = nullptr;
};

TEST_F(PickupsTest, ACoinRaisesItsEventOnceHoweverOftenItIsTouched) {
    // A list rather than a counter, so one comparison checks both the amount and that it was
    // raised once.
    std::vector<int> raised;
    Subscription s = Coin::CoinsCollectedEvent.Subscribe([&](int v) { raised.push_back(v); });
    Object* root = Object::Instantiate(CoinPrefab(), nullptr,
                                       hero->GetTransform().Position() + Vec2{2.5f, 0.0f});
    Ref<Object> coinObject(root);
    Coin* coin = root->FindChild("container/Coin_Image")->GetComponent<Coin>();
    coin->SetCoinValue(7);
    EXPECT_EQ(root->FindChild("Value")->GetComponent<WorldText>()->text, "7");

    Input::SetScriptAxis(1.0f);
    ASSERT_TRUE(RunUntil([&] { return !raised.empty(); }, 120));
    Input::SetScriptAxis(0.0f);
    EXPECT_EQ(raised, std::vector<int>{7});
    EXPECT_EQ(root->GetComponent<TweenAnimator>()->TriggerCount("Coincollected"), 1);

    // Touches during the fade, even twice in one frame, change nothing.
    coin->OnTriggerEnter2D(HeroCollider());
    coin->OnTriggerEnter2D(HeroCollider());
    // Five frames at 60 per second are about 0.08 s, still inside the fade, so the coin must
    // exist; half a second later it must not.
    Frames(5);
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(AudioOutput::Current().CountPlayed("coin_collect"), 1);
    EXPECT_TRUE(coinObject);
    Seconds(0.5);
    EXPECT_FALSE(coinObject);
}

TEST_F(PickupsTest, AZeroCoinStillSoundsAndReportsAndOnlyTheHeroCollects) {
    std::vector<int> raised;
    Subscription s = Coin::CoinsCollectedEvent.Subscribe([&](int v) { raised.push_back(v); });
    // Far from the hero, so only the direct calls below touch the coin.
    Object* root = Object::Instantiate(CoinPrefab(), nullptr, {20.0f, 1.0f});
    Coin* coin = root->FindChild("container/Coin_Image")->GetComponent<Coin>();
    coin->SetCoinValue(0);
    Object* other = Object::Create("Enemy");
    auto* otherCollider = other->AddComponent<BoxCollider2D>();
    coin->OnTriggerEnter2D(*otherCollider);
    EXPECT_TRUE(raised.empty());
    coin->OnTriggerEnter2D(HeroCollider());
    // A list holding 0 differs from an empty one: the event must come even when nothing is gained.
    EXPECT_EQ(raised, std::vector<int>{0});
    EXPECT_EQ(AudioOutput::Current().CountPlayed("coin_collect"), 1);
}

// Enemy counts matter only on a boss level: 1 in all and 0 dead holds the portal, 2 and 2 opens
// it, while an ordinary level with 3 and 0 completes.
struct PortalCase {
    bool boss;
    int total;
    int dead;
    bool completes;
};

TEST_F(PickupsTest, ThePortalCompletesUnlessABossLevelStillHasEnemiesAlive) {
    // The level controller's counts are read as they stand; its object stays inactive here.
    Object* levelObject = Object::Create("Level");
    // Done before the component is added, so the controller never sits on an active object while
    // the test sets its counts.
    levelObject->SetActive(false);
    PlayController* level = levelObject->AddComponent<PlayController>();
    Object* bar = Object::Create("TopNotification");
    Object* textObject = Object::Create("NotificationText");
    Text* text = textObject->AddComponent<Text>();
    bar->SetActive(false);
    textObject->SetActive(false);

    int x = 10;
    for (PortalCase c : {PortalCase{true, 1, 0, false}, PortalCase{true, 2, 2, true},
                         PortalCase{false, 3, 0, true}}) {
        SCOPED_TRACE(c.boss ? "boss" : "ordinary");
        level->isBossLevel = c.boss;
        level->totalEnemiesCount = c.total;
        level->deadEnemiesCount = c.dead;
        int completed = 0;
        // Lives for one round of the loop, so each portal's events land in its own counter.
        Subscription s = Portal::LevelCompletedEvent.Subscribe([&] { ++completed; });
        Object* gate = Object::Instantiate(PortalPrefab(), nullptr, {static_cast<float>(x), 1.5f});
        Portal* portal = gate->GetComponent<Portal>();
        portal->playController = level;
        portal->topNotification = bar;
        portal->notificationTextObject = textObject;
        // A completed round leaves the hero inactive and the time scale at 0; both are put back
        // before the next walk.
        hero->GetObject().SetActive(true);
        hero->GetTransform().SetPosition({static_cast<float>(x) - 4.0f, 1.2f});
        Time::timeScale = 1.0f;
        text->text.clear();

        Input::SetScriptAxis(1.0f);
        // Waits for either outcome, so a wrong one fails in the checks below instead of running
        // into the limit.
        ASSERT_TRUE(RunUntil([&] { return completed > 0 || bar->ActiveSelf(); }, 120));
        Input::SetScriptAxis(0.0f);
        if (c.completes) {
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(Time::timeScale, 0.0f);
            EXPECT_FALSE(hero->GetObject().ActiveSelf());
            EXPECT_FALSE(bar->ActiveSelf());
        } else {
            EXPECT_EQ(completed, 0);
            EXPECT_EQ(Time::timeScale, 1.0f);
            EXPECT_TRUE(hero->GetObject().ActiveSelf());
            EXPECT_TRUE(textObject->ActiveSelf());
            EXPECT_EQ(text->text, "Kill the boss to complete this level!");
            // Still shown after 1.9 s and hidden by 2.1 s, so the banner's life is about two
            // seconds.
            Seconds(1.9);
            EXPECT_TRUE(bar->ActiveSelf());
            Seconds(0.2);
            EXPECT_FALSE(bar->ActiveSelf());
            EXPECT_FALSE(textObject->ActiveSelf());
            EXPECT_EQ(completed, 0);
        }
        Object::Destroy(gate);
        x += 30;
    }
}

TEST_F(PickupsTest, ATextPointRetextsTheBannerOnEveryTouchAndASpawnerWaitsTwoSeconds) {
    Object* banner = Object::Create("TopNotification");
    Text* text = banner->AddComponent<Text>();
    Object* panel = Object::Create("RunForward");
    Ref<Object> panelRef(panel);
    Object* point = Object::Create("TextPoint");
    point->transform.localPosition = hero->GetTransform().Position() + Vec2{2.0f, 0.0f};
    auto* area = point->AddComponent<BoxCollider2D>();
    area->SetSize({0.5f, 3.0f});
    area->SetTrigger(true);
    auto* change = point->AddComponent<TextChangePoint>();
    change->runForwardPanel = panel;
    change->topNotification = text;
    change->newText = "Jump over the spikes!";

    Input::SetScriptAxis(1.0f);
    ASSERT_TRUE(RunUntil([&] { return !text->text.empty(); }, 120));
    EXPECT_EQ(text->text, "Jump over the spikes!");
    Frames(1);
    EXPECT_FALSE(panelRef);
    // Without this change the second touch would leave the same text and prove nothing.
    text->text = "changed since";
    change->OnTriggerEnter2D(HeroCollider());  // still active, and no panel left to remove
    EXPECT_EQ(text->text, "Jump over the spikes!");

    int spawned = 0;
    Object* spawner = Object::Create("Spawner");
    // The callback counts the objects made, and the name lets the last check find the result in
    // the scene.
    spawner->AddComponent<SpaceScript>()->player = {"Spawned", [&](Object&) { ++spawned; }};
    // Nothing after 1.95 s, one after 2.05 s: this brackets the two-second delay.
    Seconds(1.95);
    EXPECT_EQ(spawned, 0);
    Seconds(0.1);
    EXPECT_EQ(spawned, 1);
    EXPECT_NE(SceneManager::ActiveScene()->Find("Spawned"), nullptr);
}
