#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

class QLineEdit;

// Accepts only edits that insert decimal digits; deletions are always accepted. Attached to
// a field it remembers the field's text and selection before each edit.
class MyFormatter : public QValidator
{
    Q_OBJECT
public:
    explicit MyFormatter(QLineEdit *field);

    // The inserted text runs from where the old selection started to the new caret.
    static bool isPartialStringValid(const QString &partialString, int proposedSelectedLocation,
                                     int originalSelectedLocation);

    State validate(QString &input, int &pos) const override;

private:
    void rememberField();

    QPointer<QLineEdit> m_field;
    int m_originalSelectedLocation = 0;
};
