#include "disk/SVDiskListViews.h"

#include "disk/SVPartitionRows.h"
#include "platform/Fonts.h"
#include "ui/SVChangeBtn.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr int kControlRowHeight = 32;
constexpr int kControlHeight = 25;
constexpr int kListGap = 8;
constexpr int kChangeButtonWidth = 111;
constexpr int kListFontPixels = 11;

void setListLook(QAbstractItemView *list, QAbstractItemModel *model)
{
    const QWidget *container = list->parentWidget();
    list->setModel(model);
    list->setGeometry(0, 0, container->width(), container->height() - kControlRowHeight - kListGap);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFont(uiFont(kListFontPixels));
    list->setAlternatingRowColors(true);
}

} // namespace

QTableView *SVDiskListViews::makeTable(QWidget *container, QAbstractItemModel *model)
{
    auto *table = new QTableView(container);
    setListLook(table, model);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kDeviceRowHeight);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    table->setColumnWidth(0, 360);
    for (int column = 1; column < model->columnCount(); ++column)
        table->setColumnWidth(column, 110);
    table->setShowGrid(false);
    return table;
}

QTreeView *SVDiskListViews::makeOutline(QWidget *container, QAbstractItemModel *model)
{
    auto *outline = new QTreeView(container);
    setListLook(outline, model);
    outline->header()->setSectionsMovable(false);
    outline->setColumnWidth(0, 420);
    outline->setColumnWidth(1, 140);
    return outline;
}

void SVDiskListViews::placeInControlRow(QWidget *control, int x, int width)
{
    const QWidget *container = control->parentWidget();
    control->setGeometry(x, container->height() - kControlRowHeight, width, kControlHeight);
}

SVChangeBtn *SVDiskListViews::makeChangeButton(QWidget *container, const QString &title, int x)
{
    auto *button = new SVChangeBtn(title, 0, container);
    button->setFont(uiFont(kListFontPixels));
    button->move(x, container->height() - kControlRowHeight);
    setChangeButtonImage(button, QStringLiteral("current1"));
    return button;
}

void SVDiskListViews::setChangeButtonImage(SVChangeBtn *button, const QString &imageName)
{
    button->setFaceImage(imageName);
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text()) + 16;
    button->resize(std::max(kChangeButtonWidth, textWidth), kControlHeight);
}
