#pragma once

/// Pumps HttpClient::Main() once per frame from the running engine's Network stage.
class HttpPump {
  public:
    /// Registers the pump on Engine::Current() unless it is registered there already; does
    /// nothing without an engine. Called by every user of HTTP before its first request, so
    /// any order of start-up gets exactly one pump per engine.
    static void Ensure();
    /// True while the current engine carries the pump.
    static bool Installed();
};
