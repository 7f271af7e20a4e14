// A small SQLite database written by a test, to be stored in a generated backup.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <initializer_list>

struct sqlite3;

class SqlFile {
public:
    explicit SqlFile(const QString &path);
    ~SqlFile();
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    // Runs statements without parameters; fails the test on error.
    void exec(const char *sql);
    // One statement with bound values: qint64/int, QString, QByteArray (blob), double, or null.
    void run(const char *sql, std::initializer_list<QVariant> values);

private:
    sqlite3 *db_ = nullptr;
};
