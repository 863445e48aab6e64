#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class AudioSource;
class Camera;

/// The level camera. Follows the hero's x exactly, but never past the level's left and right
/// edge markers; holds its height and only sinks when the hero falls low (a dead band of
/// -0.15..+0.1). Announces each horizontal move with OnCameraXMovementEvent. Also carries the
/// level music, whose volume follows "music_sound" and is 0 while an advertisement plays.
class CameraFollow : public Component {
  public:
    using OnCameraXMovement = Event<float>;

    /// The camera never rises above this height, however high the hero jumps.
    static constexpr float kHeldHeight = 2.5f;

    /// Raised with the new x whenever the camera moved horizontally (more than 0.001).
    static inline OnCameraXMovement OnCameraXMovementEvent;

    /// The hero's object, and the markers of the level's horizontal ends (set by the level).
    Ref<Object> target;
    Ref<Object> leftEdge;
    Ref<Object> rightEdge;
    /// The camera and the music source on this object.
    Ref<Camera> cam;
    Ref<AudioSource> audioSource;
    float cameraVerticalSpeed = 5.0f;

    /// Music volume back to "music_sound".
    void UpdateSoundSettings();
    /// Music volume 0 while an advertisement plays.
    void StopSoundForAds();
    void ResumeSoundAfterAds();
    /// True once the camera has been placed at the left edge (targets and edges known).
    bool Placed() const { return placed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    Routine PlaceAtLeftEdge();
    bool placed_ = false;
    std::vector<Subscription> subscriptions_;
};
