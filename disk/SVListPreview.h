#pragma once

#include "disk/SVPreviewDecode.h"
#include "platform/SerialPool.h"

#include <QObject>
#include <QString>

#include <cstdint>

class IFileInfo;
class SVScanInfoListNode;
class SVScanViewController;

// The preview area of the results page in list mode: reads the chosen file whole, decodes it
// by its preview type and shows it in one of the page's four panes. Files over 1 MiB are
// read and decoded on a worker; a result that arrives after another file was chosen is dropped.
// Main thread.
class SVListPreview : public QObject
{
    Q_OBJECT
public:
    static constexpr uint64_t kSizeBig = 26214400;        // this size or more: "sizeBig"
    static constexpr uint64_t kWorkerThreshold = 1048576;  // more: decoded off the main thread

    explicit SVListPreview(SVScanViewController &page);
    ~SVListPreview() override;

    void showEntry(SVScanInfoListNode *entry);

    // The preview type (-1: none) and suffix of the file last chosen.
    int NumType() const { return NumType_; }
    QString suffixType() const { return suffixType_; }
    // The preview on show; pane None before the first one.
    const SVPreviewDecode::Preview &shown() const { return shown_; }
    bool isDecoding() const { return pending_ > 0; }

    // The preview type of a file name: its suffix's index in the preview-type table.
    static int previewTypeOf(const QString &name, QString *suffix);

private:
    // The file read whole through the engine and decoded; pane None when it cannot be read now.
    static SVPreviewDecode::Preview readAndDecode(IFileInfo *file, uint64_t size, SVPreviewDecode::Kind kind,
                                                  const QString &suffix);
    void show(const SVPreviewDecode::Preview &preview);

    SVScanViewController &page_;
    int NumType_ = -1;
    QString suffixType_;
    SVPreviewDecode::Preview shown_;
    uint64_t generation_ = 0;
    int pending_ = 0;
    // One decode at a time keeps the movie copies (one name per suffix) in choice order.
    SerialPool decoder_;
};
