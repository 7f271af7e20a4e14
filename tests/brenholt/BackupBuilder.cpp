/*
 * Builds a device backup on disk from files, databases and property lists supplied by the caller.
 * Small helpers encode property lists, tagged fields, gzip and big-endian records as byte arrays,
 * which writeBytes() puts on disk. A stored file is written at once and remembered in entries_;
 * the index over them appears when finish() runs, so finish() must follow the last file added. The
 * index kind given to the constructor decides both the index format and where stored files go.
 */
#include "BackupBuilder.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <zlib.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>

#include "SqlFile.h"

namespace {

constexpr qint64 kAppleEpoch = 978307200;

// Creates missing parent folders first, as QFile::open() does not, and replaces an existing file.
// ASSERT_TRUE leaves only this function, so after a failure the caller carries on with no file
// written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An empty value leaves the key out, so a fact given as {} is absent from the plist instead of
// being an empty string.
void setString(plist_t dict, const char *key, const QString &value)
{
    if (!value.isEmpty())
        plist_dict_set_item(dict, key, plist_new_string(value.toUtf8().constData()));
}

// Takes ownership of root and frees it with its children, so the caller must not touch it
// afterwards. QByteArray copies the serialised data before free().
void writePlist(const QString &path, plist_t root, bool binary)
{
    char *data = nullptr;
    uint32_t length = 0;
    if (binary)
        plist_to_bin(root, &data, &length);
    else
        plist_to_xml(root, &data, &length);
    writeBytes(path, QByteArray(data, int(length)));
    free(data);
    plist_free(root);
}

// Base-128, low seven bits first, with the top bit set on each byte but the last: 300 becomes AC
// 02. The do loop makes 0 yield one zero byte.
QByteArray varint(quint64 v)
{
    QByteArray out;
    do {
        char b = char(v & 0x7F);
        v >>= 7;
        if (v)
            b = char(b | 0x80);
        out.append(b);
    } while (v);
    return out;
}

QByteArray lengthField(int number, const QByteArray &payload)
{
    return varint(quint64(number) << 3 | 2) + varint(quint64(payload.size())) + payload;
}

QByteArray gzip(const QByteArray &raw)
{
    z_stream z{};
    // 15 is the window size; adding 16 makes zlib write a gzip header and trailer. The buffer
    // below is sized for the worst case, so a single deflate() with Z_FINISH is enough.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(raw.size())) + 32), 0);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

// Writes as many low bytes of v as asked, not just two, highest first: 501 in 4 bytes is 00 00 01
// F5.
void appendU16(QByteArray &out, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A null array is written as FF FF, meaning no value, while an empty one gets the length 00 00.
// Text must stay below 65535 bytes to fit the two-byte length.
void appendText(QByteArray &out, const QByteArray &text)
{
    if (text.isNull()) {
        appendU16(out, 0xFFFF, 2);
        return;
    }
    appendU16(out, quint64(text.size()), 2);
    out.append(text);
}

}  // namespace

QByteArray makeJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Works from the inside out because each length needs the finished payload. For "Hi" the note is
// 12 02 48 69, the document is 08 00 1A 04 plus the note, and the data to compress is 08 00 12 08
// plus the document.
QByteArray makeNoteDocument(const QString &text)
{
    const QByteArray note = lengthField(2, text.toUtf8());
    const QByteArray document = varint(1 << 3) + varint(0) + lengthField(3, note);
    return gzip(varint(1 << 3) + varint(0) + lengthField(2, document));
}

BackupBuilder::BackupBuilder(const QString &folder, Index index) : folder_(folder), index_(index)
{
    QDir().mkpath(folder_);
}

QString BackupBuilder::fileID(const QString &domain, const QString &relativePath)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((domain + "-" + relativePath).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString BackupBuilder::storedPath(const QString &id) const
{
    return index_ == Index::Mbdb ? folder_ + "/" + id : folder_ + "/" + id.left(2) + "/" + id;
}

void BackupBuilder::writeInfo(const Facts &facts)
{
    plist_t root = plist_new_dict();
    setString(root, "Device Name", facts.deviceName);
    setString(root, "Serial Number", facts.serial);
    setString(root, "Product Type", facts.productType);
    setString(root, "Product Version", facts.version);
    setString(root, "iTunes Version", facts.iTunesVersion);
    // Plist dates count from 2001: 20 November 2012 09:15 UTC is 1353402900 - 978307200 =
    // 375095700. An invalid date leaves the key out.
    if (facts.lastBackup.isValid())
        plist_dict_set_item(root, "Last Backup Date",
                            plist_new_date(int32_t(facts.lastBackup.toSecsSinceEpoch() - kAppleEpoch), 0));
    writePlist(folder_ + "/Info.plist", root, false);
}

void BackupBuilder::writeManifestPlist(bool encrypted, const Facts &lockdown)
{
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "IsEncrypted", plist_new_bool(encrypted));
    plist_t facts = plist_new_dict();
    setString(facts, "DeviceName", lockdown.deviceName);
    setString(facts, "SerialNumber", lockdown.serial);
    setString(facts, "ProductType", lockdown.productType);
    setString(facts, "ProductVersion", lockdown.version);
    plist_dict_set_item(root, "Lockdown", facts);
    writePlist(folder_ + "/Manifest.plist", root, true);
}

void BackupBuilder::writeStatus(const QString &snapshotState)
{
    plist_t root = plist_new_dict();
    setString(root, "SnapshotState", snapshotState);
    writePlist(folder_ + "/Status.plist", root, true);
}

QString BackupBuilder::addFile(const QString &domain, const QString &relativePath, const QByteArray &bytes)
{
    const QString id = fileID(domain, relativePath);
    writeBytes(storedPath(id), bytes);
    entries_.push_back({domain, relativePath, id, bytes.size()});
    return storedPath(id);
}

QString BackupBuilder::addDatabase(const QString &domain, const QString &relativePath,
                                   const std::function<void(SqlFile &)> &fill)
{
    const QString scratch = folder_ + "/../scratch-" + QString::number(scratch_++) + ".db";
    {
        // The inner scope ends the connection before the scratch file is read back.
        SqlFile db(scratch);
        fill(db);
    }
    const QString stored = addFile(domain, relativePath, readBytes(scratch));
    QFile::remove(scratch);
    return stored;
}

void BackupBuilder::addDatabaseWithLog(const QString &domain, const QString &relativePath,
                                       const std::function<void(SqlFile &)> &schema,
                                       const std::function<void(SqlFile &)> &rows)
{
    const QString scratch = folder_ + "/../scratch-" + QString::number(scratch_++) + ".db";
    {
        SqlFile db(scratch);
        // With automatic checkpoints off, SQLite leaves new pages in the log. The TRUNCATE
        // checkpoint after schema() moves the tables into the main file and empties the log, so
        // what rows() writes is in the log alone.
        db.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
        schema(db);
        db.exec("PRAGMA wal_checkpoint(TRUNCATE);");
        rows(db);
        // Copy while the connection is open: closing it would fold the log into the database.
        addFile(domain, relativePath, readBytes(scratch));
        addFile(domain, relativePath + "-wal", readBytes(scratch + "-wal"));
    }
    QFile::remove(scratch);
    QFile::remove(scratch + "-wal");
    QFile::remove(scratch + "-shm");
}

void BackupBuilder::finish()
{
    if (index_ == Index::Mbdb) {
        writeMbdb();
        return;
    }
    if (index_ == Index::None)
        return;
    SqlFile db(folder_ + "/Manifest.db");
    db.exec("CREATE TABLE Files (fileID TEXT PRIMARY KEY, domain TEXT, relativePath TEXT, flags INTEGER, file BLOB);"
            "CREATE TABLE Properties (key TEXT PRIMARY KEY, value BLOB);");
    for (const Entry &e : entries_) {
        // Only the direct parent gets a folder row (flags 2), and OR IGNORE covers files that
        // share one. A path without a folder, such as NoteStore.sqlite, gives "." and no such row.
        const QString parent = QFileInfo(e.relativePath).path();
        if (parent != ".")
            db.run("INSERT OR IGNORE INTO Files VALUES (?, ?, ?, 2, NULL)",
                   {fileID(e.domain, parent), e.domain, parent});
        db.run("INSERT INTO Files VALUES (?, ?, ?, 1, NULL)", {e.id, e.domain, e.relativePath});
    }
}

void BackupBuilder::writeMbdb()
{
    // The explicit 6 keeps the final zero byte, at which a C string would end.
    QByteArray out("mbdb\x05\x00", 6);
    // A record carries no file id; it has to be derived from domain and path as fileID() does.
    auto record = [&out](const QString &domain, const QString &path, quint64 mode, qint64 size) {
        appendText(out, domain.toUtf8());
        appendText(out, path.toUtf8());
        appendText(out, QByteArray());  // link target
        appendText(out, QByteArray());  // data hash
        appendText(out, QByteArray());  // encryption key
        appendU16(out, mode, 2);
        appendU16(out, 0, 8);            // inode
        appendU16(out, 501, 4);          // uid
        appendU16(out, 501, 4);          // gid
        appendU16(out, 1338544800, 4);   // mtime
        appendU16(out, 1338544800, 4);   // atime
        appendU16(out, 1338544800, 4);   // ctime
        appendU16(out, quint64(size), 8);
        appendU16(out, 4, 1);            // protection class
        appendU16(out, 1, 1);            // one property
        appendText(out, "name");
        appendText(out, "value");
    };
    // 0x41ED is octal 040755, a folder; 0x81A4 below is octal 100644, a regular file.
    record("HomeDomain", "Library", 0x41ED, 0);
    for (const Entry &e : entries_)
        record(e.domain, e.relativePath, 0x81A4, e.size);
    writeBytes(folder_ + "/Manifest.mbdb", out);
}
