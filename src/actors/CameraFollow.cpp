#include "actors/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kPlacementPoll = 0.02f;
// The camera holds this height unless the hero falls well below it.
constexpr float kHeroHeadroom = 6.0f;
constexpr float kRiseBand = 0.1f;
constexpr float kSinkBand = 0.15f;
constexpr float kMoveEpsilon = 0.001f;
// An edge placed exactly on the border lands a rounding error either side of it; within half
// a pixel it counts as on the border, so the camera never jitters past the level's end.
constexpr float kEdgePixels = 0.5f;
}  // namespace

void CameraFollow::Awake() {
    if (!cam) cam = GetObject().GetComponent<Camera>();
    if (!audioSource) audioSource = GetObject().GetComponent<AudioSource>();
    UpdateSoundSettings();
}

void CameraFollow::Start() {
    StartRoutine(PlaceAtLeftEdge());
}

void CameraFollow::OnEnable() {
    subscriptions_.push_back(SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); }));
    for (Subscription& s : SoundSettingsLink::SubscribeAds([this] { StopSoundForAds(); },
                                                           [this] { ResumeSoundAfterAds(); }))
        subscriptions_.push_back(std::move(s));
}

void CameraFollow::OnDisable() {
    subscriptions_.clear();
}

void CameraFollow::UpdateSoundSettings() {
    if (AudioSource* music = audioSource.Get())
        music->SetVolume(KeyValueStore::Main().GetFloat("music_sound", 0.5f));
}

void CameraFollow::StopSoundForAds() {
    if (AudioSource* music = audioSource.Get()) music->SetVolume(0.0f);
}

void CameraFollow::ResumeSoundAfterAds() {
    UpdateSoundSettings();
}

Routine CameraFollow::PlaceAtLeftEdge() {
    while (!target || !leftEdge || !rightEdge) co_await WaitForSeconds{kPlacementPoll};
    Camera* c = cam.Get();
    if (!c) co_return;
    float leftScreenX = c->WorldToScreen(leftEdge->transform.Position()).x;
    if (leftScreenX < -kEdgePixels) {
        // Put the left edge on the screen's left border.
        float x = c->ScreenToWorld({leftScreenX + c->PixelWidth() * 0.5f, 0.0f}).x;
        Vec2 p = GetTransform().Position();
        GetTransform().SetPosition({x, p.y});
    }
    placed_ = true;
}

void CameraFollow::Update() {
    Camera* c = cam.Get();
    Object* hero = target.Get();
    Object* left = leftEdge.Get();
    Object* right = rightEdge.Get();
    if (!c || !hero || !left || !right) return;

    float l = c->WorldToScreen(left->transform.Position()).x;
    float r = c->WorldToScreen(right->transform.Position()).x;
    Vec2 heroPos = hero->transform.Position();
    Vec2 camPos = GetTransform().Position();

    float y = camPos.y;
    float desiredY = std::min(heroPos.y + kHeroHeadroom, kHeldHeight);
    if (desiredY > camPos.y + kRiseBand)
        y += cameraVerticalSpeed * Time::deltaTime;
    else if (desiredY < camPos.y - kSinkBand)
        y -= cameraVerticalSpeed * Time::deltaTime;

    // Follow only towards the side where more level lies beyond the screen.
    float d = heroPos.x - camPos.x;
    float x = camPos.x;
    if ((l < -kEdgePixels && d < 0.0f) || (d > 0.0f && r - c->PixelWidth() > kEdgePixels))
        x = heroPos.x;
    if (std::fabs(x - camPos.x) > kMoveEpsilon) OnCameraXMovementEvent.Raise(x);
    GetTransform().SetPosition({x, y});
}
