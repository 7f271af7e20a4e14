#include "platform/Guarded.h"

#include <QString>
#include <gtest/gtest.h>

#include <thread>

TEST(Guarded, HoldsWhatWasLastSet)
{
    Guarded<QString> text;
    EXPECT_TRUE(text.get().isNull());
    text.set(QStringLiteral("first"));
    text.set(QStringLiteral("second"));
    EXPECT_EQ(text.get(), QStringLiteral("second"));
    const Guarded<int> number(7);
    EXPECT_EQ(number.get(), 7);
}

TEST(Guarded, AReaderSeesOnlyWholeValuesWhileAWorkerSets)
{
    const QString a(64, u'a');
    const QString b(64, u'b');
    Guarded<QString> text(a);
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            text.set(i % 2 ? a : b);
    });
    for (int i = 0; i < 2000; ++i) {
        const QString seen = text.get();
        ASSERT_TRUE(seen == a || seen == b);
    }
    worker.join();
}
