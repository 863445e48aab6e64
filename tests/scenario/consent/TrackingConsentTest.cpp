#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/LocalBackend.h"
#include "monetisation/TrackingConsent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/render/Renderer.h"
#include "platform/services/AppAnalyticsService.h"
#include "platform/services/DesktopTrackingConsentDialog.h"
#include "platform/services/RecordingAppAnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/GameStateFixture.h"

namespace {
// Notes the attribution calls and how many app-analytics events had been logged by then.
class RecordingConsentDialog : public TrackingConsentDialog {
  public:
    explicit RecordingConsentDialog(const RecordingAppAnalyticsService& a) : analytics(a) {}
    // Only a reference: the analytics service has to outlive this dialog.
    const RecordingAppAnalyticsService& analytics;
    int requests = 0;
    int registered = -1;  // events logged when registered; -1: never
    int conversionValue = -1;
    int eventsAtConversion = -1;
    void RequestAuthorization() override { ++requests; }
    void RegisterAppForAdNetworkAttribution() override {
        // Storing the event count turns call order into a number: 0 means no event had been logged
        // yet, 1 would mean the answer's event came first.
        registered = static_cast<int>(analytics.Events().size());
    }
    void UpdateConversionValue(int value) override {
        conversionValue = value;
        eventsAtConversion = static_cast<int>(analytics.Events().size());
    }
    std::string AdvertisingIdentifier() const override { return "IDFA-TEST"; }
};

class TrackingConsentTest : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        game_->SetEnabled(false);  // its start-up would reach for the network
        game_->analyticsReady = true;
        AppAnalyticsService::SetMain(&analytics_);
        TrackingConsentDialog::SetMain(&dialog_);
        // The two scenes an answer can lead to get empty builders, so the scene change has
        // somewhere to go without building the real screens.
        for (const char* path : {"Scenes/MainMenu", "Scenes/Tutorial"})
            SceneManager::Register(path, [](SceneBuild&) {});
    }
    void TearDown() override {
        // Both globals point at members of this fixture, so they are reset before those members go
        // away.
        TrackingConsentDialog::SetMain(nullptr);
        AppAnalyticsService::SetMain(nullptr);
        // Drops the tracking_consent_required override, which would otherwise leak into later
        // tests.
        Settings::Clear();
        GameStateFixture::TearDown();
    }
    // Declared before the dialog, which refers to it: members are built in this order and
    // destroyed in reverse.
    RecordingAppAnalyticsService analytics_;
    RecordingConsentDialog dialog_{analytics_};
};
}  // namespace

