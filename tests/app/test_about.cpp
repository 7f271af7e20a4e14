/*
 * Checks how a link setting becomes an address, and how the two credit panels take turns
 * scrolling. The scroll tests call the tick handler by hand, so they can count exact steps without
 * waiting for the timer. Later tests cover when that timer runs, how wide the links get and how
 * the credits are marked up.
 */
#include "app/SVAbout.h"

#include "platform/Localization.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QSize kSize(360, 300);

} // namespace

TEST(AboutLinks, AddressRule)
{
    struct Case
    {
        QVariant value;
        const char *mode;
        QString address;
    };
    const Case cases[] = {
        {QStringLiteral("www.example.org/salvane"), "dh", QStringLiteral("http://www.example.org/salvane")},
        {QStringLiteral("HTTP://www.example.org"), "dh", QStringLiteral("HTTP://www.example.org")},
        {QStringLiteral("https://www.example.org"), "dh", QStringLiteral("https://www.example.org")},
        {QStringLiteral("ftp://files.example.org"), "dh", QStringLiteral("http://ftp://files.example.org")},
        {QStringLiteral("a.io/xyz"), "dp", QStringLiteral("http://a.io/xyz")},
        {QStringLiteral("a.io/xy"), "dp", QStringLiteral("http://www.kestrune.com/go.php?pid=1208&m=dp")},
        {QVariant(), "dh", QStringLiteral("http://www.kestrune.com/go.php?pid=1208&m=dh")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SVAbout::linkAddress(c.value, QString::fromLatin1(c.mode)), c.address) << c.value.toString().toStdString();
}

TEST(AboutView, PanelsStartAndScroll)
{
    SVAbout about(kSize);
    const qreal H = kSize.height();
    EXPECT_EQ(about.fieldOneFrame(), QRectF(0, 50 - H, kSize.width(), H));
    EXPECT_EQ(about.fieldTwoFrame(), QRectF(0, 0, kSize.width(), 210));
    EXPECT_FALSE(about.fieldOneHidden());
    EXPECT_TRUE(about.fieldTwoHidden());
    EXPECT_FALSE(about.timerActive());
    EXPECT_EQ(about.homeLink()->width(), 7 * 17);
    EXPECT_EQ(about.productLink()->width(), 7 * 16);

    about.mytimer_hander();
    EXPECT_EQ(about.fieldOneFrame().y(), 51 - H);
    EXPECT_EQ(about.fieldTwoFrame().y(), 0);

    // Starts at 1 for the tick made above. The bound ends the loop if the panels never swap.
    int steps = 1;
    while (about.fieldTwoHidden() && steps < 2000) {
        about.mytimer_hander();
        ++steps;
    }
    // The first panel starts at y = 50 - 300 = -250 and gains 1 per tick, so it reaches 300 and is
    // swapped out on tick 550.
    EXPECT_EQ(steps, int(2 * H - 50));
    EXPECT_TRUE(about.fieldOneHidden());
    EXPECT_EQ(about.fieldOneFrame(), QRectF(0, 0, kSize.width(), H));
    // The second panel waits hidden at y 0 but enters at -169, below zero like the first one.
    EXPECT_EQ(about.fieldTwoFrame().y(), -169);

    while (about.fieldOneHidden() && steps < 4000) {
        about.mytimer_hander();
        ++steps;
    }
    EXPECT_TRUE(about.fieldTwoHidden());
    EXPECT_EQ(about.fieldTwoFrame(), QRectF(0, 0, kSize.width(), 210));
    EXPECT_EQ(about.fieldOneFrame().y(), -139);
}

TEST(AboutView, StartLocationRestartsWithOneTimer)
{
    SVAbout about(kSize);
    // Moves the first panel away from its start, so that the reset by startLocation can be seen.
    for (int i = 0; i < 30; ++i)
        about.mytimer_hander();
    about.startLocation();
    EXPECT_TRUE(about.timerActive());
    EXPECT_EQ(about.fieldOneFrame().y(), 50 - kSize.height());
    EXPECT_EQ(about.findChildren<QTimer *>().size(), 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&about, &leave);
    // A second leave event while the timer runs must not add another timer, or the panels would
    // scroll at double speed.
    QApplication::sendEvent(&about, &leave);
    EXPECT_EQ(about.findChildren<QTimer *>().size(), 1);
    EXPECT_TRUE(about.timerActive());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&about, &enter);
    EXPECT_FALSE(about.timerActive());
}

TEST(AboutView, LinkWidthNeverPassesTheView)
{
    // Uncapped, this link would be 7 * 17 = 119 wide, so a view of 80 has to cut it.
    SVAbout narrow(QSize(80, 300));
    EXPECT_EQ(narrow.homeLink()->width(), 80);
}

TEST(AboutView, RoleLabelsInBold)
{
    // The table must be in place before the view is built, and it is emptied at the end so that
    // later tests don't see it.
    Localization::setTable({{QStringLiteral("Developer Name"),
                             QStringLiteral("Product Manager: Ann\nTester: <Bo>")}});
    SVAbout about(kSize);
    const QString html = about.creditsField()->text();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Product Manager: </b>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Tester: &lt;Bo&gt;"))) << html.toStdString();
    Localization::setTable({});
}
