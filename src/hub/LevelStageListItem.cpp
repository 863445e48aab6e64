/*
 * Draws one level item and keeps the selection exclusive across the map. A tap raises a static
 * event with the level number; each enabled item compares it with its own number, selects or
 * deselects itself and redraws. The chosen level is left in GameController.
 */
#include "hub/LevelStageListItem.h"

#include "core/GameController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* x = o.Get()) x->SetActive(shown);
}
}  // namespace

void LevelStageListItem::OnEnable() {
    sub_ = LevelStageItemClickedEvent.Subscribe([this](int n) { OnStageItemEventReceived(n); });
}

void LevelStageListItem::OnDisable() {
    sub_.Reset();
}

void LevelStageListItem::Build(const std::string& worldName, int number, bool active,
                               bool completed, bool boss) {
    GameController* g = GameController::Instance;
    starsCount = g ? g->GetOrCreateLevelProgress(worldName, number).starsMax : 0;
    // The active level starts out selected, so its very first tap already counts as the second one
    // and asks to play.
    isSelected = isActive = active;
    levelNumber = number;
    isBoss = boss;
    isCompleted = completed;
    Build();
}

void LevelStageListItem::Build() {
    if (Text* t = levelNumberText.Get()) t->text = std::to_string(levelNumber);
    Show(iconCheckmark, isCompleted);
    // Active wins over completed when both are set.
    const Look& look = isActive ? activeImage : isCompleted ? completedImage : notCompletedImage;
    if (Image* i = backgroundImage.Get()) {
        i->sprite = look.sprite;
        i->color = look.color;
    }
    Show(glow, isSelected);
    Show(bossImage, isBoss);
    Show(levelNumberObject, !isBoss);
    Show(allStars, isCompleted);
    // Stars add up: a starsCount of 2 shows star1 and star2 but not star3.
    Show(star1, starsCount > 0);
    Show(star2, starsCount > 1);
    Show(star3, starsCount > 2);
}

void LevelStageListItem::StageItemClick() {
    LevelStageItemClickedEvent.Raise(levelNumber);
}

void LevelStageListItem::OnStageItemEventReceived(int levelN) {
    GameController* g = GameController::Instance;
    if (!g) return;
    const int done = g->GetCompletedLevelsForPlanet(g->selectedPlanetLevelCollection.worldName);
    // Levels are reachable up to one past the completed count: with done = 3, level 4 can be
    // selected and level 5 can't. Tapping level 5 still clears the selection on the other items.
    if (levelN != levelNumber || done + 1 < levelN) {
        isSelected = false;
    } else {
        if (isSelected) DoubleClickOnStageListItemEvent.Raise();
        isSelected = true;
        g->customSelectedLevelId = levelNumber - 1;
        g->customSelectedLevelIdIsSet = true;
    }
    Build();
}
