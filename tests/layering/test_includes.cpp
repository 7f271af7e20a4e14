/*
 * Reads the project's sources as text and fails when a folder includes from one it must not depend
 * on. The test holds a table of folders with the names forbidden to each; forbiddenIncludes walks
 * one folder and returns the offending includes, which become the failure message.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct LayerRule
{
    const char *folder;
    QStringList forbidden;
};

// Every project include of a folder's sources that names one of the forbidden folders,
// as "file: include".
QStringList forbiddenIncludes(const LayerRule &rule)
{
    const QDir root(QStringLiteral(SALVANE_TEST_SOURCE_DIR "/.."));
    // Captures the part before the first slash of a quoted include, so "ui/SVTextView.h" gives ui,
    // while a name without a slash or in angle brackets does not match. MultilineOption lets ^
    // match at each line.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^/"]+)/)"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    QDirIterator it(root.filePath(QString::fromLatin1(rule.folder)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString folder = match.next().captured(1);
            if (rule.forbidden.contains(folder))
                found.append(root.relativeFilePath(file.fileName()) + QStringLiteral(": ") + folder);
        }
    }
    return found;
}

} // namespace

// The folders depend one way: platform <- ui <- backup, disk <- app.
TEST(Layering, NoFolderIncludesAFolderAboveOrBesideIt)
{
    const LayerRule rules[] = {
        {"platform", {"ui", "backup", "disk", "app"}},
        {"ui", {"backup", "disk", "app"}},
        {"backup", {"disk", "app"}},
        {"disk", {"backup", "app"}},
    };
    for (const LayerRule &rule : rules) {
        // A folder that does not exist would give no files, and so an empty list that passes.
        ASSERT_TRUE(QDir(QStringLiteral(SALVANE_TEST_SOURCE_DIR "/../") + QString::fromLatin1(rule.folder)).exists())
            << rule.folder;
        const QStringList found = forbiddenIncludes(rule);
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
}
