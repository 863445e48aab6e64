// "/api/analytics/event": what the backend accepts, stores and refuses.
#include <functional>

#include "platform/engine/Log.h"
#include "platform/store/Database.h"

#include "BackendTest.h"

namespace {
using Result = HttpResponse::Result;
using nlohmann::ordered_json;

TEST_P(BackendTest, EnvelopeIsStoredByteForByteInArrivalOrder) {
    // Indented, non-ASCII, escaped: none of it may be normalised on the way into the file.
    ordered_json first = Envelope("device-α", "start_level");
    first["event"]["screen_name"] = "Überraschung \"quoted\" \\ / \u00e9";
    const std::string firstBody = first.dump(2);
    const std::string secondBody = Envelope("device-β", "complete_level").dump();
    ordered_json third = Envelope("device-α", "session_start");
    // The third envelope is the sparse one that must still be accepted: a country may be null, and
    // planet_name and level_numer may be absent. Leaving the session's country out altogether is
    // refused, as the broken cases below show.
    third["device"]["country"] = nullptr;
    third["session"]["country"] = nullptr;
    third["event"].erase("planet_name");
    third["event"].erase("level_numer");
    const std::string thirdBody = third.dump();

    // Each post is finished before the next begins, so the order of arrival is known and the
    // stored list can be checked by index.
    for (const std::string& body : {firstBody, secondBody, thirdBody}) {
        Fetched f = Fetch(http, PostJson(Url("/api/analytics/event"), body));
        ASSERT_TRUE(f.done);
        ASSERT_EQ(f.response.result, Result::Success) << f.response.body;
    }

    auto events = backend.Store().ListEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].body, firstBody);
    EXPECT_EQ(events[1].body, secondBody);
    EXPECT_EQ(events[2].body, thirdBody);
    EXPECT_EQ(events[0].name, "start_level");
    EXPECT_EQ(events[1].name, "complete_level");
    EXPECT_EQ(events[2].name, "session_start");
    EXPECT_EQ(events[0].deviceId, "device-α");
    EXPECT_EQ(events[1].deviceId, "device-β");
    // Ids must grow with arrival, so they can serve as the order of events.
    EXPECT_LT(events[0].id, events[1].id);
    EXPECT_LT(events[1].id, events[2].id);
    // Only the length is checked, since the time itself varies: 24 characters fit a form such as
    // 2024-05-06T07:08:09.123Z.
    EXPECT_EQ(events[0].receivedAt.size(), 24u) << events[0].receivedAt;
}

TEST_P(BackendTest, StoredEventsOutliveTheBackend) {
    const std::string body = Envelope("d1", "quit_level").dump();
    ASSERT_EQ(Fetch(http, PostJson(Url("/api/analytics/event"), body)).response.result,
              Result::Success);
    // The backend is stopped before the store is opened again, so the event must come from what
    // was kept in the store and not from the running backend's memory.
    backend.Stop();
    auto reopened = RecordStore::Open(options.dbPath, /*readOnly=*/true);
    ASSERT_TRUE(reopened);
    auto events = reopened->ListEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].body, body);
}

// The game drops a request answered with an error status and retries one that got no answer:
// an event the store could not keep must come back as the latter.
TEST_P(BackendTest, AnEventTheStoreCannotKeepIsAFailedTransferSoTheGameRetries) {
    // A first event is accepted while the table exists, so the later failure can be put down to
    // the dropped table.
    ASSERT_EQ(Fetch(http, PostJson(Url("/api/analytics/event"), Envelope("d1", "x").dump()))
                  .response.result,
              Result::Success);
    // Take the events table away under the running backend.
    if (GetParam() == StoreKind::Sqlite) {
        // A second connection changes the store from outside; it closes at the end of this block,
        // before the next event is posted.
        Database db;
        ASSERT_TRUE(db.Open(options.dbPath));
        ASSERT_TRUE(db.Exec("DROP TABLE events"));
    } else {
        // For Postgres, dbPath holds the connection string and not a file path.
        PGconn* c = PQconnectdb(options.dbPath.c_str());
        PGresult* r = PQexec(c, "DROP TABLE events");
        ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
    }
    // Must exist before the request is sent, so that it catches the message logged while the event
    // is handled.
    Log::Capture log;
    Fetched f = Fetch(http, PostJson(Url("/api/analytics/event"), Envelope("d1", "y").dump()));
    // done is true for a failed transfer too; the result is what tells a missing answer from an
    // error status.
    ASSERT_TRUE(f.done);
    EXPECT_EQ(f.response.result, Result::ConnectionError) << f.response.status;
    EXPECT_TRUE(log.Contains("could not store the event"));
    // The rest of the API still answers.
    EXPECT_EQ(Fetch(http, Get(Url("/ping"))).response.result, Result::Success);
}

