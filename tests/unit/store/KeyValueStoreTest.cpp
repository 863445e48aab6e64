/*
 * Checks a key-value store that works in memory and writes to a SQLite file only on Save. Setters
 * and deletes change the memory; OnDisk opens the same file with a second store and so shows what
 * was saved. Other tests kill a process right after Save, damage the file before Open, or drop the
 * table under an open store. Log::Capture is created after the preparation, so only log lines from
 * the step under test are counted.
 */
#include "platform/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Value = KeyValueStore::Value;

namespace {
// Binary mode keeps the bytes as they are, which the comparison of damaged files needs. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Uses a connection of its own and bypasses the store, so a test can change the file behind the
// store's back.
void Sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
    // The message is copied and the connection closed before the final check, because a failing
    // ASSERT returns at once and would skip the cleanup.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

/// What a second, independent open of the file sees.
std::map<std::string, Value> OnDisk(const std::string& path) {
    KeyValueStore other;
    // EXPECT and not ASSERT: a fatal check returns without a value, which a function with a result
    // cannot do.
    EXPECT_TRUE(other.Open(path));
    return other.All();
}

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        // The console setting is shared by the whole process, so TearDown turns it on again for
        // the tests that follow.
        Log::SetConsole(false);
    }
    void TearDown() override { Log::SetConsole(true); }

    TempDir dir;
    std::string path = dir.File(KeyValueStore::kFileName);
};
}  // namespace

TEST_F(KeyValueStoreTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    struct Case {
        Value stored;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // No conversion takes place between types: with 42 stored, GetFloat returns the caller's -1.5
    // and not 42.0. An empty string is a stored value, so it comes back as empty and not as the
    // default. All cases use the key "k", so each one also replaces a value of another type.
    const Case cases[] = {
        {42, 42, -1.5f, "dflt"},
        {0.25f, -7, 0.25f, "dflt"},
        {std::string("PR-9000"), -7, -1.5f, "PR-9000"},
        {std::string(""), -7, -1.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyValueStore::TypeName(c.stored));
        // Picks the setter by the type the variant holds; the value is then read back through all
        // three getters.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    store.SetInt("k", v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat("k", v);
                else
                    store.SetString("k", v);
            },
            c.stored);
        EXPECT_EQ(store.GetInt("k", -7), c.asInt);
        EXPECT_EQ(store.GetFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(store.GetString("k", "dflt"), c.asString);
        EXPECT_EQ(store.Get("k"), c.stored);
    }
    EXPECT_EQ(store.GetInt("availableCoins", 10), 10);
    EXPECT_EQ(store.GetFloat("fx_sound", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("equippedWeapon", "PR-9000"), "PR-9000");
    // Reading a missing key with a default must not create it.
    EXPECT_FALSE(store.HasKey("availableCoins"));
}

TEST_F(KeyValueStoreTest, SavedValuesSurviveReopenExactly) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("availableCoins", 125);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        // 0.1f has no exact binary form, so it would not compare equal if it were stored as
        // rounded text. The integer limits do the same for the full int range.
        store.SetFloat("fx_sound", 0.1f);
        store.SetFloat("RandomDistanceAdjustmentNumberGreen Planet3", 1.0734f);
        store.SetString("purchasedWeapons1", "LR-100");
        store.SetString("quote", "it's \"x\"; DROP TABLE prefs; --");
        store.SetString("empty", "");
        store.SetString("gone", "soon");
        ASSERT_TRUE(store.Save());
        // These changes come after a first Save, so the second one has to remove a row and
        // overwrite another, not just add new ones.
        store.DeleteKey("gone");
        store.SetInt("availableCoins", 130);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    KeyValueStore again;
    ASSERT_TRUE(again.Open(path));
    const std::map<std::string, Value> expected = {
        {"availableCoins", 130},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"fx_sound", 0.1f},
        {"RandomDistanceAdjustmentNumberGreen Planet3", 1.0734f},
        {"purchasedWeapons1", std::string("LR-100")},
        {"quote", std::string("it's \"x\"; DROP TABLE prefs; --")},
        {"empty", std::string("")},
    };
    EXPECT_EQ(again.All(), expected);

    // Clearing and then setting within one Save must keep that order: the eight old keys go and
    // the new one stays.
    again.DeleteAll();
    again.SetInt("currentSession", 1);
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(OnDisk(path), (std::map<std::string, Value>{{"currentSession", 1}}));
}

TEST_F(KeyValueStoreTest, UnsavedChangesAreNotOnDisk) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("availableCoins", 10);
    ASSERT_TRUE(store.Save());

    store.SetInt("availableCoins", 99);
    store.SetString("currentHair", "Mohawk");
    // Clearing everything is also held in memory only, so the saved coins are still on disk
    // afterwards.
    store.DeleteAll();
    store.SetInt("userXP", 5);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(OnDisk(path), (std::map<std::string, Value>{{"availableCoins", 10}}));

    // Closing without Save drops the changes.
    store.Open(path);
    // Opening the same path again loads the saved state: 99, the hair and the XP are gone and 10
    // is back.
    EXPECT_EQ(store.All(), (std::map<std::string, Value>{{"availableCoins", 10}}));
}

