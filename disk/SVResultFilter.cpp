/*
 * Turns filter rows and search text into tests on single files and applies them to the found
 * files. A row is split at "/", rowPass picks a builder by the first field, and the builder works
 * out its limits once, so that the walk only compares. planRows joins these tests and the name
 * test into a plan. finishRows must follow the walk, since it reads the survivor counts the walk
 * leaves. runRows does all of this at once on filterArray. An empty Pass narrows nothing, while
 * unknown kinds, size options and validities get a test that fails every file.
 */
#include "disk/SVResultFilter.h"

#include "disk/SVFilterText.h"

#include "common/inc/ifileinfo.h"
#include "platform/SVWideText.h"
#include "ui/SVAppServices.h"
#include "ui/SVFileTypeTables.h"

#include <QLocale>
#include <QSet>


#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

IFileInfo *fileOf(const CustomParamPtr &param)
{
    // Null for an empty pointer; keep and walk drop such entries before a test sees them.
    return param ? static_cast<IFileInfo *>(param->param) : nullptr;
}

std::wstring_view nameOf(IFileInfo *file)
{
    // A view, not a copy: it must not outlive the characters it points to.
    return SVWideText::terminated(file->GetFileName(), SIZE_MAX);
}

// A name of at most 65 characters has at most 260 UTF-8 bytes: the 264-byte buffer holds it whole.
constexpr size_t kWholeInBuffer = 65;

// The suffix as the application core takes it from the name's first 263 UTF-8 bytes; empty
// when there is none or it is longer than 19 characters, or the name does not decode.
QByteArray suffixOf(IFileInfo *file)
{
    const std::wstring_view name = nameOf(file);
    if (!SVWideText::isScalarText(name))
        return {};
    // Short names skip the conversion to UTF-8: nothing would be cut off, so the suffix can be
    // read from the wide text directly. A short name whose suffix is not plain ASCII still takes
    // the longer way below.
    if (name.size() <= kWholeInBuffer) {
        const size_t dot = name.rfind(L'.');
        const size_t slash = name.rfind(L'/');
        // A dot before the last slash belongs to a folder: "a.b/c" has no suffix.
        if (dot == std::wstring_view::npos || (slash != std::wstring_view::npos && slash > dot))
            return {};
        const std::wstring_view suffix = name.substr(dot + 1);
        if (std::all_of(suffix.begin(), suffix.end(), [](wchar_t c) { return c > 0 && c < 128; })) {
            if (suffix.size() > 19)
                return {};
            QByteArray ascii(qsizetype(suffix.size()), Qt::Uninitialized);
            std::transform(suffix.begin(), suffix.end(), ascii.begin(), [](wchar_t c) { return char(c); });
            return ascii;
        }
    }
    char utf8[264] = {};
    const QByteArray bytes = SVWideText::decodeUtf32(name).toUtf8();
    // At most 263 bytes are copied, so the last byte of the zeroed buffer stays 0 and ends the
    // string. A longer name may lose its suffix here, which is the intended limit.
    std::memcpy(utf8, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof utf8 - 1));
    char suffix[100] = {};
    return SVAppServices::getSuffix(utf8, suffix) == 1 ? QByteArray(suffix) : QByteArray();
}

// One kind's suffix table as a set, ASCII case ignored as the table lookups do.
class SuffixSet
{
public:
    explicit SuffixSet(const char *const table[])
    {
        // The table ends at a null or an empty entry, whichever comes first.
        for (int i = 0; table[i] && table[i][0]; ++i)
            m_suffixes.insert(QByteArray(table[i]).toUpper());
    }
    // Upper case on both sides makes "jpg" and "JPG" equal. A file without a suffix belongs to no
    // set.
    bool contains(const QByteArray &suffix) const { return !suffix.isEmpty() && m_suffixes.contains(suffix.toUpper()); }

private:
    QSet<QByteArray> m_suffixes;
};

const std::pair<const char *, const SuffixSet *> *kindTables()
{
    // Built at the first call and kept until the program ends, so the set pointers captured by
    // kindPass stay valid however long a plan lives.
    static const SuffixSet audio(allAudioType), video(allViedoType), document(allDocumentType), email(allEmailType),
        archive(allArchiveType);
    static const std::pair<const char *, const SuffixSet *> tables[] = {
        {"Audio", &audio}, {"Video", &video}, {"Document", &document}, {"Email", &email}, {"Archive", &archive}, {nullptr, nullptr},
    };
    return tables;
}

