/*
 * Writes SQLite files for tests and turns each SQLite error into a GoogleTest failure, so callers
 * check nothing. exec takes a whole script, while run prepares one statement, binds each value by
 * its QVariant type, steps it once and finalizes it.
 */
#include "SqlFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

SqlFile::SqlFile(const QString &path)
{
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db_), SQLITE_OK);
}

SqlFile::~SqlFile() { sqlite3_close(db_); }

void SqlFile::exec(const char *sql)
{
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
}

void SqlFile::run(const char *sql, std::initializer_list<QVariant> values)
{
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_) << "\n" << sql;
    int index = 1;
    for (const QVariant &v : values) {
        if (v.isNull()) {
            sqlite3_bind_null(stmt, index);
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which are destroyed at the end of this
            // branch, before the statement is stepped.
            sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, index, v.toDouble());
        } else {
            sqlite3_bind_int64(stmt, index, v.toLongLong());
        }
        ++index;
    }
    // Only SQLITE_DONE passes, so a statement that returns a row fails the test.
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db_) << "\n" << sql;
    sqlite3_finalize(stmt);
}
