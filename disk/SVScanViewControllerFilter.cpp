// The results page's filter editor and its rows; the runs the rows, the name search, Return and
// the Filter-options button start are forwarded to the filter run.
#include "disk/SVScanViewController.h"

#include "disk/SVDiskPageState.h"
#include "disk/SVPredicateEditor.h"
#include "disk/SVResultFilter.h"
#include "disk/SVResultsGeometry.h"
#include "disk/SVResultsFilterRun.h"

#include "ui/ControlFaces.h"
#include "ui/SVAppServices.h"
#include "platform/NotificationCenter.h"
#include "platform/PageModes.h"
#include "ui/SVSearchField.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

using namespace SVResultsGeometry;

namespace {

// The view below the editor follows the first six rows.
constexpr int kMovingRows = 6;

// A raw editor offers the first two kinds, the other editor all six.
QStringList editorKinds(bool raw)
{
    QStringList kinds = {QStringLiteral("File Kind"), QStringLiteral("File size")};
    if (!raw)
        kinds << QStringLiteral("File validity") << QStringLiteral("Created date") << QStringLiteral("Modified date")
              << QStringLiteral("Deleted/Existing");
    return kinds;
}

} // namespace

void SVScanViewController::buildFilterEditors()
{
    // The editor's bar has the caption bar's face: the filter is a bar of its own, not a gap.
    editorBarView_ = makeImageLabel(predicateEditorView, QStringLiteral("row"));
    editorBarView_->setGeometry(0, 0, kPageWidth, kEditorHeight);
    editorBarView_->lower();
    addPredicateButton = new QPushButton(predicateEditorView);
    addPredicateButton->setGeometry(6, 3, 24, 22);
    addPredicateButton->setAutoDefault(false);
    setAddPredicateImage("NSAddTemplate");
    connect(addPredicateButton, &QPushButton::clicked, this, &SVScanViewController::addPredicate);
    auto *label = new QLabel(tr("Filter"), predicateEditorView);
    label->setGeometry(36, 5, 200, 20);

    const auto makeEditor = [this](QWidget *holder, bool raw) {
        auto *scroll = new QScrollArea(holder);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *editor = new SVPredicateEditor(editorKinds(raw), nullptr);
        editor->resize(kPageWidth - 8, SVPredicateEditor::rowHeight());
        scroll->setWidget(editor);
        scroll->setObjectName(QStringLiteral("editorScroll"));
        connect(editor, &SVPredicateEditor::action, this, &SVScanViewController::predicateEditorChanged);
        return editor;
    };
    deepPredicateEditor = makeEditor(deepPredicateEditorView, true);
    otherPredicateEditor = makeEditor(otherPredicateEditorView, false);
    placeEditorArea();
}

// The image property is also the button's state: addPredicate reads it back to decide between
// adding and removing a row. Changing the text alone would leave the old action in place.
void SVScanViewController::setAddPredicateImage(const char *name)
{
    const bool add = QLatin1String(name) == QLatin1String("NSAddTemplate");
    addPredicateButton->setProperty("image", QLatin1String(name));
    addPredicateButton->setText(add ? QStringLiteral("+") : QStringLiteral("-"));
}

void SVScanViewController::placeEditorArea()
{
    const int width = pageWidth();
    const int editorBottom = kEditorHeight + editorOffset_;
    predicateEditorView->setGeometry(0, 0, width, editorBottom);
    predicateEditorChangeView->setGeometry(0, 0, width, editorBottom);
    editorBarView_->setGeometry(0, 0, width, kEditorHeight);
    for (QWidget *holder : {deepPredicateEditorView, otherPredicateEditorView}) {
        holder->setGeometry(0, kEditorHeight, width, editorOffset_);
        if (auto *scroll = holder->findChild<QScrollArea *>(QStringLiteral("editorScroll")))
            scroll->setGeometry(4, 0, width - 8, editorOffset_);
    }
    for (SVPredicateEditor *editor : {deepPredicateEditor, otherPredicateEditor})
        editor->resize(width - 8, std::max(1, editor->numberOfRows()) * SVPredicateEditor::rowHeight());
    // While a run fills the tree the progress view takes the whole content block.
    if (predicateEditorView->isHidden()) {
        customView->setGeometry(0, 0, width, contentHeight());
        return;
    }
    const int below = contentHeight() - editorBottom;
    customView->setGeometry(0, editorBottom, width, below);
    findView->setGeometry(0, 0, width, below);
    mainPreView->setGeometry(0, 0, width, below);
    listPreView->setGeometry(0, 0, width, below);
    thumScrollView->setGeometry(0, 0, width, below);
}

SVPredicateEditor *SVScanViewController::currentPredicateEditor() const
{
    return SVDiskPageState::currentScanType() == ScanType::Raw ? deepPredicateEditor : otherPredicateEditor;
}

