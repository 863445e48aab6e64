/*
 * Runs the SQLite wrapper against a real file that is new for each test. SetUp opens the file and
 * creates one table; the tests then write through prepared statements, provoke errors or leave
 * transactions, and read the rows back. Add and Notes take the database as a parameter, so Notes
 * can also read through a second connection, which shows what really reached the file.
 */
#include "platform/store/Database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
/// A file with one table "notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)".
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(db.Open(path)) << db.Error();
        ASSERT_TRUE(db.Exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"))
            << db.Error();
    }

    // The text goes in through parameter 1, as parameters count from 1, and never becomes part of
    // the SQL. The id is left out, so SQLite assigns rising ones and Notes returns the texts in
    // the order they were added.
    bool Add(Database& to, const std::string& text) {
        Statement insert = to.Prepare("INSERT INTO notes (text) VALUES (?1)");
        return insert.Bind(1, text).Run();
    }

    std::vector<std::string> Notes(Database& from) {
        std::vector<std::string> texts;
        Statement select = from.Prepare("SELECT text FROM notes ORDER BY id");
        while (select.Step() == Statement::Result::Row) texts.push_back(select.ColumnText(0));
        return texts;
    }

    // The order of these members matters: path is built from dir, and db, declared last, is
    // destroyed before the folder that holds its file.
    TempDir dir;
    std::string path = dir.File("notes.db");
    Database db;
};

TEST_F(DatabaseTest, BoundTextStaysDataWhateverItHolds) {
    const std::vector<std::string> attempts = {
        "it's",
        "'); DROP TABLE notes; --",
        "x' OR '1'='1",
        "\"; DELETE FROM notes; --",
        "?1 ?2 :name @p $v",
        "'' \\' %s %d",
        "line one\nline two; CREATE TABLE evil (x)",
    };
    for (const std::string& text : attempts) ASSERT_TRUE(Add(db, text)) << text << db.Error();

    EXPECT_EQ(Notes(db), attempts);
    // A bound value in a WHERE clause matches only itself, never widens the query.
    Statement find = db.Prepare("SELECT COUNT(*) FROM notes WHERE text = ?1");
    ASSERT_EQ(find.Bind(1, std::string("x' OR '1'='1")).Step(), Statement::Result::Row);
    EXPECT_EQ(find.ColumnInt(0), 1);
    // SQLite refuses a new value for a statement that has been stepped and not reset, so the
    // second lookup needs this first.
    find.Reset();
    ASSERT_EQ(find.Bind(1, std::string("' OR '1'='1")).Step(), Statement::Result::Row);
    // Pasted into the SQL this text would make the condition true for every row. Bound, it is
    // compared as one string, and no stored note equals it.
    EXPECT_EQ(find.ColumnInt(0), 0);
    Statement tables = db.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    ASSERT_EQ(tables.Step(), Statement::Result::Row);
    EXPECT_EQ(tables.ColumnInt(0), 1) << "only the notes table exists";
}

TEST_F(DatabaseTest, AFailingStepGivesOneLineNamingTheFileAndTheStep) {
    struct Case {
        const char* what;
        // Returns the success of the call, so each case is expected to give false.
        std::function<bool(Database&)> fails;
        const char* step;
    };
    const std::vector<Case> cases = {
        {"a statement that does not prepare",
         [](Database& d) { return d.Prepare("SELECT nope FROM missing").IsValid(); },
         "cannot prepare \"SELECT nope FROM missing\": no such table: missing"},
        {"a statement that fails when run",
         [](Database& d) { return d.Prepare("INSERT INTO notes (text) VALUES (NULL)").Run(); },
         "cannot run \"INSERT INTO notes (text) VALUES (NULL)\": NOT NULL constraint failed"},
        {"fixed SQL that fails", [](Database& d) { return d.Exec("CREATE TABLE notes (x)"); },
         "cannot run \"CREATE TABLE notes (x)\": table notes already exists"},
        {"a bind past the last parameter",
         [](Database& d) { return d.Prepare("SELECT ?1").Bind(2, 5).Run(); },
         "cannot bind a value of \"SELECT ?1\": column index out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.fails(db));
        // A substring check, because SQLite may add more after the quoted part, such as the
        // column's name after a failed NOT NULL constraint.
        EXPECT_THAT(db.Error(), HasSubstr(path + ": " + c.step));
        EXPECT_THAT(db.Error(), Not(HasSubstr("\n")));
    }

    Database missing;
    // Opening read-only must not create the file, unlike the default mode, with which SetUp made
    // notes.db.
    EXPECT_FALSE(missing.Open(dir.File("absent.db"), Database::Mode::ReadOnly));
    EXPECT_EQ(missing.Error(),
              dir.File("absent.db") + ": cannot open: unable to open database file");
}

TEST_F(DatabaseTest, ATransactionLeftWithoutCommitLeavesNothing) {
    {
        Transaction t(db);
        ASSERT_TRUE(t.Begun()) << db.Error();
        ASSERT_TRUE(Add(db, "first"));
        ASSERT_TRUE(Add(db, "second"));
        // The connection that wrote the rows sees them before any commit, so the empty result
        // below comes from the rollback and not from failed inserts.
        EXPECT_EQ(Notes(db).size(), 2u);
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(Notes(db).empty());
    // Reading through a new connection checks the file itself, not just the state of the old
    // connection.
    db.Close();
    Database again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_TRUE(Notes(again).empty());
}

TEST_F(DatabaseTest, ACommittedTransactionSurvivesReopening) {
    {
        Transaction t(db, Transaction::Kind::Immediate);
        ASSERT_TRUE(t.Begun()) << db.Error();
        ASSERT_TRUE(Add(db, "kept"));
        // Commits before the scope ends; the destructor that runs next must then leave the rows
        // alone.
        ASSERT_TRUE(t.Commit()) << db.Error();
    }
    db.Close();
    Database again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(Notes(again), std::vector<std::string>{"kept"});
}
}  // namespace
