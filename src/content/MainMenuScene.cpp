#include "content/MainMenuScene.h"

#include "content/ui/UiFactory.h"
#include "core/GameController.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
// Shows the currencies and the session count; re-read each frame since nothing notifies.
class MainMenuHeader : public Component {
  public:
    Ref<Text> coins, gems, session;
    void Update() override {
        GameController* g = GameController::Instance;
        if (!g) return;
        if (Text* t = coins.Get()) t->text = "Coins: " + std::to_string(g->availableCoins());
        if (Text* t = gems.Get()) t->text = "Gems: " + std::to_string(g->availableGems());
        if (Text* t = session.Get())
            t->text =
                "Session " + std::to_string(KeyValueStore::Main().GetInt("currentSession", 0));
    }
};
}  // namespace

void BuildMainMenuScene(SceneBuild&) {
    Object* canvas = Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Label(canvas, "Title", "ORBIT RAID", 72, {0, 220}, {1000, 100}, kAccent, true);
    Image* bar = Panel(canvas, "TopBar", {0, 320}, {1280, 80}, kPanel);
    auto* header = bar->GetObject().AddComponent<MainMenuHeader>();
    header->coins = Label(&bar->GetObject(), "Coins", "", 30, {-420, 0}, {360, 60}, kAccent, true);
    header->gems = Label(&bar->GetObject(), "Gems", "", 30, {0, 0}, {360, 60}, kGreen, true);
    header->session = Label(&bar->GetObject(), "Session", "", 30, {420, 0}, {360, 60}, kText);
    Label(canvas, "Hint", "The hub opens here.", 30, {0, 0}, {900, 60}, kText);
}
