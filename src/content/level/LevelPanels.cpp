/*
 * Defines the level's pop-up panels as prefabs: each function returns a name and a builder that
 * fills a root object when it is run. Most builders take the same path: Shade stretches and dims
 * the root, the panel's own component is added, Keys sets up focus handling, and a card with
 * labels and buttons follows. Action ties these together by making a button, binding its click to
 * a method of that component and registering it with the PanelKeys. Texts and objects the
 * component needs later are stored in its fields during the build. The star burst differs, having
 * neither shade nor buttons.
 */
#include "content/level/LevelPanels.h"

#include <functional>

#include "content/actors/ActorArt.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "level/InformPopupScript.h"
#include "level/LoseGamePanel.h"
#include "level/PauseOverlay.h"
#include "level/StageCompletedPanel.h"
#include "level/StageRewardsPanel.h"
#include "level/StartLevelPanelController.h"
#include "level/TutorialHintPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelKeys.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;
using Game::Controllers::StartLevelPanelController;

namespace {
constexpr Color kShadeCard{0.05f, 0.06f, 0.12f, 1.0f};
constexpr Color kBlue{0.25f, 0.52f, 0.92f, 1.0f};
constexpr Color kPurple{0.56f, 0.36f, 0.86f, 1.0f};

// Dims the level and takes every press that misses the panel's own buttons.
Object* Shade(Object& root, float alpha) {
    root.AddComponent<RectTransform>()->Stretch();
    // raycastTarget keeps its default here, while the decorative images in these panels switch it
    // off. Switching it off on the shade as well would let presses through to what lies below.
    root.AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, alpha};
    return &root;
}

// Returns the value text, not the row, so the caller can store it for the panel's component. The
// row is the text's direct parent, and callers that need the whole line rely on that. In a row 420
// wide the icon covers -200 to -160, the caption -150 to 70 and the value 50 to 210; the last two
// overlap by 20, but their texts are aligned to opposite sides.
Text* RewardLine(Object* parent, const std::string& name, const std::string& caption,
                 const std::string& icon, Vec2 pos, Color color) {
    Object* line = Box(parent, name, pos, {420, 50});
    Panel(line, "Icon", {-180, 0}, {40, 40}, Color::White(), icon)->raycastTarget = false;
    Label(line, "Caption", caption, 28, {-40, 0}, {220, 50}, kText, false, TextAlign::MiddleLeft);
    return Label(line, "Value", "0", 30, {130, 0}, {160, 50}, color, true, TextAlign::MiddleRight);
}

// Keys and pad for a panel: a rim marks the focused button.
PanelKeys* Keys(Object& root) {
    auto* keys = root.AddComponent<PanelKeys>();
    Object* frame = Object::Create("FocusFrame", &root);
    frame->AddComponent<RectTransform>();
    const float t = 4.0f;
    struct Edge {
        const char* name;
        Vec2 min, max, size;
    };
    // Each bar is anchored along one side of the frame, and its size is added to that anchored
    // span. Top runs from {0, 1} to {1, 1} with size {0, 4}: the frame's full width and 4 units
    // high. The rim therefore fits whatever size the frame is given.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, t}},
                          {"Bottom", {0, 0}, {1, 0}, {0, t}},
                          {"Left", {0, 0}, {0, 1}, {t, 0}},
                          {"Right", {1, 0}, {1, 1}, {t, 0}}};
    for (const Edge& e : edges) {
        Object* bar = Object::Create(e.name, frame);
        auto* rt = bar->AddComponent<RectTransform>();
        rt->anchorMin = e.min;
        rt->anchorMax = e.max;
        rt->sizeDelta = e.size;
        auto* img = bar->AddComponent<Image>();
        img->color = kText;
        // The rim is meant to lie on a button, so it must not take the press meant for that
        // button.
        img->raycastTarget = false;
    }
    // The frame has no size or place of its own yet, so it starts inactive instead of showing a
    // stray rim.
    frame->SetActive(false);
    keys->focusFrame = frame;
    return keys;
}

