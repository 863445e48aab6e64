/*
 * Turns typed calls into JSON events and queues them for the backend. Each operation goes through
 * Send(), which starts SendAnalyticsEvent() as a routine; that waits for the country, adds the
 * device and session objects and passes the envelope to the network service. StartUp() fills in
 * deviceType and deviceCountry, and a non-empty deviceCountry is what releases the waiting events.
 * SessionInfo() opens sessions on demand and, in doing so, sends an event of its own along the
 * same path.
 */
#include "analytics/ProductAnalytics.h"

#include "platform/engine/SingleInstance.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analytics/Guid.h"
#include "analytics/ProductAnalyticsEvents.h"
#include "core/TimeUtils.h"
#include "network/HttpExchange.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Settings.h"
#include "platform/services/DeviceInfo.h"

namespace Quorvex::ProductAnalytics {

using Json = nlohmann::ordered_json;
using Events = ProductAnalyticsEvents;
using Quorvex::Network::NetworkService;

namespace {
// Blank text comes back empty, because e never moves below b. The casts matter: isspace is
// undefined for negative char values.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

void ProductAnalytics::Awake() {
    isInstance_ = ClaimSingleInstance(this, Instance);
    // A duplicate must not plug in, or it would replace the live instance as the channel's sender.
    if (isInstance_) abTests_.Plug();
}

void ProductAnalytics::Start() {
    if (!isInstance_) return;
    StartRoutine(StartUp());
    // The boot waits only for this flag, not for the country.
    IsInitialized = true;
}

void ProductAnalytics::OnDestroy() {
    // A duplicate leaves here, before it can reset the static state that the live instance is
    // using.
    if (!isInstance_) return;
    abTests_.Unplug();
    Instance = nullptr;
    IsInitialized = false;
    lastEventTime = 0;
}

ProductAnalytics::PlanetNameEnum ProductAnalytics::PlanetFor(const std::string& worldName) {
    if (worldName == "Green Planet") return PlanetNameEnum::GreenPlanet;
    if (worldName == "Frozen Planet") return PlanetNameEnum::FrozenPlanet;
    return PlanetNameEnum::LavaPlanet;
}

std::string ProductAnalytics::DeviceTypeFor(const ScreenMetrics& screen) {
    int lo = std::min(screen.width, screen.height), hi = std::max(screen.width, screen.height);
    // Guards both divisions below against a zero size or density.
    if (lo <= 0 || screen.dpi <= 0.0f) return "mobile";
    // Integer division: 2400 x 1080 gives 2 and is "mobile" at any diagonal, while 2048 x 1536
    // gives 1 and, at 264 dpi, a diagonal of about 9.7 inches, so "tablet".
    int ratio = hi / lo;
    double w = screen.width / static_cast<double>(screen.dpi);
    double h = screen.height / static_cast<double>(screen.dpi);
    double diagonal = std::sqrt(w * w + h * h);
    return ratio < 2 && diagonal > 6.5 ? "tablet" : "mobile";
}

std::string ProductAnalytics::GeolocationUrl() {
    return Settings::Get("geolocation_url", NetworkService::BaseUrl() + "/geo/country");
}

Routine ProductAnalytics::StartUp() {
    deviceType = DeviceTypeFor(::DeviceInfo::Main().Screen());
    HttpRequest geo;
    geo.method = "GET";
    geo.url = GeolocationUrl();
    // Shorter than the 15 s that events wait for the country, so a lookup that times out can still
    // settle it for them.
    geo.timeoutSeconds = 10.0;
    auto exchange = HttpExchange::Send(std::move(geo));
    WaitUntil answered{[exchange] { return exchange->Done(); }};
    co_await answered;

    const HttpResponse& answer = exchange->Response();
    std::string country =
        answer.result == HttpResponse::Result::Success ? Trimmed(answer.body) : std::string();
    if (answer.result == HttpResponse::Result::Success && country.empty())
        Log::Warning("Geolocation answered no country; using \"Unknown\"");
    // A failed lookup also ends in "Unknown", never in an empty string, because empty means "not
    // answered yet" to the waiting routines.
    deviceCountry = country.empty() ? "Unknown" : country;
}

Json ProductAnalytics::DeviceInfo() const {
    ::DeviceInfo& device = ::DeviceInfo::Main();
    Json d;
    d["unique_id"] = device.UniqueId();
    d["platform"] = "android";
    d["type"] = deviceType;
    d["model"] = device.Model();
    d["os_version"] = device.OsVersion();
    d["language"] = device.Language();
    d["country"] = deviceCountry.empty() ? Json(nullptr) : Json(deviceCountry);
    d["device_timezone"] = TimeUtils::UtcOffsetText(device.UtcOffsetSeconds());
    d["app_version"] = device.AppVersion();
    return d;
}

Json ProductAnalytics::SessionInfo() {
    int now = TimeUtils::GetUnixTime();
    // The limit counts from the start of the session, not from its latest event: one opened at
    // 1000 still holds at 1900 and is replaced at 1901.
    if (sessionId.empty() || now - lastEventTime > kSessionSeconds) {
        // The identifier and time are set before SessionStart(), whose event comes back through
        // this method; with the old values it would open yet another session.
        sessionId = Guid::NewGuid();
        lastEventTime = now;
        SessionStart();
    }
    ::DeviceInfo& device = ::DeviceInfo::Main();
    Json s;
    s["unique_id"] = sessionId;
    s["os_version"] = device.OsVersion();
    s["language"] = device.Language();
    s["country"] = deviceCountry.empty() ? Json(nullptr) : Json(deviceCountry);
    s["device_timezone"] = TimeUtils::UtcOffsetText(device.UtcOffsetSeconds());
    s["app_version"] = device.AppVersion();
    return s;
}

// The event is taken by value, since it has to survive the suspensions below.
Routine ProductAnalytics::SendAnalyticsEvent(Json jEvent) {
    for (int i = 0; deviceCountry.empty() && i < kCountryWaits; ++i)
        co_await WaitForSecondsRealtime{0.1};

    Json device = DeviceInfo();
    Json session = SessionInfo();  // may queue "session_start" ahead of this event
    // Taken after the wait, so it is the time at which the envelope is built, not that of the
    // call.
    jEvent["device_time_utc"] = TimeUtils::IsoUtc(TimeUtils::UtcNow());
    Json envelope;
    envelope["device"] = std::move(device);
    envelope["session"] = std::move(session);
    envelope["event"] = std::move(jEvent);

    NetworkService* network = NetworkService::Instance;
    if (!network) {
        Log::Warning("No network service is running; analytics event dropped");
        // The event is neither kept nor retried, though a session opened above stays open.
        co_return;
    }
    network->AddRequestToQueue(Quorvex::Network::Request(kEventPath, std::move(envelope), "POST"));
}

// The routine belongs to this component, and the caller gets no result or failure back.
void ProductAnalytics::Send(Json jEvent) {
    StartRoutine(SendAnalyticsEvent(std::move(jEvent)));
}

// Only sends the event; the session itself is opened in SessionInfo().
void ProductAnalytics::SessionStart() {
    Send(Events::SessionStart());
}

void ProductAnalytics::TutorialEvent(TutorialEventTypeEnum eventType,
                                     TutorialNameEnum tutorialName) {
    Send(Events::Tutorial(eventType, tutorialName));
}

void ProductAnalytics::LevelEvent(LevelEventNameEnum eventType, PlanetNameEnum planetName,
                                  int levelNumber) {
    Send(Events::Level(eventType, planetName, levelNumber));
}

void ProductAnalytics::AdvertisementEvent(AdvertisementEventNameEnum eventName, AdTypeEnum adType,
                                          const std::string& adNetwork,
                                          const std::string& adErrorText) {
    Send(Events::Advertisement(eventName, adType, adNetwork, adErrorText));
}

void ProductAnalytics::UIViewScreenEvent(const std::string& screenName) {
    Send(Events::UIViewScreen(screenName));
}

void ProductAnalytics::UIClickButtonEvent(const std::string& screenName,
                                          const std::string& buttonName) {
    Send(Events::UIClickButton(screenName, buttonName));
}

void ProductAnalytics::WeaponEvent(WeaponEventNameEnum eventName, const std::string& weaponName,
                                   WeaponUpgradeTypeEnum weaponUpgradeType) {
    Send(Events::Weapon(eventName, weaponName, weaponUpgradeType));
}

void ProductAnalytics::RespondToAppTrackingTransparency(const std::string& status) {
    Send(Events::RespondToAppTrackingTransparency(status));
}

}  // namespace Quorvex::ProductAnalytics
