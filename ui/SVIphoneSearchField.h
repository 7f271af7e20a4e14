#pragma once

#include <QLineEdit>

// Search field of the backup browser: the line edit's own editing, every key release
// swallowed (Return and Enter post nothing). The browser searches on textEdited, so text
// set or cleared from code starts no search.
class SVIphoneSearchField : public QLineEdit
{
    Q_OBJECT
public:
    explicit SVIphoneSearchField(QWidget *parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};
