#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SVScanViewController;

// What the two result filter windows share: the size condition, the modal run, Apply, Cancel
// and the close box, and the hand-over of the filter text to the filter run.
class SVResultFilterWindow : public QObject
{
    Q_OBJECT
public:
    ~SVResultFilterWindow() override;

    QDialog *mainWindow() const { return m_mainWindow; }
    // Centres the window and runs it modally; returns after it has closed.
    void showView();
    // Builds the filter text and starts the filter run.
    void HandleFilter();
    // The filter text of the window's conditions and the page's search text; none when a
    // condition cannot be written (size on with an empty value field).
    virtual std::optional<std::wstring> filterText() = 0;
    // Resets every control.
    virtual void initData() = 0;
    void actApply();
    void actCancel();
    // The close box: the controls keep their values.
    bool windowShouldClose();
    // The value field's rule: whether Apply may use it; a "less than" value of 0 or less empties it.
    bool isValidValue();
    void controlTextDidChange();

    QCheckBox *sizeCheckBox = nullptr;
    QComboBox *mlComboBox = nullptr;
    QLineEdit *valueText = nullptr;
    QComboBox *unitComboBox = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QLabel *filterImageView = nullptr;

protected:
    // Makes the window with its size controls in a box of the given parent (the window when null).
    void buildWindow(const QString &title, QWidget *sizeParent);
    // Lays the window out: its conditions above, Cancel and Apply on the bottom strip.
    void layOutWindow(QWidget *conditions);
    void resetSizeControls();
    void enableSizeControls(bool on);
    // The size part, or none with an empty value field.
    std::optional<std::wstring> sizeFilterPart() const;
    // Empties the results page, shows its progress and starts the filter run with text.
    // The search text's name part.
    static std::wstring searchPart();
    static SVScanViewController *resultsPage();
    virtual void prepareToShow() {}

    // Watched: the main window deletes it first when the program ends.
    QPointer<QDialog> m_mainWindow;
    QWidget *m_sizeBox = nullptr;
};
