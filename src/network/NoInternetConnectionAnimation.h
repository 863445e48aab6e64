#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace Quorvex::Network {

/// The "Trying to reconnect" animation, placed on the text object inside the no-connection
/// message: from its start until it is destroyed it cycles four texts of equal length, one
/// every 0.5 s of real time, through `setText` (wired by the message's template to its text
/// widget, so this class knows no UI).
class NoInternetConnectionAnimation : public Component {
  public:
    /// Writes the text to show; set by the template before the object starts.
    std::function<void(const std::string&)> setText;

    /// Seconds of real time each text stays, and before the first.
    static constexpr double kStepSeconds = 0.5;

    /// The text of step n of the cycle (n taken modulo 4): "Trying to reconnect.  ",
    /// "Trying to reconnect.. ", "Trying to reconnect...", "Trying to reconnect   ".
    static const std::string& ReconnectText(int step);

    void Start() override;

  private:
    Routine Animate();
};

}  // namespace Quorvex::Network
