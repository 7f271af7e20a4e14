// A thumbnail item of the test's own: every answer set directly, its byte requests counted.
#pragma once

#include "ui/SVThumbItem.h"

#include <QFileInfo>

struct FakeThumbItem final : SVThumbItem
{
    QString name;
    QString suffix;             // empty: the name's own, lower case
    int kind = 99;
    qint64 size = 0;
    int checkState = 0;
    bool marked = false;
    const bool *scanOver = nullptr;
    bool content = true;
    QString path;
    std::optional<QByteArray> bytes;   // none: read from path as the default does
    mutable int byteRequests = 0;

    FakeThumbItem() = default;
    FakeThumbItem(const QString &itemName, const bool *over = nullptr) : name(itemName), scanOver(over) {}

    QString thumbName() const override { return name; }
    QString thumbSuffix() const override { return suffix.isEmpty() ? QFileInfo(name).suffix().toLower() : suffix; }
    int thumbKind() const override { return kind; }
    qint64 thumbSize() const override { return size; }
    int thumbCheckState() const override { return checkState; }
    bool thumbMarked() const override { return marked; }
    void setThumbMarked(bool on) override { marked = on; }
    bool thumbScanOver() const override { return scanOver && *scanOver; }
    bool hasThumbContent() const override { return content; }
    QString thumbPath() const override { return path; }
    std::optional<QByteArray> thumbBytes() const override
    {
        ++byteRequests;
        return bytes ? bytes : SVThumbItem::thumbBytes();
    }
};
