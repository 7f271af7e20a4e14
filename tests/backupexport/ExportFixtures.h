// Record fixtures and helpers shared by the export tests.
#pragma once

#include "backup/SVExportContext.h"
#include "backup/SVIphoneTreeNode.h"
#include "backup/SVRecoveryControl.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <ostream>

class SVBookmarkNode;

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
class SVContactNode;
class SVFilmNode;

// Points the bundle at the build's bundle (images and strings).
void useBuildBundle();

SVIphoneTreeNodePtr makeCategory(int kind, int isSelected = 2);
std::shared_ptr<SVFilmNode> addFilm(SVIphoneTreeNode &category, const QString &name, const QString &path, qint64 size,
                                    bool checked = true, bool marked = false);
// A source file of the given bytes.
QString writeSource(const QString &folder, const QString &name, const QByteArray &bytes);

QByteArray readBytes(const QString &path);
// A UTF-16LE file after its byte-order mark; empty when the mark is missing.
QString readUtf16Page(const QString &path);
QString sha256Of(const QString &path);
// Every file and folder below root, relative, sorted; folders end in "/".
QStringList treeOf(const QString &root);

// A control with a recorded alert list, and a context writing into folder.
struct ExportHarness
{
    ExportHarness();
    SVExportContext context(const QString &categoryFolder, int menuItemFlag = 0);

    QTemporaryDir dir;
    QStringList alerts;
    std::unique_ptr<SVRecoveryControl> control;
    SVBookmarkNodeList folders;
    int photoIndex = 0;
};
