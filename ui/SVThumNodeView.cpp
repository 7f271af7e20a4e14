/*
 * Turns a record into the picture, title and check state of one tile, and user input on the tile
 * into notifications. Setters store the value first and then pass it to the view if there is one,
 * so attachView can replay the whole state on a view that last served another cell. Full pictures
 * go through shownForm before showImage keeps them. Backup cells are filled in two steps, an icon
 * first and then LoadiPhoneFileNode followed by LoadMovieFileNode, with m_isload stopping repeated
 * work. The fill methods take the record as an argument, but scanOver reads the one given to
 * setNodeHandle, so both must be supplied.
 */
#include "ui/SVThumNodeView.h"

#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/ImageResizeTo.h"
#include "ui/SVMovieFrame.h"
#include "ui/SVPreGroudView.h"
#include "ui/SVThumbItem.h"
#include "ui/ThumbnailImages.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>

namespace {
const QSize kIconSize(80, 60);
}

SVThumNodeView::SVThumNodeView() = default;

SVThumNodeView::~SVThumNodeView()
{
    // The view outlives the cell, so the event filter and the click connection have to come off it
    // here.
    detachView();
    // A cell may go while its own menu is still handling the event that led to its removal:
    // the menu is deleted once that event is over.
    if (m_thumMenu)
        m_thumMenu.release()->deleteLater();
}

void SVThumNodeView::attachView(SVPreGroudView *view)
{
    // Attaching the same view again does nothing, not even a replay of the state.
    if (m_rootView == view)
        return;
    // The former view must be let go first, or its check box would go on changing this cell.
    detachView();
    m_rootView = view;
    if (!view)
        return;
    view->setValue(m_value);
    view->setImage(m_image);
    showTitle();
    QCheckBox *box = view->titleBox();
    box->setChecked(m_checked);
    box->setEnabled(m_boxEnabled);
    // The clicked signal comes from the user only, not from setChecked, so replaying state or
    // undoing a click posts no notification. m_checked is stored before actClick because actClick
    // may set it back to false.
    m_boxClicks = connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        m_checked = checked;
        actClick();
    });
    view->installEventFilter(this);
    // A cell that has not been placed yet leaves the view's geometry alone until setFrame is
    // called.
    if (m_frame.isValid())
        view->setGeometry(m_frame);
}

// The full title stays in m_title and only the text on the box is shortened, so each newly
// attached view can work it out again with its own font.
void SVThumNodeView::showTitle()
{
    if (!m_rootView)
        return;
    // Set even when empty, which clears the tip a reused view still has from its former cell.
    m_rootView->setToolTip(m_toolTip);
    QCheckBox *box = m_rootView->titleBox();
    const QFontMetrics metrics(box->font());
    // The middle is cut out, so both the start of the name and its extension stay readable.
    box->setText(metrics.elidedText(m_title, Qt::ElideMiddle, SVPreGroudView::kCheckBoxArea.width() - 24));
}

// The view is neither hidden nor deleted here; that is left to the caller. m_rootView is a
// QPointer and turns null if the view has been destroyed, so detaching after that is harmless, as
// is detaching twice.
void SVThumNodeView::detachView()
{
    disconnect(m_boxClicks);
    if (m_rootView)
        m_rootView->removeEventFilter(this);
    m_rootView = nullptr;
}

// Built on first use and kept for the life of the cell, so cells that never get a context menu
// cost no QMenu. The grid finds the cell a menu belongs to by comparing this pointer in hasMenu.
QMenu *SVThumNodeView::thumMenu()
{
    if (m_thumMenu)
        return m_thumMenu.get();
    m_thumMenu = std::make_unique<QMenu>();
    // The order matters outside this method: the grid's refresh handler switches the first action
    // on or off according to whether anything is checked, so the recover command for selected
    // items has to stay first.
    const struct { const char *title; void (SVThumNodeView::*command)(); } items[] = {
        {"Recover Selected Items", &SVThumNodeView::recoverySelectedItems},
        {"Recover Marked Items", &SVThumNodeView::recoveryMarkedItems},
        {"Select Marked Items", &SVThumNodeView::selectMarkedItem},
        {"Unselect Marked Items", &SVThumNodeView::UnSelectedMarkedItem},
        {"Select All", &SVThumNodeView::SelectedAll},
        {"Unselect All", &SVThumNodeView::UnSelectedAll},
    };
    for (const auto &item : items) {
        QAction *action = m_thumMenu->addAction(L(item.title));
        // The command pointer is copied into the lambda because the items array is gone once this
        // method returns.
        connect(action, &QAction::triggered, this, [this, command = item.command] { (this->*command)(); });
    }
    return m_thumMenu.get();
}

