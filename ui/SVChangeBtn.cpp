#include "ui/SVChangeBtn.h"

#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QMouseEvent>

SVChangeBtn::Names SVChangeBtn::namesFor(const QString &englishTitle, int tag)
{
    const bool diskButton = englishTitle == QLatin1String("Filter Options")
        || englishTitle == QLatin1String("Refresh Drives");
    if (diskButton && tag != 100)
        return {NotificationNames::kDiskMyChangedButtonMouseDowned, NotificationNames::kDiskMyChangedButtonMouseUp};
    return {NotificationNames::kMyChangedButtonMouseDowned, NotificationNames::kMyChangedButtonMouseUp};
}

SVChangeBtn::SVChangeBtn(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

SVChangeBtn::SVChangeBtn(const QString &englishTitle, int tag, QWidget *parent) : SVChangeBtn(parent)
{
    setTitle(englishTitle);
    m_tag = tag;
}

void SVChangeBtn::setTitle(const QString &englishTitle)
{
    // Routing reads this copy; text() holds the translation and need not match the English titles.
    m_title = englishTitle;
    setText(L(englishTitle));
}

void SVChangeBtn::setFaceImage(const QString &imageName)
{
    const QString path = Bundle::pathForResource(imageName, QStringLiteral("png"));
    // When no file is found the style sheet is cleared, and with it an earlier image. The zero
    // slices leave no fixed borders, so the whole image stretches.
    setStyleSheet(path.isEmpty() ? QString()
                                 : QStringLiteral("QPushButton { border-image: url(\"%1\") 0 0 0 0 stretch stretch; }").arg(path));
}

void SVChangeBtn::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        NotificationCenter::defaultCenter().post(namesFor(m_title, m_tag).pressed, objectVariant(this));
}

void SVChangeBtn::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Qt sends the release to the widget that was pressed, so this posts even when the pointer has
    // left the button.
    if (event->button() == Qt::LeftButton)
        NotificationCenter::defaultCenter().post(namesFor(m_title, m_tag).released, objectVariant(this));
}

// The second press of a double click is a press like any other.
void SVChangeBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void SVChangeBtn::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void SVChangeBtn::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void SVChangeBtn::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

// A mnemonic in the title would otherwise click the button from the keyboard.
bool SVChangeBtn::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}
