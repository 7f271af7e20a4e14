#pragma once

#include <QList>

#include <memory>

class QWidget;

// Base of the placement strategies of the thumbnail grid: places nothing itself.
class ViewLayout
{
public:
    virtual ~ViewLayout() = default;

    template <class T = ViewLayout> static std::unique_ptr<T> viewLayout() { return std::make_unique<T>(); }

    virtual void layoutSubviews(const QList<QWidget *> &views, QWidget *view);
};