SVPreGroudView *SVThumNodeView::rootView() const
{
    return m_rootView;
}

QCheckBox *SVThumNodeView::titleBox() const
{
    return m_rootView ? m_rootView->titleBox() : nullptr;
}

void SVThumNodeView::setValue(bool value)
{
    m_value = value;
    if (m_rootView)
        m_rootView->setValue(value);
}

// Changes the cell and its box but not the record, and posts nothing.
void SVThumNodeView::setChecked(bool checked)
{
    m_checked = checked;
    if (m_rootView)
        m_rootView->titleBox()->setChecked(checked);
}

void SVThumNodeView::setBoxEnabled(bool enabled)
{
    m_boxEnabled = enabled;
    if (m_rootView)
        m_rootView->titleBox()->setEnabled(enabled);
}

void SVThumNodeView::setFrame(const QRect &frame)
{
    m_frame = frame;
    if (m_rootView)
        m_rootView->setGeometry(frame);
}

void SVThumNodeView::showImage(const QImage &image)
{
    m_image = image;
    if (m_rootView)
        m_rootView->setImage(image);
}

// The device pixel ratio is applied so that pictures stay sharp on high-density screens: an area
// of 100 by 80 at ratio 2 gives 200 by 160.
QSize SVThumNodeView::shownArea()
{
    return SVPreGroudView::kImageArea.size() * qApp->devicePixelRatio();
}

// Scales down only, keeping the proportions: a 400 by 200 picture for a 200 by 150 area becomes
// 200 by 100, while a 50 by 50 one keeps its size. A null image passes through unchanged. It uses
// nothing but its arguments, which lets decodeBackupImage call it on worker threads.
QImage SVThumNodeView::shownForm(const QImage &image, const QSize &area)
{
    // Only the picture as shown is kept, in two bytes a pixel (dithered) when it is opaque: a
    // scrolled-through category holds thousands of cells.
    QImage shown = image;
    if (shown.width() > area.width() || shown.height() > area.height())
        shown = shown.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // RGB16 has no alpha channel, so a picture with transparency keeps its own format.
    if (!shown.isNull() && !shown.hasAlphaChannel())
        shown.convertTo(QImage::Format_RGB16, Qt::DiffuseDither);
    return shown;
}

void SVThumNodeView::setImage(const QImage &image)
{
    showImage(shownForm(image, shownArea()));
}

// Goes to showImage directly, past shownForm, so that the cells go on sharing the pixel data of
// the cached QImage instead of each holding a converted copy. The cache has no lock and must stay
// on the main thread.
void SVThumNodeView::setTypeIcon(const QString &suffix)
{
    // Cells of one type share one icon picture.
    static QHash<QString, QImage> icons;
    auto found = icons.find(suffix);
    if (found == icons.end())
        found = icons.insert(suffix, ThumbnailImages::typeIcon(suffix, kIconSize));
    showImage(*found);
}

// Takes what follows the last dot: "Photo.old.JPG" gives "jpg".
QString SVThumNodeView::lowerExtension(const QString &name)
{
    return QFileInfo(name).suffix().toLower();
}

// The comparison is case-sensitive, so the extension has to be in lower case. The list is built
// once and then only read, so the worker threads in decodeBackupImage can share it.
bool SVThumNodeView::isBackupImageKind(const QString &extension)
{
    static const QStringList kinds = {"jpg", "png", "gif", "jpeg", "tif", "tiff", "bmp", "ico", "psd", ""};
    return kinds.contains(extension);
}

bool SVThumNodeView::isBackupMovieKind(const QString &extension)
{
    static const QStringList kinds = {"mp4", "mov", "mpeg", "3gp"};
    return kinds.contains(extension);
}

