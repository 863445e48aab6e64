#include "level/StageCompletedPanel.h"

#include "platform/ui/Text.h"

void StageCompletedPanel::Configure(int levelNumber, int stars) {
    if (Text* t = stageCompletedText.Get())
        t->text = "STAGE " + std::to_string(levelNumber) + " COMPLETED!";
    const Ref<Object>* starObjects[] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i)
        if (Object* s = starObjects[i]->Get()) s->SetActive(i < stars);
}
