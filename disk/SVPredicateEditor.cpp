/*
 * Edits filter conditions as rows of widgets and turns each row into a text of slash-terminated
 * parts. The chosen kind fills the operator and value pop-ups, and kind and value together decide
 * which of the field, date picker and unit pop-up are shown. The row text is read from the views
 * not hidden, so visibility is part of the result, not just looks. A row signals with its own
 * pointer; the editor finds its index from that, changes its list where asked, and then emits its
 * action, or posts a notification for typing.
 */
#include "disk/SVPredicateEditor.h"

#include "disk/SVResultFilter.h"

#include "platform/Fonts.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

const QStringList &DateTemplate::units()
{
    static const QStringList titles = {QStringLiteral("days"), QStringLiteral("weeks"), QStringLiteral("months"),
                                       QStringLiteral("years")};
    return titles;
}

const QStringList &SizeTemplate::units()
{
    static const QStringList titles = {QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB")};
    return titles;
}

// Used twice: valuesOf offers these titles among the values of the date kinds, and showValueViews
// shows the date picker exactly when the value is one of them.
const QStringList &DatePackerTemplate::units()
{
    static const QStringList titles = {QStringLiteral("exactly"), QStringLiteral("before"), QStringLiteral("after")};
    return titles;
}

const QStringList &ImageTemplate::units()
{
    static const QStringList titles = {QStringLiteral("JPG"), QStringLiteral("TIFF"), QStringLiteral("PNG"),
                                       QStringLiteral("BMP"), QStringLiteral("GIF")};
    return titles;
}

namespace {

const QString kWithinLast = QStringLiteral("within last");

QStringList operatorsOf(const QString &kind)
{
    if (kind == QLatin1String("File size"))
        return {QStringLiteral("is greater than"), QStringLiteral("is less than")};
    return {QStringLiteral("is")};
}

QStringList valuesOf(const QString &kind)
{
    if (kind == QLatin1String("File Kind"))
        return {QStringLiteral("Audio"), QStringLiteral("Video"), QStringLiteral("Image"), QStringLiteral("Document"),
                QStringLiteral("Email"), QStringLiteral("Archive"), QStringLiteral("All File"),
                QStringLiteral("Miscellaneous")};
    if (kind == QLatin1String("File validity"))
        return {QStringLiteral("Poor"), QStringLiteral("Average"), QStringLiteral("Good")};
    // "within last" stands first, and setItems selects the first title, so choosing a date kind
    // shows the number field and the "days" unit at once.
    if (kind == QLatin1String("Created date") || kind == QLatin1String("Modified date"))
        return QStringList{kWithinLast} + DatePackerTemplate::units()
            + QStringList{QStringLiteral("today"), QStringLiteral("yesterday"), QStringLiteral("this week"),
                          QStringLiteral("this month"), QStringLiteral("this year")};
    if (kind == QLatin1String("Deleted/Existing"))
        return {QStringLiteral("Deleted"), QStringLiteral("Existing")};
    // An empty list, as for "File size", leaves the value pop-up without items, and showValueViews
    // then hides it.
    return {};
}

} // namespace

SVPredicateRow::SVPredicateRow(const QStringList &kinds, QWidget *parent) : QWidget(parent)
{
    m_kind = new QComboBox(this);
    m_operator = new QComboBox(this);
    m_value = new QComboBox(this);
    m_valueField = new QLineEdit(this);
    m_valueField->setFixedSize(50, 20);
    m_date = new QDateTimeEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    m_unit = new QComboBox(this);
    m_add = new QPushButton(QStringLiteral("+"), this);
    m_remove = new QPushButton(QStringLiteral("-"), this);
    for (QPushButton *button : {m_add, m_remove})
        button->setFixedSize(22, 20);
    for (QWidget *view : std::initializer_list<QWidget *>{m_kind, m_operator, m_value, m_valueField, m_date, m_unit})
        view->setFont(uiFont(11));
    for (QComboBox *box : {m_kind, m_operator, m_value, m_unit})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The kinds must be in place before showKind, which derives all other views from the current
    // kind.
    setItems(m_kind, kinds);
    layoutViews();
    showKind();

    // activated comes from user choices only, but also when the same item is chosen again;
    // choosing the same kind again therefore resets the row's operator, value and field.
    for (QComboBox *box : {m_kind, m_operator, m_value, m_unit})
        connect(box, &QComboBox::activated, this, [this, box] {
            // The dependent views are brought up to date before valuesChanged goes out, so a
            // listener that calls rowText gets the new state.
            if (box == m_kind)
                showKind();
            else if (box == m_value)
                showValueViews();
            emit valuesChanged(this);
        });
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, [this] { emit valuesChanged(this); });
    // textEdited, unlike textChanged, stays quiet when clear() empties the field from code.
    connect(m_valueField, &QLineEdit::textEdited, this, [this] { emit textEdited(this); });
    connect(m_add, &QPushButton::clicked, this, [this] { emit addRequested(this); });
    connect(m_remove, &QPushButton::clicked, this, [this] { emit removeRequested(this); });
}

void SVPredicateRow::setItems(QComboBox *box, const QStringList &titles)
{
    // Keeps the clearing and reselecting below from sending index changes that no user made.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(titles);
    box->setCurrentIndex(titles.isEmpty() ? -1 : 0);
}

void SVPredicateRow::layoutViews()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(6);
    for (QWidget *view : std::initializer_list<QWidget *>{m_kind, m_operator, m_value, m_valueField, m_date, m_unit})
        layout->addWidget(view);
    layout->addStretch(1);
    layout->addWidget(m_add);
    layout->addWidget(m_remove);
}

