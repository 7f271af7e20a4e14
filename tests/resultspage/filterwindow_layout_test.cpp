// The two filter windows as they show: Cancel and Apply on the bottom strip, which spans the
// window's foot; the date pickers wide enough for a whole date.
#include "FilterHarness.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Shown {
    QRect window, strip, cancel, apply;
};

// Opens the mode's filter window and notes where it showed its strip and buttons.
Shown openFilterWindow(FilterPage &p, std::function<SVResultFilterWindow *()> window)
{
    Shown shown;
    p.inWindow = [&] {
        QDialog *dialog = window()->mainWindow();
        dialog->show();
        QCoreApplication::processEvents();
        const SVResultFilterWindow *w = window();
        const auto inWindow = [dialog](const QWidget *widget) {
            return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        };
        shown = {dialog->rect(), inWindow(w->filterImageView), inWindow(w->cancelButton), inWindow(w->applyButton)};
        dialog->hide();
        return QVariant(-1);
    };
    p.page->actFilterOptions();
    return shown;
}

} // namespace

TEST(FilterWindowLayout, ButtonsSitOnTheBottomStripOfBothWindows)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        FilterPage p(mode);
        const Shown shown = openFilterWindow(p, [&p, mode]() -> SVResultFilterWindow * {
            if (mode == 0)
                return p.page->delFSFilesController();
            return p.page->deepFSFilesController();
        });
        ASSERT_FALSE(shown.window.isEmpty());
        EXPECT_EQ(shown.strip.left(), 0);
        EXPECT_EQ(shown.strip.width(), shown.window.width());
        EXPECT_EQ(shown.strip.bottom(), shown.window.bottom());
        EXPECT_TRUE(shown.strip.contains(shown.cancel));
        EXPECT_TRUE(shown.strip.contains(shown.apply));
        EXPECT_LT(shown.cancel.right(), shown.apply.left());
    }
}

TEST(FilterWindowLayout, DatePickersShowAWholeDate)
{
    FilterPage p(0);
    p.page->actFilterOptions();
    SVDelFSFilesController *w = p.page->delFSFilesController();
    ASSERT_NE(w, nullptr);
    w->mainWindow()->show();
    QCoreApplication::processEvents();
    for (QDateEdit *picker : {w->delStartDatePicker, w->delEndDatePicker}) {
        const auto *field = picker->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        const int text = field->fontMetrics().horizontalAdvance(picker->text());
        const QMargins margins = field->textMargins() + field->contentsMargins();
        // The field's own two-point margins on each side, and room for the caret.
        EXPECT_GE(field->width() - margins.left() - margins.right(), text + 8) << picker->text().toStdString();
    }
    w->mainWindow()->hide();
}