// Buttons reach PanelKeys in the order of the Action calls, so moving a call changes that order
// too. With null keys the button still answers clicks but is not registered for keys or pad. No
// panel here passes cancel for more than one button. The actions capture the panel's component as
// a plain pointer, which relies on the buttons under a root not outliving the component on it.
Button* Action(PanelKeys* keys, Object* parent, const std::string& name, const std::string& label,
               Vec2 pos, Vec2 size, Color color, float font, std::function<void()> action,
               bool cancel = false) {
    Button* b = ButtonWithLabel(parent, name, label, pos, size, color, font);
    ClickAction::Bind(*b, std::move(action));
    if (keys) keys->Add(b, cancel);
    return b;
}
}  // namespace

Prefab StartLevelPanelPrefab() {
    return {
        "StartLevelPanel", [](Object& root) {
            Shade(root, 0.55f);
            auto* panel = root.AddComponent<StartLevelPanelController>();
            PanelKeys* keys = Keys(root);
            Image* card = Panel(&root, "Card", {0, 10}, {640, 470}, kPanel);
            Object* c = &card->GetObject();
            panel->titleText = Label(c, "Title", "", 40, {0, 180}, {600, 60}, kAccent, true);
            // The badge is built for every level; the component gets a reference to it because the
            // builder does not know whether the level has a boss.
            Image* boss = Panel(c, "BossVisuals", {0, 125}, {220, 40}, kRed);
            Label(&boss->GetObject(), "Text", "BOSS", 28, {0, 0}, {220, 40}, kText, true);
            panel->bossVisuals = &boss->GetObject();
            Label(c, "RewardsTitle", "REWARDS", 28, {0, 75}, {600, 40}, kText, true);
            panel->coinsRewardText =
                RewardLine(c, "CoinsLine", "Coins", ActorArt::Sprite("coin"), {0, 25}, kAccent);
            Text* gems = RewardLine(c, "GemsLine", "Gems", "levels/ui/gem.svg", {0, -25}, kGreen);
            panel->gemsRewardText = gems;
            // The parent of the value text is the row made by RewardLine, so the component can
            // handle icon, caption and number as one.
            panel->gemsRewardLine = gems->GetObject().transform.Parent();
            panel->xpRewardText =
                RewardLine(c, "XpLine", "XP", "levels/ui/star.svg", {0, -75}, kText);
            Action(keys, c, "StartButton", "START", {0, -170}, {300, 80}, kGreen, 36,
                   [panel] { panel->ClickStartGameButton(); });
            // This button hangs from the root, not the card. The card is centred at 10 and 470
            // high, so it ends at -225; the button's top is at -265, leaving 40 units between
            // them.
            Button* bonus = Action(keys, &root, "RewardButton", "", {0, -300}, {360, 70}, kPurple,
                                   28, [panel] { panel->ClickStartGameWithRewardButton(); });
            panel->rewardButton = &bonus->GetObject();
            // The label is made empty, and its text is found by the child name "Text" that
            // ButtonWithLabel gives it. Renaming that child would break this lookup.
            panel->rewardButtonText = bonus->GetObject().FindChild("Text")->GetComponent<Text>();
        }};
}

// The three buttons are 76 high and 90 apart, which leaves gaps of 14. The lowest ends at -198,
// inside the card's lower edge at -230.
Prefab PauseOverlayPrefab() {
    return {
        "PauseOverlay", [](Object& root) {
            Shade(root, 0.6f);
            auto* overlay = root.AddComponent<PauseOverlay>();
            PanelKeys* keys = Keys(root);
            Image* card = Panel(&root, "Card", {0, 0}, {560, 460}, kPanel);
            Object* c = &card->GetObject();
            Label(c, "Paused", "PAUSED", 52, {0, 165}, {520, 70}, kAccent, true);
            overlay->pausePanelTitleText = Label(c, "Title", "", 30, {0, 105}, {520, 50}, kText);
            // Escape and Start resume through the level itself, so no cancel here.
            Action(keys, c, "ResumeButton", "RESUME", {0, 20}, {320, 76}, kGreen, 34,
                   [overlay] { overlay->UnpauseGame(); });
            Action(keys, c, "RestartButton", "RESTART", {0, -70}, {320, 76}, kAccent, 34,
                   [overlay] { overlay->RestartStage(); });
            Action(keys, c, "ExitButton", "EXIT", {0, -160}, {320, 76}, kRed, 34,
                   [overlay] { overlay->ExitStage(); });
        }};
}