void SVPredicateRow::showKind()
{
    const QString kind = m_kind->currentText();
    setItems(m_operator, operatorsOf(kind));
    setItems(m_value, valuesOf(kind));
    m_valueField->clear();
    showValueViews();
}

// Derives the visible views from kind and value. "File size" shows field and KB/MB/GB; "within
// last" shows value, field and days to years; "before" shows value and date picker; "Image" under
// "File Kind" shows value and the image formats.
void SVPredicateRow::showValueViews()
{
    const QString kind = m_kind->currentText();
    const QString value = m_value->currentText();
    const bool size = kind == QLatin1String("File size");
    const bool within = value == kWithinLast;
    const bool picked = DatePackerTemplate::units().contains(value);
    const bool image = kind == QLatin1String("File Kind") && value == QLatin1String("Image");
    m_value->setVisible(!size && m_value->count() > 0);
    m_valueField->setVisible(size || within);
    m_date->setVisible(picked);
    if (picked) {
        // dateTimeChanged also fires for changes made from code, so without the blocker this would
        // emit valuesChanged as if the user had set a date.
        const QSignalBlocker block(m_date);
        m_date->setDateTime(QDateTime::currentDateTime());
    }
    const QStringList units = size ? SizeTemplate::units() : within ? DateTemplate::units() : image ? ImageTemplate::units()
                                                                                                  : QStringList();
    // The unit pop-up is refilled only if its titles differ. Choosing "within last" again with
    // "months" set keeps "months"; a real refill would fall back to "days".
    QStringList shown;
    for (int i = 0; i < m_unit->count(); ++i)
        shown << m_unit->itemText(i);
    if (shown != units)
        setItems(m_unit, units);
    m_unit->setVisible(!units.isEmpty());
}

// Parts follow the order of the views on screen, for example "File size/is greater than/10/KB/" or
// "Created date/is/within last/7/days/". An empty field still adds its slash, so the later parts
// keep their positions.
QString SVPredicateRow::rowText() const
{
    QString text;
    const auto add = [&text](const QString &value) { text += value + u'/'; };
    add(m_kind->currentText());
    add(m_operator->currentText());
    // isHidden tells whether the view itself was hidden. isVisible would also be false while the
    // page around the editor is not shown, and the parts would drop out of the text.
    if (!m_value->isHidden())
        add(m_value->currentText());
    if (!m_valueField->isHidden())
        add(m_valueField->text());
    if (!m_date->isHidden())
        add(SVResultFilter::dateText(m_date->dateTime()));
    if (!m_unit->isHidden())
        add(m_unit->currentText());
    return text;
}

void SVPredicateRow::clearTextFields()
{
    m_valueField->clear();
}

SVPredicateEditor::SVPredicateEditor(const QStringList &kinds, QWidget *parent) : QWidget(parent), m_kinds(kinds) {}

SVPredicateRow *SVPredicateEditor::row(int index) const
{
    return index >= 0 && index < numberOfRows() ? m_rows[size_t(index)] : nullptr;
}

int SVPredicateEditor::indexOf(const SVPredicateRow *row) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// Adding or removing a row from code emits no action; only the handlers of the row's buttons do
// so, after the change.
void SVPredicateEditor::addRow()
{
    insertRow(numberOfRows());
}

// position must lie between 0 and numberOfRows(), the latter appending.
void SVPredicateEditor::insertRow(int position)
{
    auto *row = new SVPredicateRow(m_kinds, this);
    m_rows.insert(m_rows.begin() + position, row);
    m_highlighted = -1;
    connect(row, &SVPredicateRow::valuesChanged, this, [this](SVPredicateRow *changed) {
        // The index is set just for the duration of the emit, so highlightedRow() has to be read
        // inside a directly connected slot; afterwards it is -1 again.
        m_highlighted = indexOf(changed);
        emit action(this);
        m_highlighted = -1;
    });
    connect(row, &SVPredicateRow::textEdited, this, [this] {
        NotificationCenter::defaultCenter().post(NotificationNames::kControlTextDidChange, objectVariant(this));
    });
    connect(row, &SVPredicateRow::addRequested, this, [this](SVPredicateRow *after) {
        insertRow(indexOf(after) + 1);
        emit action(this);
    });
    connect(row, &SVPredicateRow::removeRequested, this, [this](SVPredicateRow *gone) {
        removeRowAtIndex(indexOf(gone));
        emit action(this);
    });
    layoutRows();
    // A child made after its parent is already on screen stays hidden until it is shown
    // explicitly.
    row->show();
}

// An index outside the list, including the -1 of indexOf, does nothing.
void SVPredicateEditor::removeRowAtIndex(int index)
{
    SVPredicateRow *gone = row(index);
    if (!gone)
        return;
    m_rows.erase(m_rows.begin() + index);
    m_highlighted = -1;
    gone->hide();
    // Removal usually starts in a click of the row's own button, so deleting at once would destroy
    // the sender during its signal. The row is hidden and off the list already, and goes once the
    // event loop runs again.
    gone->deleteLater();
    layoutRows();
}

void SVPredicateEditor::layoutRows()
{
    const int h = rowHeight();
    // The editor keeps the height of one row even when empty; three rows make 75, with the last at
    // y = 50.
    resize(width(), std::max(h, numberOfRows() * h));
    for (int i = 0; i < numberOfRows(); ++i)
        m_rows[size_t(i)]->setGeometry(0, i * h, width(), h);
}

QStringList SVPredicateEditor::rowTexts() const
{
    QStringList texts;
    for (const SVPredicateRow *row : m_rows)
        texts << row->rowText();
    return texts;
}
