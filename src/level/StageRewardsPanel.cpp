/*
 * Shows the rewards of the level just played and animates a ring of sparks when they are
 * collected. The panel and the burst do not call each other: the burst subscribes to the panel's
 * collect event and, for the doubled reward, to PlayController's StageRewards2XAdShownEvent rather
 * than to the 2X click. Update drives the whole burst from age_, where a negative value means
 * idle.
 */
#include "level/StageRewardsPanel.h"

#include <algorithm>
#include <cmath>

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "level/PlayController.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using CustomAnalytics::StaticAnalyticsEvents;

void StageRewardsPanel::Start() {
    const LevelParameters level = PlayController::BuildLevelParameters();
    if (Text* t = coinsRewardText.Get()) t->text = std::to_string(level.coinsReward);
    if (Text* t = gemsRewardText.Get()) t->text = std::to_string(level.gemsReward);
    if (Text* t = xpRewardText.Get()) t->text = std::to_string(level.xpReward);
    // The whole gems line is hidden for a reward of 0, although its text has been filled.
    if (Object* line = gemsRewardLine.Get()) line->SetActive(level.gemsReward > 0);
    if (Text* t = rewardsPopupTitleText.Get())
        t->text = "STAGE " + std::to_string(level.levelNumber) + " REWARDS";
}

void StageRewardsPanel::ClickCollect() {
    StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("collect_rewards_clicked"));
    CollectButtonClicked.Raise();
}

void StageRewardsPanel::ClickCollect2X() {
    Collect2XButtonClicked.Raise();
    StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine("collect_rewards_2x_clicked"));
}

void StageRewardsParticleSystem::OnEnable() {
    volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f);
    subs_.push_back(SoundSettingsLink::Subscribe(
        [this] { volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f); }));
    subs_.push_back(StageRewardsPanel::CollectButtonClicked.Subscribe([this] { Play(); }));
    subs_.push_back(PlayController::StageRewards2XAdShownEvent.Subscribe([this] { Play(); }));
    // Sparks stay hidden until the first Update after Play turns them on.
    for (auto& s : sparks)
        if (Object* o = s.Get()) o->SetActive(false);
}

void StageRewardsParticleSystem::OnDisable() {
    // OnEnable adds three handles each time, so the list is emptied here; if they piled up, one
    // collect would call Play several times after a re-enable.
    subs_.clear();
}

void StageRewardsParticleSystem::Play() {
    // Zero wakes Update. A call during a running burst restarts it from the centre and still adds
    // to played_.
    age_ = 0.0f;
    played_ += 1;
    if (particleSound) {
        Camera* camera = Camera::Main();
        AudioSource::PlayClipAtPoint(
            particleSound, camera ? camera->GetObject().transform.Position() : Vec2{}, volume);
    }
}

void StageRewardsParticleSystem::Update() {
    if (age_ < 0.0f) return;
    age_ += Time::unscaledDeltaTime;
    // Progress from 0 to 1, clamped so that a long frame cannot push the sparks past their reach
    // or the alpha below 0.
    const float k = std::min(age_ / lifetime, 1.0f);
    const size_t n = sparks.size();
    for (size_t i = 0; i < n; ++i) {
        Object* o = sparks[i].Get();
        if (!o) continue;
        o->SetActive(k < 1.0f);
        // Spreads the sparks evenly over a full turn: with 8 sparks, number 2 sits at a quarter
        // turn. A missing spark leaves its gap, as its index still counts, and an empty list never
        // reaches this division.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // Halfway through (k = 0.5) the factor is already 0.75, which is 195 of the default 260
        // units.
        const float r = reach * (1.0f - (1.0f - k) * (1.0f - k));  // fast out, slow at the end
        if (auto* rt = o->GetComponent<RectTransform>())
            rt->anchoredPosition = {std::cos(angle) * r, std::sin(angle) * r};
        if (auto* img = o->GetComponent<Image>()) img->color.a = 1.0f - k;
    }
    // Goes idle only after the loop has run once with k at 1, the pass that hides the sparks.
    if (k >= 1.0f) age_ = -1.0f;
}