char32_t folded(char32_t c)
{
    // ASCII is folded by hand, 'A' (65) to 'a' (97), which spares most names the Unicode lookup.
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// Whether name holds needle (case-folded code points), ignoring case; a name that does not
// decode holds nothing.
bool holds(std::wstring_view name, const std::u32string &needle)
{
    if (!SVWideText::isScalarText(name))
        return false;
    if (needle.size() > name.size())
        return false;
    // Tries the needle at each start. The sum on the left avoids an unsigned subtraction; with 5
    // characters and a needle of 3, the starts are 0, 1 and 2.
    for (size_t start = 0; start + needle.size() <= name.size(); ++start) {
        size_t i = 0;
        while (i < needle.size() && folded(char32_t(name[start + i])) == needle[i])
            ++i;
        if (i == needle.size())
            return true;
    }
    return false;
}

qint64 startOfDay(const QDate &day)
{
    // Midnight is taken in local time, so the day limits follow the user's clock.
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

SVResultFilter::SVResultFilter(Clock now) : now_(std::move(now)) {}

// Runs the rows in order and stops at the first that fails, counting in survivors how far each
// file came. With two rows, a file that fails the second adds to survivors[0] only. An empty row
// counts as passed. The name test comes last and leaves the counts alone, so a search without hits
// does not look like a row that emptied the set. Call it once per file, or the counts are wrong.
bool SVResultFilterPlan::passes(IFileInfo *file)
{
    if (survivors.size() != rows.size())
        survivors.assign(rows.size(), 0);
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] && !rows[k](file))
            return false;
        ++survivors[k];
    }
    return !name || name(file);
}

void SVResultFilter::keep(const Pass &pass)
{
    // Returning early leaves the set as it is; calling an empty std::function would throw.
    if (!pass)
        return;
    std::erase_if(filterArray, [&](const CustomParamPtr &param) {
        IFileInfo *file = fileOf(param);
        return !file || !pass(file);
    });
}

void SVResultFilter::walk(Plan &plan)
{
    std::erase_if(filterArray, [&](const CustomParamPtr &param) {
        IFileInfo *file = fileOf(param);
        return !file || !plan.passes(file);
    });
}

void SVResultFilter::fillFromHandleArray()
{
    filterArray = HandleArray;
}

std::optional<SVResultFilter::Plan> SVResultFilter::planRows(const QStringList &rowTexts, const QString &searchText)
{
    // Stored before the comparison, so filterStringArray holds the latest rows even when no plan
    // results. The rows it is compared with change only in finishRows and forgetRows.
    filterStringArray = rowTexts;
    if (filterStringArray == tmpFiletStringArray)
        return std::nullopt;
    Plan plan;
    plan.rowTexts = filterStringArray;
    for (const QString &row : filterStringArray) {
        int answer = 0;
        Pass pass = rowPass(row.split(u'/'), &answer);
        // Rows after a stopping one are not even parsed, but the rows before it and the name
        // search still apply.
        if (answer == -1) {
            plan.stopped = true;
            break;
        }
        plan.rows.push_back(std::move(pass));
    }
    plan.name = namePass(searchText);
    return plan;
}

SVResultFilter::Plan SVResultFilter::planName(const QString &searchText)
{
    Plan plan;
    plan.name = namePass(searchText);
    return plan;
}

// Decides whether the same rows may be skipped next time. Say the third row stops the run: with
// survivors {5, 2} files got as far as that row, so the remembered rows are cleared and an equal
// run is done again. With {5, 0} the stop was never reached and the rows are remembered. If no
// file was walked, survivors is empty and the stop counts as not reached, unless it was the first
// row.
void SVResultFilter::finishRows(const Plan &plan)
{
    // A row that emptied the set keeps the rows after it, a stopping row among them, from being applied.
    const bool stopReached = plan.stopped
        && (plan.rows.empty() || (plan.survivors.size() == plan.rows.size() && plan.survivors.back() > 0));
    tmpFiletStringArray = stopReached ? QStringList() : plan.rowTexts;
}

bool SVResultFilter::runRows(const QStringList &rowTexts, const QString &searchText)
{
    std::optional<Plan> plan = planRows(rowTexts, searchText);
    if (!plan)
        return false;
    // An empty set means starting over from every found file; a set that still holds files is
    // narrowed further.
    if (filterArray.empty())
        fillFromHandleArray();
    walk(*plan);
    finishRows(*plan);
    return true;
}

void SVResultFilter::runNameSearch(const QString &searchText)
{
    if (filterArray.empty())
        fillFromHandleArray();
    filterHandleArrayByFilename(searchText);
}