Prefab LoseGamePanelPrefab() {
    return {"LoseGamePanel", [](Object& root) {
                Shade(root, 0.6f);
                auto* panel = root.AddComponent<LoseGamePanel>();
                PanelKeys* keys = Keys(root);
                Image* card = Panel(&root, "Card", {0, 0}, {620, 560}, kPanel);
                Object* c = &card->GetObject();
                Label(c, "Title", "LAST CHANCE", 52, {0, 215}, {580, 70}, kRed, true);
                Label(c, "Text", "Carry on where you fell, with full health?", 26, {0, 155},
                      {580, 40}, kText);
                Action(keys, c, "RestoreWithAdsButton", "WATCH AD", {0, 75}, {400, 80}, kPurple, 32,
                       [panel] { panel->RestoreWithAds(); });
                // The 5 is only caption text: no amount is passed to RestoreWithGems, so the label
                // does not follow a change of price by itself.
                Button* gems = Action(keys, c, "RestoreWithGemsButton", "5 GEMS", {0, -20},
                                      {400, 80}, kGreen, 32, [panel] { panel->RestoreWithGems(); });
                // The icon sits on the button, so it lets presses through; otherwise a tap on the
                // gem would land on the icon's image.
                Panel(&gems->GetObject(), "Icon", {-160, 0}, {44, 44}, Color::White(),
                      "levels/ui/gem.svg")
                    ->raycastTarget = false;
                Action(keys, c, "RestartButton", "RESTART", {-105, -145}, {190, 70}, kAccent, 28,
                       [panel] { panel->RestartStage(); });
                // Exit is the cancel button, so backing out never picks one of the two restore
                // offers.
                Action(
                    keys, c, "ExitButton", "EXIT", {105, -145}, {190, 70}, kRed, 28,
                    [panel] { panel->ExitGame(); }, true);
            }};
}

Prefab LoseGameSecondPrefab() {
    return {
        "LoseGameSecond", [](Object& root) {
            Shade(root, 0.7f);
            auto* panel = root.AddComponent<LoseGameSecond>();
            PanelKeys* keys = Keys(root);
            Image* card = Panel(&root, "Card", {0, 0}, {560, 360}, kPanel);
            Object* c = &card->GetObject();
            Label(c, "Title", "GAME OVER", 56, {0, 105}, {520, 80}, kRed, true);
            Label(c, "Text", "No continues left in this attempt.", 26, {0, 35}, {520, 40}, kText);
            // As the panel's single button it is also the cancel button, so both ways of answering
            // lead to ExitGame.
            Action(
                keys, c, "ExitButton", "EXIT", {0, -85}, {320, 80}, kRed, 34,
                [panel] { panel->ExitGame(); }, true);
        }};
}

Prefab InformPopupPrefab() {
    return {"InformPopup", [](Object& root) {
                Shade(root, 0.5f);
                auto* popup = root.AddComponent<InformPopupScript>();
                PanelKeys* keys = Keys(root);
                Image* card = Panel(&root, "Card", {0, 0}, {600, 320}, kShadeCard);
                Object* c = &card->GetObject();
                popup->titleObj = Label(c, "Title", "", 40, {0, 105}, {560, 60}, kAccent, true);
                // Title and message start empty and are reached through the popup's fields. The
                // message wraps because its length is not known here.
                Text* text = Label(c, "Text", "", 26, {0, 20}, {540, 90}, kText);
                text->wrap = true;
                popup->textObj = text;
                Action(
                    keys, c, "OkButton", "OK", {0, -100}, {240, 70}, kGreen, 32,
                    [popup] { popup->DestroyPopup(); }, true);
            }};
}