void SVScanViewController::addPredicate()
{
    isPredicateRowChanged_ = true;
    const bool raw = SVDiskPageState::currentScanType() == ScanType::Raw;
    otherPredicateEditorView->setVisible(!raw);
    deepPredicateEditorView->setVisible(raw);
    SVPredicateEditor *editor = raw ? deepPredicateEditor : otherPredicateEditor;
    if (addPredicateButton->property("image").toString() == QLatin1String("NSAddTemplate")) {
        previousRowCount_ = 1;
        editor->addRow();
        setAddPredicateImage("NSRemoveTemplate");
    } else {
        editor->removeRowAtIndex(std::max(0, editor->numberOfRows() - 1));
        if (editor->numberOfRows() == 0)
            setAddPredicateImage("NSAddTemplate");
    }
    moveTheLocation(editor);
    previousRowCount_ = editor->numberOfRows();
}

// Sorts the editor's actions into three cases: a changed row count moves the layout, the first
// action after addPredicate is swallowed, and the rest filter by the edited rows.
void SVScanViewController::predicateEditorChanged(SVPredicateEditor *editor)
{
    if (SVPredicateRow *row = editor->row(editor->highlightedRow()))
        row->clearTextFields();
    const int n = editor->numberOfRows();
    // An added row does not filter yet. A removed one does, from within moveTheLocation, so
    // getFilterExpress is not called again here.
    if (n != previousRowCount_) {
        moveTheLocation(editor);
        previousRowCount_ = n;
        allPredicateRowNum_ = n;
        if (n == 0)
            setAddPredicateImage("NSAddTemplate");
        editor->update();
        return;
    }
    if (isPredicateRowChanged_) {
        isPredicateRowChanged_ = false;
        return;
    }
    getFilterExpress(editor);
}

// Moves the layout by one row height per call and expects previousRowCount_ to hold the count
// before the change. Growing from 5 to 6 rows adds a height, from 6 to 7 adds none; shrinking from
// 7 to 6 takes none and from 6 to 5 takes one. The two limits must match, or the offset drifts
// away from the rows.
void SVScanViewController::moveTheLocation(SVPredicateEditor *editor)
{
    const int n = editor->numberOfRows();
    const bool grown = n >= previousRowCount_;
    const int h = SVPredicateEditor::rowHeight();
    if (grown) {
        if (previousRowCount_ <= kMovingRows - 1)
            editorOffset_ += h;
    } else {
        if (previousRowCount_ <= kMovingRows)
            editorOffset_ = std::max(0, editorOffset_ - h);
        // A removed row changes the criteria, so the files are filtered again at once.
        getFilterExpress(editor);
    }
    placeEditorArea();
    editor->update();
}

void SVScanViewController::controlTextDidChange2(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    if (sender && qstrcmp(sender->metaObject()->className(), "SVPredicateEditor") == 0)
        HandleTextDidChangeNotification();
}

void SVScanViewController::HandleTextDidChangeNotification()
{
    const int length = SVResultsFilterRun::kSearchLength;
    if (searchFieldBtn->text().size() > length - 1)
        searchFieldBtn->setText(searchFieldBtn->text().left(length));
    getFilterExpress(currentPredicateEditor());
}

void SVScanViewController::removeAllPredicateRow()
{
    stopFilterRebuild();
    for (SVPredicateEditor *editor : {deepPredicateEditor, otherPredicateEditor})
        for (int i = editor->numberOfRows() - 1; i >= 0; --i)
            editor->removeRowAtIndex(i);
    setAddPredicateImage("NSAddTemplate");
    filterRun_->forgetRows();
}

bool SVScanViewController::isRebuilding() const
{
    return filterRun_->isRebuilding();
}

void SVScanViewController::getFilterExpress(SVPredicateEditor *editor)
{
    filterRun_->getFilterExpress(editor);
}

void SVScanViewController::filterThreadHandle(SVResultFilterPlan plan, bool rows)
{
    filterRun_->filterThreadHandle(std::move(plan), rows);
}

void SVScanViewController::controlTextDidChange1(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    if (sender && qstrcmp(sender->metaObject()->className(), "SVSearchField") == 0)
        filterRun_->searchTextChanged(*static_cast<SVSearchField *>(sender));
}

void SVScanViewController::HandleFilterFiles(const Notification &)
{
    filterRun_->HandleFilterFiles();
}

void SVScanViewController::HandleFilterName()
{
    filterRun_->HandleFilterName();
}

void SVScanViewController::actFilterOptions()
{
    filterRun_->actFilterOptions();
}

void SVScanViewController::stopFilterRebuild()
{
    filterRun_->stopFilterRebuild();
}

SVResultFilter *SVScanViewController::resultFilter() const
{
    return filterRun_->resultFilter();
}

SVDelFSFilesController *SVScanViewController::delFSFilesController() const
{
    return filterRun_->delFSFilesController();
}

SVDeepFSFilesController *SVScanViewController::deepFSFilesController() const
{
    return filterRun_->deepFSFilesController();
}
