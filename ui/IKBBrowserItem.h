#pragma once

#include <QImage>
#include <QString>

// One picture of the disk results page's picture preview. Each item gets a unique id "-N"
// from a process-wide counter (the first is "-1"); the title is the file's path.
class IKBBrowserItem
{
public:
    IKBBrowserItem(const QImage &image, const QString &fullImagePath, bool isIcon);

    QString imageUID() const { return m_imageID; }
    QImage imageRepresentation() const { return m_image; }
    QString imageTitle() const { return m_fullImagePath; }

    QImage image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    QString imageID() const { return m_imageID; }
    void setImageID(const QString &imageID) { m_imageID = imageID; }
    QString fullImagePath() const { return m_fullImagePath; }
    void setFullImagePath(const QString &path) { m_fullImagePath = path; }
    bool isIcon() const { return m_isIcon; }
    void setIsIcon(bool isIcon) { m_isIcon = isIcon; }

private:
    QImage m_image;
    QString m_imageID;
    QString m_fullImagePath;
    bool m_isIcon = false;
};
