/*
 * Shows the player's currencies, the way to the portal and the help notes. SetUpHud caches the bar
 * width, marker layout and banner text that UpdateProgress and ShowHelpNote rely on, so it has to
 * run before them. UpdateProgress then turns the hero's x into a fraction of the way, which drives
 * the fill, the marker and the distance text. Coin pick-ups and kills are counted here too, and
 * StarsForAttempt rates the attempt by those counts.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameController.h"
#include "level/PlayController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The heads-up display: currencies, the progress bar with its marker and distances, and the
// help-note banner.

std::string PlayController::TotalDistanceText(float span, float factor) {
    // std::nearbyint rounds halves to even under the default rounding mode.
    const float metres = std::nearbyint(span * factor);
    // A span of 213 at factor 0.5 gives 106.5 and so "106 m", while 215 gives 107.5 and "108 m".
    return std::to_string(static_cast<long long>(metres)) + " m";
}

std::string PlayController::TravelledDistanceText(float travelled, float factor) {
    // Rounding to whole tenths comes first, so the test below sees the rounded value: 11.96
    // becomes 120 tenths and prints "12 m", while 12.25 becomes 122 and prints "12.2 m".
    const double tenths = std::nearbyint(static_cast<double>(travelled * factor) * 10.0);
    char text[48];
    if (std::fmod(tenths, 10.0) == 0.0)
        std::snprintf(text, sizeof text, "%lld m", static_cast<long long>(tenths / 10.0));
    else
        std::snprintf(text, sizeof text, "%.1f m", tenths / 10.0);
    return text;
}

std::string PlayController::LoadingText(float progress) {
    const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
    return "Loading..." + std::to_string(static_cast<int>(percent));
}

void PlayController::SetUpHud() {
    UpdateCoinsAndGems();
    if (Object* bar = sliderProgressParent.Get())
        if (auto* rt = bar->GetComponent<RectTransform>()) sliderWidth = rt->sizeDelta.x;
    if (Image* fill = sliderFillAmountImage.Get()) fill->fillAmount = 0.0f;
    // The marker layout is cached first so that the marker can be put at the start.
    if (Object* marker = sliderTextCurrentPosition.Get())
        sliderTextCurrentPositionRectTransform = marker->GetComponent<RectTransform>();
    if (RectTransform* rt = sliderTextCurrentPositionRectTransform.Get())
        rt->anchoredPosition.x = 0.0f;
    if (Text* t = totalDistanceText.Get())
        t->text = TotalDistanceText(portalPositionX - playerStartPositionX,
                                    randomDistanceAdjustmentNumber);
    if (Text* t = travelledDistanceText.Get()) t->text = TravelledDistanceText(0.0f, 1.0f);
    hasHelpNotes = !levelParameters.helpNotes.empty();
    if (Object* banner = topNotificationText.Get())
        topNotificationTextWidget = banner->GetComponent<Text>();
    ShowHelpNote(false, "");
}

void PlayController::UpdateProgress() {
    Object* hero = player.Get();
    if (!built_ || !hero) return;
    const float x = hero->transform.Position().x;
    // Every frame, also while time is stopped.
    const float travelled = std::max(x - playerStartPositionX, 0.0f);
    // With the start at 2, the portal at 102 and the hero at 27 this is 25 / 100 = 0.25; a bar 400
    // wide then puts the marker at 100. Left of the start it stays 0 because travelled is clamped.
    const float fraction = travelled / (portalPositionX - playerStartPositionX);
    if (Image* fill = sliderFillAmountImage.Get()) fill->fillAmount = fraction;
    // The rest only every second frame.
    frameCounter += 1;
    // The counter runs 1, 2 and back to 0, so the marker, distance and notes change on the second
    // call of each pair.
    if (frameCounter % 2 == 1) return;
    frameCounter = 0;
    if (RectTransform* rt = sliderTextCurrentPositionRectTransform.Get())
        rt->anchoredPosition.x = fraction * sliderWidth;
    if (Text* t = travelledDistanceText.Get())
        t->text = TravelledDistanceText(travelled, randomDistanceAdjustmentNumber);
    if (hasHelpNotes) UpdateHelpNotes(x);
}

void PlayController::UpdateHelpNotes(float x) {
    for (HelpNote& note : levelParameters.helpNotes) {
        // Note ranges are shifted by initialTilemapAdjustor before being compared with the hero's
        // x: a note from 10 to 20 with an adjustor of 5 opens between 15 and 25, both ends
        // excluded.
        const float a = note.startPositionX + initialTilemapAdjustor;
        const float b = note.endPositionX + initialTilemapAdjustor;
        if (!currentlyShowingHelpNote) {
            if (!note.hasShownNote && a < x && x < b) {
                ShowHelpNote(true, note.noteText);
                currentlyShowingHelpNote = true;
                // Marked in this level's own copy of the parameters, so a note opens at most once
                // until the level is built again.
                note.hasShownNote = true;
            }
            continue;
        }
        if (x > b) {
            ShowHelpNote(false, "");
            currentlyShowingHelpNote = false;
        }
    }
}

void PlayController::ShowHelpNote(bool shown, const std::string& text) {
    if (Object* o = topNotification.Get()) o->SetActive(shown);
    if (Object* o = topNotificationText.Get()) o->SetActive(shown);
    if (shown)
        if (Text* t = topNotificationTextWidget.Get()) t->text = text;
}

void PlayController::UpdateCoinsAndGems() {
    GameController* g = GameController::Instance;
    if (!g) return;
    if (Text* t = coinsDisplay.Get()) t->text = std::to_string(g->availableCoins());
    if (Text* t = gemsDisplay.Get()) t->text = std::to_string(g->availableGems());
}

void PlayController::CoinsCollectedEvent(int coinsNumber) {
    GameController* g = GameController::Instance;
    if (!g) return;
    // Credited at once, so leaving the level afterwards keeps the coin.
    g->availableCoins(g->availableCoins() + coinsNumber);
    // Counts pick-ups, not coins: a pick-up worth 5 adds 5 to the currency but 1 here, because
    // StarsForAttempt compares this number with the number of enemies.
    coinsCollectedNum += 1;
    UpdateCoinsAndGems();
}

void PlayController::CountDeadEnemies() {
    deadEnemiesCount += 1;
    if (GameController* g = GameController::Instance) g->aliensKilled(g->aliensKilled() + 1);
}
