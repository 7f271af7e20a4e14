#include "ui/SVThumNodeView.h"

#include "app/SVAppController.h"
#include "backup/SVFilmNode.h"
#include "common/inc/ifileaccess.h"
#include "common/inc/ifileinfo.h"
#include "common/inc/iscanoperator.h"
#include "disk/SVScanInfoListNode.h"
#include "platform/Bundle.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/ImageResizeTo.h"
#include "ui/SVMovieFrame.h"
#include "ui/SVPreGroudView.h"
#include "ui/ThumbnailImages.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>

#include <cstring>
#include <new>

namespace {

const QSize kIconSize(80, 60);

SVAppController *app()
{
    return SVAppController::GetAppControllor();
}

bool backupScanOver()
{
    return app() && app()->iScanFinish();
}

bool diskScanOver()
{
    return app() && app()->bScanFinish();
}

QString engineFullPath(IFileInfo *file)
{
    wchar_t buffer[1024] = {};
    uint32_t length = 1024;
    if (file->GetFullPath(buffer, &length) != 0)
        return {};
    buffer[1023] = 0;
    size_t count = 0;
    while (count < 1024 && buffer[count] != 0)
        ++count;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(buffer), qsizetype(count));
}

// Reads up to bytes.size() bytes of the live file; false when it cannot be opened.
bool readLiveFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    qint64 offset = 0;
    while (offset < bytes.size()) {
        const qint64 got = file.read(bytes.data() + offset, bytes.size() - offset);
        if (got <= 0)
            break;
        offset += got;
    }
    return true;
}

// Reads the found file through the engine piece by piece; bytes not delivered stay zero.
void readThroughEngine(IFileInfo *file, QByteArray &bytes)
{
    IScanOperator *scanOperator = app() ? app()->GetScanOperate() : nullptr;
    IFileAccess *access = nullptr;
    if (!scanOperator || scanOperator->OpenFile(file, &access) != 0 || !access)
        return;
    const uint64_t size = uint64_t(bytes.size());
    uint64_t offset = 0;
    while (offset < size) {
        const uint32_t wanted = uint32_t(size - offset);
        uint32_t got = 0;
        if (access->ReadData(bytes.data() + offset, wanted, offset, &got) != 0 || got == 0)
            break;
        offset += got > wanted ? wanted : got;
    }
}
}

SVThumNodeView::SVThumNodeView() = default;

SVThumNodeView::~SVThumNodeView()
{
    detachView();
    // A cell may go while its own menu is still handling the event that led to its removal:
    // the menu is deleted once that event is over.
    if (m_thumMenu)
        m_thumMenu.release()->deleteLater();
}

void SVThumNodeView::attachView(SVPreGroudView *view)
{
    if (m_rootView == view)
        return;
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
    m_boxClicks = connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        m_checked = checked;
        actClick();
    });
    view->installEventFilter(this);
    if (m_frame.isValid())
        view->setGeometry(m_frame);
}

void SVThumNodeView::showTitle()
{
    if (!m_rootView)
        return;
    m_rootView->setToolTip(m_toolTip);
    QCheckBox *box = m_rootView->titleBox();
    const QFontMetrics metrics(box->font());
    box->setText(metrics.elidedText(m_title, Qt::ElideMiddle, SVPreGroudView::kCheckBoxArea.width() - 24));
}

void SVThumNodeView::detachView()
{
    disconnect(m_boxClicks);
    if (m_rootView)
        m_rootView->removeEventFilter(this);
    m_rootView = nullptr;
}

QMenu *SVThumNodeView::thumMenu()
{
    if (m_thumMenu)
        return m_thumMenu.get();
    m_thumMenu = std::make_unique<QMenu>();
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

const void *SVThumNodeView::nodeHandle() const
{
    return m_thumType == 0 ? static_cast<const void *>(m_diskNode) : static_cast<const void *>(m_filmNode);
}

void SVThumNodeView::setValue(bool value)
{
    m_value = value;
    if (m_rootView)
        m_rootView->setValue(value);
}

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

QSize SVThumNodeView::shownArea()
{
    return SVPreGroudView::kImageArea.size() * qApp->devicePixelRatio();
}

QImage SVThumNodeView::shownForm(const QImage &image, const QSize &area)
{
    // Only the picture as shown is kept, in two bytes a pixel (dithered) when it is opaque: a
    // scrolled-through category holds thousands of cells.
    QImage shown = image;
    if (shown.width() > area.width() || shown.height() > area.height())
        shown = shown.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!shown.isNull() && !shown.hasAlphaChannel())
        shown.convertTo(QImage::Format_RGB16, Qt::DiffuseDither);
    return shown;
}

void SVThumNodeView::setImage(const QImage &image)
{
    showImage(shownForm(image, shownArea()));
}

void SVThumNodeView::setTypeIcon(const QString &suffix)
{
    // Cells of one type share one icon picture.
    static QHash<QString, QImage> icons;
    auto found = icons.find(suffix);
    if (found == icons.end())
        found = icons.insert(suffix, ThumbnailImages::typeIcon(suffix, kIconSize));
    showImage(*found);
}

