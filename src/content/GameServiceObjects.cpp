/*
 * Makes three prefabs, each a name paired with a function that fills in the root object it is
 * handed. The first two copy authored records into a component's fields, reading ContentRecords
 * when that function runs and not when the prefab is made. The third puts a message together from
 * UI parts and connects the animation's text output to a label.
 */
#include "content/GameServiceObjects.h"

#include "content/ContentRecords.h"
#include "content/ui/UiFactory.h"
#include "core/GameConfig.h"
#include "core/GameController.h"
#include "network/NoInternetConnectionAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

Prefab GameConfigObject() {
    return {"GameConfig", [](Object& root) {
                auto* c = root.AddComponent<GameConfig>();
                c->prodConfig = ContentRecords::Get().prodConfig;
                c->devConfig = ContentRecords::Get().devConfig;
            }};
}

Prefab GameControllerObject() {
    return {"GameController", [](Object& root) {
                auto* g = root.AddComponent<GameController>();
                g->weaponsCollection = ContentRecords::Get().weapons;
                g->planetsCollection = ContentRecords::Get().planets;
            }};
}

Prefab NoConnectionErrorMessage() {
    using namespace UiFactory;
    return {"NoConnectionError", [](Object& root) {
                root.AddComponent<RectTransform>()->Stretch();
                // Dims and blocks the screen under it while the game waits.
                auto* shade = root.AddComponent<Image>();
                shade->color = Color{0, 0, 0, 0.6f};
                Image* box = Panel(&root, "Box", {0, 0}, {620, 220}, kPanel);
                Label(&box->GetObject(), "Title", "Connection Error", 40, {0, 45}, {600, 60},
                      kAccent, true);
                Text* t = Label(&box->GetObject(), "ReconnectText", "Trying to reconnect   ", 30,
                                {0, -35}, {600, 50}, kText);
                auto* anim =
                    t->GetObject().AddComponent<Quorvex::Network::NoInternetConnectionAnimation>();
                // The callback stays in the animation after this function returns, so it holds a
                // Ref and looks the text up on every call; once Get() gives null, the new string
                // is dropped.
                Ref<Text> text(t);
                anim->setText = [text](const std::string& s) {
                    if (Text* tt = text.Get()) tt->text = s;
                };
            }};
}
