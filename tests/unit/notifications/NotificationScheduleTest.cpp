// The desktop scheduler's file: what is scheduled outlives the game, a write cut off half-way
// leaves the old schedule, and the tools list it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/TimeUtils.h"
#include "monetisation/NotificationsController.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "support/GameStateFixture.h"
#include "support/TempDir.h"

namespace {
// Returns the raw bytes for comparison; a file that can't be opened reads as an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text is derived from the title, so a test can tell reminders apart by title alone.
ScheduledNotification Reminder(const std::string& title, int64_t at) {
    return {title, title + " text", "default_channel_id", at};
}

// Runs the real orbit-raid-tools; stdout, and the exit code.
int RunTool(const std::string& args, std::string& out) {
    // The command goes through a shell, so callers may quote paths and redirect stderr within
    // args. Just stdout comes back through the pipe.
    const std::string command = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools " + args;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // pclose gives a wait status, not an exit code, so it has to be decoded. A tool ended by a
    // signal yields -1, the same as a pipe that could not be opened.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(NotificationScheduleTest, TheScheduleOutlivesTheServiceAndCancelAllEmptiesIt) {
    TempDir dir;
    const std::string path = dir.File(NotificationSchedule::kFileName);
    {
        // The inner block ends this service's life, so whatever the next one knows must have come
        // from the file.
        DesktopNotificationService service(path);
        service.RegisterChannel(
            {"default_channel_id", "Default Channel", "Generic notifications", 3});
        service.Schedule(Reminder("first", 100));
        service.Schedule(Reminder("second", 200));
    }
    DesktopNotificationService again(path);
    ASSERT_EQ(again.Current().channels.size(), 1u);
    EXPECT_EQ(again.Current().channels[0].name, "Default Channel");
    ASSERT_EQ(again.Current().notifications.size(), 2u);
    EXPECT_EQ(again.Current().notifications[1].title, "second");
    EXPECT_EQ(again.Current().notifications[1].fireTime, 200);
    again.CancelAll();
    std::string error;
    // Loaded afresh from disk, because the service's own copy could be empty without the cancel
    // having been written.
    auto reloaded = NotificationSchedule::Load(path, error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_TRUE(reloaded->notifications.empty());
    EXPECT_EQ(reloaded->channels.size(), 1u);  // channels stay registered
    // The temporary file that a save goes through is gone once the save is complete.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(NotificationScheduleTest, AWriteCutOffHalfWayLeavesTheOldScheduleWhole) {
    TempDir dir;
    const std::string path = dir.File(NotificationSchedule::kFileName);
    NotificationSchedule old;
    old.notifications = {Reminder("old", 100)};
    ASSERT_TRUE(old.Save(path));
    const std::string before = Read(path);

    // Ten reminders with another title, so neither the count nor the title could be mistaken for
    // the old schedule.
    NotificationSchedule next;
    for (int i = 0; i < 10; ++i) next.notifications.push_back(Reminder("new", 1000 + i));
    const std::string text = next.ToJson();
    // The cuts cover an empty file, a single byte, half the text, and all but the last byte, where
    // the new schedule is nearly whole and still must not take the old one's place.
    for (size_t cut : {size_t{0}, size_t{1}, text.size() / 2, text.size() - 1}) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        // The second argument stops the write after that many bytes and makes Save report failure.
        // The comparison byte for byte then shows that the real file was not touched.
        EXPECT_FALSE(next.Save(path, cut));
        EXPECT_EQ(Read(path), before);
        // The game starting after the kill reads the old schedule, not the half-written one.
        DesktopNotificationService restarted(path);
        ASSERT_EQ(restarted.Current().notifications.size(), 1u);
        EXPECT_EQ(restarted.Current().notifications[0].title, "old");
    }
    // The next whole write replaces it, left-over temporary file and all.
    ASSERT_TRUE(next.Save(path));
    std::string error;
    auto now = NotificationSchedule::Load(path, error);
    ASSERT_TRUE(now) << error;
    EXPECT_EQ(now->notifications.size(), 10u);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(NotificationScheduleTest, AProcessKilledWhileRewritingItLeavesAWholeSchedule) {
    TempDir dir;
    const std::string path = dir.File(NotificationSchedule::kFileName);
    // The pipe carries one byte for each finished save, so the parent can count whole writes
    // without looking at the file.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        // Rewrites the schedule for ever, each time with one more reminder, saying so after
        // every whole write.
        close(ready[0]);
        NotificationSchedule s;
        for (int i = 0;; ++i) {
            s.notifications.push_back(Reminder("reminder " + std::to_string(i), i));
            // A failed save sends no byte. The child leaves through _exit, which skips the exit
            // handlers and buffered output it inherited from the test process.
            if (s.Save(path) && write(ready[1], "w", 1) != 1) _exit(1);
        }
    }
    // With the parent's write end closed, read returns 0 if the child dies early; left open, the
    // loop below would wait for ever.
    close(ready[1]);
    // Fifty bytes stand for fifty finished saves, so the writer is well under way when it is
    // killed.
    char seen[50];
    size_t got = 0;
    while (got < sizeof seen) {
        // A read may return several bytes or just one, so it asks for what is still missing and
        // adds up.
        const ssize_t n = read(ready[0], seen + got, sizeof seen - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // SIGKILL can't be caught, so the writer gets no chance to finish or tidy up and may stop at
    // any point of a save.
    kill(writer, SIGKILL);
    // Waiting reaps the child and makes sure it is gone before the file is read.
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    // Checked after the clean-up, so that a failure here leaves no writer running.
    ASSERT_EQ(got, sizeof seen);
    // Wherever the kill landed, the file is one whole schedule: reminders 0..n-1 in order.
    std::string error;
    auto left = NotificationSchedule::Load(path, error);
    ASSERT_TRUE(left) << error;
    // The fiftieth byte followed a save of 50 reminders. The writer may have got further before
    // the kill, so the count is a lower bound.
    ASSERT_GE(left->notifications.size(), sizeof seen);
    for (size_t i = 0; i < left->notifications.size(); ++i)
        ASSERT_EQ(left->notifications[i].title, "reminder " + std::to_string(i));
}

TEST(NotificationScheduleTest, AnUnreadableScheduleIsReportedAndStartedOver) {
    TempDir dir;
    const std::string path = dir.File(NotificationSchedule::kFileName);
    // This is well-formed JSON with a number where the title should be a string, so the loader has
    // to check types as well as syntax. The temporary stream closes at the end of the statement,
    // which puts the text on disk before Load.
    std::ofstream(path) << "{\"notifications\": [{\"title\": 3}]}";
    std::string error;
    EXPECT_FALSE(NotificationSchedule::Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
    // The service starts empty instead of failing. The tool run afterwards is still expected to
    // exit with 1 on this file, so constructing the service must not overwrite it.
    DesktopNotificationService service(path);
    EXPECT_TRUE(service.Current().notifications.empty());
    std::string out;
    EXPECT_EQ(RunTool("notifications --data-dir " + dir.Path() + " 2>/dev/null", out), 1);
}

class NotificationsToolTest : public GameStateFixture {};

TEST_F(NotificationsToolTest, ListsTheScheduledRemindersSoonestFirstWithTheirHoursAndTexts) {
    const int64_t now = 1'800'000'000;
    // Writes into the data folder, which is the directory later given to the tool as dir_.Path();
    // the file is all that links the two processes.
    DesktopNotificationService service(DataFolder::File(NotificationSchedule::kFileName));
    LocalNotificationService::SetMain(&service);
    NotificationsController::StartNewRun();
    // The same moment is passed to the tool as --now, so the hours it prints come out as the whole
    // offsets used for scheduling.
    TimeUtils::Pin(Time::realtimeSinceStartup, TimeUtils::TimePoint(std::chrono::seconds(now)));
    game_->availableCoins(600);  // LR-100 is affordable
    NotificationsController::RescheduleNow();
    // The service is local to this test, so the global pointer is cleared before an assertion can
    // leave the function early.
    LocalNotificationService::SetMain(nullptr);
    NotificationsController::StartNewRun();

    std::string out;
    ASSERT_EQ(
        RunTool("notifications --data-dir '" + dir_.Path() + "' --now " + std::to_string(now), out),
        0);
    EXPECT_NE(out.find("channel default_channel_id \"Default Channel\" (Generic notifications, "
                       "importance 3)\n10 scheduled\n"),
              std::string::npos)
        << out;
    const std::string base =
        "\u26A0Human base under attack on the Green Planet!\u26A0\tCome back "
        "and defend the Green Planet from this vicious alien attack.";
    const std::string invade =
        "\U0001F47DAliens are invading the Green Planet!\U0001F47D\tKill them all and loot their "
        "gold!";
    const std::string looks =
        "\U0001F469\U0001F9D4Customize your character! \U0001F9B8\U0001F977\tWeapons, armour and "
        "more available for purchase. Purchase new looks items";
    // Hours from now, then title and text joined by a tab, as the tool prints them. There are ten:
    // the weapon reminder at 2 h and the usual nine.
    const std::pair<int, std::string> lines[] = {
        {2, "\U0001F440Purchase new weapon!\U0001F440\tLR-100 is now available for purchase! "},
        {12, looks},
        {24,
         "\U0001F381Collect your daily reward!\U0001F381\tOpen the game to collect your reward."},
        {28, base},
        {48, invade},
        {96, invade},
        {168, looks},
        {180, invade},
        {336, base},
        {348, invade}};
    // Each search starts after the previous match, so a line printed out of order is not found and
    // the test fails.
    size_t from = 0;
    for (const auto& [hours, text] : lines) {
        const size_t at = out.find("\tin " + std::to_string(hours) + " h\t" + text + "\n", from);
        ASSERT_NE(at, std::string::npos) << "+" << hours << " h, in order, in:\n" << out;
        from = at + 1;
    }

    // An empty data folder has nothing scheduled, which is no error.
    TempDir empty;
    std::string none;
    // A folder without a schedule file exits with 0, unlike the unreadable file above, which exits
    // with 1.
    EXPECT_EQ(RunTool("notifications --data-dir " + empty.Path(), none), 0);
    EXPECT_NE(none.find("0 scheduled"), std::string::npos) << none;
}
