#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/store/Database.h"

/// The player's key-value store: typed get-with-default and set for int, float and string,
/// and an explicit Save(). Writes live in memory until Save(); a value saved survives a crash
/// or a kill right after Save() returns (one SQLite transaction per save). Main thread only.
class KeyValueStore {
  public:
    using Value = std::variant<int, float, std::string>;

    /// Name of the store file inside a data folder.
    static constexpr const char* kFileName = "prefs.db";

    KeyValueStore();
    /// Closes the file. Does not save: only Save() writes, so unsaved changes are dropped.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens (or creates) the store file. A damaged file is reported in one line, moved aside
    /// next to it, and the store starts empty. Returns false only when no file can be used at
    /// all (the store then works in memory).
    bool Open(const std::string& path);
    /// The store the game uses (set by the app; tests set their own). Without one set, an
    /// in-memory store that is never written to disk.
    static KeyValueStore& Main();
    static void SetMain(KeyValueStore* store);
    /// dataDir + "/" + kFileName.
    static std::string FileIn(const std::string& dataDir);

    /// The value under key when it is stored with that type, else defaultValue.
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    /// Sets the value (and its type) in memory; Save() writes it.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// The stored value, whatever its type.
    std::optional<Value> Get(const std::string& key) const;
    const std::map<std::string, Value>& All() const { return values_; }
    /// "int", "float" or "string".
    static const char* TypeName(const Value& value);

    /// Writes every change since the last save in one transaction. False (and one log line)
    /// when the write failed; the changes stay pending for the next save. False without a
    /// line when no file is open.
    bool Save();
    /// True while some change has not been saved.
    bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
    /// True when a file backs the store.
    bool IsOpen() const { return db_.IsOpen(); }
    const std::string& Path() const { return path_; }

  private:
    /// One open attempt; on failure damage (the file is unusable as a store) or error is set.
    bool OpenFile(const std::string& path, std::string& damage, std::string& error);
    /// Checks the file (integrity, schema) before anything writes to it; creates the table in
    /// an empty file.
    bool CheckOrCreateSchema(std::string& damage, std::string& error);
    /// Reads every entry into values_; entries of an unknown shape are skipped and counted.
    bool LoadValues(std::string& damage, std::string& error);
    /// Why the last statement failed, filed as damage or as another error; then closes.
    bool Fail(bool damaged, const std::string& what, std::string& damage, std::string& error);
    bool SaveChanges();
    void Close();
    void Set(const std::string& key, Value value);
    std::map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> dirty_;  // nullopt: deleted
    bool clearAll_ = false;
    Database db_;
    Statement upsert_;
    Statement erase_;
    std::string path_;
};
