/*
 * Keeps typed values in memory and writes them to one SQLite table on request. Open reads the
 * table into values_, which answers reads from then on; setters and deletions change values_ and
 * note the change in dirty_ or clearAll_, and Save replays those notes in one transaction and
 * forgets them after the commit. Opening sorts failures into two kinds: damage moves the file
 * aside and a second attempt starts a fresh one, while another error leaves the file where it is.
 * Without an open file, reads and writes still work but Save returns false.
 */
#include "platform/store/KeyValueStore.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {
// Stored in the type column; part of the file format, so never renumber.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Returns a reference to the pointer so that SetMain can assign through it. The store it points to
// is not owned and has to outlive its use through Main.
KeyValueStore*& MainSlot() {
    static KeyValueStore* store = nullptr;
    return store;
}

/// Runs a statement that yields text rows; returns every first column.
bool QueryTexts(Database& db, SqlText sql, std::vector<std::string>& rows) {
    Statement statement = db.Prepare(sql);
    Statement::Result step;
    // Rows are added to whatever the caller passes in. A statement that failed to prepare steps to
    // Error at once, so the result is false with no rows added.
    while ((step = statement.Step()) == Statement::Result::Row)
        rows.push_back(statement.ColumnText(0));
    return step == Statement::Result::Done;
}

/// The text on one line: the integrity check answers in several lines per problem.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            // A run of breaks gives one space and a leading one gives none: "bad page\n\tnear 3\n"
            // becomes "bad page near 3", its last space being trimmed below.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

/// A name next to path that is not taken yet: "<path>.damaged-<unix time>[-n]".
std::string AsideName(const std::string& path) {
    std::string base =
        path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    // With the base name taken the loop tries "-1", then "-2", and so on. If the check itself
    // fails, exists returns false and the loop ends with the current name.
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}
}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore& KeyValueStore::Main() {
    static KeyValueStore memoryOnly;
    KeyValueStore* store = MainSlot();
    return store ? *store : memoryOnly;
}

void KeyValueStore::SetMain(KeyValueStore* store) {
    MainSlot() = store;
}

std::string KeyValueStore::FileIn(const std::string& dataDir) {
    return dataDir + "/" + kFileName;
}

bool KeyValueStore::Open(const std::string& path) {
    Close();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    path_ = path;

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // A folder that cannot be created is not reported here; opening the file below then fails and
    // gives the reason.
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string damage, error;
    if (OpenFile(path, damage, error)) return true;
    // Fail fills one of the two texts, so an empty damage means a cause such as a lock or a denied
    // permission. The file may be sound then, and it stays in place.
    if (damage.empty()) {
        Log::Error("Key-value store " + path + " cannot be opened (" + error +
                   "); this run keeps its values in memory only");
        return false;
    }

    // Keep the damaged file (and its journal) for inspection; never delete what may be saves.
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Key-value store " + path + " is damaged (" + damage +
                   ") and could not be moved aside (" + ec.message() +
                   "); this run keeps its values in memory only");
        return false;
    }
    std::error_code walEc;
    // The journal belongs to the damaged file, so it takes the matching new name and does not stay
    // beside the fresh file. The -shm file is only an index that SQLite rebuilds, so it can go.
    if (fs::exists(path + "-wal", walEc)) fs::rename(path + "-wal", aside + "-wal", walEc);
    fs::remove(path + "-shm", walEc);

    std::string again, againError;
    // New strings, because the log lines below still need the first reason in damage.
    if (!OpenFile(path, again, againError)) {
        Log::Error("Key-value store " + path + " is damaged (" + damage + "); moved it to " +
                   aside + " but a fresh file cannot be created (" +
                   (againError.empty() ? again : againError) +
                   "); this run keeps its values in memory only");
        return false;
    }
    Log::Error("Key-value store " + path + " is damaged (" + damage + "); moved it to " + aside +
               " and started empty");
    return true;
}

