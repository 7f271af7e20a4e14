/*
 * Builds the inputs of the export tests and reads back what the exports wrote. The free functions
 * create categories, film records and source files, or turn written files into text, hashes and
 * sorted listings. ExportHarness owns a temporary folder and a recovery control, and its contexts
 * point to the harness's own members, so it must outlive them.
 */
#include "ExportFixtures.h"

#include "backup/SVFilmNode.h"
#include "platform/Bundle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>

// The static flag sets the root once per process, so later harnesses do not replace a root set in
// between.
void useBuildBundle()
{
    static bool done = false;
    if (!done) {
        Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));
        done = true;
    }
}

SVIphoneTreeNodePtr makeCategory(int kind, int isSelected)
{
    auto category = std::make_shared<SVIphoneTreeNode>();
    category->setTreeNodeType(kind);
    category->setIsSelected(isSelected);
    return category;
}

// checked and marked are independent, so a film can be marked without being checked. The returned
// pointer shares the record with the category, and later edits are seen there.
std::shared_ptr<SVFilmNode> addFilm(SVIphoneTreeNode &category, const QString &name, const QString &path, qint64 size,
                                    bool checked, bool marked)
{
    auto film = std::make_shared<SVFilmNode>();
    film->setFilmName(name);
    film->setFilmPath(path);
    film->setSize(size);
    film->setIsSelect(checked ? 1 : 0);
    film->setBMarked(marked ? 1 : 0);
    category.addFileChildren(film);
    return film;
}

// Returns the path even when the file could not be opened, so a failure shows up later as a
// missing source.
QString writeSource(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString readUtf16Page(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    if (!bytes.startsWith("\xFF\xFE"))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    // Skips the two bytes of the mark, which would otherwise be decoded as a character.
    return decoder(bytes.mid(2));
}

// A missing file gets the hash of empty input, because readBytes returns nothing for it.
QString sha256Of(const QString &path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256).toHex());
}

QStringList treeOf(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        QString relative = base.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            relative += QLatin1Char('/');
        entries << relative;
    }
    // The iterator promises no order, so sorting is what makes listings comparable.
    entries.sort();
    return entries;
}

// The alert callback captures this, so the harness must stay where it is while the control is in
// use.
ExportHarness::ExportHarness()
    : control(std::make_unique<SVRecoveryControl>([this](const QString &message) { alerts << message; }))
{
    useBuildBundle();
    control->reset(dir.path());
}

SVExportContext ExportHarness::context(const QString &categoryFolder, int menuItemFlag)
{
    SVExportContext context;
    context.categoryFolder = dir.path() + QLatin1Char('/') + categoryFolder;
    // The apostrophe and angle brackets have a meaning in HTML, so a page that writes the name
    // unescaped shows up.
    context.deviceName = QStringLiteral("Kim's <Phone>");
    context.devicePath = dir.path() + QStringLiteral("/backup");
    context.choice.menuItemFlag = menuItemFlag;
    context.control = control.get();
    context.bookmarkFolders = &folders;
    context.photoIndex = &photoIndex;
    QDir().mkpath(context.categoryFolder);
    return context;
}