int SVResultFilter::SomeFilterFunctionFiltedArray(const QStringList &values)
{
    int answer = 0;
    const Pass pass = rowPass(values, &answer);
    if (answer == 0)
        keep(pass);
    return answer;
}

// Reads the fields by position, counted from 1; a missing field reads as empty. "File size/is
// greater than/10/MB" gives the option, the number and the unit in fields 2 to 4. A date row has
// its option in field 3, its value in field 4 and its unit in field 5. An unknown first field
// narrows nothing and does not stop the run.
SVResultFilter::Pass SVResultFilter::rowPass(const QStringList &values, int *answer) const
{
    *answer = 0;
    // Splitting a text gives at least one field, even for an empty text, so this concerns callers
    // that pass their own list.
    if (values.isEmpty()) {
        *answer = -1;
        return {};
    }
    const auto value = [&](qsizetype position) { return values.value(position - 1); };
    const QString kind = value(1);
    if (kind == QLatin1String("File Kind"))
        return kindPass(value(3), value(4));
    if (kind == QLatin1String("File size")) {
        if (value(3).isEmpty()) {
            *answer = -1;
            return {};
        }
        return sizePass(value(3), value(2), value(4));
    }
    if (kind == QLatin1String("File validity"))
        return validityPass(value(3));
    if (kind == QLatin1String("Created date") || kind == QLatin1String("Modified date")) {
        const QString unit = values.size() >= 4 && !value(4).isEmpty() ? value(5) : QString();
        return datePass(value(4), value(3), unit, kind == QLatin1String("Created date") ? 0 : 1);
    }
    return {};
}

void SVResultFilter::filterHandleArrayByFilename(const QString &text)
{
    keep(namePass(text));
}

SVResultFilter::Pass SVResultFilter::kindPass(const QString &kind, const QString &imageType)
{
    if (kind == QLatin1String("All File"))
        return {};
    for (const auto *table = kindTables(); table->first; ++table)
        if (kind == QLatin1String(table->first)) {
            const SuffixSet *set = table->second;
            return [set](IFileInfo *file) { return set->contains(suffixOf(file)); };
        }
    if (kind == QLatin1String("Image"))
        return [wanted = imageType.toUtf8()](IFileInfo *file) {
            const QByteArray suffix = suffixOf(file);
            // Compared byte for byte with the chosen type, so case counts here, unlike in the
            // sets. The first check keeps files without a suffix out even when no type is chosen.
            return !suffix.isEmpty() && suffix == wanted;
        };
    // Whatever is in none of the five tables, files without a suffix included. Image files count
    // too unless a table lists their suffix.
    if (kind == QLatin1String("Miscellaneous"))
        return [](IFileInfo *file) {
            const QByteArray suffix = suffixOf(file);
            for (const auto *table = kindTables(); table->first; ++table)
                if (table->second->contains(suffix))
                    return false;
            return true;
        };
    return [](IFileInfo *) { return false; };
}

SVResultFilter::Pass SVResultFilter::sizePass(const QString &number, const QString &option1, const QString &option2)
{
    // Number and unit are joined before parsing, such as "10" and "MB" to "10MB". Both comparisons
    // are strict, so a file of exactly the limit passes neither.
    const uint64_t limit = SVAppServices::getSizeFormString(number + option2);
    if (option1 == QLatin1String("is greater than"))
        return [limit](IFileInfo *file) { return file->GetFileSize() > limit; };
    if (option1 == QLatin1String("is less than"))
        return [limit](IFileInfo *file) { return file->GetFileSize() < limit; };
    return [](IFileInfo *) { return false; };
}

SVResultFilter::Pass SVResultFilter::validityPass(const QString &validity)
{
    int low = 0;
    // With high below low no value fits, so an unknown validity text lets no file through.
    int high = -1;
    if (validity == QLatin1String("Poor"))
        low = high = 0;
    else if (validity == QLatin1String("Good"))
        low = high = 100;
    else if (validity == QLatin1String("Average"))
        low = 1, high = 99;
    return [low, high](IFileInfo *file) {
        const int v = file->GetValidity();
        return v >= low && v <= high;
    };
}

