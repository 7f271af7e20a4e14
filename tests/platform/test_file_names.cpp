#include "platform/FileNames.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileNames, ExistingParentIsTheNearestFolderThatExists)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = QDir::cleanPath(temp.path());
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("made")));
    const struct {
        QString path;
        QString expected;
    } rows[] = {
        {root, root},
        {root + QStringLiteral("/made"), root + QStringLiteral("/made")},
        {root + QStringLiteral("/made/not/yet"), root + QStringLiteral("/made")},
        {root + QStringLiteral("/made/../missing/"), root},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FileNames::existingParent(row.path), row.expected) << row.path.toStdString();
}