Prefab StageRewardsPanelPrefab() {
    return {
        "StageRewardsPanel", [](Object& root) {
            Shade(root, 0.55f);
            auto* panel = root.AddComponent<StageRewardsPanel>();
            PanelKeys* keys = Keys(root);
            Image* card = Panel(&root, "Card", {0, 0}, {640, 500}, kPanel);
            Object* c = &card->GetObject();
            panel->rewardsPopupTitleText =
                Label(c, "Title", "", 44, {0, 195}, {600, 70}, kAccent, true);
            panel->coinsRewardText =
                RewardLine(c, "CoinsLine", "Coins", ActorArt::Sprite("coin"), {0, 100}, kAccent);
            Text* gems = RewardLine(c, "GemsLine", "Gems", "levels/ui/gem.svg", {0, 40}, kGreen);
            panel->gemsRewardText = gems;
            // As on the start panel, the whole row is stored and not just its number.
            panel->gemsRewardLine = gems->GetObject().transform.Parent();
            panel->xpRewardText =
                RewardLine(c, "XpLine", "XP", "levels/ui/star.svg", {0, -20}, kText);
            // Neither of the two buttons is marked as cancel, so PanelKeys is given no way out
            // that skips the choice between them. Centred at -140 and 140 and 250 wide, they leave
            // a gap of 30.
            Action(keys, c, "CollectButton", "COLLECT", {-140, -160}, {250, 80}, kGreen, 32,
                   [panel] { panel->ClickCollect(); });
            Button* twice = Action(keys, c, "Collect2XButton", "2X  WATCH AD", {140, -160},
                                   {250, 80}, kPurple, 28, [panel] { panel->ClickCollect2X(); });
            (void)twice;
        }};
}

Prefab StageRewardsParticleSystemPrefab() {
    return {"StageRewardsParticleSystem", [](Object& root) {
                root.AddComponent<RectTransform>()->Stretch();
                auto* burst = root.AddComponent<StageRewardsParticleSystem>();
                burst->particleSound = {"rewards_burst", 520.0f, 1560.0f, 0.35f, false};
                // All sparks start at the centre, with even ones green and odd ones in the accent
                // colour. Spreading them is left to the component, which holds them in creation
                // order. They ignore presses, so the burst does not block buttons beneath it.
                for (int i = 0; i < 14; ++i) {
                    Image* spark = Panel(&root, "Spark" + std::to_string(i), {0, 0}, {34, 34},
                                         i % 2 ? kAccent : kGreen, "levels/ui/star.svg");
                    spark->raycastTarget = false;
                    burst->sparks.emplace_back(&spark->GetObject());
                }
            }};
}

