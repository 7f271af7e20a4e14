/*
 * Tests the property list reader and writer in memory and on disk. One nested value that covers
 * the supported types goes through toXml() and fromXml(), and later through write() and read(),
 * and must come back equal. Hand-written and malformed XML then test the reader alone. The last
 * test makes write() fail in several ways and checks after each that the old file is unchanged and
 * that no temporary file is left beside it.
 */
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The values are picked to break a careless conversion. -9007199254740993 is one past 2^53 in
// size, so it would change if it went through a double. The blob holds a zero byte, bytes that are
// not valid UTF-8 and markup characters; its length of 7 is given because the literal would
// otherwise end at the first zero. The text needs escaping, and one list is empty.
QVariant everyType()
{
    QVariantMap inner{{QStringLiteral("fileSuffix"), QStringLiteral("JPG")},
                      {QStringLiteral("isSelected"), true},
                      {QStringLiteral("off"), false}};
    return QVariantList{
        QVariantMap{{QStringLiteral("MaxNum"), qint64(500)},
                    {QStringLiteral("big"), qint64(-9007199254740993LL)},
                    {QStringLiteral("ratio"), 0.1},
                    {QStringLiteral("when"), QDateTime(QDate(2013, 4, 5), QTime(6, 7, 8), Qt::UTC)},
                    {QStringLiteral("blob"), QByteArray("\x00\x01\xfe\xff<&>", 7)},
                    {QStringLiteral("text"), QStringLiteral("a < b & \"c\" \u00e9")},
                    {QStringLiteral("empty"), QString()}},
        QVariantList{inner, QVariantList{}},
        QVariantMap{{QStringLiteral("isAutoOpenFile"), QStringLiteral("YES")}},
    };
}

// Gives an empty string when the file cannot be opened, so a target that has vanished also differs
// from its earlier, non-empty text.
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(PropertyList, RoundTripsEveryType)
{
    const QVariant value = everyType();
    const QByteArray xml = PropertyList::toXml(value);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(xml.contains("<!DOCTYPE plist PUBLIC"));
    EXPECT_TRUE(xml.contains("<plist version=\"1.0\">"));
    EXPECT_TRUE(xml.contains("<date>2013-04-05T06:07:08Z</date>"));
    EXPECT_TRUE(xml.contains("<integer>500</integer>"));

    QString error;
    const QVariant back = PropertyList::fromXml(xml, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(back, value);
    const QVariantMap first = back.toList().value(0).toMap();
    // QVariant can compare numbers of different types as equal, so the equality above does not
    // prove that the types survived.
    EXPECT_EQ(first.value(QStringLiteral("MaxNum")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(first.value(QStringLiteral("ratio")).typeId(), QMetaType::Double);
    // Two QDateTime values are equal when they name the same instant, so UTC has to be checked on
    // its own.
    EXPECT_EQ(first.value(QStringLiteral("when")).toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(first.value(QStringLiteral("blob")).typeId(), QMetaType::QByteArray);
}

// Covers what a person may write and toXml() need not: a comment, spaces around a number, base64
// split over lines and a real with an exponent. "AAEC" decodes to 00 01 02 and "/w==" to ff, which
// makes the four bytes expected below.
TEST(PropertyList, ReadsHandWrittenFiles)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<!-- comment -->
	<key>HomePageURL</key>
	<string>https://example.org/</string>
	<key>n</key> <integer> 42 </integer>
	<key>d</key>
	<data>
	AAEC
	/w==
	</data>
	<key>when</key><date>2001-01-01T00:00:00Z</date>
	<key>r</key><real>-2.5e3</real>
</dict>
</plist>)";
    QString error;
    const QVariantMap map = PropertyList::fromXml(xml, &error).toMap();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(map.value(QStringLiteral("HomePageURL")).toString(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(map.value(QStringLiteral("n")).toLongLong(), 42);
    EXPECT_EQ(map.value(QStringLiteral("d")).toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(map.value(QStringLiteral("when")).toDateTime().toSecsSinceEpoch(), 978307200);
    EXPECT_EQ(map.value(QStringLiteral("r")).toDouble(), -2500.0);
}

TEST(PropertyList, RejectsMalformedInput)
{
    // Each input fails for its own reason: a key with no value, a number with a trailing letter,
    // text that is no date, an unknown element, an array left open, and no document at all.
    for (const QByteArray &xml : {QByteArray("<plist><dict><key>a</key></dict></plist>"),
                                 QByteArray("<plist><integer>12x</integer></plist>"),
                                 QByteArray("<plist><date>yesterday</date></plist>"),
                                 QByteArray("<plist><color/></plist>"), QByteArray("<plist><array>"),
                                 QByteArray("")}) {
        // Declared inside the loop so that a message from the previous input cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(PropertyList::fromXml(xml, &error).isValid()) << xml.constData();
        EXPECT_FALSE(error.isEmpty()) << xml.constData();
    }
}

TEST(PropertyList, WritesAtomically)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("KsSV.plist"));
    ASSERT_TRUE(PropertyList::write(path, everyType()));
    EXPECT_EQ(PropertyList::read(path), everyType());
    const QString before = readText(path);
    // The folder must hold this one name after every failure. Listing hidden files too catches a
    // temporary file whose name starts with a dot.
    const QStringList onlyTarget{QStringLiteral("KsSV.plist")};

    QString error;
    // A value no plist can hold: nothing is written at all.
    EXPECT_FALSE(PropertyList::write(path, QVariantList{QPoint(1, 2)}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readText(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), onlyTarget);

    // The write itself fails half-way: the file size limit stops it even for root.
    {
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write call returns an error that PropertyList::write() can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered, so it can be raised again without privileges. The string
        // of 100000 characters cannot fit in 4096 bytes.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = PropertyList::write(path, QVariantList{QString(100000, u'x')}, &error);
        // Restored before the checks, because the limit covers the whole process and would also
        // stop a test log from growing.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(written);
        EXPECT_EQ(readText(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), onlyTarget);
    }

    // A folder that cannot be written (permissions do not bind root).
    if (geteuid() != 0) {
        // Without write permission on the folder, no new file can be created in it or renamed over
        // the target, even though the target itself is writable.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_FALSE(PropertyList::write(path, QVariantList{QStringLiteral("new")}, &error));
        // Given back so that QTemporaryDir can delete its contents at the end.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(readText(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), onlyTarget);
    }

    EXPECT_FALSE(PropertyList::read(dir.filePath(QStringLiteral("missing.plist")), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}
