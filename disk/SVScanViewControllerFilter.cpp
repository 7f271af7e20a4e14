// The results page's filters: the filter editor and its rows, the name search, Return in the
// search field and the Filter-options button. The criteria, the editor, the filter windows and
// the sliced rebuild live in their own classes; the page coordinates them.
#include "disk/SVScanViewController.h"

#include "disk/SVDeepFSFilesController.h"
#include "disk/SVDelFSFilesController.h"
#include "disk/SVDiskPageState.h"
#include "disk/SVFilterRebuild.h"
#include "disk/SVFilterText.h"
#include "disk/SVLeftTreeController.h"
#include "disk/SVPredicateEditor.h"
#include "disk/SVResultFilter.h"
#include "ui/ControlFaces.h"
#include "disk/SVRightTableController.h"
#include "disk/SVScanProgress.h"

#include "common/inc/ifileinfo.h"
#include "platform/NotificationCenter.h"
#include "platform/PageModes.h"
#include "ui/SVAppServices.h"
#include "ui/SVButton.h"
#include "ui/SVSearchField.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

namespace {

constexpr int kPageWidth = 896;
constexpr int kContentHeight = 483;
constexpr int kEditorHeight = 29;
constexpr int kSearchLength = 30;
// The view below the editor follows the first six rows.
constexpr int kMovingRows = 6;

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
    filter_ = std::make_unique<SVResultFilter>();
    rebuild_ = std::make_unique<SVFilterRebuild>(this);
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
    // The progress view keeps its place while a run fills the tree.
    if (predicateEditorView->isHidden())
        return;
    const int below = contentHeight() - editorBottom;
    customView->setGeometry(0, editorBottom, width, below);
    findView->setGeometry(0, 0, width, below);
    mainPreView->setGeometry(0, 0, width, below);
    listPreView->setGeometry(0, 0, width, below);
}

bool SVScanViewController::isRebuilding() const
{
    return rebuild_ && rebuild_->isRunning();
}

SVPredicateEditor *SVScanViewController::currentPredicateEditor() const
{
    return SVDiskPageState::currentScanType() == ScanType::Raw ? deepPredicateEditor : otherPredicateEditor;
}

void SVScanViewController::getFilterExpress(SVPredicateEditor *editor)
{
    if (!editor)
        return;
    std::optional<SVResultFilter::Plan> plan = filter_->planRows(editor->rowTexts(), searchFieldBtn->text());
    if (plan)
        filterThreadHandle(std::move(*plan), true);
}

void SVScanViewController::filterThreadHandle(SVResultFilterPlan plan, bool rows)
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    // The old tree is emptied at once and freed in slices, as the new one is placed.
    rightTableController_->removeAll();
    SVScanInfoTreeNodeList oldTree = leftTreeController_->takeAllContent();
    leftTreeController_->initData();
    leftTreeController_->setAllFindFilesNum(0);
    leftTreeController_->setAllFindFilesSize(0);
    selectedFilesInfo->clear();
    recoveryBtn->setEnabled(false);
    // Check edits wait for the whole tree; the files placed are already in HandleArray.
    if (app) {
        app->setBFilterRun(true);
        app->setBScanFinish(false);
    }
    // Between runs the working set is every found file: the walk reads HandleArray itself.
    auto run = std::make_shared<SVResultFilterPlan>(std::move(plan));
    rebuild_->start(
        std::move(oldTree), HandleArray,
        [this, run](const CustomParamPtr &param) {
            auto *file = param ? static_cast<IFileInfo *>(param->param) : nullptr;
            if (file && run->passes(file))
                leftTreeController_->addToFolderSystem(fileSystem_, param);
        },
        [this, app, run, rows] {
            if (rows)
                filter_->finishRows(*run);
            leftTreeController_->reloadOutLineData();
            progress_->setFindFilesNum(leftTreeController_->allFindFilesNum());
            if (app)
                app->setBFilterRun(false);
            FilterScanProgressFinished();
        });
}

void SVScanViewController::controlTextDidChange1(const Notification &notification)
{
    QObject *sender = notification.senderObject();
    if (!sender || qstrcmp(sender->metaObject()->className(), "SVSearchField") != 0)
        return;
    auto *field = static_cast<SVSearchField *>(sender);
    if (field->text().size() > kSearchLength - 1)
        field->setText(field->text().left(kSearchLength));
    filterThreadHandle(SVResultFilter::planName(field->text()), false);
}

void SVScanViewController::HandleFilterFiles(const Notification &)
{
    const ScanType mode = SVDiskPageState::currentScanType();
    if (mode == ScanType::DeletedFiles) {
        if (delFSFilesController_)
            delFSFilesController_->HandleFilter();
        else
            HandleFilterName();
    } else if (isRawScan(mode)) {
        if (deepFSFilesController_)
            deepFSFilesController_->HandleFilter();
        else
            HandleFilterName();
    }
    selectedFilesInfo->setText(QString());
}

void SVScanViewController::HandleFilterName()
{
    SVAppServices *app = SVAppServices::GetAppControllor();
    if (!app)
        return;
    const std::wstring text = SVFilterText::namePart(searchFieldBtn->text().left(kSearchLength));
    ReleaseAllUIMemory();
    changeToProgressView();
    app->startFilterScanFilesThread(SVFilterText::handOver(text));
}

void SVScanViewController::actFilterOptions()
{
    const ScanType mode = SVDiskPageState::currentScanType();
    SVResultFilterWindow *window = nullptr;
    if (mode == ScanType::DeletedFiles) {
        if (!delFSFilesController_)
            delFSFilesController_ = std::make_unique<SVDelFSFilesController>();
        window = delFSFilesController_.get();
    } else if (isRawScan(mode)) {
        if (!deepFSFilesController_)
            deepFSFilesController_ = std::make_unique<SVDeepFSFilesController>();
        window = deepFSFilesController_.get();
    }
    if (window)
        window->showView();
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

void SVScanViewController::predicateEditorChanged(SVPredicateEditor *editor)
{
    if (SVPredicateRow *row = editor->row(editor->highlightedRow()))
        row->clearTextFields();
    const int n = editor->numberOfRows();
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
    if (searchFieldBtn->text().size() > kSearchLength - 1)
        searchFieldBtn->setText(searchFieldBtn->text().left(kSearchLength));
    getFilterExpress(currentPredicateEditor());
}

void SVScanViewController::stopFilterRebuild()
{
    if (!isRebuilding())
        return;
    rebuild_->cancel();
    if (SVAppServices *app = SVAppServices::GetAppControllor()) {
        app->setBFilterRun(false);
        app->setBScanFinish(true);
    }
}

void SVScanViewController::removeAllPredicateRow()
{
    stopFilterRebuild();
    for (SVPredicateEditor *editor : {deepPredicateEditor, otherPredicateEditor})
        for (int i = editor->numberOfRows() - 1; i >= 0; --i)
            editor->removeRowAtIndex(i);
    setAddPredicateImage("NSAddTemplate");
    filter_->forgetRows();
    filter_->clear();
}