TEST_P(BackendTest, BrokenEnvelopeGets400AndIsNotStored) {
    using Edit = std::function<void(ordered_json&)>;
    // A case sets either raw or edit. When raw is set it is sent unchanged and edit is not called,
    // which is why edit may be null there.
    struct Case {
        const char* label;
        Edit edit;          // applied to a valid envelope
        const char* raw;    // or this body as it stands
        const char* error;  // expected part of the error text
    };
    // Each edit breaks one thing in an otherwise valid envelope, and the expected text names the
    // field at fault. A case thus fails if the body is refused for some other reason, for example
    // "device.model" when only the model was erased.
    const Case cases[] = {
        {"not JSON", nullptr, "{\"device\": ", "not JSON"},
        {"array", nullptr, "[1, 2]", "JSON object"},
        {"empty object", nullptr, "{}", "\"device\""},
        {"no session", [](ordered_json& e) { e.erase("session"); }, nullptr, "\"session\""},
        {"event is a string", [](ordered_json& e) { e["event"] = "start_level"; }, nullptr,
         "\"event\""},
        {"device model missing", [](ordered_json& e) { e["device"].erase("model"); }, nullptr,
         "device.model"},
        {"device id is a number", [](ordered_json& e) { e["device"]["unique_id"] = 7; }, nullptr,
         "device.unique_id"},
        {"device id empty", [](ordered_json& e) { e["device"]["unique_id"] = ""; }, nullptr,
         "device.unique_id"},
        {"country is a number", [](ordered_json& e) { e["session"]["country"] = 49; }, nullptr,
         "session.country"},
        {"session without country", [](ordered_json& e) { e["session"].erase("country"); }, nullptr,
         "session.country"},
        {"time zone malformed", [](ordered_json& e) { e["device"]["device_timezone"] = "+1"; },
         nullptr, "device.device_timezone"},
        {"no event name", [](ordered_json& e) { e["event"].erase("name"); }, nullptr, "event.name"},
        {"level number as text", [](ordered_json& e) { e["event"]["level_numer"] = "3"; }, nullptr,
         "event.level_numer"},
        {"event value not a string", [](ordered_json& e) { e["event"]["planet_name"] = 0; },
         nullptr, "event.planet_name"},
        {"time with zone",
         [](ordered_json& e) { e["event"]["device_time_utc"] = "2024-05-06T07:08:09Z"; }, nullptr,
         "event.device_time_utc"},
        {"time missing", [](ordered_json& e) { e["event"].erase("device_time_utc"); }, nullptr,
         "event.device_time_utc"},
    };
    for (const Case& c : cases) {
        std::string body;
        if (c.raw) {
            body = c.raw;
        } else {
            // A new envelope for every case, so that one edit does not carry over into the next.
            ordered_json e = Envelope("d1", "start_level");
            c.edit(e);
            body = e.dump();
        }
        Fetched f = Fetch(http, PostJson(Url("/api/analytics/event"), body));
        ASSERT_TRUE(f.done) << c.label;
        EXPECT_EQ(f.response.result, Result::ProtocolError) << c.label;
        EXPECT_EQ(f.response.status, 400) << c.label;
        // Parsed without exceptions, so an error body that is not JSON fails this case with its
        // label instead of throwing out of the test.
        auto answer = nlohmann::json::parse(f.response.body, nullptr, false);
        ASSERT_TRUE(answer.is_object() && answer.contains("error")) << c.label;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos)
            << c.label << ": " << answer["error"];
    }
    // One check after the loop covers all cases, as a single stored body would leave the list
    // non-empty.
    EXPECT_TRUE(backend.Store().ListEvents().empty());
}

// An instantiation covers the suite's TEST_P cases in all source files linked into the same
// program, so a second one elsewhere would run them again.
INSTANTIATE_TEST_SUITE_P(Stores, BackendTest,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

}  // namespace
