/*
 * Ties an action to its object's Button by subscribing on enable and dropping the subscription on
 * disable. The action is looked up at each click, because Bind sets it only after adding the
 * component.
 */
#include "content/ui/ClickAction.h"

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

void ClickAction::OnEnable() {
    if (auto* b = GetObject().GetComponent<Button>())
        sub_ = b->onClick.Subscribe([this] {
            if (action) action();
        });
}

void ClickAction::OnDisable() {
    sub_.Reset();
}

void ClickAction::Bind(Component& button, std::function<void()> action) {
    button.GetObject().AddComponent<ClickAction>()->action = std::move(action);
}
