/*
 * Checks how the camera rig tracks the hero across a level 110 units wide, along with the music
 * source it carries and a background layer that listens to the camera's movement event. The
 * fixture builds the floor, rig, hero and two edge markers, wires them into the follower and runs
 * frames until the hero has landed and the camera is placed. The tests then drive the hero by
 * script axis or by moving its body, or raise the movement event themselves.
 */
#include <vector>

#include "ActorScene.h"
#include "actors/CameraFollow.h"
#include "actors/Parallex.h"
#include "actors/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"

class CameraTest : public ActorScene {
  protected:
    void SetUp() override {
        ActorScene::SetUp();
        // The floor reaches 5 units past both edge markers, so a hero walking beyond an edge still
        // has ground under it.
        Floor(kLeft - 5.0f, kRight + 5.0f);
        // The camera starts far right of the level's start, as a scene may place it.
        rig = Object::Instantiate(CameraRigPrefab(), nullptr, {30.0f, 2.5f});
        follow = rig->GetComponent<CameraFollow>();
        hero = Hero({kLeft + 3.0f, 1.5f});
        Object* left = Object::Create("LeftEdge");
        left->transform.localPosition = {kLeft, 0.0f};
        Object* right = Object::Create("RightEdge");
        right->transform.localPosition = {kRight, 0.0f};
        follow->target = &hero->GetObject();
        follow->leftEdge = left;
        follow->rightEdge = right;
        // Subscribed before the first frames run, so an event raised while the camera is being
        // placed would also land in raised, and the first test expects none.
        moves = CameraFollow::OnCameraXMovementEvent.Subscribe(
            [this](float x) { raised.push_back(x); });
        ASSERT_TRUE(Landed(hero));
        ASSERT_TRUE(follow->Placed());
    }
    float CamX() const { return rig->transform.Position().x; }
    float CamY() const { return rig->transform.Position().y; }
    float HeroX() const { return hero->GetTransform().Position().x; }

    static constexpr float kLeft = -10.0f;
    static constexpr float kRight = 100.0f;
    Object* rig = nullptr;
    CameraFollow* follow = nullptr;
    Player* hero = nullptr;
    std::vector<float> raised;
    Subscription moves;
};

TEST_F(CameraTest, HoldsAtTheLeftEdgeAndFollowsOncePastTheCentre) {
    Camera* cam = rig->GetComponent<Camera>();
    // Placed so that the left edge sits on the screen's left border.
    EXPECT_NEAR(CamX(), kLeft + cam->ViewWidth() * 0.5f, 1e-3f);
    const float held = CamX();

    Input::SetScriptAxis(-1.0f);
    // At 12 units a second this is at most 6 units, from -7 to -13, still on the floor that starts
    // at -15.
    Frames(30);
    EXPECT_FLOAT_EQ(CamX(), held);
    Input::SetScriptAxis(1.0f);
    // Stops at the first frame with the hero no more than 0.5 left of the centre. A frame covers
    // about 0.2 units at full speed, so the hero is still short of the centre by roughly 0.3 or
    // more.
    ASSERT_TRUE(RunUntil([&] { return HeroX() < held - 0.5f ? false : true; }, 300));
    EXPECT_FLOAT_EQ(CamX(), held);  // still left of the centre: the camera waits
    EXPECT_TRUE(raised.empty());

    ASSERT_TRUE(RunUntil([&] { return HeroX() > held + 5.0f; }, 300));
    Frames(1);
    EXPECT_FLOAT_EQ(CamX(), HeroX());
    ASSERT_FALSE(raised.empty());
    EXPECT_FLOAT_EQ(raised.back(), CamX());
    EXPECT_FLOAT_EQ(CamY(), 2.5f);

    // Walking back left follows too, now that more level lies to the left of the screen.
    Input::SetScriptAxis(-1.0f);
    // Ten frames take back about 2 of the 5 units gained, so the camera stays clear of the
    // position where the left edge would hold it.
    Frames(10);
    EXPECT_FLOAT_EQ(CamX(), HeroX());
}

TEST_F(CameraTest, SinksTowardsAFallingHeroAtItsOwnSpeedAndStopsInTheDeadBand) {
    // Without gravity or speed the hero hangs at -6, so only the camera moves and its own speed
    // can be measured.
    hero->Body()->SetGravityScale(0.0f);
    hero->GetTransform().SetPosition({HeroX(), -6.0f});
    hero->Body()->SetVelocity({});
    float y0 = CamY();
    Frames(15);
    EXPECT_NEAR(CamY(), y0 - 5.0f * 0.25f, 0.1f);  // 5 units a second
    Frames(60);
    // It stops as soon as the wanted height 0 is within 0.15 below it.
    EXPECT_LE(CamY(), 0.15f + 1e-4f);
    // The camera moves 5 / 60, about 0.083, in a frame, so the step that enters the dead band can
    // end no lower than about 0.067.
    EXPECT_GT(CamY(), 0.15f - 5.0f / 60.0f - 1e-4f);
}

TEST_F(CameraTest, MusicFollowsTheSettingAndFallsSilentForAdvertisements) {
    auto* music = rig->GetComponent<AudioSource>();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    KeyValueStore::Main().SetFloat("music_sound", 0.8f);
    follow->UpdateSoundSettings();
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    follow->StopSoundForAds();
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    follow->ResumeSoundAfterAds();
    // Resuming brings back the stored 0.8, not the 0.5 the music started with.
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
}

TEST_F(CameraTest, AHalfSpeedLayerMovesHalfAsFarAndStepsItsStartEveryTwoWidths) {
    Object* layer = Object::Create("Layer");
    layer->transform.localPosition = {0.0f, 5.0f};
    auto* sprite = layer->AddComponent<SpriteRenderer>();
    sprite->size = {20.0f, 10.0f};
    auto* parallax = layer->AddComponent<Parallex>();
    parallax->parallexEffect = 0.5f;
    Frames(1);
    float start = parallax->startPos;
    EXPECT_FLOAT_EQ(parallax->length, 20.0f);
    EXPECT_FLOAT_EQ(layer->transform.Position().x, 0.5f * CamX() + start);

    // Raised by hand with chosen positions and no frame in between, so the rig's own movement
    // cannot disturb the numbers.
    CameraFollow::OnCameraXMovementEvent.Raise(30.0f);
    EXPECT_FLOAT_EQ(layer->transform.Position().x, 15.0f + start);
    EXPECT_FLOAT_EQ(parallax->startPos, start);  // 15 is not past start + 20
    // At effect 0.5 the camera gains half a unit on the layer per unit travelled, so one width of
    // 20 is used up after 40 units: 42 * 0.5 = 21 passes it, 30 * 0.5 = 15 does not.
    CameraFollow::OnCameraXMovementEvent.Raise(42.0f);
    EXPECT_FLOAT_EQ(parallax->startPos, start + 20.0f);  // 21 is
    EXPECT_FLOAT_EQ(layer->transform.Position().y, 5.0f);
}
