#pragma once

#include <QLineEdit>

// Search field of the disk results page. Editing is the line edit's own; releasing Return or
// keypad Enter posts "PressEnterKey" (no object) once, auto-repeat excluded. User edits are
// posted as "NSControlTextDidChangeNotification" with the field as object; the results page
// tells its field by the class name "SVSearchField". Text set from code posts nothing.
class SVSearchField : public QLineEdit
{
    Q_OBJECT
public:
    explicit SVSearchField(QWidget *parent = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};
