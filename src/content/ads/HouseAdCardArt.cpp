/*
 * Builds the full-screen house advertisement on a canvas of its own: a starry background, a planet
 * on the left, and the texts and close button on the right. The headline, pitch and tag are fixed
 * here. The kind and countdown texts start empty and are handed to the HouseAdCard component,
 * along with the close button.
 */
#include "content/ads/HouseAdCardArt.h"

#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "platform/ads/HouseAdCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelKeys.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr Color kIce{0.55f, 0.82f, 0.98f, 1.0f};
constexpr Color kDeepBlue{0.03f, 0.07f, 0.18f, 1.0f};
}  // namespace

Prefab HouseAdCardPrefab() {
    return {
        "HouseAdCard", [](Object& root) {
            auto* canvas = root.AddComponent<::Canvas>();
            canvas->sortingOrder = 100;  // over every panel and cover
            auto* card = root.AddComponent<HouseAdCard>();
            Object* back = Fill(&root, "Background");
            back->AddComponent<Image>()->color = kDeepBlue;
            // A field of stars behind the planet.
            for (int i = 0; i < 24; ++i) {
                // Scatters the stars by remainders instead of random numbers, so the card looks
                // the same each time. x stays within -620 to 619 and y within -340 to 339; star 5
                // lands at (-545, -265) with size 18.
                const float x = static_cast<float>((i * 263) % 1240 - 620);
                const float y = static_cast<float>((i * 151) % 680 - 340);
                // Sizes cycle through 8, 13 and 18.
                const float size = 8.0f + static_cast<float>(i % 3) * 5.0f;
                Panel(back, "Star" + std::to_string(i), {x, y}, {size, size}, Color{1, 1, 1, 0.55f},
                      "levels/ui/star.svg")
                    ->raycastTarget = false;
            }
            Panel(back, "Planet", {-300, -10}, {460, 460}, Color::White(),
                  "sprites/planets/frozen_planet.svg")
                ->raycastTarget = false;
            card->kindText = Label(back, "Kind", "", 24, {300, 250}, {560, 40}, kIce, true);
            Label(back, "Headline", "THE FROZEN PLANET", 56, {300, 140}, {620, 80}, kText, true);
            Text* pitch = Label(back, "Pitch",
                                "Ice caves, frost aliens and a boss under the glacier.\n"
                                "Clear the Green Planet to land there.",
                                28, {300, 40}, {600, 110}, kText);
            pitch->wrap = true;
            Label(back, "Tag", "ORBIT RAID", 34, {300, -80}, {600, 50}, kAccent, true);
            card->countdownText =
                Label(back, "Countdown", "", 32, {300, -170}, {600, 50}, kIce, true);
            Button* close =
                ButtonWithLabel(back, "CloseButton", "CLOSE", {540, 300}, {170, 64}, kRed, 28);
            // The plain pointer relies on the card and the button belonging to the same root
            // object.
            ClickAction::Bind(*close, [card] { card->Close(); });
            card->closeButton = close;
            auto* keys = root.AddComponent<PanelKeys>();
            // Registers the same button with the panel's keys, so key input and a click both lead
            // to Close.
            keys->Add(close, true);
        }};
}
