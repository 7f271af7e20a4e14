#pragma once

#include <QSplitter>

// Split view without a visible divider.
class SVSpliteView : public QSplitter
{
    Q_OBJECT
public:
    explicit SVSpliteView(QWidget *parent = nullptr);
    explicit SVSpliteView(Qt::Orientation orientation, QWidget *parent = nullptr);
};