SVResultFilter::Pass SVResultFilter::datePass(const QString &value, const QString &option1, const QString &option2,
                                              int dateType) const
{
    // The clock is read once when the plan is made, so all files of a run are measured against the
    // same moment.
    const QDateTime now = now_();
    const qint64 nowSecs = now.toSecsSinceEpoch();
    const QDate today = now.date();
    const qint64 todayStart = startOfDay(today);
    const qint64 n = SVFilterText::fieldInteger(value);
    // Days back from today to the first day of the locale's week.
    const int weekDaysBack = (today.dayOfWeek() - int(QLocale().firstDayOfWeek()) + 7) % 7;
    const qint64 weekStart = startOfDay(today.addDays(-weekDaysBack));
    constexpr qint64 kDay = 86'400;

    // Upper stays at the current time unless a branch lowers it, so files dated in the future fail
    // "today", "after" and the like.
    qint64 upper = nowSecs;
    qint64 lower = 0;
    if (option1 == QLatin1String("within last")) {
        if (option2 == QLatin1String("days"))
            lower = todayStart - n * kDay;
        else if (option2 == QLatin1String("weeks"))
            lower = weekStart - 7 * n * kDay;
        else if (option2 == QLatin1String("months"))
            lower = startOfDay(QDate(today.year(), today.month(), 1).addMonths(int(-n)));
        else if (option2 == QLatin1String("years"))
            lower = startOfDay(QDate(today.year() - int(n), 1, 1));
        else
            return {};
    } else if (option1 == QLatin1String("exactly") || option1 == QLatin1String("before")
               || option1 == QLatin1String("after")) {
        const QDateTime picked = dateFromText(value);
        // A date that cannot be read narrows nothing instead of hiding every file.
        if (!picked.isValid())
            return {};
        if (option1 == QLatin1String("exactly")) {
            upper = picked.toSecsSinceEpoch();
            lower = startOfDay(picked.date());
        } else if (option1 == QLatin1String("before")) {
            upper = picked.toSecsSinceEpoch();
            // The lowest possible bound, so that times of 0 pass "before" too.
            lower = std::numeric_limits<qint64>::min();
        } else {
            lower = picked.toSecsSinceEpoch();
        }
    } else if (option1 == QLatin1String("today")) {
        lower = todayStart;
    } else if (option1 == QLatin1String("yesterday")) {
        lower = todayStart - kDay;
    } else if (option1 == QLatin1String("this week")) {
        lower = weekStart;
    } else if (option1 == QLatin1String("this month")) {
        lower = startOfDay(QDate(today.year(), today.month(), 1));
    } else if (option1 == QLatin1String("this year")) {
        lower = startOfDay(QDate(today.year(), 1, 1));
    } else {
        return {};
    }
    return datesBetween(upper, lower, dateType);
}

SVResultFilter::Pass SVResultFilter::datesBetween(qint64 upper, qint64 lower, int dateType)
{
    return [=](IFileInfo *file) {
        const qint64 t = dateType == 0 ? file->GetCreateTime() : file->GetModifyTime();
        // Both bounds are exclusive.
        return t > lower && t < upper;
    };
}

SVResultFilter::Pass SVResultFilter::namePass(const QString &text)
{
    if (text.isEmpty())
        return {};
    std::u32string needle;
    for (const uint c : text.toCaseFolded().toUcs4())
        needle += folded(char32_t(c));
    return [needle](IFileInfo *file) { return holds(nameOf(file), needle); };
}

QString SVResultFilter::dateText(const QDateTime &date)
{
    // Minutes from UTC. The sign is taken off before dividing: -210 becomes "-" with 03 and 30, so
    // "-0330". The text contains no "/" and so survives the splitting of its row.
    const int offset = date.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? u'-' : u'+';
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + sign
        + QStringLiteral("%1%2").arg(std::abs(offset) / 60, 2, 10, QChar(u'0')).arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
}

QDateTime SVResultFilter::dateFromText(const QString &text)
{
    const QStringList parts = text.split(u' ');
    // Three parts are needed, the last being a sign and four digits; the indexing below relies on
    // that length.
    if (parts.size() != 3 || parts[2].size() != 5)
        return {};
    const QDateTime local = QDateTime::fromString(parts[0] + u' ' + parts[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!local.isValid())
        return {};
    const int sign = parts[2][0] == u'-' ? -1 : 1;
    // "+0530" gives 5 * 3600 + 30 * 60 = 19800 seconds. The result is converted to local time, so
    // datePass takes the day from the user's calendar.
    const int offset = sign * (parts[2].mid(1, 2).toInt() * 3600 + parts[2].mid(3, 2).toInt() * 60);
    const QDateTime zoned(local.date(), local.time(), Qt::OffsetFromUTC, offset);
    return zoned.toLocalTime();
}
