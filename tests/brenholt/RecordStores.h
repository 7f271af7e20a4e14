// A finished, unencrypted backup holding contacts, conversations and calls, each store with
// only the columns the library needs: small for a test, large for a benchmark.
#pragma once

#include "BackupBuilder.h"
#include "SqlFile.h"

#include <QStringList>

#include <vector>

// An empty list or a zero count still creates that store with its tables, only without rows.
struct RecordStores {
    struct Person {
        QString first, last;
    };
    std::vector<Person> contacts;
    std::vector<QStringList> conversations;  // the messages of each, in order
    int calls = 0;
};

// Pads n to seven digits, so 42 gives +15550000042. Chats and calls both take their numbers from
// here, so the same n means the same number in both stores.
inline QString storePhone(int n) { return QStringLiteral("+1555%1").arg(n, 7, 10, QLatin1Char('0')); }

inline void buildRecordStores(const QString &folder, const QString &serial, const RecordStores &stores)
{
    BackupBuilder b(folder, BackupBuilder::Index::Database);
    const BackupBuilder::Facts facts{"Record Phone", serial, "iPhone5,2", "6.1.4", "11.0.4",
                                     QDateTime::fromSecsSinceEpoch(1353402900, Qt::UTC)};
    b.writeInfo(facts);
    b.writeManifestPlist(false, facts);
    b.writeStatus("finished");
    b.addDatabase("HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", [&](SqlFile &db) {
        // The transaction opened here is committed after the last insert; without it SQLite would
        // commit every row on its own, which is slow for a large store.
        db.exec("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT); BEGIN;");
        for (const RecordStores::Person &person : stores.contacts)
            db.run("INSERT INTO ABPerson (First, Last) VALUES (?, ?)", {person.first, person.last});
        db.exec("COMMIT;");
    });
    b.addDatabase("HomeDomain", "Library/SMS/sms.db", [&](SqlFile &db) {
        // The index on message_id lets a reader find the chat of a message without walking the
        // whole join table.
        db.exec("CREATE TABLE handle (ROWID INTEGER PRIMARY KEY, id TEXT);"
                "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY, chat_identifier TEXT, style INTEGER);"
                "CREATE TABLE message (ROWID INTEGER PRIMARY KEY, text TEXT, handle_id INTEGER, date INTEGER,"
                " is_from_me INTEGER, service TEXT);"
                "CREATE TABLE chat_message_join (chat_id INTEGER, message_id INTEGER);"
                "CREATE INDEX chat_message_join_message ON chat_message_join (message_id); BEGIN;");
        // Counts messages over all conversations and serves as the message id, so ids follow the
        // order of the turns.
        qint64 row = 0;
        // Conversations take turns, as a phone's messages do.
        size_t longest = 0;
        for (size_t c = 0; c < stores.conversations.size(); ++c) {
            longest = std::max<size_t>(longest, stores.conversations[c].size());
            db.run("INSERT INTO handle VALUES (?, ?)", {qint64(c + 1), storePhone(int(c + 1))});
            db.run("INSERT INTO chat VALUES (?, ?, 45)", {qint64(c + 1), storePhone(int(c + 1))});
        }
        // With conversations of 3 and 1 messages, rows 1 to 4 go to chats 1, 2, 1 and 1.
        for (size_t turn = 0; turn < longest; ++turn) {
            for (size_t c = 0; c < stores.conversations.size(); ++c) {
                // A conversation that has run out is skipped before row is raised, so message ids
                // have no gaps.
                if (turn >= size_t(stores.conversations[c].size()))
                    continue;
                ++row;
                // Row 1 gets the date 360238560 and each later row 60 more. Odd rows are marked as
                // sent, counted over the whole store: with two conversations of equal length, one
                // is all sent and the other all received.
                db.run("INSERT INTO message VALUES (?, ?, ?, ?, ?, 'SMS')",
                       {row, stores.conversations[c][qsizetype(turn)], qint64(c + 1), qint64(360238500) + row * 60, row % 2});
                db.run("INSERT INTO chat_message_join VALUES (?, ?)", {qint64(c + 1), row});
            }
        }
        db.exec("COMMIT;");
    });
    b.addDatabase("HomeDomain", "Library/CallHistoryDB/CallHistory.storedata", [&](SqlFile &db) {
        db.exec("CREATE TABLE ZCALLRECORD (Z_PK INTEGER PRIMARY KEY, ZADDRESS TEXT, ZDATE REAL, ZDURATION REAL,"
                " ZORIGINATED INTEGER, ZANSWERED INTEGER); BEGIN;");
        // Numbers repeat after 4,000 calls: call 1 uses number 2, call 4000 number 1 and call 4001
        // number 2 again. Durations stay within 0 to 599, and every fifth call is unanswered.
        for (int i = 1; i <= stores.calls; ++i)
            db.run("INSERT INTO ZCALLRECORD VALUES (?, ?, ?, ?, ?, ?)",
                   {i, storePhone(i % 4000 + 1), 360238800.0 + i * 90.0, double(i % 600), i % 2, i % 5 != 0});
        db.exec("COMMIT;");
    });
    b.finish();
}
