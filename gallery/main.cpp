// Starts the program on generated backups and disk images, walks every page, mode, sheet and
// question, and writes one screenshot of each into the folder given (build/gallery) with an
// index.html. Meant for a bare X server without a window manager: `make gallery`.
#include "GalleryFixtures.h"
#include "GalleryIndex.h"
#include "GalleryRun.h"
#include "GalleryTour.h"

#include "app/SVApplication.h"
#include "platform/Bundle.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: salvane_gallery <output folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    setenv("TZ", "UTC", 1);
    setenv("MTOOLS_SKIP_CHECK", "1", 1);
    // The run's preferences stay out of the user's own.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()).constData(), 1);
    QApplication app(argc, argv);
    app.setStyle(new TextFittingStyle);
    Bundle::setRootPath(QStringLiteral(SALVANE_BUILD_BUNDLE));

    const GalleryFixtures fixtures;
    for (const QString &name : fixtures.failures())
        std::fprintf(stderr, "gallery: could not make %s\n", qPrintable(name));
    setenv("SALVANE_DISK_IMAGES", QFile::encodeName(fixtures.diskImages()).constData(), 1);
    // The start page is first taken as a new user meets it, with no backup yet.
    setenv("SALVANE_BACKUP_ROOTS", QFile::encodeName(fixtures.emptyBackupRoot()).constData(), 1);

    GalleryRun run(folder);
    int result = 0;
    {
        SVApplication salvane;
        GalleryTour tour(run, salvane, fixtures);
        tour.addAll();
        run.start();
        result = app.exec();
        if (!writeGalleryIndex(folder, run.taken()))
            result = 1;
        for (const QString &name : run.missed())
            std::fprintf(stderr, "gallery: missed %s\n", qPrintable(name));
        std::fprintf(stderr, "gallery: %lld views in %s/index.html\n", qint64(run.taken().size()), qPrintable(folder));
        // Like the program itself: a worker still inside an engine call is not waited for.
        if (salvane.appController.hasRunningWorker()) {
            std::fflush(nullptr);
            std::_Exit(result);
        }
    }
    return result;
}
