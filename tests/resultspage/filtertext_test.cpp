// The filter text the two filter windows and the page's name filter build.
#include "FilterHarness.h"

#include "disk/SVFileInfoController.h"
#include "disk/SVFilterText.h"
#include "ui/SVSearchField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

QString text(const std::optional<std::wstring> &wide)
{
    return wide ? QString::fromStdWString(*wide) : QStringLiteral("<none>");
}

// Typing, as the user does: each character a key press.
void typeInto(QLineEdit *field, const QString &typed)
{
    // Key presses pass through the field's validator and editing signals, while setText skips the
    // validator. The value rules can therefore be tested just with typed input.
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

// Builds a type entry with the given check state. 1 counts as checked; 0 and -2, both used below,
// do not.
SVFileInfoNode::Ptr leaf(const char *suffix, int state)
{
    auto node = std::make_shared<SVFileInfoNode>();
    node->setFileSuffix(QLatin1String(suffix));
    node->setIsSelect(state);
    return node;
}

} // namespace

TEST(FilterText, SizeParts)
{
    struct Case {
        const char *value;
        const char *comparison;
        int unit;
        const char *expected;
    };
    // Units 0 to 3 multiply by 1, 1000, 1000000 and 1000000000, so 10 in unit 1 starts at 10000.
    // "more than" runs up to 1099511627777, which is 2^40 + 1, and "less than" starts at 0. An
    // unknown unit gives 0, "12abc" counts as 12, an unknown comparison leaves the bare prefix,
    // and an empty value gives no text at all.
    const Case cases[] = {
        {"10", "more than", 1, "|FS:10000~1099511627777"},
        {"3", "less than", 3, "|FS:0~3000000000"},
        {"1000", "more than", 3, "|FS:1000000000000~1099511627777"},
        {"7", "more than", 0, "|FS:7~1099511627777"},
        {"5", "more than", 9, "|FS:0~1099511627777"},
        {"12abc", "less than", 2, "|FS:0~12000000"},
        {"5", "equal to", 1, "|FS:"},
        {"", "more than", 1, "<none>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(SVFilterText::sizePart(QLatin1String(c.value), QLatin1String(c.comparison), c.unit)),
                  QLatin1String(c.expected))
            << c.value << " " << c.comparison;
}

TEST(FilterText, TypePartsWriteCheckedLeavesInOrderWithBothFormsOfAPair)
{
    struct Case {
        std::vector<std::pair<const char *, int>> leaves;
        const char *expected;
    };
    // The part is "|FT:." followed by each checked suffix and a dot, and a pair such as HTM/HTML
    // adds both halves. All checked and none checked both give an empty part, so the other cases
    // need at least one unchecked entry. State -2 is left out of the text, and it also keeps the
    // set from counting as fully checked.
    const Case cases[] = {
        {{{"PNG", 0}, {"JPG", 1}, {"DOC", 0}, {"HTM/HTML", 1}, {"GIF", 0}}, "|FT:.JPG.HTM.HTML."},
        {{{"AIF/AIFF", 1}, {"MID/MIDI", 1}, {"RM/RMVB", 1}, {"TIF/TIFF", 1}, {"X", 0}}, "|FT:.AIF.AIFF.MID.MIDI.RM.RMVB.TIF.TIFF."},
        {{{"JPG", 1}, {"PNG", 1}}, ""},
        {{{"JPG", 0}, {"PNG", 0}}, ""},
        {{{"JPG", -2}, {"PNG", 1}}, "|FT:.PNG."},
    };
    for (const Case &c : cases) {
        std::vector<SVFileInfoNode::Ptr> leaves;
        for (const auto &[suffix, state] : c.leaves)
            leaves.push_back(leaf(suffix, state));
        EXPECT_EQ(text(SVFilterText::typePart(leaves)), QLatin1String(c.expected));
    }
}

TEST(FilterText, TypePartTooLongForTheEngineIsRefusedNotCut)
{
    // 40 suffixes of seven letters take 8 characters each with their dot: 320 plus the 5 of
    // "|FT:." is 325, beyond the room of 300.
    std::vector<SVFileInfoNode::Ptr> leaves;
    for (int i = 0; i < 40; ++i)
        leaves.push_back(leaf("ABCDEFG", 1));
    // Without an unchecked entry all types would be checked, and the result would be an empty part
    // instead of a refusal.
    leaves.push_back(leaf("OFF", 0));
    EXPECT_FALSE(SVFilterText::typePart(leaves).has_value());
    // Cuts off the unchecked entry together with four checked ones, so an unchecked one has to be
    // added again. One more suffix would need 301 characters, which makes 36 the largest count
    // that fits.
    leaves.resize(36);
    leaves.push_back(leaf("OFF", 0));
    // 4 + 36 x 8 + 1 = 293 characters and the NUL fit 300.
    ASSERT_TRUE(SVFilterText::typePart(leaves).has_value());
    EXPECT_EQ(SVFilterText::typePart(leaves)->size(), 293u);
}

TEST(FilterText, DatePartWritesTheDaysAsPickedAlsoReversed)
{
    // The flag picks the prefix, MD for true and CD for false. Days and months are padded to two
    // digits, and a start later than the end is neither swapped nor refused.
    EXPECT_EQ(QString::fromStdWString(SVFilterText::datePart(true, QDate(2024, 3, 9), QDate(2023, 12, 31))),
              QStringLiteral("|MD:2024-03-09~2023-12-31"));
    EXPECT_EQ(QString::fromStdWString(SVFilterText::datePart(false, QDate(2021, 1, 2), QDate(2021, 1, 2))),
              QStringLiteral("|CD:2021-01-02~2021-01-02"));
}

TEST(FilterText, NamePartAndHandOverEndWithNul)
{
    // The name stands between "|FN:" and a closing bar, with its case and accents kept. The
    // escapes in the expected text make the check independent of how accents are written there.
    const std::wstring name = SVFilterText::namePart(QStringLiteral("Été"));
    EXPECT_EQ(name, std::wstring(L"|FN:\u00C9t\u00E9|"));
    // handOver returns a separate buffer owned by the unique_ptr. It holds one character more than
    // the string, so reading at index size() is valid and finds the terminator.
    const std::unique_ptr<wchar_t[]> buffer = SVFilterText::handOver(name);
    EXPECT_EQ(buffer[name.size()], L'\0');
    EXPECT_EQ(std::wstring(buffer.get()), name);
}

TEST(FilterWindows, RawWindowMoreThan10KBWithSearchAbc)
{
    FilterPage p(1);
    // The window's controller does not exist until the filter action has run, so this call must
    // come before the controller is fetched.
    p.page->actFilterOptions();
    SVDeepFSFilesController *w = p.page->deepFSFilesController();
    ASSERT_NE(w, nullptr);
    // The search text is set after the window was opened and still appears in the filter text, so
    // it is read when the text is built.
    p.page->GetSearchField()->setText(QStringLiteral("abc"));
    w->sizeCheckBox->click();
    typeInto(w->valueText, QStringLiteral("10"));
    EXPECT_TRUE(w->applyButton->isEnabled());
    EXPECT_EQ(text(w->filterText()), QStringLiteral("|FS:10000~1099511627777|FN:abc|"));
    // Entry 1 is "less than" and unit 3 multiplies by 1000000000, so the value 3 gives the range 0
    // to 3000000000.
    w->mlComboBox->setCurrentIndex(1);
    w->valueText->setText(QStringLiteral("3"));
    w->unitComboBox->setCurrentIndex(3);
    EXPECT_EQ(text(w->filterText()), QStringLiteral("|FS:0~3000000000|FN:abc|"));
    // Size on with an empty field: no text.
    w->valueText->clear();
    EXPECT_EQ(text(w->filterText()), QStringLiteral("<none>"));
    // With the size condition off, the empty field no longer blocks the text, and the name part
    // remains alone.
    w->sizeCheckBox->click();
    EXPECT_EQ(text(w->filterText()), QStringLiteral("|FN:abc|"));
}

TEST(FilterWindows, ValueRules)
{
    FilterPage p(1);
    p.page->actFilterOptions();
    SVDeepFSFilesController *w = p.page->deepFSFilesController();
    w->sizeCheckBox->click();
    EXPECT_FALSE(w->applyButton->isEnabled()) << "an empty value field";
    // Arrives as 5, 50, 500, 5000; the last step goes over the limit and the field is set to 1000.
    typeInto(w->valueText, QStringLiteral("5000"));
    EXPECT_EQ(w->valueText->text(), QStringLiteral("1000"));
    EXPECT_TRUE(w->applyButton->isEnabled());
    w->valueText->clear();
    // "less than 0" could match no file, so the typed 0 does not stay in the field and Apply
    // remains disabled.
    w->mlComboBox->setCurrentIndex(1);
    typeInto(w->valueText, QStringLiteral("0"));
    EXPECT_EQ(w->valueText->text(), QString());
    EXPECT_FALSE(w->applyButton->isEnabled());
    w->mlComboBox->setCurrentIndex(0);
    typeInto(w->valueText, QStringLiteral("0"));
    EXPECT_TRUE(w->applyButton->isEnabled()) << "more than 0 is valid";
    // With size off the value no longer matters: its field is disabled and Apply stays available.
    w->sizeCheckBox->click();
    EXPECT_TRUE(w->applyButton->isEnabled());
    EXPECT_FALSE(w->valueText->isEnabled());
}

TEST(FilterWindows, DeletedFileWindowDateOnlyAndTypes)
{
    FilterPage p(0);
    p.page->actFilterOptions();
    SVDelFSFilesController *w = p.page->delFSFilesController();
    ASSERT_NE(w, nullptr);
    w->delDateCheckBox->click();
    // Entry 1 selects the modified date, which is written as MD; entry 0 is the created date.
    w->delDateComboBox->setCurrentIndex(1);
    w->delStartDatePicker->setDate(QDate(2025, 6, 30));
    w->delEndDatePicker->setDate(QDate(2025, 6, 1));
    // No type part appears because all types start out checked, and an empty search field still
    // writes "|FN:|".
    EXPECT_EQ(text(w->filterText()), QStringLiteral("|MD:2025-06-30~2025-06-01|FN:|"));

    SVFileInfoController *types = w->GetFileInfoController();
    for (const SVFileInfoNode::Ptr &leaf : types->AllArray)
        types->unselectNode(leaf.get());
    EXPECT_EQ(text(w->filterText()), QStringLiteral("|MD:2025-06-30~2025-06-01|FN:|")) << "no type checked";
    // Walks the whole array, so the two types are checked in array order, whatever order the
    // condition names them in.
    for (const SVFileInfoNode::Ptr &leaf : types->AllArray)
        if (leaf->fileSuffix() == QLatin1String("JPG") || leaf->fileSuffix() == QLatin1String("HTM/HTML"))
            types->selectNode(leaf.get());
    // Switches the date condition off again, so its part disappears from the text below.
    w->delDateCheckBox->click();
    p.page->GetSearchField()->setText(QStringLiteral("x"));
    // In AllArray order, where the document types come before the images.
    EXPECT_EQ(text(w->filterText()), QStringLiteral("|FT:.HTM.HTML.JPG.|FN:x|"));
}

TEST(FilterWindows, DeletedFileWindowApplyRule)
{
    FilterPage p(0);
    p.page->actFilterOptions();
    SVDelFSFilesController *w = p.page->delFSFilesController();
    SVFileInfoController *types = w->GetFileInfoController();
    // The type table's check boxes reach the rule.
    QAbstractItemModel *table = w->tableView->model();
    // Writes through the table model as a click on a check box does, instead of changing the type
    // entries directly.
    for (int row = 0; row < table->rowCount(); ++row)
        table->setData(table->index(row, SVFilterTypeTable::CheckColumn), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(w->isValidSelType());
    EXPECT_FALSE(w->applyButton->isEnabled()) << "no size, no date, no type";
    // One condition is enough for Apply, so a date makes up for the missing types.
    w->delDateCheckBox->click();
    EXPECT_TRUE(w->applyButton->isEnabled());
    // An enabled but incomplete condition blocks Apply even though the date alone would do.
    w->sizeCheckBox->click();
    EXPECT_FALSE(w->applyButton->isEnabled()) << "size on with an empty value";
    // Both conditions are switched off, so the single type checked next is all that can enable
    // Apply.
    w->delDateCheckBox->click();
    w->sizeCheckBox->click();
    table->setData(table->index(0, SVFilterTypeTable::CheckColumn), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(w->applyButton->isEnabled());
    // The table and the controller share the same entries: a check in row 0 shows up in the first
    // entry of AllArray.
    EXPECT_EQ(types->AllArray.front()->isSelect(), 1);

    // The kind box lists one group; Select and Unselect act on its selected rows.
    w->fileTypeComBox->setCurrentIndex(1);
    // Called by hand, so the test does not depend on whether setting the index from code triggers
    // the handler.
    w->comboBoxSelectionDidChange();
    ASSERT_GT(table->rowCount(), 0);
    EXPECT_EQ(table->index(0, SVFilterTypeTable::SuffixColumn).data().toString(), QStringLiteral("JPG"));
    // MarkAll selects the rows and leaves the check boxes to Select and Unselect, which act on
    // that selection.
    w->MarkAll();
    w->Select();
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_EQ(table->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    w->Unselect();
    EXPECT_EQ(table->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

TEST(FilterWindows, CancelResetsEveryControlAndTheCloseBoxKeepsThem)
{
    FilterPage p(0);
    p.page->actFilterOptions();
    SVDelFSFilesController *w = p.page->delFSFilesController();
    // Moves controls on both tabs away from their defaults, so that a kept or a reset value can be
    // told apart.
    const auto change = [&] {
        w->sizeCheckBox->click();
        typeInto(w->valueText, QStringLiteral("12"));
        w->unitComboBox->setCurrentIndex(2);
        w->delDateCheckBox->click();
        w->delDateComboBox->setCurrentIndex(1);
        w->tabView->setCurrentIndex(1);
        w->GetFileInfoController()->unselectNode(w->GetFileInfoController()->AllArray.front().get());
    };
    change();
    // -1 is the answer of the close box. The second opening reuses the same controller, so the
    // changes must still be there.
    p.inWindow = [] { return QVariant(-1); };
    p.page->actFilterOptions();
    EXPECT_TRUE(w->sizeCheckBox->isChecked());
    EXPECT_EQ(w->valueText->text(), QStringLiteral("12"));
    EXPECT_EQ(w->unitComboBox->currentText(), QStringLiteral("MB"));
    EXPECT_TRUE(w->delDateCheckBox->isChecked());
    EXPECT_EQ(w->GetFileInfoController()->AllArray.front()->isSelect(), 0);

    // 0 is the answer of Cancel. The reset has to bring back the defaults, including all types
    // checked and the first tab.
    p.inWindow = [] { return QVariant(0); };
    p.page->actFilterOptions();
    EXPECT_FALSE(w->sizeCheckBox->isChecked());
    EXPECT_TRUE(w->valueText->text().isEmpty());
    EXPECT_EQ(w->unitComboBox->currentText(), QStringLiteral("KB"));
    EXPECT_EQ(w->mlComboBox->currentText(), QStringLiteral("more than"));
    EXPECT_FALSE(w->delDateCheckBox->isChecked());
    EXPECT_EQ(w->delDateComboBox->currentText(), QStringLiteral("Created Date"));
    EXPECT_EQ(w->delStartDatePicker->date(), QDate::currentDate());
    EXPECT_EQ(w->tabView->currentIndex(), 0);
    EXPECT_FALSE(w->valueText->isEnabled());
    EXPECT_FALSE(w->delStartDatePicker->isEnabled());
    EXPECT_TRUE(w->applyButton->isEnabled());
    for (const SVFileInfoNode::Ptr &leaf : w->GetFileInfoController()->AllArray)
        EXPECT_EQ(leaf->isSelect(), 1);
}

TEST(FilterWindows, RefusedTypePartStartsNoRunAndSaysWhy)
{
    FilterPage p(0);
    p.page->actFilterOptions();
    SVDelFSFilesController *w = p.page->delFSFilesController();
    SVFileInfoController *types = w->GetFileInfoController();
    // Every type but one: far beyond the engine's room.
    types->unselectNode(types->AllArray.back().get());
    // filterText raises the alert itself, so it is called just once here; a second call would
    // upset the count below.
    EXPECT_EQ(text(w->filterText()), QStringLiteral("<none>"));
    EXPECT_EQ(p.alerts, 1);
}

TEST(FilterWindows, OnlyModesZeroOneAndThreeOpenAWindow)
{
    for (int mode : {0, 1, 2, 3}) {
        FilterPage p(mode);
        int shown = 0;
        p.inWindow = [&] {
            ++shown;
            return QVariant(-1);
        };
        // Opened twice to show that the window runs again once its controller exists; mode 2 must
        // give 0 runs and no controller.
        p.page->actFilterOptions();
        p.page->actFilterOptions();
        EXPECT_EQ(shown, mode == 2 ? 0 : 2) << mode;
        EXPECT_EQ(p.page->delFSFilesController() != nullptr, mode == 0) << mode;
        EXPECT_EQ(p.page->deepFSFilesController() != nullptr, mode == 1 || mode == 3) << mode;
    }
}
