#pragma once
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class Button;
class Slider;
class Text;

/// Widgets the hub and the map share.
namespace HubWidgets {
/// A labelled button that keys and game controllers can reach, running action when pressed.
Button* Control(Object* parent, const std::string& name, const std::string& label, Vec2 pos,
                Vec2 size, Color color, float fontSize, std::function<void()> action);
/// An icon (a picture under data/) with an amount beside it; returns the amount's text.
Text* Amount(Object* parent, const std::string& name, const std::string& icon, Vec2 pos,
             Color color);
/// The loading display: a full-screen cover with "Loading..." and a bar (hidden).
Object* LoadingGroup(Object* canvas, Text** text, Slider** bar);
/// The panel shown while an advertisement runs (hidden).
Object* AdLoadingPanel(Object* canvas);
/// The guided finger: a rectangle placed by the screen with a bobbing arrow in it (hidden).
Object* Finger(Object* canvas, bool animateOnStart);
}  // namespace HubWidgets
