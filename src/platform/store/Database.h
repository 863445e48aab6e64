#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

/// The text of a statement, fixed when the program is built: the constructor is consteval, so
/// only a literal or a constant can become SQL. Values reach SQLite through Statement::Bind and
/// never through the text, whatever quotes or keywords they hold.
class SqlText {
  public:
    consteval SqlText(const char* text) : text_(text) {}
    const char* Text() const { return text_; }

  private:
    const char* text_;
};

class Database;

/// One prepared statement (finalized when it goes). Bind values by 1-based index, Step through
/// the rows, read columns of the current row. A failure is recorded on its Database (see
/// Database::Error). Must not outlive its Database, nor follow it through a move.
class Statement {
  public:
    enum class Result { Row, Done, Error };
    enum class Type { Integer, Float, Text, Blob, Null };

    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// False when preparing failed (the statement then steps to Error).
    bool IsValid() const { return stmt_ != nullptr; }

    Statement& Bind(int index, int value);
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    /// The text is copied, so the argument may go before Step.
    Statement& Bind(int index, std::string_view text);
    /// The text is not copied: it must stay as it is until Reset (for hot loops over texts
    /// that outlive the statement's run).
    Statement& BindInPlace(int index, std::string_view text);

    /// The next row, the end, or an error (also when a Bind before it failed).
    Result Step();
    /// Steps once and expects the end: for statements that write.
    bool Run() { return Step() == Result::Done; }
    /// Ready to bind and step again; the bindings are cleared.
    void Reset();

    Type ColumnType(int column) const;
    int ColumnInt(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    /// The column's bytes as text; "" for NULL.
    std::string ColumnText(int column) const;

  private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt, const char* sql)
        : db_(db), stmt_(stmt), sql_(sql) {}
    void BindResult(int rc);

    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    const char* sql_ = "";
    bool bindFailed_ = false;
};

/// One SQLite connection: open, prepare, run fixed SQL, transactions. Every failure leaves a
/// one-line Error() naming the file and the failing step ("<file>: cannot <step>: <reason>"),
/// and SQLite's own Message(); this class never logs, its callers decide what to say. Not
/// thread-safe by itself: Open with serialized and guard it, or keep it on one thread.
class Database {
  public:
    enum class Mode { ReadWriteCreate, ReadOnly };

    Database() = default;
    /// Closes the connection when this object owns it.
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens (in ReadWriteCreate, creates) the file; false with Error() set, the object closed.
    /// serialized makes SQLite itself guard the connection for use from several threads.
    bool Open(const std::string& path, Mode mode = Mode::ReadWriteCreate, bool serialized = false);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }
    /// How long a statement waits for another connection's lock before failing busy.
    void SetBusyTimeout(int milliseconds);

    /// A connection that stays open after this object goes (for code that hands the connection
    /// around as an opaque sqlite3*; nullptr gives a closed object).
    static Database Borrow(sqlite3* handle);
    /// The opaque connection, for such code; nullptr when closed.
    sqlite3* Handle() const { return db_; }
    /// Gives up ownership: the caller closes the handle with CloseHandle.
    sqlite3* Release();
    static void CloseHandle(sqlite3* handle);

    /// An invalid statement (stepping to Error) when preparing fails.
    Statement Prepare(SqlText sql);
    /// Runs fixed SQL, possibly several statements, without values and ignoring rows.
    bool Exec(SqlText sql);
    /// True while a transaction is open on the connection.
    bool InTransaction() const;
    /// The number the file keeps in its header for its owner (SQLite's user_version): 0 in a
    /// new file. nullopt when it cannot be read (Error() says why).
    std::optional<int> UserVersion();
    /// Writes it; inside a transaction it commits or rolls back with the rest.
    bool SetUserVersion(int version);
    /// True when the file holds a table of that name.
    bool HasTable(std::string_view name);

    /// "<file>: cannot <step>: <reason>" for the last failure; "" before any.
    const std::string& Error() const { return error_; }
    /// SQLite's own text for the last failure (what Error ends with).
    const std::string& Message() const { return message_; }
    /// True when the last failure says the file is not a database or is damaged.
    bool FailureIsDamage() const;

  private:
    friend class Statement;
    friend class Transaction;
    bool Fail(int code, const std::string& step, const std::string& message);
    bool Fail(int code, const std::string& step);

    sqlite3* db_ = nullptr;
    bool owned_ = false;
    std::string path_;
    int code_ = 0;
    std::string error_;
    std::string message_;
};

/// A transaction open from construction until Commit; leaving scope without a successful
/// Commit rolls it back, so a failure half-way leaves the file as it was.
class Transaction {
  public:
    /// Immediate takes the write lock up front, so a busy file fails at the start, not mid-way.
    enum class Kind { Deferred, Immediate };
    explicit Transaction(Database& db, Kind kind = Kind::Deferred);
    ~Transaction() { Rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// False when the transaction could not begin (Error() on the database says why).
    bool Begun() const { return begun_; }
    bool Commit();
    /// Rolls back now when still open; the database's last failure is kept.
    void Rollback();

  private:
    Database& db_;
    bool begun_ = false;
    bool done_ = false;
};
