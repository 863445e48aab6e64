/*
 * Wraps SQLite's C interface so that statements, connections and transactions clean up after
 * themselves and report failure through return values. SQL text goes into Prepare or Exec; a
 * prepared Statement is bound, stepped and read, and Reset before it runs again. A failing call
 * ends in Database::Fail, which stores the code and the text on the connection; a later success
 * does not clear them, so Error is worth reading only after a reported failure. Transaction runs
 * its BEGIN, COMMIT and ROLLBACK through Exec, so these report the same way.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <utility>

namespace {
/// The statement as it appears in an error line: one line, and short enough to read.
std::string Quoted(const char* sql) {
    // A tab or line break becomes one space. A text of exactly 60 characters is shown whole; with
    // 61 the loop stops at 60 and the next character, not being the end, adds the dots.
    constexpr size_t kLongest = 60;
    std::string text;
    for (const char* c = sql; *c && text.size() < kLongest; ++c)
        text += (*c == '\n' || *c == '\r' || *c == '\t') ? ' ' : *c;
    if (text.size() == kLongest && sql[kLongest] != '\0') text += "...";
    return "\"" + text + "\"";
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}
}  // namespace

// --- Statement ------------------------------------------------------------------------------

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// The source is left with null pointers, so its destructor finalizes nothing, and with an empty
// text rather than a null one, because Quoted reads through that pointer.
Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      sql_(std::exchange(other.sql_, "")),
      bindFailed_(std::exchange(other.bindFailed_, false)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
        sql_ = std::exchange(other.sql_, "");
        bindFailed_ = std::exchange(other.bindFailed_, false);
    }
    return *this;
}

// A good result does not reset bindFailed_, so in a chain of binds a failure of the first survives
// the success of the second, and Step then refuses to run with a value absent.
void Statement::BindResult(int rc) {
    if (rc == SQLITE_OK) return;
    bindFailed_ = true;
    if (db_) db_->Fail(rc, "bind a value of " + Quoted(sql_));
}

Statement& Statement::Bind(int index, int value) {
    if (stmt_) BindResult(sqlite3_bind_int(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (stmt_) BindResult(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (stmt_) BindResult(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    if (stmt_) {
        // A string_view need not end in a zero, so its length goes along.
        BindResult(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8));
    }
    return *this;
}

Statement& Statement::BindInPlace(int index, std::string_view text) {
    if (stmt_) {
        BindResult(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC,
                                       SQLITE_UTF8));
    }
    return *this;
}

Statement::Result Statement::Step() {
    // Nothing new is recorded after a failed bind, so the database still holds that bind's reason.
    // Past this check db_ is set too: Prepare hands over both pointers together and moves carry
    // both.
    if (!stmt_ || bindFailed_) return Result::Error;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return Result::Row;
    if (rc == SQLITE_DONE) return Result::Done;
    db_->Fail(rc, "run " + Quoted(sql_));
    return Result::Error;
}

void Statement::Reset() {
    if (!stmt_) return;
    // The code returned here repeats the failure of the last step, which Step has recorded
    // already, so it is dropped.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    bindFailed_ = false;
}

// Ask before reading the column as another type: once SQLite has converted a value, the type it
// reports is undefined.
Statement::Type Statement::ColumnType(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Float;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

int Statement::ColumnInt(int column) const {
    return sqlite3_column_int(stmt_, column);
}

std::int64_t Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
    // Text first, then the byte count: this call may convert the value, and the count must be that
    // of the converted text. Building from the count keeps zero bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

// --- Database -------------------------------------------------------------------------------

Database::~Database() {
    Close();
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      owned_(std::exchange(other.owned_, false)),
      path_(std::move(other.path_)),
      code_(other.code_),
      error_(std::move(other.error_)),
      message_(std::move(other.message_)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        owned_ = std::exchange(other.owned_, false);
        path_ = std::move(other.path_);
        code_ = other.code_;
        error_ = std::move(other.error_);
        message_ = std::move(other.message_);
    }
    return *this;
}

bool Database::Open(const std::string& path, Mode mode, bool serialized) {
    Close();
    path_ = path;
    int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (serialized) flags |= SQLITE_OPEN_FULLMUTEX;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open still allocates a handle (unless memory ran out); its message is the
        // more precise one.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        // db_ is still null here, so the message is passed along; the shorter Fail would find only
        // the general wording for the code.
        return Fail(rc, "open", message);
    }
    db_ = db;
    owned_ = true;
    return true;
}

void Database::Close() {
    // sqlite3_close_v2 accepts statements that are still alive and frees the connection when the
    // last of them is finalized, where sqlite3_close would refuse. A borrowed handle is merely
    // forgotten.
    if (db_ && owned_) sqlite3_close_v2(db_);
    db_ = nullptr;
    owned_ = false;
}

void Database::SetBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

Database Database::Borrow(sqlite3* handle) {
    Database db;
    // owned_ stays false, which keeps Close from ending the connection.
    db.db_ = handle;
    const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    db.path_ = file ? file : "";
    return db;
}

sqlite3* Database::Release() {
    owned_ = false;
    return std::exchange(db_, nullptr);
}

void Database::CloseHandle(sqlite3* handle) {
    if (handle) sqlite3_close_v2(handle);
}

Statement Database::Prepare(SqlText sql) {
    if (!db_) {
        Fail(SQLITE_MISUSE, "prepare " + Quoted(sql.Text()), "the database is not open");
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in the text is compiled; several in one text need Exec.
    int rc = sqlite3_prepare_v2(db_, sql.Text(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        Fail(rc, "prepare " + Quoted(sql.Text()));
        return {};
    }
    // The statement keeps the pointer, not a copy; SqlText admits constants only, so the text
    // outlives it.
    return Statement(this, stmt, sql.Text());
}

bool Database::Exec(SqlText sql) {
    if (!db_) return Fail(SQLITE_MISUSE, "run " + Quoted(sql.Text()), "the database is not open");
    int rc = sqlite3_exec(db_, sql.Text(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(rc, "run " + Quoted(sql.Text()));
}

bool Database::InTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

std::optional<int> Database::UserVersion() {
    Statement st = Prepare("PRAGMA user_version");
    if (st.Step() != Statement::Result::Row) return std::nullopt;
    return st.ColumnInt(0);
}

bool Database::SetUserVersion(int version) {
    // A pragma takes no bound values; the number is written out, never text from outside.
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    if (!db_) return Fail(SQLITE_MISUSE, "run " + Quoted(sql.c_str()), "the database is not open");
    // The text is built at run time, which SqlText cannot hold, so it goes to SQLite directly
    // instead of through Exec.
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(rc, "run " + Quoted(sql.c_str()));
}

bool Database::HasTable(std::string_view name) {
    Statement st = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    st.Bind(1, name);
    // A query that fails gives false as well, the same answer as for an absent table.
    return st.Step() == Statement::Result::Row;
}

bool Database::FailureIsDamage() const {
    // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Returns false in every case, so a bool method can record and report a failure in one return
// statement.
bool Database::Fail(int code, const std::string& step, const std::string& message) {
    code_ = code;
    message_ = OneLine(message);
    error_ =
        (path_.empty() ? std::string("database") : path_) + ": cannot " + step + ": " + message_;
    return false;
}

bool Database::Fail(int code, const std::string& step) {
    // sqlite3_errmsg describes the latest call on the connection, so this has to run before
    // another one is made.
    return Fail(code, step, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

// --- Transaction ----------------------------------------------------------------------------

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    begun_ = kind == Kind::Immediate ? db_.Exec("BEGIN IMMEDIATE") : db_.Exec("BEGIN");
}

bool Transaction::Commit() {
    if (!begun_ || done_) return false;
    // done_ stays false when COMMIT fails, for instance on a busy file, so the destructor still
    // rolls back.
    if (!db_.Exec("COMMIT")) return false;
    done_ = true;
    return true;
}

void Transaction::Rollback() {
    if (!begun_ || done_) return;
    done_ = true;
    // A failed statement may have ended the transaction already; roll back only an open one,
    // and keep the failure that led here as the database's last one.
    if (!db_.InTransaction()) return;
    std::string error = db_.error_, message = db_.message_;
    int code = db_.code_;
    db_.Exec("ROLLBACK");
    db_.code_ = code;
    db_.error_ = std::move(error);
    db_.message_ = std::move(message);
}
