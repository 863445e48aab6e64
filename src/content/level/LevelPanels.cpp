#include "content/level/LevelPanels.h"

#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "level/LoseGamePanel.h"
#include "level/PauseOverlay.h"
#include "level/StageCompletedPanel.h"
#include "level/StartLevelPanelController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;
using Game::Controllers::StartLevelPanelController;

namespace {
// Dims the level and takes every press that misses the panel's own buttons.
Object* Shade(Object& root, float alpha) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, alpha};
    return &root;
}

Text* RewardLine(Object* parent, const std::string& name, const std::string& caption, Vec2 pos,
                 Color color) {
    Object* line = Box(parent, name, pos, {420, 50});
    Label(line, "Caption", caption, 28, {-90, 0}, {240, 50}, kText, false, TextAlign::MiddleLeft);
    return Label(line, "Value", "0", 30, {130, 0}, {160, 50}, color, true, TextAlign::MiddleRight);
}
}  // namespace

Prefab StartLevelPanelPrefab() {
    return {"StartLevelPanel", [](Object& root) {
                Shade(root, 0.55f);
                auto* panel = root.AddComponent<StartLevelPanelController>();
                Image* card = Panel(&root, "Card", {0, 10}, {640, 470}, kPanel);
                Object* c = &card->GetObject();
                panel->titleText = Label(c, "Title", "", 40, {0, 180}, {600, 60}, kAccent, true);
                Image* boss = Panel(c, "BossVisuals", {0, 125}, {220, 40}, kRed);
                Label(&boss->GetObject(), "Text", "BOSS", 28, {0, 0}, {220, 40}, kText, true);
                panel->bossVisuals = &boss->GetObject();
                Label(c, "RewardsTitle", "REWARDS", 28, {0, 75}, {600, 40}, kText, true);
                panel->coinsRewardText = RewardLine(c, "CoinsLine", "Coins", {0, 25}, kAccent);
                Text* gems = RewardLine(c, "GemsLine", "Gems", {0, -25}, kGreen);
                panel->gemsRewardText = gems;
                panel->gemsRewardLine = gems->GetObject().transform.Parent();
                panel->xpRewardText = RewardLine(c, "XpLine", "XP", {0, -75}, kText);
                Button* start =
                    ButtonWithLabel(c, "StartButton", "START", {0, -170}, {300, 80}, kGreen, 36);
                ClickAction::Bind(*start, [panel] { panel->ClickStartGameButton(); });
                Button* bonus =
                    ButtonWithLabel(&root, "RewardButton", "", {0, -300}, {360, 70}, kAccent, 28);
                ClickAction::Bind(*bonus, [panel] { panel->ClickStartGameWithRewardButton(); });
                panel->rewardButton = &bonus->GetObject();
                panel->rewardButtonText =
                    bonus->GetObject().FindChild("Text")->GetComponent<Text>();
            }};
}

Prefab PauseOverlayPrefab() {
    return {
        "PauseOverlay", [](Object& root) {
            Shade(root, 0.6f);
            auto* overlay = root.AddComponent<PauseOverlay>();
            Image* card = Panel(&root, "Card", {0, 0}, {560, 460}, kPanel);
            Object* c = &card->GetObject();
            Label(c, "Paused", "PAUSED", 52, {0, 165}, {520, 70}, kAccent, true);
            overlay->pausePanelTitleText = Label(c, "Title", "", 30, {0, 105}, {520, 50}, kText);
            Button* resume =
                ButtonWithLabel(c, "ResumeButton", "RESUME", {0, 20}, {320, 76}, kGreen, 34);
            ClickAction::Bind(*resume, [overlay] { overlay->UnpauseGame(); });
            Button* restart =
                ButtonWithLabel(c, "RestartButton", "RESTART", {0, -70}, {320, 76}, kAccent, 34);
            ClickAction::Bind(*restart, [overlay] { overlay->RestartStage(); });
            Button* exit = ButtonWithLabel(c, "ExitButton", "EXIT", {0, -160}, {320, 76}, kRed, 34);
            ClickAction::Bind(*exit, [overlay] { overlay->ExitStage(); });
        }};
}

Prefab LoseGamePanelPrefab() {
    return {
        "LoseGamePanel", [](Object& root) {
            Shade(root, 0.6f);
            auto* panel = root.AddComponent<LoseGamePanel>();
            Image* card = Panel(&root, "Card", {0, 0}, {560, 380}, kPanel);
            Object* c = &card->GetObject();
            Label(c, "Title", "YOU DIED", 52, {0, 120}, {520, 70}, kRed, true);
            Button* restart =
                ButtonWithLabel(c, "RestartButton", "RESTART", {0, 0}, {320, 76}, kGreen, 34);
            ClickAction::Bind(*restart, [panel] { panel->RestartStage(); });
            Button* exit = ButtonWithLabel(c, "ExitButton", "EXIT", {0, -100}, {320, 76}, kRed, 34);
            ClickAction::Bind(*exit, [panel] { panel->ExitGame(); });
        }};
}

Prefab StageCompletedPanelPrefab() {
    return {
        "StageCompletedPanel", [](Object& root) {
            Shade(root, 0.55f);
            auto* panel = root.AddComponent<StageCompletedPanel>();
            Image* card = Panel(&root, "Card", {0, 0}, {640, 440}, kPanel);
            Object* c = &card->GetObject();
            panel->stageCompletedText =
                Label(c, "StageCompletedText", "", 44, {0, 160}, {600, 70}, kAccent, true);
            Ref<Object>* stars[] = {&panel->star1, &panel->star2, &panel->star3};
            for (int i = 0; i < 3; ++i) {
                Object* slot =
                    Box(c, "StarSlot" + std::to_string(i + 1), {(i - 1) * 130.0f, 50}, {110, 110});
                slot->AddComponent<Image>()->color = Color{0.05f, 0.06f, 0.12f, 1.0f};
                Image* star = Panel(slot, "Star", {0, 0}, {90, 90}, kAccent, "levels/ui/star.svg");
                *stars[i] = &star->GetObject();
            }
            Button* home =
                ButtonWithLabel(c, "HomeButton", "HOME", {-150, -140}, {260, 76}, kAccent, 34);
            ClickAction::Bind(*home, [panel] { panel->ClickHome(); });
            Button* restart =
                ButtonWithLabel(c, "RestartButton", "RESTART", {150, -140}, {260, 76}, kGreen, 34);
            ClickAction::Bind(*restart, [panel] { panel->ClickRestart(); });
        }};
}
