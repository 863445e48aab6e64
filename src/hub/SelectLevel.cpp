/*
 * Builds a row of level entries from the selected planet's collection and lets the player drag it,
 * pick an entry and start it. Start fills the entries vector, and an entry's index there serves as
 * its level id: a tap raises it through the static LevelButtonClicked event, and the handler uses
 * it for the frames, the rewards and the play button. Progress is the completed count, so the
 * entry whose index equals that count is the next to play. Dragging writes the row's position
 * without limits, and Update pulls it back inside its bounds.
 */
#include "hub/SelectLevel.h"

#include "core/GameController.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(Object* o, const std::string& text) {
    if (o)
        if (Text* t = o->GetComponent<Text>()) t->text = text;
}
// Picks a child of "Stage" by position, 1 being the button; a missing entry, stage or child gives
// null, which Show accepts.
Object* StageChild(Object* entry, size_t index) {
    Object* stage = entry ? entry->FindChild("Stage") : nullptr;
    if (!stage || stage->transform.Children().size() <= index) return nullptr;
    return stage->transform.Children()[index];
}
}  // namespace

void LevelRowDrag::OnPointerDown(const PointerEvent& e) {
    startPointer_ = e.position.x;
    if (Object* c = content.Get())
        if (auto* rt = c->GetComponent<RectTransform>()) startX_ = rt->anchoredPosition.x;
}

void LevelRowDrag::OnDrag(const PointerEvent& e) {
    Object* c = content.Get();
    auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Canvas* canvas = rt->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The offset is measured from the press point, so nothing accumulates, and the scale factor
    // turns pointer distance into canvas units: 90 at a scale of 1.5 moves the row 60.
    rt->anchoredPosition.x = startX_ + (e.position.x - startPointer_) / scale;
}

void LevelController::OnEnable() {
    clicks_ =
        LevelStage::LevelButtonClicked.Subscribe([this](int id) { OnLevelButtonClicked(id); });
}

void LevelController::OnDisable() {
    // The event is static and outlives this object, and the handler captures this, so the
    // subscription must be dropped here.
    clicks_.Reset();
}

int LevelController::Done() const {
    GameController* game = GameController::Instance;
    return game ? game->GetCompletedLevelsForPlanet(levels.worldName) : 0;
}

void LevelController::Start() {
    GameController* game = GameController::Instance;
    if (!game) return;
    levels = game->selectedPlanetLevelCollection;
    if (Text* t = coinsAmountText.Get()) t->text = std::to_string(game->availableCoins());
    if (Text* t = gemsAmountText.Get()) t->text = std::to_string(game->availableGems());
    if (Text* t = worldNameText.Get()) t->text = levels.worldName;
    // Done looks the planet up by levels.worldName, so levels has to be assigned first.
    const int done = Done();
    Object* content = levelsScrollViewContent.Get();
    for (int i = 0; i < static_cast<int>(levels.levelParameters.size()); ++i) {
        if (!levelPrefab) break;
        const LevelParameters& level = levels.levelParameters[i];
        Object* entry = Object::Instantiate(levelPrefab, content);
        // Stored before Frame runs below, which looks the entry up by index.
        entries.emplace_back(entry);
        auto* rt = entry->GetComponent<RectTransform>();
        oneLevelWidth = rt ? rt->sizeDelta.x : 0.0f;
        // Puts entry i at the middle of its slot: with a width of 200, entry 0 sits at 100 and
        // entry 3 at 700.
        if (rt) rt->anchoredPosition = {i * oneLevelWidth + oneLevelWidth * 0.5f, 0.0f};
        Show(entry->FindChild("Path/Path_Left"), !level.isFirstLevel);
        Show(entry->FindChild("Path/Path_Right"), !level.isLastLevel);
        Show(entry->FindChild("Path/Path_Top"), level.isLargeCoinsReward);
        Show(StageChild(entry, 0), level.isLargeCoinsReward);
        Show(entry->FindChild("Path/Path_Bottom"), level.isLargeGemsReward);
        Show(StageChild(entry, 2), level.isLargeGemsReward);
        Object* button = StageChild(entry, 1);
        Object* number = button ? button->FindChild("Text") : nullptr;
        SetText(number, std::to_string(level.levelNumber));
        Show(number, !level.isBossLevel);
        Show(button ? button->FindChild("Image_Boss") : nullptr, level.isBossLevel);
        Show(button ? button->FindChild("Checkmark") : nullptr, i < done);
        if (button)
            if (auto* stage = button->GetComponent<LevelStage>()) stage->levelId = i;

        // With 3 levels done, entries 0 to 2 carry checkmarks and entry 3 is selected; with the
        // whole row done no entry matches and the popup stays hidden.
        if (i == done) {
            foundActiveLevel = true;
            selectedLevelId = i;
            Frame(i, true);
            ShowRewards(i);
            if (i >= 5)
                if (auto* c = content ? content->GetComponent<RectTransform>() : nullptr)
                    c->anchoredPosition.x = centerToCompare - rt->anchoredPosition.x;
        } else {
            Frame(i, false);
        }
    }
    Show(rewardsPopup.Get(), foundActiveLevel);
    Show(playButton.Get(), true);
}

