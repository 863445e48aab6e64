#pragma once
#include <string>
#include <vector>

union SDL_Event;

/// The input events of a recording as script text (the verbs of the input-script format:
/// "key-down 44", "mouse-move 640 360", "pad-button 0 0 1", "focus lost", ...), both ways.
namespace InputEventText {
/// The line for an event the input layer took, or empty for one that is not the player's (a
/// device arriving, quit, the mouse made from touches, buttons other than the left one).
/// Fractions are written with enough digits to read back the same value.
std::string Format(const SDL_Event& event);
/// Builds the event a line's verb and numbers stand for and hands it to Input::Inject for the
/// next frame's input stage. False for an unknown verb.
bool Inject(const std::string& verb, const std::vector<double>& args);
}  // namespace InputEventText
