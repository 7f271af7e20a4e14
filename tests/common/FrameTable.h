#pragma once

#include "platform/Geometry.h"

#include <QFont>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>

inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

// One widget whose place or font a layout fixes: its frame in its parent's y-up points, and
// when given, the font's pixel size and weight.
struct FrameRow
{
    const char *name;
    const QWidget *widget;
    QRect yUpFrame;
    std::optional<int> fontPixels = std::nullopt;
    std::optional<bool> bold = std::nullopt;
};

// Each row's widget is shown (within its window), sits where its y-up frame puts it once
// flipped against its parent's height, and lies inside its parent; a failure names the row.
inline void expectFrames(std::initializer_list<FrameRow> rows)
{
    for (const FrameRow &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.widget, nullptr);
        const QWidget *parent = row.widget->parentWidget();
        ASSERT_NE(parent, nullptr);
        EXPECT_TRUE(row.widget->isVisibleTo(row.widget->window()));
        EXPECT_EQ(row.widget->geometry(), flipFrame(row.yUpFrame, parent->height()));
        EXPECT_TRUE(parent->rect().contains(row.widget->geometry()))
            << "parent " << parent->width() << "x" << parent->height();
        if (row.fontPixels) {
            EXPECT_EQ(row.widget->font().pixelSize(), *row.fontPixels);
        }
        if (row.bold) {
            EXPECT_EQ(row.widget->font().bold(), *row.bold);
        }
    }
}