bool KeyValueStore::OpenFile(const std::string& path, std::string& damage, std::string& error) {
    // SQLite does not read the contents while opening, so a failure here is not filed as damage; a
    // broken file shows itself at the first query, the quick_check.
    if (!db_.Open(path)) return Fail(false, db_.Message(), damage, error);
    // The tools may write the file while the game holds it; wait a little instead of failing.
    db_.SetBusyTimeout(2000);
    if (!CheckOrCreateSchema(damage, error)) return false;

    // Only now that the file is known to be ours may it change (WAL rewrites the header).
    // WAL with synchronous NORMAL: a commit is in the OS once Save() returns, so a crash or kill
    // of the game loses nothing, and no fsync stalls the frame on every coin picked up.
    std::vector<std::string> rows;
    if (!QueryTexts(db_, "PRAGMA journal_mode=WAL", rows) || !db_.Exec("PRAGMA synchronous=NORMAL"))
        return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);

    if (!LoadValues(damage, error)) return false;
    upsert_ = db_.Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    // Skipped when the first one failed, so that the message reported below is that of the first
    // failure.
    if (upsert_.IsValid()) erase_ = db_.Prepare("DELETE FROM prefs WHERE key = ?1");
    if (!upsert_.IsValid() || !erase_.IsValid()) {
        // The entries are loaded by now and must go: a second attempt on a fresh file finds no
        // rows and would leave the old ones in place.
        values_.clear();
        return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);
    }
    return true;
}

bool KeyValueStore::CheckOrCreateSchema(std::string& damage, std::string& error) {
    std::vector<std::string> rows;
    if (!QueryTexts(db_, "PRAGMA quick_check", rows)) {
        bool damaged = db_.FailureIsDamage();
        return Fail(damaged, damaged ? "not a database" : db_.Message(), damage, error);
    }
    // A sound file answers with the single row "ok". Otherwise each row is a finding; of three,
    // the first is quoted and followed by " (and 2 more)".
    if (rows.empty() || rows.front() != "ok") {
        std::string found = rows.empty() ? std::string("no answer") : rows.front();
        if (rows.size() > 1) found += " (and " + std::to_string(rows.size() - 1) + " more)";
        return Fail(true, "integrity check: " + found, damage, error);
    }

    rows.clear();
    if (!QueryTexts(
            db_, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
            rows)) {
        return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);
    }
    bool hasTable = false;
    for (const std::string& name : rows) hasTable = hasTable || name == "prefs";
    // Tables without prefs among them mean some other program's database, which must not be
    // written to. No tables at all means a new file, which gets its table below.
    if (!hasTable && !rows.empty())
        return Fail(true, "unexpected schema: no prefs table", damage, error);
    if (!hasTable) {
        // A fresh file: WAL first, and the set-up unsynced (it holds nothing yet, and a cut
        // there leaves a file the next start sets aside); synchronous NORMAL follows below.
        if (db_.Exec("PRAGMA synchronous=OFF") && db_.Exec("PRAGMA journal_mode=WAL") &&
            db_.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value) WITHOUT ROWID"))
            return true;
        return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);
    }

    Statement info = db_.Prepare("PRAGMA table_info(prefs)");
    if (!info.IsValid()) return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);
    std::vector<std::string> columns;
    while (info.Step() == Statement::Result::Row) columns.push_back(info.ColumnText(1));
    // The comparison covers names, order and count, so an added or swapped column is refused too.
    if (columns != std::vector<std::string>{"key", "type", "value"})
        return Fail(true, "unexpected schema: prefs columns differ", damage, error);
    return true;
}

bool KeyValueStore::LoadValues(std::string& damage, std::string& error) {
    Statement select = db_.Prepare("SELECT key, type, value FROM prefs");
    if (!select.IsValid()) return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);
    int skipped = 0;
    Statement::Result step;
    while ((step = select.Step()) == Statement::Result::Row) {
        using Type = Statement::Type;
        if (select.ColumnType(0) == Type::Null) {
            ++skipped;
            continue;
        }
        std::string key = select.ColumnText(0);
        int type = select.ColumnInt(1);
        // Both the type column and the way SQLite stored the value have to agree: type 0 with the
        // text "5" is skipped, not converted.
        Type valueType = select.ColumnType(2);
        if (type == kTypeInt && valueType == Type::Integer) {
            std::int64_t v = select.ColumnInt64(2);
            // SQLite integers have 64 bits: 2147483647 still loads where int has 32 bits, while
            // 2147483648 is skipped rather than cut down to another number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            values_[key] = static_cast<int>(v);
        } else if (type == kTypeFloat && (valueType == Type::Float || valueType == Type::Integer)) {
            // A whole number is accepted as well, so a stored 3 loads as 3.0.
            values_[key] = static_cast<float>(select.ColumnDouble(2));
        } else if (type == kTypeString && valueType == Type::Text) {
            values_[key] = select.ColumnText(2);
        } else {
            ++skipped;
        }
    }
    if (step != Statement::Result::Done) {
        // A read that breaks off half-way would leave a partial set that looks complete, so
        // nothing of it is kept.
        values_.clear();
        return Fail(db_.FailureIsDamage(), db_.Message(), damage, error);
    }
    // Skipped entries are not marked as changes, so they stay in the file until their key is set
    // again or everything is deleted, and the change is saved.
    if (skipped > 0) {
        Log::Warning("Key-value store " + path_ + ": skipped " + std::to_string(skipped) +
                     " unreadable entries");
    }
    return true;
}

