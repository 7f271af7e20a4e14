/*
 * Rejects an edit to a line edit when the text it inserts holds anything but the digits 0 to 9.
 * Signals from the field keep the last caret or selection start current, and validate() compares
 * that position with the new caret.
 */
#include "app/MyFormatter.h"

#include <QLineEdit>

MyFormatter::MyFormatter(QLineEdit *field) : QValidator(field), m_field(field)
{
    field->setValidator(this);
    connect(field, &QLineEdit::cursorPositionChanged, this, &MyFormatter::rememberField);
    connect(field, &QLineEdit::selectionChanged, this, &MyFormatter::rememberField);
    connect(field, &QLineEdit::textChanged, this, &MyFormatter::rememberField);
    rememberField();
}

void MyFormatter::rememberField()
{
    if (!m_field)
        return;
    m_originalSelectedLocation = m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
}

bool MyFormatter::isPartialStringValid(const QString &partialString, int proposedSelectedLocation,
                                       int originalSelectedLocation)
{
    if (proposedSelectedLocation <= originalSelectedLocation)
        return true;
    // With the caret at 2 in "12", typing "a" gives "12a" and caret 3, so only "a" is checked and
    // the text before it is not.
    const QString inserted = partialString.mid(originalSelectedLocation, proposedSelectedLocation - originalSelectedLocation);
    for (const QChar c : inserted) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QValidator::State MyFormatter::validate(QString &input, int &pos) const
{
    return isPartialStringValid(input, pos, m_originalSelectedLocation) ? Acceptable : Invalid;
}