TEST_F(TrackingConsentTest, EachAnswerIsRecordedReportedAndLeadsOn) {
    const struct {
        int answer;
        const char* status;  // nullptr: an unknown answer
        const char* event;
        // Goes with the next scene in each row: answers 0 and 3 have the tutorial done and expect
        // the main menu, while 1, 2 and 7 expect the tutorial.
        bool tutorialDone;
        const char* next;
    } cases[] = {
        {0, "NOT_DETERMINED", "not_determined_app_tracking_transparency", true, "Scenes/MainMenu"},
        {1, "RESTRICTED", "restricted_app_tracking_transparency", false, "Scenes/Tutorial"},
        {2, "DENIED", "denied_app_tracking_transparency", false, "Scenes/Tutorial"},
        {3, "AUTHORIZED", "accepted_app_tracking_transparency", true, "Scenes/MainMenu"},
        {7, nullptr, nullptr, false, "Scenes/Tutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("answer " + std::to_string(c.answer));
        // Reset for each answer, so the 1 read later can only come from this pass.
        KeyValueStore::Main().SetInt("completedIOSRequest", 0);
        KeyValueStore::Main().SetInt("completedTutorial", c.tutorialDone ? 1 : 0);
        analytics_.Clear();
        dialog_.requests = 0;
        // Back to "never called"; without this the accepted answer's values would still be there
        // when answer 7 is checked.
        dialog_.registered = dialog_.conversionValue = dialog_.eventsAtConversion = -1;
        SceneManager::CreateEmptyScene("Scenes/TrackingConsent");
        auto* controller =
            Object::Create("IOSTrackingController")->AddComponent<IOSTrackingController>();
        // Lets the new controller start before it is asked to show the request.
        Frames(1);
        controller->ShowAppTrackingRequest();
        EXPECT_EQ(dialog_.requests, 1);

        // Opened after the request, so only lines logged by the answer itself are seen.
        Log::Capture log;
        // Takes the place of the dialog's reply. No frame runs before the checks below, so
        // storing, logging and reporting must all happen inside this call.
        TrackingConsentDialog::AuthorizationRequestDone.Raise(c.answer);
        EXPECT_EQ(KeyValueStore::Main().GetInt("completedIOSRequest", 0), 1);
        EXPECT_TRUE(log.Contains("IDFA: IDFA-TEST"));
        if (c.status) {
            ASSERT_NE(IOSTrackingController::TextsFor(c.answer), nullptr);
            EXPECT_STREQ(IOSTrackingController::TextsFor(c.answer)->status, c.status);
            EXPECT_TRUE(log.Contains(std::string("AuthorizationStatus: ") + c.status));
            // Compares the whole list: a second event or a repeated one fails too.
            EXPECT_EQ(analytics_.Names(), std::vector<std::string>{c.event});
        } else {
            // An unknown answer has no texts and reports nothing, yet it still counts as answered
            // and still leads on.
            EXPECT_EQ(IOSTrackingController::TextsFor(c.answer), nullptr);
            EXPECT_FALSE(log.Contains("AuthorizationStatus"));
            EXPECT_TRUE(analytics_.Names().empty());
        }
        // Only an accepted answer reaches attribution, before the event is logged.
        const bool accepted = c.answer == 3;
        EXPECT_EQ(dialog_.registered, accepted ? 0 : -1);
        EXPECT_EQ(dialog_.conversionValue, accepted ? 3 : -1);
        EXPECT_EQ(dialog_.eventsAtConversion, accepted ? 0 : -1);
        // Unlike the effects above, the scene change may take some frames.
        ASSERT_TRUE(RunUntil([&] {
            Scene* s = SceneManager::ActiveScene();
            return s && s->Path() == c.next;
        }));
    }
}

TEST_F(TrackingConsentTest, TheScreenIsNeededOnlyWhereThePlatformAsksAndUntilAnswered) {
    EXPECT_FALSE(IOSTrackingController::ScreenNeeded());  // the desktop does not ask
    Settings::Set("tracking_consent_required", "true");
    EXPECT_TRUE(IOSTrackingController::ScreenNeeded());
    // The setting stays on here, so the answer alone makes the screen unnecessary.
    game_->SetCompletedIOSRequest();
    EXPECT_FALSE(IOSTrackingController::ScreenNeeded());
}

// The whole first run where the platform asks: hero choice, the consent screen and the
// desktop's own dialog, a denied answer reported to the backend, then the tutorial.
TEST(TrackingConsentRunTest, ADeniedAnswerIsReportedAndTheFirstRunGoesOnToTheTutorial) {
    TempDir dir;
    {
        // The inner block closes the stream, so the file is complete on disk before the game
        // starts.
        std::ofstream config(dir.File("config.json"));
        config << R"({"tracking_consent_required": true})";
    }
    // Declared before the run, so the server is still there while the game shuts down.
    LocalBackend backend;
    BackendOptions bo;
    bo.dbPath = dir.File("backend-test.db");
    ASSERT_TRUE(backend.Start(bo));
    AppOptions o;
    o.backendUrl = backend.BaseUrl();
    o.screenshotDir = dir.File("frames");
    o.screenshotEvery = 1000000;
    GameRun run(dir.Path(), o);
    ASSERT_TRUE(run.Init());
    // Gives nullptr for a missing object and for a hidden one, so waiting on it means waiting
    // until the object can be tapped.
    auto shown = [](const char* path) {
        Object* obj = SceneManager::Find(path);
        return obj && obj->ActiveInHierarchy() ? obj : nullptr;
    };
    ASSERT_TRUE(run.RunUntil([&] { return shown("Canvas/ButtonsCanvas/ChooseEvil") != nullptr; }));
    std::string why;
    ASSERT_TRUE(UiSystem::Tap(shown("Canvas/ButtonsCanvas/ChooseEvil"), &why)) << why;
    ASSERT_TRUE(run.WaitForScene("Scenes/TrackingConsent"));
    run.Frames(2);

    const char* out = std::getenv("ORBIT_SCREENSHOT_DIR");
    // An unset or empty variable falls back to the temporary directory.
    const std::string shots = out && *out ? out : dir.File("shots");
    std::filesystem::create_directories(shots);
    Renderer& r = run.App().GetRenderer();
    ASSERT_TRUE(r.SaveScreenshot(shots + "/tracking_consent.png"));
    ASSERT_TRUE(UiSystem::Tap(shown("Canvas/ConsentPanel/ContinueButton"), &why)) << why;
    ASSERT_TRUE(run.RunUntil([&] { return shown("TrackingConsentDialog/Box/Allow") != nullptr; }));
    run.Frames(1);
    ASSERT_TRUE(r.SaveScreenshot(shots + "/tracking_consent_dialog.png"));

    ASSERT_TRUE(UiSystem::Tap(shown("TrackingConsentDialog/Box/DontAllow"), &why)) << why;
    ASSERT_TRUE(run.WaitForScene("Scenes/Tutorial"));
    EXPECT_EQ(KeyValueStore::Main().GetInt("completedIOSRequest", 0), 1);
    // The event reaches the store while the game keeps running, so the list is read again on each
    // try. The body is matched as raw text, with no space after the colon.
    EXPECT_TRUE(run.RunUntil([&] {
        for (const StoredEvent& e : backend.Store().ListEvents())
            if (e.name == "respond_to_app_tracking_transperency" &&
                e.body.find("\"status\":\"DENIED\"") != std::string::npos)
                return true;
        return false;
    }));
}
