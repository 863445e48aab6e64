#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/render/TextAlign.h"

class Button;
class Image;
class Slider;
class Text;

/// Small helpers that authored scenes use to lay out widgets (canvas units, 1280x720 reference,
/// y up, anchored at the parent's centre unless told otherwise).
namespace UiFactory {

/// A screen-space canvas as a root of the scene being built.
Object* Canvas(const std::string& name, int sortingOrder = 0);
/// An object with a RectTransform placed at pos (from the parent's centre) with a size.
Object* Box(Object* parent, const std::string& name, Vec2 pos, Vec2 size);
/// A box stretched over its whole parent.
Object* Fill(Object* parent, const std::string& name);
/// A coloured (or sprite) rectangle.
Image* Panel(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
             const std::string& sprite = "");
Text* Label(Object* parent, const std::string& name, const std::string& text, float fontSize,
            Vec2 pos, Vec2 size, Color color = Color::White(), bool bold = false,
            TextAlign align = TextAlign::MiddleCenter);
/// A button with a background panel and a label child named "Text".
Button* ButtonWithLabel(Object* parent, const std::string& name, const std::string& label, Vec2 pos,
                        Vec2 size, Color background, float fontSize = 30.0f);
Slider* Bar(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Color fill);

/// The game's palette.
inline constexpr Color kNight{0.05f, 0.06f, 0.12f, 1.0f};
inline constexpr Color kPanel{0.10f, 0.13f, 0.24f, 0.92f};
inline constexpr Color kAccent{0.98f, 0.72f, 0.16f, 1.0f};
inline constexpr Color kGreen{0.30f, 0.78f, 0.36f, 1.0f};
inline constexpr Color kRed{0.86f, 0.25f, 0.22f, 1.0f};
inline constexpr Color kText{0.94f, 0.95f, 1.0f, 1.0f};

}  // namespace UiFactory
