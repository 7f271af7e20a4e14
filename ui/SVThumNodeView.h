#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QCheckBox;
class QMenu;
class SVFilmNode;
class SVPreGroudView;
class SVScanInfoListNode;

// Posted by a backup cell's check box, the cell as object.
inline constexpr const char *OPERATE_CLICK_FILMNODE = "Operate_Click_FilmNode";

// One tile of the thumbnail grid: a disk result (thumType 0, its thumbnail made at once from
// the file's bytes) or a backup media record (its type icon first, the real thumbnail loaded
// once on request). Check box and menu commands become notifications for the owning page.
// Main thread only.
class SVThumNodeView : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kDiskSizeLimit = 26214400;       // this size or more: "sizeBig"
    static constexpr int kDiskThumbSide = 80;
    static constexpr qint64 kBackupImageLimit = 104857600;   // more: the type icon
    static constexpr int kBackupThumbSide = 512;
    static constexpr qint64 kBackupMovieLimit = 367001600;   // this size or more: the type icon

    SVThumNodeView();
    ~SVThumNodeView() override;

    SVPreGroudView *rootView();
    QCheckBox *titleBox();
    QMenu *thumMenu();
    void loadUIFromNib();

    void initNodeContentbyNode(SVScanInfoListNode *entry);
    void initiPhoneFileNode(SVFilmNode *record);
    void LoadiPhoneFileNode(SVFilmNode *record);
    void LoadMovieFileNode(SVFilmNode *record);
    // The first picture of the movie at path with its length text in *length; null when no
    // movie opens there (then *length is left as it is). The type text is not looked at.
    static QImage getImageFromMovieData(const QString &path, const QString &type, QString *length);

    void actClick();
    void menuNeedsUpdate(QMenu *menu);
    void recoverySelectedItems();
    void recoveryMarkedItems();
    void selectMarkedItem();
    void UnSelectedMarkedItem();
    void SelectedAll();
    void UnSelectedAll();

    // The record shown: one of the two, by thumType.
    SVScanInfoListNode *diskNode() const { return m_diskNode; }
    SVFilmNode *filmNode() const { return m_filmNode; }
    const void *nodeHandle() const;
    void setNodeHandle(SVScanInfoListNode *entry) { m_diskNode = entry; }
    void setNodeHandle(SVFilmNode *record) { m_filmNode = record; }
    int thumType() const { return m_thumType; }
    void setThumType(int type) { m_thumType = type; }
    bool isload() const { return m_isload; }
    void setIsload(bool loaded) { m_isload = loaded; }

    // The image on show, as shown (null before the first one).
    QImage image() const;
    void setImage(const QImage &image);

    static QString lowerExtension(const QString &name);
    static bool isBackupImageKind(const QString &extension);
    static bool isBackupMovieKind(const QString &extension);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void postCommand(const char *diskName, const char *backupName);
    void setTypeIcon(const QString &suffix);
    void setTitle(const QString &title);
    QImage diskMovieFrame(const QByteArray &bytes, const QString &livePath, const QString &suffix) const;
    // A backup thumbnail is decoded straight to the picture area, within the 512-pixel limit.
    QSize backupThumbBound() const;

    SVScanInfoListNode *m_diskNode = nullptr;   // not owned
    SVFilmNode *m_filmNode = nullptr;           // not owned
    QPointer<SVPreGroudView> m_rootView;        // owned; the grid parents it
    QCheckBox *m_titleCheckBox = nullptr;       // child of the root view
    int m_thumType = 0;
    std::unique_ptr<QMenu> m_thumMenu;
    bool m_isload = false;
};
