#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The pop-ups and fields the row templates add after a row's own views; each table is the
// template's item titles in order.
struct DateTemplate {
    static const QStringList &units();
};
struct SizeTemplate {
    static const QStringList &units();
};
struct DatePackerTemplate {
    static const QStringList &units();
};
struct ImageTemplate {
    static const QStringList &units();
};

// One row of the filter editor: the kind pop-up, its operator pop-up and the value views of
// the kind. Views are made once, on first use, and kept.
class SVPredicateRow : public QWidget
{
    Q_OBJECT
public:
    SVPredicateRow(const QStringList &kinds, QWidget *parent);

    // The display values in order, each followed by "/".
    QString rowText() const;
    void clearTextFields();
    QComboBox *kindButton() const { return m_kind; }
    QComboBox *operatorButton() const { return m_operator; }
    QComboBox *valueButton() const { return m_value; }
    QLineEdit *textField() const { return m_valueField; }
    QComboBox *unitButton() const { return m_unit; }
    QDateTimeEdit *datePicker() const { return m_date; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    // A pop-up or the date changed by the user.
    void valuesChanged(SVPredicateRow *row);
    void textEdited(SVPredicateRow *row);
    void addRequested(SVPredicateRow *row);
    void removeRequested(SVPredicateRow *row);

private:
    void showKind();
    void showValueViews();
    void layoutViews();
    static void setItems(QComboBox *box, const QStringList &titles);

    QComboBox *m_kind;
    QComboBox *m_operator;
    QComboBox *m_value;
    QLineEdit *m_valueField;
    QComboBox *m_unit;
    QDateTimeEdit *m_date;
    QPushButton *m_add;
    QPushButton *m_remove;
};

// The filter editor of the results page: rows of conditions. Every change of a row is the
// editor's action; typing in a row's field posts the text-change notification with the editor
// as its object.
class SVPredicateEditor : public QWidget
{
    Q_OBJECT
public:
    // kinds: the row kinds this editor offers.
    SVPredicateEditor(const QStringList &kinds, QWidget *parent);

    int numberOfRows() const { return int(m_rows.size()); }
    static int rowHeight() { return 25; }
    void addRow();
    void removeRowAtIndex(int index);
    SVPredicateRow *row(int index) const;
    // The row the user changed last, until the rows change; -1 when none.
    int highlightedRow() const { return m_highlighted; }
    // The row texts of all rows, in order.
    QStringList rowTexts() const;

signals:
    // The editor's action: after a row's values or the row count changed.
    void action(SVPredicateEditor *editor);

private:
    void insertRow(int position);
    void layoutRows();
    int indexOf(const SVPredicateRow *row) const;

    QStringList m_kinds;
    std::vector<SVPredicateRow *> m_rows;
    int m_highlighted = -1;
};
