/*
 * Checks the helpers that put bundle images and plain text on buttons and labels, by reading back
 * the widget's size, icon, text and geometry. Expected image sizes are read from the bundle at run
 * time, so replacing the artwork does not break the tests. The bundle root has to be set before an
 * image is looked up.
 */
#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "ui/ControlFaces.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ControlFaces, ButtonImageMeetsTheFrameAsAsked)
{
    Bundle::setRootPath(SALVANE_BUILD_BUNDLE);
    const QSize image = Bundle::pixmapNamed(QStringLiteral("home1")).size();
    ASSERT_FALSE(image.isEmpty());
    const QSize frame(150, 120);
    const struct {
        ButtonImageFit fit;
        QSize button;
        QSize icon;
    } rows[] = {
        {ButtonImageFit::ImageSize, frame, image},
        {ButtonImageFit::SizeButton, image, image},
        {ButtonImageFit::FillFrame, frame, frame},
    };
    for (const auto &row : rows) {
        QPushButton button(QStringLiteral("Home"));
        // The frame must be set before the call: FillFrame reads the button's size, and SizeButton
        // has to be seen replacing it.
        button.resize(frame);
        setButtonImage(&button, QStringLiteral("home1"), row.fit);
        EXPECT_EQ(button.size(), row.button) << int(row.fit);
        EXPECT_EQ(button.iconSize(), row.icon) << int(row.fit);
        EXPECT_FALSE(button.icon().isNull()) << int(row.fit);
        EXPECT_TRUE(button.text().isEmpty()) << int(row.fit);
    }
}

TEST(ControlFaces, MissingImageLeavesTheCaption)
{
    Bundle::setRootPath(SALVANE_BUILD_BUNDLE);
    QPushButton button(QStringLiteral("Home"));
    button.resize(40, 20);
    // SizeButton is the telling choice here, since a null pixmap must return before the resize and
    // leave 40 by 20 in place.
    setButtonImage(&button, QStringLiteral("no such image"), ButtonImageFit::SizeButton);
    EXPECT_EQ(button.text(), QStringLiteral("Home"));
    EXPECT_TRUE(button.icon().isNull());
    EXPECT_EQ(button.size(), QSize(40, 20));
}

TEST(ControlFaces, LabelsArePlainTextInTheirFontAndFrame)
{
    QWidget parent;
    // The markup in the text must come back character for character, tags included.
    QLabel *framed = makeLabel(&parent, uiFont(12), QStringLiteral("<b>a.jpg</b>"), QRect(3, 4, 50, 20));
    EXPECT_EQ(framed->parentWidget(), &parent);
    EXPECT_EQ(framed->textFormat(), Qt::PlainText);
    EXPECT_EQ(framed->text(), QStringLiteral("<b>a.jpg</b>"));
    EXPECT_EQ(framed->font().pixelSize(), 12);
    EXPECT_EQ(framed->geometry(), QRect(3, 4, 50, 20));

    // With no geometry passed, the default null rectangle skips setGeometry and the label stays at
    // its parent's origin.
    QLabel *unframed = makeLabel(&parent, uiFont());
    EXPECT_TRUE(unframed->text().isEmpty());
    EXPECT_EQ(unframed->pos(), QPoint(0, 0));
}

TEST(ControlFaces, ImageLabelStretchesItsImage)
{
    Bundle::setRootPath(SALVANE_BUILD_BUNDLE);
    QWidget parent;
    QLabel *label = makeImageLabel(&parent, QStringLiteral("home1"));
    EXPECT_EQ(label->parentWidget(), &parent);
    EXPECT_TRUE(label->hasScaledContents());
    // The label keeps the pixmap at its own size; the stretching happens when it is painted.
    EXPECT_EQ(label->pixmap().size(), Bundle::pixmapNamed(QStringLiteral("home1")).size());
}
