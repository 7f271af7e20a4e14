// Every literal key the program looks up with L("...") or L(QStringLiteral("...")) has an
// English text in the strings table, unless the key is English text itself.
//
// The rule for "English text itself": a key that contains a blank, or one without a blank made
// of a single word with no capital letter after its first character, no digit and no underscore
// ("Cancel", "Preferences...", "history"). Any other key ("WizardTop", "OK", "Iphone3G",
// "Recovery Read_only" has a blank and is exempt) must be in the table: a missing one would show
// the key on screen. A key holding %1 to %9 is completed with .arg(): some table key must match
// it with the placeholder read as a number ("PartMenu%1" -> "PartMenu1").

#include "platform/Localization.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString repositoryRoot = QDir::cleanPath(QStringLiteral(SALVANE_TEST_SOURCE_DIR "/.."));
const QStringList sourceFolders = {QStringLiteral("app"), QStringLiteral("ui"), QStringLiteral("backup"),
                                   QStringLiteral("disk")};

QHash<QString, QString> bundleTable()
{
    QFile file(QStringLiteral(SALVANE_BUILD_BUNDLE "/Contents/Resources/English.lproj/Localizable.strings"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QString error;
    const QHash<QString, QString> table = Localization::parseStrings(file.readAll(), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return table;
}

// Key -> the files that look it up.
QMap<QString, QStringList> literalKeysInSources()
{
    static const QRegularExpression lookup(
        QStringLiteral(R"re(\bL\(\s*(?:QStringLiteral\(\s*)?"((?:[^"\\\n]|\\.)*)")re"));
    static const QRegularExpression escape(QStringLiteral(R"(\\(["\\]))"));
    QMap<QString, QStringList> keys;
    for (const QString &folder : sourceFolders) {
        QDirIterator it(repositoryRoot + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &m : lookup.globalMatch(text)) {
                QString key = m.captured(1);
                key.replace(escape, QStringLiteral("\\1"));
                keys[key] << QDir(repositoryRoot).relativeFilePath(path);
            }
        }
    }
    return keys;
}

bool isEnglishText(const QString &key)
{
    if (key.contains(u' '))
        return true;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        if (c.isDigit() || c == u'_' || (i > 0 && c.isUpper()))
            return false;
    }
    return !key.isEmpty();
}

const QRegularExpression &placeholder()
{
    static const QRegularExpression re(QStringLiteral(R"(%[1-9])"));
    return re;
}

bool hasText(const QHash<QString, QString> &table, const QString &key)
{
    return !table.value(key).trimmed().isEmpty();
}

// A key completed with .arg(): some table key matches it with the placeholder read as a number.
bool patternHasText(const QHash<QString, QString> &table, const QString &key)
{
    QStringList parts = key.split(placeholder());
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    const QString pattern = parts.join(QStringLiteral(R"(\d+)"));
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (whole.match(it.key()).hasMatch() && !it.value().trimmed().isEmpty())
            return true;
    }
    return false;
}

TEST(StringKeys, TheRuleTellsEnglishTextFromKeys)
{
    for (const char *english : {"Cancel", "Preferences...", "Language:", "history", "Stop ", "Recovery Read_only",
                                "The scan of \"%1\" could not start."})
        EXPECT_TRUE(isEnglishText(QString::fromUtf8(english))) << english;
    for (const char *key : {"WizardTop", "OK", "Iphone3G", "NewIpad", "MainCameraRoll", "PartMenu%1", "save_pause",
                            "callHistoryTableViewName"})
        EXPECT_FALSE(isEnglishText(QString::fromUtf8(key))) << key;
}

TEST(StringKeys, EveryKeyTheSourcesLookUpHasAnEnglishText)
{
    const QHash<QString, QString> table = bundleTable();
    ASSERT_FALSE(table.isEmpty());
    const QMap<QString, QStringList> keys = literalKeysInSources();
    // Guards against a scan that finds nothing because the folders moved.
    ASSERT_GT(keys.size(), 50) << "source folders under " << repositoryRoot.toStdString();
    ASSERT_TRUE(keys.contains(QStringLiteral("WizardTop")));

    QStringList missing;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString &key = it.key();
        if (isEnglishText(key))
            continue;
        const bool found = key.contains(placeholder()) ? patternHasText(table, key) : hasText(table, key);
        if (!found)
            missing << QStringLiteral("\"%1\" (%2)").arg(key, it.value().join(QStringLiteral(", ")));
    }
    EXPECT_TRUE(missing.isEmpty()) << "keys without an English text in Localizable.strings:\n  "
                                   << missing.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
