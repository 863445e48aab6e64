/*
 * Replaces the pending local notifications with a fresh series of reminders, timed in hours from
 * now. RescheduleNow cancels the old ones and makes sure the channel exists, then schedules a
 * weapon reminder if one applies, a daily reward reminder and a sequence drawn from three
 * templates. The templates are built on first use and kept until StartNewRun; the channel id is
 * shared through the key-value store.
 */
#include "monetisation/NotificationsController.h"

#include <chrono>
#include <optional>

#include "core/GameController.h"
#include "core/TimeUtils.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/store/KeyValueStore.h"

namespace {
// The emoji of the reminders, as UTF-8.
constexpr const char* kWarning = "\u26A0";
constexpr const char* kWoman = "\U0001F469";
constexpr const char* kBeard = "\U0001F9D4";
constexpr const char* kSuperhero = "\U0001F9B8";
constexpr const char* kNinja = "\U0001F977";
constexpr const char* kAlien = "\U0001F47D";
constexpr const char* kEyes = "\U0001F440";
constexpr const char* kGift = "\U0001F381";

// Empty until defaultNotifications first needs the list, and again after StartNewRun.
std::optional<std::vector<NotificationsController::Template>> templates;

std::vector<NotificationsController::Template> BuildTemplates() {
    std::string planet;
    // The planet name is written into the texts here, so a planet selected later appears only
    // after StartNewRun and a rebuild. Without game state the name is empty.
    if (GameController* g = GameController::Instance)
        planet = g->selectedPlanetLevelCollection.worldName;
    const std::string defend =
        "Come back and defend the " + planet + " from this vicious alien attack.";
    const std::string loot = "Kill them all and loot their gold!";
    return {
        {{"title",
          std::string(kWarning) + "Human base under attack on the " + planet + "!" + kWarning},
         {"androidText", defend},
         {"iosText", defend},
         {"iosSubtitle", "Only you can help!"}},
        {{"title",
          std::string(kWoman) + kBeard + "Customize your character! " + kSuperhero + kNinja},
         {"androidText",
          "Weapons, armour and more available for purchase. Purchase new looks items"},
         {"iosText", "Purchase new looks items."},
         {"iosSubtitle", "Weapons, armour and more available for purchase."}},
        {{"title", std::string(kAlien) + "Aliens are invading the " + planet + "!" + kAlien},
         {"androidText", loot},
         {"iosText", loot},
         {"iosSubtitle", "Quick, it's not too late yet."}},
    };
}

std::string Field(const NotificationsController::Template& n, const char* key) {
    auto it = n.find(key);
    // A missing key gives an empty text instead of an error.
    return it == n.end() ? std::string() : it->second;
}
}  // namespace

const std::vector<NotificationsController::Template>&
NotificationsController::defaultNotifications() {
    if (!templates) templates = BuildTemplates();
    return *templates;
}

void NotificationsController::StartNewRun() {
    // Ends the life of the list, so references returned earlier by defaultNotifications must not
    // be used after this.
    templates.reset();
}

void NotificationsController::CancelAllAndCreateChannelIfNecessary() {
    LocalNotificationService& service = LocalNotificationService::Main();
    // Comes before the channel check, so pending notifications are cancelled even when the channel
    // already exists.
    service.CancelAll();
    KeyValueStore& store = KeyValueStore::Main();
    // Any stored value other than "none" marks the channel as registered, so registration is
    // skipped on later calls.
    if (store.GetString(kChannelKey, "none") != "none") return;
    service.RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
    // CreateNotification reads the channel id from this key, so this method has to run before
    // anything is scheduled.
    store.SetString(kChannelKey, kChannelId);
}

void NotificationsController::CreateNotification(const Template& n, int timeDelta) {
    // The texts go in the order title, iOS, Android, iOS subtitle; all are strings, so a swap
    // would still compile.
    CreateNotification(Field(n, "title"), Field(n, "iosText"), Field(n, "androidText"),
                       Field(n, "iosSubtitle"), timeDelta);
}

// The two unnamed parameters are the iOS text and subtitle: they are accepted but not used, and
// the Android text is what gets scheduled.
void NotificationsController::CreateNotification(const std::string& title, const std::string&,
                                                 const std::string& androidText, const std::string&,
                                                 int hoursFromNow) {
    using std::chrono::system_clock;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(TimeUtils::UtcNow().time_since_epoch())
            .count();
    ScheduledNotification n;
    n.title = title;
    n.text = androidText;
    n.channelId = KeyValueStore::Main().GetString(kChannelKey, "none");
    // Seconds since the epoch: 12 hours adds 43200. Widening before the multiplication keeps large
    // hour counts from overflowing int.
    n.fireTime = now + static_cast<int64_t>(hoursFromNow) * 3600;
    LocalNotificationService::Main().Schedule(n);
}

void NotificationsController::RescheduleNow() {
    // Must come first: cancelling after scheduling would remove the new reminders, and not
    // cancelling would pile up a second series on each call.
    CancelAllAndCreateChannelIfNecessary();
    const std::string weapon =
        GameController::Instance ? GameController::Instance->NextWeaponAvailableForPurchase() : "";
    // An empty name means there is no weapon to announce, and the 2-hour reminder is left out.
    if (!weapon.empty())
        CreateNotification(std::string(kEyes) + "Purchase new weapon!" + kEyes, "",
                           weapon + " is now available for purchase! ", "", 2);
    // Index 0 is the base under attack, 1 the character customising and 2 the invasion. Reordering
    // BuildTemplates would change which reminder goes out at each hour below.
    const std::vector<Template>& t = defaultNotifications();
    CreateNotification(t[1], 12);
    CreateNotification(std::string(kGift) + "Collect your daily reward!" + kGift, "",
                       "Open the game to collect your reward.", "", 24);
    // From here on the delays run from just over a day to two weeks (336 hours) and 12 hours more.
    // Each counts from now, not from the reminder before it.
    CreateNotification(t[0], 28);
    CreateNotification(t[2], 48);
    CreateNotification(t[2], 96);
    CreateNotification(t[1], 168);
    CreateNotification(t[2], 180);
    CreateNotification(t[0], 336);
    CreateNotification(t[2], 348);
}

Routine NotificationsController::RescheduleAllNotifications() {
    RescheduleNow();
    // The scheduling is done before this one wait, so nothing is left to do when the routine
    // resumes.
    co_await NextFrame{};
}
