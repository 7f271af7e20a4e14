#include "Database.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brenholt {

namespace fs = std::filesystem;

namespace {

std::string fileUri(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back(char(c));
        } else {
            uri.push_back('%');
            uri.push_back(hex[c >> 4]);
            uri.push_back(hex[c & 0xF]);
        }
    }
    return uri + "?mode=ro&immutable=1";
}

std::string makeTempDir()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/brenholt-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

sqlite3 *openChecked(const std::string &name, int flags)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // Opening is lazy: a file that is not a database (or an encrypted one) fails on first read.
    sqlite3_stmt *probe = nullptr;
    const bool readable = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr) == SQLITE_OK &&
                          sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!readable) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::string &path, const std::string &walPath)
{
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return nullptr;
    if (walPath.empty() || !fs::is_regular_file(walPath, ec)) {
        sqlite3 *db = openChecked(fileUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        return db ? std::unique_ptr<Database>(new Database(db, {})) : nullptr;
    }
    const std::string dir = makeTempDir();
    if (dir.empty())
        return nullptr;
    const std::string copy = dir + "/store.db";
    sqlite3 *db = nullptr;
    if (fs::copy_file(path, copy, ec) && fs::copy_file(walPath, copy + "-wal", ec))
        db = openChecked(copy, SQLITE_OPEN_READONLY);
    if (!db) {
        fs::remove_all(dir, ec);
        return nullptr;
    }
    return std::unique_ptr<Database>(new Database(db, dir));
}

Database::~Database()
{
    sqlite3_close(db_);
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

bool Database::hasTable(const char *table) const
{
    Statement q(*this, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1");
    q.bind(1, std::string(table));
    return q.step();
}

std::set<std::string> Database::columns(const char *table) const
{
    std::set<std::string> names;
    Statement q(*this, "SELECT name FROM pragma_table_info(?1)");
    q.bind(1, std::string(table));
    while (q.step())
        names.insert(q.text(0));
    return names;
}

Statement::Statement(const Database &db, const std::string &sql)
{
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(int index, int64_t value)
{
    if (stmt_)
        sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bind(int index, const std::string &value)
{
    if (stmt_)
        sqlite3_bind_text(stmt_, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
}

void Statement::reset()
{
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

bool Statement::step()
{
    const int rc = stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR;
    failed_ = rc != SQLITE_ROW && rc != SQLITE_DONE;
    return rc == SQLITE_ROW;
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::vector<unsigned char> Statement::blob(int column) const
{
    const auto *p = static_cast<const unsigned char *>(sqlite3_column_blob(stmt_, column));
    return p ? std::vector<unsigned char>(p, p + sqlite3_column_bytes(stmt_, column)) : std::vector<unsigned char>();
}

std::string_view Statement::bytes(int column) const
{
    const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(stmt_, column))) : std::string_view();
}

int64_t queryCount(const Database &db, const std::string &sql)
{
    Statement q(db, sql);
    return q.step() ? q.integer(0) : 0;
}

}  // namespace brenholt
