// Runs the real orbit-raid-tools binary against a temp data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace {
// A code of -1 means the tool gave no exit status: popen failed, or the process did not exit
// normally.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Single quotes stop the shell from splitting or expanding an argument. An inner quote closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class PrefsToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(std::filesystem::exists(tool))
            << tool << " is missing: build orbit-raid-tools first";
    }

    // popen carries just one stream, so stdout comes through the pipe while stderr goes to a file.
    // That file is read after pclose, which waits for the process to end. The shell truncates it
    // on each run, so err never holds text from an earlier call.
    Outcome Run(const std::vector<std::string>& args) {
        std::string command = Quoted(tool);
        for (const std::string& a : args) command += " " + Quoted(a);
        const std::string errFile = dir.File("stderr.txt");
        command += " 2>" + Quoted(errFile);
        Outcome o;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return o;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
        int status = pclose(pipe);
        // WEXITSTATUS has a meaning only after a normal exit, hence the WIFEXITED check first.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        o.err = s.str();
        return o;
    }
    // Takes args by value, so the prefix goes into a copy: {"get", "k"} runs as prefs --data-dir
    // <dataDir> get k.
    Outcome Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), {"prefs", "--data-dir", dataDir});
        return Run(args);
    }

    // Must stay declared before dataDir, whose initialiser calls it; members are initialised in
    // declaration order.
    TempDir dir;
    std::string dataDir = dir.File("data folder");  // a space, as in real home folders
    std::string tool = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools";
};
}  // namespace

TEST_F(PrefsToolTest, SetThenGetAndDumpEveryType) {
    EXPECT_EQ(Prefs({"set", "availableCoins", "int", "-25"}).code, 0);
    EXPECT_EQ(Prefs({"set", "fx_sound", "float", "0.3"}).code, 0);
    EXPECT_EQ(Prefs({"set", "currentHair", "string", "ArielStyle 1"}).code, 0);

    struct Case {
        const char* key;
        const char* printed;
    };
    for (Case c : {Case{"availableCoins", "-25\n"}, Case{"fx_sound", "0.3\n"},
                   Case{"currentHair", "ArielStyle 1\n"}}) {
        Outcome o = Prefs({"get", c.key});
        EXPECT_EQ(o.code, 0) << c.key << ": " << o.err;
        EXPECT_EQ(o.out, c.printed);
    }
    Outcome dump = Prefs({"dump"});
    EXPECT_EQ(dump.code, 0);
    // Entries are expected in key order, not in the order they were set: currentHair was written
    // last but comes second.
    EXPECT_EQ(
        dump.out,
        "availableCoins\tint\t-25\ncurrentHair\tstring\tArielStyle 1\nfx_sound\tfloat\t0.3\n");

    // The game's own store reads what the tool wrote.
    KeyValueStore store;
    ASSERT_TRUE(store.Open(KeyValueStore::FileIn(dataDir)));
    EXPECT_EQ(store.GetInt("availableCoins", 0), -25);
    EXPECT_EQ(store.GetFloat("fx_sound", 0.0f), 0.3f);
}

TEST_F(PrefsToolTest, MissingKeyAndBadValuesFailWithAMessage) {
    Outcome missing = Prefs({"get", "availableGems"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("availableGems"), std::string::npos) << missing.err;

    for (std::vector<std::string> bad : {std::vector<std::string>{"set", "k", "int", "12abc"},
                                         {"set", "k", "int", "99999999999"},
                                         {"set", "k", "float", "fast"},
                                         {"set", "k", "double", "1"}}) {
        Outcome o = Prefs(bad);
        EXPECT_NE(o.code, 0) << bad[3];
        EXPECT_FALSE(o.err.empty()) << bad[3];
    }
    // All four refused writes aimed at k, so a failing get shows that none of them stored
    // anything.
    EXPECT_EQ(Prefs({"get", "k"}).code, 1);
}