bool KeyValueStore::Fail(bool damaged, const std::string& what, std::string& damage,
                         std::string& error) {
    (damaged ? damage : error) = OneLine(what);
    // A caller may still have its own statement alive here. Closing allows that, and the statement
    // is finalized on return, before Open renames the file.
    Close();
    return false;
}

void KeyValueStore::Close() {
    // Assigning an empty statement finalizes the old one while its database is still open. The
    // maps are left alone, so the values stay usable in memory.
    upsert_ = Statement();
    erase_ = Statement();
    db_.Close();
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for another type, with no conversion: after SetFloat of 3.0, GetInt on
    // that key returns the default. The other typed getters work the same way.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::Set(const std::string& key, Value value) {
    // Copied here first and moved below; the other order would note an emptied string as the
    // change. It also replaces a pending deletion of the same key.
    dirty_[key] = value;
    values_[key] = std::move(value);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // A key that is neither held nor pending leaves no note, so deleting it does not by itself
    // make a save necessary.
    if (values_.erase(key) > 0 || dirty_.count(key) > 0) dirty_[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // Earlier changes are void once the table is cleared. Later ones gather here again and are
    // written after the clearing, so DeleteAll followed by SetInt saves exactly that one entry.
    dirty_.clear();
    clearAll_ = true;
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

const char* KeyValueStore::TypeName(const Value& value) {
    // The numbers are positions in the Value variant, so reordering its types means changing these
    // cases too.
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

bool KeyValueStore::Save() {
    if (!db_.IsOpen()) return false;
    if (!HasUnsavedChanges()) return true;
    if (!SaveChanges()) {
        // The transaction has been rolled back by now, and Rollback keeps the earlier failure, so
        // the message is still that of the statement that failed.
        Log::Error("Key-value store " + path_ + ": save failed (" + db_.Message() +
                   "); changes kept for the next save");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

bool KeyValueStore::SaveChanges() {
    // Resets after a failed run too, so the next save starts with a usable statement and no
    // pointers into dirty_ remain bound.
    auto run = [](Statement& statement) {
        bool done = statement.Run();
        statement.Reset();
        return done;
    };
    // Takes the write lock before anything is changed, waiting up to the 2000 ms set in OpenFile.
    // Each early return below leaves the scope without a commit, which rolls everything back.
    Transaction save(db_, Transaction::Kind::Immediate);
    if (!save.Begun()) return false;
    // Has to come before the loop, or it would wipe the entries just written.
    if (clearAll_ && !db_.Exec("DELETE FROM prefs")) return false;
    // The keys and values stay in dirty_ until after each run, so they are bound in place.
    for (const auto& [key, value] : dirty_) {
        if (!value) {
            if (!run(erase_.BindInPlace(1, key))) return false;
            continue;
        }
        upsert_.BindInPlace(1, key);
        if (const int* i = std::get_if<int>(&*value)) {
            upsert_.Bind(2, kTypeInt).Bind(3, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            // Widening a float to double is exact, so the narrowing in LoadValues gives a finite
            // value back unchanged.
            upsert_.Bind(2, kTypeFloat).Bind(3, static_cast<double>(*f));
        } else {
            upsert_.Bind(2, kTypeString).BindInPlace(3, std::get<std::string>(*value));
        }
        if (!run(upsert_)) return false;
    }
    return save.Commit();
}