Prefab StageCompletedPanelPrefab() {
    return {
        "StageCompletedPanel", [](Object& root) {
            Shade(root, 0.55f);
            auto* panel = root.AddComponent<StageCompletedPanel>();
            panel->starAppearSound = {"star", 660.0f, 1320.0f, 0.18f, false};
            PanelKeys* keys = Keys(root);
            Image* card = Panel(&root, "Card", {0, 0}, {760, 600}, kPanel);
            Object* c = &card->GetObject();
            panel->stageCompletedText =
                Label(c, "StageCompletedText", "", 44, {0, 245}, {700, 70}, kAccent, true);
            // Pointers to the three fields let the loop fill them by index: pass 0 sets star1 and
            // pass 2 sets star3.
            Ref<Object>* stars[] = {&panel->star1, &panel->star2, &panel->star3};
            for (int i = 0; i < 3; ++i) {
                // The slots stand at x -130, 0 and 130, with the middle one 20 units higher. Each
                // slot is a dark backing that stays visible while its star is hidden.
                Object* slot = Box(c, "StarSlot" + std::to_string(i + 1),
                                   {(i - 1) * 130.0f, i == 1 ? 145.0f : 125.0f}, {110, 110});
                slot->AddComponent<Image>()->color = kShadeCard;
                Image* star = Panel(slot, "Star", {0, 0}, {90, 90}, kAccent, "levels/ui/star.svg");
                *stars[i] = &star->GetObject();
                star->GetObject().SetActive(false);  // the star routine shows them
            }
            // Centred at 135 and 130 high, the rules cover 70 to 200, exactly the height the star
            // slots take up. They are created after the slots so that they are drawn over them.
            Image* rules = Panel(c, "StarsDescriptions", {0, 135}, {700, 130}, kShadeCard);
            rules->raycastTarget = false;
            Text* rulesText = Label(&rules->GetObject(), "Text",
                                    "1 star: reach the portal.  2 stars: kill every alien.\n"
                                    "3 stars: pick up every alien's coin.",
                                    24, {0, 0}, {680, 120}, kText);
            rulesText->wrap = true;
            panel->starsDescriptions = &rules->GetObject();

            Button* next = Action(keys, c, "NextStageButton", "NEXT STAGE", {0, 20}, {360, 84},
                                  kGreen, 36, [panel] { panel->ClickNextStage(); });
            panel->nextStageButton = &next->GetObject();
            // The badge is a child of the button, so it is hidden whenever the button is. At x 220
            // and 80 wide it begins at 180, right where the button's 360 width ends.
            Image* boss = Panel(&next->GetObject(), "BossImage", {220, 0}, {80, 40}, kRed);
            boss->raycastTarget = false;
            Label(&boss->GetObject(), "Text", "BOSS", 22, {0, 0}, {80, 40}, kText, true);
            panel->bossImage = &boss->GetObject();
            Action(keys, c, "RestartButton", "RESTART", {-120, -80}, {220, 70}, kAccent, 30,
                   [panel] { panel->ClickRestart(); });
            // Home is the cancel choice here; the other buttons have to be picked on purpose.
            Action(
                keys, c, "HomeButton", "HOME", {120, -80}, {220, 70}, kBlue, 30,
                [panel] { panel->ClickHome(); }, true);
            // The three lower buttons are 210 wide and 235 apart, leaving gaps of 25. The outer
            // ones end 340 from the centre, inside the card's half width of 380.
            Action(keys, c, "LooksButton", "LOOKS", {-235, -185}, {210, 66}, kPurple, 28,
                   [panel] { panel->ClickLooks(); });
            Action(keys, c, "WeaponsButton", "WEAPONS", {0, -185}, {210, 66}, kPurple, 28,
                   [panel] { panel->ClickWeapons(); });
            Action(keys, c, "UpgradesButton", "UPGRADES", {235, -185}, {210, 66}, kPurple, 28,
                   [panel] { panel->ClickUpgrades(); });
            // Last, so it stays on top of the star rules it opens and closes.
            Action(keys, c, "StarsHelpButton", "?", {250, 135}, {60, 60}, kBlue, 32,
                   [panel] { panel->ToggleStarsDescriptions(); });
        }};
}

Prefab TutorialHintPanelPrefab(const std::string& name, const std::string& title,
                               const std::string& text) {
    // Title and text are captured by value because the builder can run after this function has
    // returned, when the caller's strings may be gone.
    return {name, [title, text](Object& root) {
                Shade(root, 0.6f);
                auto* panel = root.AddComponent<TutorialHintPanel>();
                PanelKeys* keys = Keys(root);
                Image* card = Panel(&root, "Card", {0, 0}, {640, 380}, kPanel);
                Object* c = &card->GetObject();
                Label(c, "Title", title, 44, {0, 120}, {600, 70}, kAccent, true);
                Text* body = Label(c, "Text", text, 28, {0, 20}, {580, 100}, kText);
                body->wrap = true;
                Action(
                    keys, c, "Button", "TO THE HUB", {0, -110}, {320, 80}, kGreen, 32,
                    [panel] { panel->GoToHub(); }, true);
            }};
}
