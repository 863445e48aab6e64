// The orbit-raid-backend program: serve until a stop signal, and list what arrived.
#include <sstream>

#include "BackendTest.h"
#include "ChildProcess.h"

namespace {
using Result = HttpResponse::Result;
using nlohmann::ordered_json;
// ORBIT_BIN_DIR is a string literal supplied by the build; the tests start the built program from
// there.
const std::string kProgram = std::string(ORBIT_BIN_DIR) + "/orbit-raid-backend";

// getline drops the line break, and a final one adds no empty entry, so the count equals the
// number of lines printed. Empty output gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_P(BackendTest, EventsCommandListsWhatArrivedInOrder) {
    const std::string pretty = Envelope("d1", "start_level").dump(2);  // has line breaks
    const std::string compact = Envelope("d2", "die_level").dump();
    const std::string ab =
        ordered_json{{"name", "04_2023_ads_lots_or_control"}, {"device", Device("d1")}}.dump();
    for (const std::string& body : {pretty, compact})
        ASSERT_EQ(Fetch(http, PostJson(Url("/api/analytics/event"), body)).response.result,
                  Result::Success);
    Fetched answer = Fetch(http, PostJson(Url("/api/ab-test/v2"), ab));
    ASSERT_EQ(answer.response.result, Result::Success);
    const auto option = nlohmann::json::parse(answer.response.body)["option_to_show"]["name"];

    // Read while the backend still runs, as a developer would.
    ChildProcess events({kProgram, "events", "--db", options.dbPath});
    ASSERT_TRUE(events.Started());
    ASSERT_EQ(events.Wait(), 0) << events.Output();
    auto lines = Lines(events.Output());
    // Two lines for two events, although the first body was sent with line breaks: the command has
    // to print each event on a single line.
    ASSERT_EQ(lines.size(), 2u) << events.Output();
    // The indented body changes its spacing when put on one line, so it is compared as JSON; the
    // compact one below must come out unchanged.
    EXPECT_EQ(ordered_json::parse(lines[0]), ordered_json::parse(pretty));
    EXPECT_EQ(lines[1], compact);

    ChildProcess withAb({kProgram, "events", "--db", options.dbPath, "--ab"});
    ASSERT_EQ(withAb.Wait(), 0) << withAb.Output();
    lines = Lines(withAb.Output());
    // With --ab the A/B request follows the two events as a line of its own, holding the posted
    // body and the option that was answered.
    ASSERT_EQ(lines.size(), 3u) << withAb.Output();
    EXPECT_EQ(lines[1], compact);
    auto abLine = nlohmann::json::parse(lines[2], nullptr, false);
    ASSERT_TRUE(abLine.is_object()) << lines[2];
    EXPECT_EQ(abLine["ab_request"], nlohmann::json::parse(ab));
    EXPECT_EQ(abLine["option_to_show"], option);
}

TEST(BackendProgram, ServesUntilSignalledThenKeepsTheEvents) {
    TempDir dir;
    const std::string db = dir.File("served.db");
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the real one is
    // read from the program's output.
    ChildProcess serve({kProgram, "serve", "--port", "0", "--db", db, "--error-status", "/ping=503",
                        "--country", "France"});
    ASSERT_TRUE(serve.Started());
    // Waiting for this line also keeps the first request from being sent before the server
    // listens.
    std::string line = serve.WaitForLine("listening on http://127.0.0.1:");
    ASSERT_FALSE(line.empty()) << serve.Output();
    const std::string base = line.substr(line.find("http://"));

    CurlHttpClient http;
    Fetched ping = Fetch(http, Get(base + "/ping"));
    EXPECT_EQ(ping.response.result, Result::ProtocolError);
    EXPECT_EQ(ping.response.status, 503);
    EXPECT_EQ(Fetch(http, Get(base + "/geo/country")).response.body, "France");
    const std::string body = Envelope("served-device", "start_level").dump();
    EXPECT_EQ(Fetch(http, PostJson(base + "/api/analytics/event", body)).response.result,
              Result::Success);

    // The exit code must be 0, so the signal has to lead to an orderly stop and not kill the
    // process. Waiting for the exit also means the list below is read after the server has gone.
    serve.Signal(SIGTERM);
    EXPECT_EQ(serve.Wait(), 0) << serve.Output();

    ChildProcess events({kProgram, "events", "--db", db});
    ASSERT_EQ(events.Wait(), 0) << events.Output();
    // Exactly one line: the requests for /ping and /geo/country must not show up as events.
    EXPECT_EQ(Lines(events.Output()), std::vector<std::string>{body});
}

TEST(BackendProgram, RefusesBadArguments) {
    TempDir dir;
    // In order: an error status without "=", one that is not a number, a database file that does
    // not exist, serve without --db, and no command at all.
    const std::vector<std::vector<std::string>> cases = {
        {kProgram, "serve", "--db", dir.File("x.db"), "--error-status", "/ping"},
        {kProgram, "serve", "--db", dir.File("x.db"), "--error-status", "/ping=abc"},
        {kProgram, "events", "--db", dir.File("missing.db")},
        {kProgram, "serve"},
        {kProgram},
    };
    for (const auto& argv : cases) {
        ChildProcess p(argv);
        int code = p.Wait();
        EXPECT_NE(code, 0) << argv.back() << ": " << p.Output();
        // A serve that accepted its arguments would keep running, and Wait reports that as -1. The
        // test for a non-zero code alone would let it pass.
        EXPECT_NE(code, -1) << argv.back() << " did not exit";
    }
}

}  // namespace
