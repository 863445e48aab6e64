/*
 * Fills the stats screen's text once in Start and handles the way back to the hub. StatsText reads
 * progress and weapon values from the GameController, plus the kill count from the key-value
 * store. The pause key and the close control meet in OnCloseButtonClicked, where leaving_ lets one
 * load through, and a routine then shows its progress frame by frame.
 */
#include "hub/StatsController.h"

#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "level/PlayController.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

std::string StatsController::StatsText(GameController& g) {
    const std::string weapon = g.equippedWeapon();
    int accuracy = 0;  // authored, without upgrades: the line shows the gun, not the player
    const auto& weapons = g.SafeWeaponsDictAccess();
    // A weapon name missing from the dictionary leaves the accuracy at 0 instead of failing.
    if (auto it = weapons.find(weapon); it != weapons.end()) accuracy = it->second.accuracy;
    const int weaponsOwned =
        static_cast<int>(g.GetListFromStore("purchasedWeapons", "PR-9000").size());
    const int aliens = KeyValueStore::Main().GetInt("aliensKilled", 0);
    std::string s;
    s += "\n";
    s += "Player health: " + std::to_string(g.GetPlayerHealth()) +
         " (complete levels to upgrade your health)\n";
    s += "Levels completed: " + std::to_string(g.GetAllCompletedLevels()) + "\n";
    s += "Aliens killed: " + std::to_string(aliens) + "\n";
    s += "Looks items unlocked: " + std::to_string(g.GetTotalLooksItemsPurchased()) + "\n";
    s += "Weapons unlocked: " + std::to_string(weaponsOwned) + "\n";
    s += "\n";
    s += "Current weapon specs:\n";
    s += "Name: " + weapon + "\n";
    s += "Damage: " + std::to_string(g.GetCurrentWeaponDamage()) + "\n";
    s += "Accuracy: " + std::to_string(accuracy) + "\n";
    s += "Fire rate: " + std::to_string(g.GetCurrentWeaponFireRate()) + " shots/min\n";
    s += "Bullet velocity: " + std::to_string(g.GetCurrentWeaponBulletSpeed());
    return s;
}

void StatsController::Start() {
    if (GameController* g = GameController::Instance)
        if (Text* t = playerStatsText.Get()) t->text = StatsText(*g);
    // Runs as its own routine, whether or not there is a GameController to show.
    StartRoutine(CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine("stats_opened"));
}

void StatsController::Update() {
    if (Input::PausePressedThisFrame()) OnCloseButtonClicked();
}

void StatsController::OnCloseButtonClicked() {
    if (leaving_) return;  // one way out
    // Set before the load starts, so a second press in a later frame, while the scene is still
    // loading, does not start another.
    leaving_ = true;
    StartRoutine(LoadSceneRoutine("Scenes/MainMenu"));
}

// The name is held by value in the routine's frame, since the string built from the caller's
// literal is gone once that call is over.
Routine StatsController::LoadSceneRoutine(std::string sceneName) {
    if (Object* hero = playerObject.Get()) hero->SetActive(false);
    if (Object* panel = loadingPanel.Get()) panel->SetActive(true);
    auto op = SceneManager::LoadSceneAsync(sceneName);
    // No wait for the network here: the hub it leads to checks the connection itself.
    while (!op->isDone) {
        if (Text* t = loadingText.Get()) t->text = PlayController::LoadingText(op->progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}
