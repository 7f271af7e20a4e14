#pragma once

#include "ui/SVThumbItem.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>

class IFileInfo;
class IScanOperator;
class SVScanInfoTreeNode;

// One file entry of the disk results list, held by exactly one folder. Times are kept as the
// engine's seconds and the validity as its class, and their texts and image are made when
// read: a million entries stay small. Workers may read while the main thread changes checks.
// As a thumbnail item its bytes come from the live file, else through the scan's engine.
class SVScanInfoListNode final : public SVThumbItem
{
public:
    SVScanInfoListNode() = default;
    SVScanInfoListNode(const SVScanInfoListNode &) = delete;
    SVScanInfoListNode &operator=(const SVScanInfoListNode &) = delete;

    SVScanInfoTreeNode *parent() const { return parent_.load(std::memory_order_relaxed); }
    void setParent(SVScanInfoTreeNode *parent) { parent_.store(parent, std::memory_order_relaxed); }
    QString nodeName() const;
    void setNodeName(const QString &name);
    QString nodeSizeString() const;
    void setNodeSizeString(const QString &size);

    // Local-time texts in the classic asctime form, line feed included; none until set.
    QString createTime() const;
    QString modifyTime() const;
    void setTimes(uint32_t createSeconds, uint32_t modifySeconds);
    bool hasTimes() const { return hasTimes_; }
    uint32_t createSeconds() const { return createSeconds_; }
    uint32_t modifySeconds() const { return modifySeconds_; }

    char isSelected() const { return isSelected_.load(std::memory_order_relaxed); }
    void setIsSelected(char state) { isSelected_.store(state, std::memory_order_relaxed); }
    IFileInfo *pHandle() const { return pHandle_; }
    void setPHandle(IFileInfo *handle) { pHandle_ = handle; }

    // "good", "average", "poor", or none; any other text stores none.
    QString validaty() const;
    void setValidaty(const QString &validity);
    // The named image of the validity class; null without a class.
    QImage valiIcon() const;

    bool bMarked() const { return bMarked_.load(std::memory_order_relaxed); }
    void setBMarked(bool marked) { bMarked_.store(marked, std::memory_order_relaxed); }

    // The validity class of an engine value: 0 poor, 100 good, anything else average.
    static QString validityOf(int engineValue);
    // The classic asctime text of seconds since 1970 in local time.
    static QString asctimeText(uint32_t seconds);

    QString thumbName() const override { return nodeName(); }
    QString thumbSuffix() const override;
    int thumbKind() const override;
    qint64 thumbSize() const override;
    int thumbCheckState() const override { return isSelected(); }
    bool thumbMarked() const override { return bMarked(); }
    void setThumbMarked(bool marked) override { setBMarked(marked); }
    bool thumbScanOver() const override;
    bool hasThumbContent() const override { return pHandle_ != nullptr; }
    QString thumbPath() const override;
    std::optional<QByteArray> thumbBytes() const override;
    // thumbBytes with the engine reads going to scanOperator.
    std::optional<QByteArray> thumbBytesThrough(IScanOperator *scanOperator) const;

private:
    std::atomic<SVScanInfoTreeNode *> parent_{nullptr};
    IFileInfo *pHandle_ = nullptr;
    QString nodeName_;
    QString nodeSizeString_;
    uint32_t createSeconds_ = 0;
    uint32_t modifySeconds_ = 0;
    std::atomic<char> isSelected_{0};
    std::atomic<bool> bMarked_{false};
    uint8_t validity_ = 0;          // 0 none, 1 good, 2 average, 3 poor
    bool hasTimes_ = false;
};