TEST_F(KeyValueStoreTest, KillRightAfterSaveLosesNothing) {
    constexpr int kKeys = 300;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner or use ASSERT, or a second copy of the test
    // run would continue. It leaves through _exit, which skips exit handlers, with a different
    // code for each step that can fail.
    if (child == 0) {
        KeyValueStore store;
        if (!store.Open(path)) _exit(3);
        // Each round overwrites the same keys with values that reveal the round: key7 holds 7,
        // then 1007, then 2007.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < kKeys; ++i)
                store.SetInt("key" + std::to_string(i), round * 1000 + i);
            store.SetString("round", std::to_string(round));
            if (!store.Save()) _exit(4);
        }
        // SIGKILL cannot be caught and no destructor runs, so nothing can be written after the
        // last Save returned.
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit means that the child failed earlier, and its code tells where.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore store;
    Log::Capture capture;
    ASSERT_TRUE(store.Open(path));
    // Opening after the kill must be silent; a log line here could mean that the file was taken
    // for damaged.
    EXPECT_TRUE(capture.Lines().empty());
    // 300 numbered keys plus "round".
    EXPECT_EQ(store.All().size(), static_cast<size_t>(kKeys + 1));
    EXPECT_EQ(store.GetString("round", ""), "2");
    // Only values from 2000 up are accepted, so a mix of the last round with an earlier one fails.
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), 2000 + i) << i;
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideWithOneLineAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& p) { WriteBytes(p, std::string(3000, 'x') + "not a database"); }},
        {"foreign database",
         [](const std::string& p) { Sql(p, "CREATE TABLE scores (id INTEGER, points INTEGER)"); }},
        {"prefs with other columns",
         [](const std::string& p) { Sql(p, "CREATE TABLE prefs (name TEXT, data BLOB)"); }},
        {"overwritten pages",
         [](const std::string& p) {
             KeyValueStore store;
             store.Open(p);
             for (int i = 0; i < 2000; ++i)
                 store.SetString("k" + std::to_string(i), std::string(40, 'v'));
             store.Save();
             store.Open(p + ".other");  // closes p and folds the journal into it
             std::string bytes = ReadBytes(p);
             // Starts after the first 4096 bytes and changes every seventh byte, so the file still
             // begins with a valid SQLite header and the damage shows only further in.
             for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
             WriteBytes(p, bytes);
         }},
        // The file opens and reads, but the integrity check answers in several lines.
        {"one damaged page",
         [](const std::string& p) {
             KeyValueStore store;
             store.Open(p);
             for (int i = 0; i < 2000; ++i)
                 store.SetString("k" + std::to_string(i), std::string(40, 'v'));
             store.Save();
             store.Open(p + ".other");
             std::string bytes = ReadBytes(p);
             // Byte 36864, the start of the tenth page of 4096 bytes. The loop below changes 100
             // bytes in the middle of that page and leaves its header alone.
             const size_t page = 9 * 4096;
             // Guards the writes below, which would run past the end of the string if the file
             // were smaller.
             ASSERT_GT(bytes.size(), page + 4096);
             for (size_t i = page + 2000; i < page + 2100; ++i) bytes[i] = 'A';
             WriteBytes(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so a file moved aside in one case is not counted in the next.
        TempDir caseDir;
        const std::string file = caseDir.File(KeyValueStore::kFileName);
        c.damage(file);
        // Read after the damage and before Open, as this is what the file moved aside must match
        // byte for byte.
        const std::string original = ReadBytes(file);

        Log::Capture capture;
        KeyValueStore store;
        // Damage is not a failure to open: the call succeeds with an empty store and reports the
        // loss only in the log.
        ASSERT_TRUE(store.Open(file));
        EXPECT_TRUE(store.All().empty());
        ASSERT_EQ(capture.Lines().size(), 1u) << ::testing::PrintToString(capture.Lines());
        EXPECT_THAT(capture.Lines()[0], ::testing::HasSubstr(file + " is damaged"));
        EXPECT_EQ(capture.Lines()[0].find_first_of("\r\n"), std::string::npos)
            << capture.Lines()[0];

        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(caseDir.Path())) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 tests for a prefix. A write-ahead log moved along with the
            // database has the same prefix and is left out, so that one damaged file counts once.
            if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos) {
                aside.push_back(entry.path().string());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE, so a mismatch prints the message and not two binary files.
        EXPECT_TRUE(ReadBytes(aside[0]) == original)
            << "the file moved aside differs from the damaged one";
        EXPECT_THAT(capture.Lines()[0], ::testing::HasSubstr(aside[0]));

        // The fresh file at the old path must be fully usable, so a value is saved and read back
        // through a second store.
        store.SetInt("availableCoins", 12);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(OnDisk(file), (std::map<std::string, Value>{{"availableCoins", 12}}));
    }
}

TEST_F(KeyValueStoreTest, FailedSaveLogsOnceAndKeepsChangesForTheNextSave) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("availableGems", 3);
    ASSERT_TRUE(store.Save());
    // Removes the table while the store has the file open, so the next Save has nowhere to write.
    Sql(path, "DROP TABLE prefs");

    store.SetInt("availableGems", 4);
    store.SetString("currentFace", "THead");
    Log::Capture capture;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Count("save failed"), 1);
    EXPECT_TRUE(store.HasUnsavedChanges());

    // The new table is empty, so both values can only come from the changes kept after the failed
    // Save.
    Sql(path,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
        "ROWID");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(OnDisk(path), (std::map<std::string, Value>{{"availableGems", 4},
                                                          {"currentFace", std::string("THead")}}));
}