void LevelController::Frame(int index, bool active) {
    Object* button = StageChild(entries[index].Get(), 1);
    if (!button) return;
    // The active colour wins over the other two; with 3 done, an inactive entry 3 is blue and
    // entry 4 grey.
    const bool ahead = index > Done();
    if (Image* frame = button->GetComponent<Image>())
        frame->color = active ? stageFrameActive : ahead ? stageFrameGrey : stageFrameBlue;
    if (Object* boss = button->FindChild("Image_Boss"))
        if (Image* b = boss->GetComponent<Image>())
            b->color = active || !ahead ? bossWhite : bossGrey;
}

void LevelController::ShowRewards(int levelId) {
    const LevelParameters& level = levels.levelParameters[levelId];
    if (Text* t = popupTitleText.Get()) t->text = "LEVEL " + std::to_string(level.levelNumber);
    Show(rewardsGems.Get(), level.gemsReward > 0);
    SetText(rewardsGems ? rewardsGems->FindChild("Text") : nullptr,
            std::to_string(level.gemsReward));
    Show(rewardsCoins.Get(), level.coinsReward > 0);
    SetText(rewardsCoins ? rewardsCoins->FindChild("Text") : nullptr,
            std::to_string(level.coinsReward));
}

void LevelController::Update() {
    Object* content = levelsScrollViewContent.Get();
    auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!rt || oneLevelWidth <= 0.0f) return;
    Canvas* canvas = rt->GetCanvas();
    const float screenWidth = canvas ? canvas->Size().x : 1280.0f;
    const float contentWidth = oneLevelWidth * static_cast<float>(entries.size());
    // A reference, so the clamps write straight to the row. With a 1280 canvas and 20 entries of
    // 200, x stays between 1280 - 4000 - 400 = -3120 and 400, the 400 being two entry widths of
    // slack.
    float& x = rt->anchoredPosition.x;
    if (x > 2.0f * oneLevelWidth) x = 2.0f * oneLevelWidth;
    const float low = screenWidth - contentWidth - 2.0f * oneLevelWidth;
    if (x < low) x = low;
}

void LevelController::OnLevelButtonClicked(int levelId) {
    if (levelId < 0 || levelId >= static_cast<int>(entries.size())) return;
    ShowRewards(levelId);
    Show(rewardsPopup.Get(), true);
    selectedLevelId = levelId;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) Frame(i, i == levelId);
    // A level is playable once the lower indexes are done: with 3 completed, level 3 shows the
    // play button and level 4 hides it.
    Show(playButton.Get(), Done() >= levelId);
}

void LevelController::OnPlayButtonClicked() {
    if (GameController* game = GameController::Instance) game->selectedLevelId = selectedLevelId;
    SceneManager::LoadSceneAsync("Scenes/Level");
}

void LevelController::OnRewardsPopupCloseClicked() {
    Show(rewardsPopup.Get(), false);
}

void LevelController::OnGemsOrCoinsClicked() {
    SceneManager::LoadSceneAsync("Scenes/Shop");
}

void LevelController::OnBackButtonClicked() {
    SceneManager::LoadSceneAsync("Scenes/MainMenu");
}
