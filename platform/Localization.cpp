/*
 * Looks up localized texts in a table parsed from .strings data. parseStrings decodes the bytes
 * and runs StringsParser over them; load and setTable swap in a whole new table through install. L
 * reads through table, which loads the bundle's file if nothing has been installed yet. A table
 * never changes once installed: the mutex guards the pointer to it, and a reader's shared pointer
 * keeps its table alive across a swap.
 */
#include "Localization.h"

#include "Bundle.h"

#include <QFile>
#include <QStringDecoder>

#include <memory>
#include <mutex>

namespace {

using Table = QHash<QString, QString>;

std::mutex tableMutex;
std::shared_ptr<const Table> currentTable; // null until the first load

// Single-pass parser over m_text, which it only refers to, so the string must outlive it. The
// position advances through take, which counts lines, except where the characters skipped cannot
// be newlines.
class StringsParser
{
public:
    explicit StringsParser(const QString &text) : m_text(text) {}

    Table parse(QString *error)
    {
        Table table;
        for (;;) {
            skipSpaceAndComments();
            if (atEnd())
                break;
            QString key, value;
            // The first malformed entry ends the parse, and the entries before it are kept. The
            // line reported is where parsing stopped: a missing semicolon is noticed at the next
            // token, which may be lines further down.
            if (!quoted(&key) || !expect(u'=') || !quoted(&value) || !expect(u';')) {
                if (error)
                    *error = QStringLiteral("syntax error at line %1").arg(m_line);
                return table;
            }
            // A repeated key takes its last value.
            table.insert(key, value);
        }
        if (error)
            error->clear();
        return table;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    QChar take()
    {
        const QChar c = m_text.at(m_pos++);
        if (c == u'\n')
            ++m_line;
        return c;
    }

    static int hexDigit(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    void skipSpaceAndComments()
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                take();
            } else if (peek() == u'/' && peek(1) == u'*') {
                m_pos += 2;
                while (!atEnd() && !(peek() == u'*' && peek(1) == u'/'))
                    take();
                // An unterminated comment runs to the end of the text, and the clamp keeps the
                // position from passing it.
                m_pos = qMin(m_pos + 2, m_text.size());
            } else if (peek() == u'/' && peek(1) == u'/') {
                while (!atEnd() && peek() != u'\n')
                    take();
            } else {
                return;
            }
        }
    }

    bool expect(QChar c)
    {
        skipSpaceAndComments();
        if (atEnd() || peek() != c)
            return false;
        take();
        return true;
    }

    // Appends the unescaped text to out. Fails when no quote opens here, when the text ends before
    // the closing quote, or when a \U escape lacks a digit; out may then hold part of the text.
    bool quoted(QString *out)
    {
        skipSpaceAndComments();
        if (atEnd() || peek() != u'"')
            return false;
        take();
        while (!atEnd()) {
            const QChar c = take();
            if (c == u'"')
                return true;
            if (c != u'\\') {
                out->append(c);
                continue;
            }
            if (atEnd())
                return false;
            const QChar e = take();
            switch (e.unicode()) {
            case 'n': out->append(u'\n'); break;
            case 't': out->append(u'\t'); break;
            case 'r': out->append(u'\r'); break;
            case 'U':
            case 'u': {
                char16_t code = 0;
                // Exactly four hex digits make one UTF-16 unit: 00e9 gives 14 * 16 + 9 = 233. Past
                // the end peek returns a null character, which is no digit, so a truncated escape
                // fails here.
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexDigit(peek());
                    if (digit < 0)
                        return false;
                    code = char16_t(code * 16 + digit);
                    ++m_pos;
                }
                out->append(QChar(code));
                break;
            }
            default: out->append(e); break; // \" \\ \' and any other escaped character
            }
        }
        return false;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

void install(Table table)
{
    auto shared = std::make_shared<const Table>(std::move(table));
    std::lock_guard lock(tableMutex);
    currentTable = std::move(shared);
}

// The first load takes Bundle's mutex while tableMutex is held, so nothing may call in here
// holding Bundle's mutex; setRootPath releases it before it reloads the strings.
std::shared_ptr<const Table> table()
{
    std::lock_guard lock(tableMutex);
    if (!currentTable) {
        // First use without an explicit load: read the bundle's table once, under the lock,
        // so concurrent first callers all see the same table.
        QFile file(Bundle::resourcesPath() + QStringLiteral("/English.lproj/Localizable.strings"));
        Table loaded;
        if (file.open(QIODevice::ReadOnly))
            loaded = Localization::parseStrings(file.readAll());
        // A file that cannot be opened leaves an empty table, which counts as loaded, so later
        // lookups do not try again.
        currentTable = std::make_shared<const Table>(std::move(loaded));
    }
    return currentTable;
}

} // namespace

QString L(const QString &key)
{
    // Holding t keeps the iterator valid if another thread installs a new table meanwhile.
    const auto t = table();
    const auto it = t->constFind(key);
    return it == t->constEnd() ? key : it.value();
}

QString L(const char *key)
{
    return L(QString::fromUtf8(key));
}

namespace Localization {

QHash<QString, QString> parseStrings(const QByteArray &text, QString *error)
{
    // Tables come as UTF-8 or as UTF-16 with a byte-order mark.
    const auto encoding = QStringConverter::encodingForData(text).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    const QString decoded = decode(text);
    return StringsParser(decoded).parse(error);
}

// The current table stays when the file cannot be opened. A syntax error still returns true, with
// the entries before it installed.
bool load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    install(parseStrings(file.readAll()));
    return true;
}

void setTable(const QHash<QString, QString> &table)
{
    install(table);
}

} // namespace Localization
