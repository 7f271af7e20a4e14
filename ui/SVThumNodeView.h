#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class QCheckBox;
class QMenu;
class SVPreGroudView;
class SVThumbItem;

// One tile of the thumbnail grid: a disk result (thumType 0, its thumbnail made at once from
// the file's bytes) or a backup media record (its type icon first, the real thumbnail loaded
// once on request). The cell holds its state (highlight, check box, picture, place in the grid)
// and shows it in a root view only while one is attached: the grid attaches views to the cells
// in sight and takes them back as they scroll away. Check box and menu commands become
// notifications for the owning page. Main thread only.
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

    // The view showing this cell and its check box; null while none is attached.
    SVPreGroudView *rootView() const;
    QCheckBox *titleBox() const;
    QMenu *thumMenu();
    bool hasMenu(const QMenu *menu) const { return menu && m_thumMenu.get() == menu; }
    // Shows the cell in view (which it does not own) until detachView.
    void attachView(SVPreGroudView *view);
    void detachView();

    void initNodeContentbyNode(SVThumbItem *entry);
    void initiPhoneFileNode(SVThumbItem *record);
    void LoadiPhoneFileNode(SVThumbItem *record);
    // The same with the picture decodeBackupImage gave for the record.
    void LoadiPhoneFileNode(SVThumbItem *record, const QImage &decoded);
    void LoadMovieFileNode(SVThumbItem *record);
    // The picture LoadiPhoneFileNode shows for record, decoded and in its shown form, without
    // touching a cell, so that several decode side by side on any thread; null when the record
    // gets no decoded picture. area: shownArea(), taken on the main thread.
    static QImage decodeBackupImage(const SVThumbItem &record, const QSize &area);
    // The picture area in device pixels.
    static QSize shownArea();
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

    // The record shown.
    SVThumbItem *nodeHandle() const { return m_nodeHandle; }
    void setNodeHandle(SVThumbItem *record) { m_nodeHandle = record; }
    int thumType() const { return m_thumType; }
    void setThumType(int type) { m_thumType = type; }
    bool isload() const { return m_isload; }
    void setIsload(bool loaded) { m_isload = loaded; }

    // The highlight (the root view's Value).
    bool Value() const { return m_value; }
    void setValue(bool value);
    // The check box: its state, whether it takes clicks, its title (the file name).
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    bool isBoxEnabled() const { return m_boxEnabled; }
    void setBoxEnabled(bool enabled);
    QString title() const { return m_title; }
    QString toolTip() const { return m_toolTip; }
    // The cell's place in the grid (Qt coordinates): its root view's frame.
    QRect frame() const { return m_frame; }
    void setFrame(const QRect &frame);

    // The image on show, as shown (null before the first one).
    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    static QString lowerExtension(const QString &name);
    static bool isBackupImageKind(const QString &extension);
    static bool isBackupMovieKind(const QString &extension);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void postCommand(const QString &diskName, const QString &backupName);
    // The record's scan has ended: checks and menu commands are open.
    bool scanOver() const;
    void setTypeIcon(const QString &suffix);
    void showTitle();
    void showImage(const QImage &image);
    QImage diskMovieFrame(const QByteArray &bytes, const QString &livePath, const QString &suffix) const;
    // A picture as kept: no larger than area, two bytes a pixel when opaque.
    static QImage shownForm(const QImage &image, const QSize &area);

    SVThumbItem *m_nodeHandle = nullptr;        // not owned
    QPointer<SVPreGroudView> m_rootView;        // not owned: the grid's
    QMetaObject::Connection m_boxClicks;
    int m_thumType = 0;
    std::unique_ptr<QMenu> m_thumMenu;
    QImage m_image;
    QString m_title;
    QString m_toolTip;
    QRect m_frame;
    bool m_value = false;
    bool m_checked = false;
    bool m_boxEnabled = true;
    bool m_isload = false;
};
