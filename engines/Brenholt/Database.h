// Read-only access to one SQLite store of a backup. A store is opened immutable in place; one with
// a write-ahead log is copied with it into a private temporary folder and opened read-only
// there, so its last transactions are seen and the backup is never touched.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brenholt {

class Database {
public:
    // Nothing when the file is missing or is not a readable SQLite database.
    static std::unique_ptr<Database> open(const std::string &path, const std::string &walPath = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return db_; }
    bool hasTable(const char *table) const;
    std::set<std::string> columns(const char *table) const;

private:
    Database(sqlite3 *db, std::string tempDir) : db_(db), tempDir_(std::move(tempDir)) {}
    sqlite3 *db_;
    std::string tempDir_;
};

// One prepared statement; every value from outside is bound, never pasted into the text.
class Statement {
public:
    Statement(const Database &db, const std::string &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return stmt_ != nullptr; }
    void bind(int index, int64_t value);
    void bind(int index, const std::string &value);
    void reset();
    bool step();
    // The last step ended in an error rather than at a row or the end of the result.
    bool failed() const { return failed_; }

    bool isNull(int column) const;
    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::vector<unsigned char> blob(int column) const;
    // The column's bytes as SQLite holds them, valid until the next step.
    std::string_view bytes(int column) const;

private:
    sqlite3_stmt *stmt_ = nullptr;
    bool failed_ = false;
};

// Result of a single-number query, 0 when it fails.
int64_t queryCount(const Database &db, const std::string &sql);

}  // namespace brenholt