// Fills a disk cell in one go, with the cheap tests first: the bytes are read only for an entry
// that has content, a kind up to 58 and a size below kDiskSizeLimit. A null entry leaves the cell
// untouched.
void SVThumNodeView::initNodeContentbyNode(SVThumbItem *entry)
{
    if (!entry)
        return;
    m_title = entry->thumbName();
    showTitle();
    setChecked(entry->thumbCheckState() != 0);

    const QString suffix = entry->thumbSuffix();
    const int type = entry->thumbKind();
    if (!entry->hasThumbContent() || type > 58) {
        setTypeIcon(suffix);
        return;
    }
    if (entry->thumbSize() >= kDiskSizeLimit) {
        setImage(ImageResizeTo::resizeTo(Bundle::imageNamed(QStringLiteral("sizeBig")), kIconSize));
        return;
    }
    const QString livePath = entry->thumbPath();
    const std::optional<QByteArray> read = entry->thumbBytes();
    // When the bytes can't be read, the title and check state stay set and the picture stays as it
    // was.
    if (!read)
        return;
    const QByteArray &bytes = *read;

    // The kind number picks the decoder: 15 or less and 21 to 25 are decoded as pictures, 27 to 49
    // as movies, and 51 to 58 get the type icon. Kind 22 is a picture, for example, and kind 30 a
    // movie.
    if (type <= 15 || (type >= 21 && type <= 25)) {
        const QImage thumbnail = ThumbnailImages::decodeThumbnailBytes(bytes, QSize(kDiskThumbSide, kDiskThumbSide));
        if (thumbnail.isNull())
            setImage(ImageResizeTo::resizeTo(Bundle::imageNamed(QStringLiteral("NoPreview")), kIconSize));
        else
            setImage(thumbnail);
    } else if (type >= 27 && type <= 49) {
        const QImage frame = diskMovieFrame(bytes, livePath, suffix);
        if (!frame.isNull())
            setImage(frame);
    } else if (type >= 51) {
        setTypeIcon(suffix);
    }
}

// The movie reader needs a file path, so bytes without a live file are first written to a
// temporary one. An empty result from that write gives a null image.
QImage SVThumNodeView::diskMovieFrame(const QByteArray &bytes, const QString &livePath, const QString &suffix) const
{
    const QString path = livePath.isEmpty() ? SVMovieFrame::writePrivateTempFile(bytes, suffix) : livePath;
    if (path.isEmpty())
        return {};
    QImage frame = SVMovieFrame::firstFrame(path).image;
    // Only the temporary file written above is removed; a live path is the user's own file and
    // must stay.
    if (livePath.isEmpty())
        QFile::remove(path);
    if (frame.width() > kDiskThumbSide || frame.height() > kDiskThumbSide)
        frame = frame.scaled(kDiskThumbSide, kDiskThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return frame;
}

// Shows the name and type icon without opening the file, so a large backup category can be listed
// quickly. m_isload is not changed, which leaves the real picture to be loaded later.
void SVThumNodeView::initiPhoneFileNode(SVThumbItem *record)
{
    if (!record)
        return;
    m_title = record->thumbName();
    m_toolTip = record->thumbName();
    showTitle();
    setChecked(record->thumbCheckState() != 0);
    setTypeIcon(record->thumbSuffix());
}

// Runs on worker threads, so it must not touch a cell, a widget or the icon cache. The refused
// cases return null, and LoadiPhoneFileNode then tests kind and size again to choose the icon.
QImage SVThumNodeView::decodeBackupImage(const SVThumbItem &record, const QSize &area)
{
    if (!isBackupImageKind(record.thumbSuffix()) || record.thumbSize() > kBackupImageLimit)
        return {};
    // Decoded straight to the picture area, within the 512-pixel limit.
    const QSize bound = area.boundedTo(QSize(kBackupThumbSide, kBackupThumbSide));
    return shownForm(ThumbnailImages::decodeThumbnailFile(record.thumbPath(), bound), area);
}

void SVThumNodeView::LoadiPhoneFileNode(SVThumbItem *record)
{
    if (!record || m_isload)
        return;
    LoadiPhoneFileNode(record, decodeBackupImage(*record, shownArea()));
}

// Settles what the cell shows and whether the load is final. m_isload becomes true for a picture
// on show or a file over the limit; after a failed decode it stays false, so a later request tries
// again.
void SVThumNodeView::LoadiPhoneFileNode(SVThumbItem *record, const QImage &decoded)
{
    if (!record || m_isload)
        return;
    const QString extension = record->thumbSuffix();
    // m_isload stays false here so that the LoadMovieFileNode call that follows can still take the
    // record.
    if (!isBackupImageKind(extension)) {
        setTypeIcon(extension);
        return;
    }
    if (record->thumbSize() > kBackupImageLimit) {
        setTypeIcon(extension);
        m_isload = true;
        return;
    }
    if (decoded.isNull()) {
        setTypeIcon(extension);
        return;
    }
    showImage(decoded);
    m_isload = true;
}

// Called after LoadiPhoneFileNode and does nothing if that one finished the cell. The frame is
// read on the calling thread. A movie that gives no frame keeps m_isload false and may be tried
// again.
void SVThumNodeView::LoadMovieFileNode(SVThumbItem *record)
{
    if (!record || m_isload)
        return;
    const QString extension = record->thumbSuffix();
    if (record->thumbSize() >= kBackupMovieLimit) {
        setTypeIcon(extension);
        m_isload = true;
        return;
    }
    if (!isBackupMovieKind(extension)) {
        setTypeIcon(extension);
        return;
    }
    QString length;
    const QImage frame = getImageFromMovieData(record->thumbPath(), QStringLiteral("mov"), &length);
    if (frame.isNull()) {
        setTypeIcon(extension);
        return;
    }
    const QImage captioned = ImageResizeTo::addText(frame, length);
    if (captioned.isNull())
        setTypeIcon(extension);
    else
        setImage(captioned);
    m_isload = true;
}

QImage SVThumNodeView::getImageFromMovieData(const QString &path, const QString &, QString *length)
{
    if (path.isEmpty())
        return {};
    const SVMovieFrame::Frame frame = SVMovieFrame::firstFrame(path);
    if (frame.image.isNull())
        return {};
    if (length)
        *length = SVMovieFrame::movieLengthText(frame.timeValue, frame.timeScale);
    return frame.image;
}

// A disk cell reports every click. A backup cell reports it only once the scan has ended; before
// that the click is undone by clearing the box again.
void SVThumNodeView::actClick()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    if (m_thumType == 0) {
        nc.post(NotificationNames::kThumSelectShowButton, objectVariant(this));
        return;
    }
    if (scanOver())
        nc.post(NotificationNames::kOperateClickFilmNode, objectVariant(this));
    else
        setChecked(false);
}

