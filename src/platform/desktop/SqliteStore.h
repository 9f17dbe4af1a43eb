#pragma once

#include <filesystem>
#include <functional>  // std::less<> for lookups by string_view
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace ws {

/// The desktop store: one SQLite file holding a table of (key, value). Every `Set` is committed
/// on its own (WAL journal, synchronous=FULL) before it returns, so neither a killed process nor
/// a crash loses an acknowledged value. Main thread only.
class SqliteStore final : public KeyValueStore {
public:
    /// The store kept in `file`, created with its missing folders; the file exists once this returns.
    /// A corrupt file (with its -wal/-shm) is moved aside to `<name>.corrupt-<YYYYMMDD-HHMMSS>` and a
    /// fresh store started in its place; a file that cannot be used at all is left untouched and the
    /// store returned keeps its values in memory for the session. Either way one line is logged.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    ~SqliteStore() override;

    /// A write the file refuses (disk full) is logged once and kept in memory, so reads still agree.
    int32_t Get(std::string_view key, int32_t defaultValue) override;
    void Set(std::string_view key, int32_t value) override;
    bool Has(std::string_view key) override;
    void DeleteAll() override;

private:
    class Database;  // the SQLite connection and its prepared statements

    SqliteStore(std::filesystem::path file, std::unique_ptr<Database> database);
    std::optional<int32_t> Find(std::string_view key);

    std::filesystem::path file_;
    std::unique_ptr<Database> database_;  // null once the file has been given up for the session
    std::map<std::string, int32_t, std::less<>> unsaved_;  // values the file refused; they win over it
    bool writeFailureLogged_ = false;
    bool readFailureLogged_ = false;
    bool badValueLogged_ = false;
};

}  // namespace ws
