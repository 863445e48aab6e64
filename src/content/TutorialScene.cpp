#include "content/TutorialScene.h"

#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace UiFactory;

void BuildTutorialScene(SceneBuild&) {
    Object* canvas = Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Label(canvas, "Title", "TRAINING GROUND", 64, {0, 180}, {1000, 90}, kAccent, true);
    Label(canvas, "Hint", "The training level is being built. Head on to the hub.", 30, {0, 40},
          {1000, 60}, kText);
    Button* on = ButtonWithLabel(canvas, "Continue", "CONTINUE", {0, -120}, {340, 90}, kGreen, 36);
    ClickAction::Bind(*on, [] { SceneManager::LoadSceneAsync("Scenes/MainMenu"); });
}