// All actions are set first and the notification is posted afterwards, because the grid's handler
// may switch the first action off again. While the scan runs, everything is disabled and the grid
// is not told, so its highlights stay as they are.
void SVThumNodeView::menuNeedsUpdate(QMenu *menu)
{
    const bool allowed = scanOver();
    for (QAction *action : menu->actions())
        action->setEnabled(allowed);
    if (!allowed)
        return;
    NotificationCenter::defaultCenter().post(NotificationNames::kRefreshThumShowView, objectVariant(menu));
    if (m_rootView)
        m_rootView->update();
}

bool SVThumNodeView::scanOver() const
{
    return m_nodeHandle && m_nodeHandle->thumbScanOver();
}

// The notification carries no sender, so an observer learns the kind of grid from the name alone.
void SVThumNodeView::postCommand(const QString &diskName, const QString &backupName)
{
    NotificationCenter::defaultCenter().post(m_thumType != 0 ? backupName : diskName);
}

void SVThumNodeView::recoverySelectedItems()
{
    postCommand(NotificationNames::kRecoverySelectedItems, NotificationNames::kRecoveryIphoneSelectedItems);
}

void SVThumNodeView::recoveryMarkedItems()
{
    postCommand(NotificationNames::kRecoveryMarkedItems, NotificationNames::kRecoveryIphoneMarkedItems);
}

void SVThumNodeView::selectMarkedItem()
{
    postCommand(NotificationNames::kSelectMarkedItem, NotificationNames::kSelectIphoneMarkedItem);
}

void SVThumNodeView::UnSelectedMarkedItem()
{
    postCommand(NotificationNames::kUnSelectedMarkedItem, NotificationNames::kUnSelectedIphoneMarkedItem);
}

// Both kinds share one name here; the grid that receives it picks the disk or backup name itself.
void SVThumNodeView::SelectedAll()
{
    postCommand(NotificationNames::kMenuSelectedAllArray, NotificationNames::kMenuSelectedAllArray);
}

void SVThumNodeView::UnSelectedAll()
{
    postCommand(NotificationNames::kMenuUnSelectedAllArray, NotificationNames::kMenuUnSelectedAllArray);
}

bool SVThumNodeView::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a view being destroyed still passes its last events here.
    if (event->type() == QEvent::ContextMenu && watched == m_rootView) {
        QMenu *menu = thumMenu();
        menuNeedsUpdate(menu);
        // exec runs its own event loop until the menu closes, and the chosen command may lead to
        // this cell being deleted. Nothing after this call may use a member.
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
