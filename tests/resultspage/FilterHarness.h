// A results page shown with found files already listed, for the filter tests.
#pragma once

#include "ResultsHarness.h"

#include "disk/SVDeepFSFilesController.h"
#include "disk/SVDelFSFilesController.h"
#include "disk/SVResultFilter.h"
#include "platform/Panels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <functional>

// Every file entry of the tree, by name, sorted.
inline void collectNames(const SVScanInfoTreeNodeList &list, QStringList &names)
{
    for (const SVScanInfoTreeNodePtr &folder : list) {
        names << entryNames(*folder);
        collectNames(folder->children(), names);
    }
}

struct FilterPage : ResultsApp {
    QWidget parent;
    // What the test answers a filter window with; an alert is answered 0 and counted.
    std::function<QVariant()> inWindow = [] { return QVariant(-1); };
    int alerts = 0;
    QStringList alertTexts;

    explicit FilterPage(int mode) : ResultsApp(mode)
    {
        Panels::setResponder([this](const PanelRequest &request) {
            if (request.kind == PanelRequest::Window)
                return inWindow();
            ++alerts;
            alertTexts << request.message;
            return QVariant(0);
        });
        parent.resize(896, 586);
        page->showView(&parent);
    }
    ~FilterPage() { Panels::setResponder(nullptr); }

    // The scan's intake, then its end.
    ScriptedFile &found(const std::wstring &path, uint64_t size = 1, int validity = 100)
    {
        ScriptedFile &f = file(path, int(files.size()), size, validity);
        place(f);
        return f;
    }
    void finishScan()
    {
        app->setBScanFinish(true);
        page->ScanProgressFinished();
    }
    void waitRebuild()
    {
        const QDeadlineTimer deadline(30000);
        while (page->isRebuilding() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QStringList shownNames() const
    {
        QStringList names;
        collectNames(tree()->content(), names);
        names.sort();
        return names;
    }
};