QString SVThumNodeView::lowerExtension(const QString &name)
{
    return QFileInfo(name).suffix().toLower();
}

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

void SVThumNodeView::initNodeContentbyNode(SVScanInfoListNode *entry)
{
    if (!entry)
        return;
    m_title = entry->nodeName();
    showTitle();
    setChecked(entry->isSelected() != 0);

    char name[264] = {};
    const QByteArray utf8 = entry->nodeName().toUtf8();
    std::memcpy(name, utf8.constData(), size_t(qMin<qsizetype>(utf8.size(), sizeof(name) - 1)));
    char suffixBuffer[100] = {};
    SVAppController::getSuffix(name, suffixBuffer);
    const QString suffix = QString::fromUtf8(suffixBuffer);
    const int type = SVAppController::GetFileType(suffixBuffer);

    IFileInfo *file = entry->pHandle();
    if (!file || type > 58) {
        setTypeIcon(suffix);
        return;
    }
    const uint64_t size = file->GetFileSize();
    if (size >= uint64_t(kDiskSizeLimit)) {
        setImage(ImageResizeTo::resizeTo(Bundle::imageNamed(QStringLiteral("sizeBig")), kIconSize));
        return;
    }
    QByteArray bytes;
    try {
        bytes = QByteArray(qsizetype(size), '\0');
    } catch (const std::bad_alloc &) {
        return;
    }
    QString livePath;
    if (file->IsExistingFile() != 0) {
        livePath = engineFullPath(file);
        if (!readLiveFile(livePath, bytes))
            return;
    } else {
        readThroughEngine(file, bytes);
    }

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

QImage SVThumNodeView::diskMovieFrame(const QByteArray &bytes, const QString &livePath, const QString &suffix) const
{
    const QString path = livePath.isEmpty() ? SVMovieFrame::writePrivateTempFile(bytes, suffix) : livePath;
    if (path.isEmpty())
        return {};
    QImage frame = SVMovieFrame::firstFrame(path).image;
    if (livePath.isEmpty())
        QFile::remove(path);
    if (frame.width() > kDiskThumbSide || frame.height() > kDiskThumbSide)
        frame = frame.scaled(kDiskThumbSide, kDiskThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return frame;
}

void SVThumNodeView::initiPhoneFileNode(SVFilmNode *record)
{
    if (!record)
        return;
    m_title = record->filmName();
    m_toolTip = record->filmName();
    showTitle();
    setChecked(record->isSelect() != 0);
    setTypeIcon(lowerExtension(record->filmName()));
}

QImage SVThumNodeView::decodeBackupImage(const SVFilmNode &record, const QSize &area)
{
    if (!isBackupImageKind(lowerExtension(record.filmName())) || record.size() > kBackupImageLimit)
        return {};
    // Decoded straight to the picture area, within the 512-pixel limit.
    const QSize bound = area.boundedTo(QSize(kBackupThumbSide, kBackupThumbSide));
    return shownForm(ThumbnailImages::decodeThumbnailFile(record.filmPath(), bound), area);
}

void SVThumNodeView::LoadiPhoneFileNode(SVFilmNode *record)
{
    if (!record || m_isload)
        return;
    LoadiPhoneFileNode(record, decodeBackupImage(*record, shownArea()));
}

void SVThumNodeView::LoadiPhoneFileNode(SVFilmNode *record, const QImage &decoded)
{
    if (!record || m_isload)
        return;
    const QString extension = lowerExtension(record->filmName());
    if (!isBackupImageKind(extension)) {
        setTypeIcon(extension);
        return;
    }
    if (record->size() > kBackupImageLimit) {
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

void SVThumNodeView::LoadMovieFileNode(SVFilmNode *record)
{
    if (!record || m_isload)
        return;
    const QString extension = lowerExtension(record->filmName());
    if (record->size() >= kBackupMovieLimit) {
        setTypeIcon(extension);
        m_isload = true;
        return;
    }
    if (!isBackupMovieKind(extension)) {
        setTypeIcon(extension);
        return;
    }
    QString length;
    const QImage frame = getImageFromMovieData(record->filmPath(), QStringLiteral("mov"), &length);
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

void SVThumNodeView::actClick()
{
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    if (m_thumType == 0) {
        nc.post(NotificationNames::kThumSelectShowButton, objectVariant(this));
        return;
    }
    if (backupScanOver())
        nc.post(NotificationNames::kOperateClickFilmNode, objectVariant(this));
    else
        setChecked(false);
}

void SVThumNodeView::menuNeedsUpdate(QMenu *menu)
{
    const bool allowed = m_thumType == 0 ? diskScanOver() : backupScanOver();
    for (QAction *action : menu->actions())
        action->setEnabled(allowed);
    if (!allowed)
        return;
    NotificationCenter::defaultCenter().post(NotificationNames::kRefreshThumShowView, objectVariant(menu));
    if (m_rootView)
        m_rootView->update();
}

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
        menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
