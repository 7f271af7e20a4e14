#include "disk/SVResultFilter.h"

#include "disk/SVFilterText.h"

#include "app/SVAppController.h"
#include "backup/SVWideText.h"
#include "common/inc/ifileinfo.h"

#include <QLocale>


#include <algorithm>
#include <cstring>
#include <limits>

namespace {

IFileInfo *fileOf(const CustomParamPtr &param)
{
    return param ? static_cast<IFileInfo *>(param->param) : nullptr;
}

QString nameOf(IFileInfo *file)
{
    return SVWideText::decodeUtf32(SVWideText::terminated(file->GetFileName(), SIZE_MAX));
}

// The suffix as the application core takes it from the name's first 263 UTF-8 bytes; empty
// when there is none or it is longer than 19 characters.
QByteArray suffixOf(IFileInfo *file)
{
    char utf8[264] = {};
    const QByteArray bytes = nameOf(file).toUtf8();
    std::memcpy(utf8, bytes.constData(), std::min<size_t>(size_t(bytes.size()), sizeof utf8 - 1));
    char suffix[100] = {};
    return SVAppController::getSuffix(utf8, suffix) == 1 ? QByteArray(suffix) : QByteArray();
}

bool inKindTable(int (*lookup)(const char *), const QByteArray &suffix)
{
    return !suffix.isEmpty() && lookup(suffix.constData()) >= 0;
}

qint64 startOfDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

SVResultFilter::SVResultFilter(Clock now) : now_(std::move(now)) {}

template <class Pass>
void SVResultFilter::keep(Pass pass)
{
    std::erase_if(filterArray, [&](const CustomParamPtr &param) {
        IFileInfo *file = fileOf(param);
        return !file || !pass(file);
    });
}

void SVResultFilter::fillFromHandleArray()
{
    filterArray = HandleArray;
}

bool SVResultFilter::runRows(const QStringList &rowTexts, const QString &searchText)
{
    filterStringArray = rowTexts;
    if (filterStringArray == tmpFiletStringArray)
        return false;
    if (filterArray.empty())
        fillFromHandleArray();
    bool stopped = false;
    for (const QString &row : filterStringArray) {
        if (SomeFilterFunctionFiltedArray(row.split(u'/')) == -1) {
            stopped = true;
            break;
        }
        if (filterArray.empty())
            break;
    }
    filterHandleArrayByFilename(searchText);
    tmpFiletStringArray = stopped ? QStringList() : filterStringArray;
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
    if (values.isEmpty())
        return -1;
    const auto value = [&](qsizetype position) { return values.value(position - 1); };
    const QString kind = value(1);
    if (kind == QLatin1String("File Kind")) {
        fileArrayUsingFileType(value(3), value(4));
    } else if (kind == QLatin1String("File size")) {
        if (value(3).isEmpty())
            return -1;
        fileArrayUsingFileSize(value(3), value(2), value(4));
    } else if (kind == QLatin1String("File validity")) {
        fileArrayUsingFileValidity(value(3));
    } else if (kind == QLatin1String("Created date") || kind == QLatin1String("Modified date")) {
        const QString unit = values.size() >= 4 && !value(4).isEmpty() ? value(5) : QString();
        fileArrayUsingData(value(4), value(3), unit, kind == QLatin1String("Created date") ? 0 : 1);
    }
    return 0;
}

void SVResultFilter::fileArrayUsingFileType(const QString &kind, const QString &imageType)
{
    using App = SVAppController;
    static const std::pair<const char *, int (*)(const char *)> tables[] = {
        {"Audio", &App::GetAudioType}, {"Video", &App::GetViedoType}, {"Document", &App::GetDocumentType},
        {"Email", &App::GetEmailType}, {"Archive", &App::GetArchiveType},
    };
    if (kind == QLatin1String("All File"))
        return;
    for (const auto &[name, lookup] : tables)
        if (kind == QLatin1String(name)) {
            keep([lookup](IFileInfo *file) { return inKindTable(lookup, suffixOf(file)); });
            return;
        }
    if (kind == QLatin1String("Image")) {
        const QByteArray wanted = imageType.toUtf8();
        keep([&wanted](IFileInfo *file) {
            const QByteArray suffix = suffixOf(file);
            return !suffix.isEmpty() && suffix == wanted;
        });
    } else if (kind == QLatin1String("Miscellaneous")) {
        keep([](IFileInfo *file) {
            const QByteArray suffix = suffixOf(file);
            return std::none_of(std::begin(tables), std::end(tables),
                                [&](const auto &table) { return inKindTable(table.second, suffix); });
        });
    } else {
        filterArray.clear();
    }
}

void SVResultFilter::fileArrayUsingFileSize(const QString &number, const QString &option1, const QString &option2)
{
    const uint64_t limit = SVAppController::getSizeFormString(number + option2);
    if (option1 == QLatin1String("is greater than"))
        keep([limit](IFileInfo *file) { return file->GetFileSize() > limit; });
    else if (option1 == QLatin1String("is less than"))
        keep([limit](IFileInfo *file) { return file->GetFileSize() < limit; });
    else
        filterArray.clear();
}

void SVResultFilter::fileArrayUsingFileValidity(const QString &validity)
{
    int low = 0;
    int high = -1;
    if (validity == QLatin1String("Poor"))
        low = high = 0;
    else if (validity == QLatin1String("Good"))
        low = high = 100;
    else if (validity == QLatin1String("Average"))
        low = 1, high = 99;
    keep([low, high](IFileInfo *file) {
        const int v = file->GetValidity();
        return v >= low && v <= high;
    });
}

void SVResultFilter::fileArrayUsingData(const QString &value, const QString &option1, const QString &option2,
                                        int dateType)
{
    const QDateTime now = now_();
    const qint64 nowSecs = now.toSecsSinceEpoch();
    const QDate today = now.date();
    const qint64 todayStart = startOfDay(today);
    const qint64 n = SVFilterText::fieldInteger(value);
    // Days back from today to the first day of the locale's week.
    const int weekDaysBack = (today.dayOfWeek() - int(QLocale().firstDayOfWeek()) + 7) % 7;
    const qint64 weekStart = startOfDay(today.addDays(-weekDaysBack));
    constexpr qint64 kDay = 86'400;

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
            return;
    } else if (option1 == QLatin1String("exactly") || option1 == QLatin1String("before")
               || option1 == QLatin1String("after")) {
        const QDateTime picked = dateFromText(value);
        if (!picked.isValid())
            return;
        if (option1 == QLatin1String("exactly")) {
            upper = picked.toSecsSinceEpoch();
            lower = startOfDay(picked.date());
        } else if (option1 == QLatin1String("before")) {
            upper = picked.toSecsSinceEpoch();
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
        return;
    }
    filterArrayFromDate(upper, lower, dateType);
}

void SVResultFilter::filterArrayFromDate(qint64 upper, qint64 lower, int dateType)
{
    keep([=](IFileInfo *file) {
        const qint64 t = dateType == 0 ? file->GetCreateTime() : file->GetModifyTime();
        return t > lower && t < upper;
    });
}

void SVResultFilter::filterHandleArrayByFilename(const QString &text)
{
    if (text.isEmpty())
        return;
    keep([&text](IFileInfo *file) { return nameOf(file).contains(text, Qt::CaseInsensitive); });
}

QString SVResultFilter::dateText(const QDateTime &date)
{
    const int offset = date.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? u'-' : u'+';
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + sign
        + QStringLiteral("%1%2").arg(std::abs(offset) / 60, 2, 10, QChar(u'0')).arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
}

QDateTime SVResultFilter::dateFromText(const QString &text)
{
    const QStringList parts = text.split(u' ');
    if (parts.size() != 3 || parts[2].size() != 5)
        return {};
    const QDateTime local = QDateTime::fromString(parts[0] + u' ' + parts[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!local.isValid())
        return {};
    const int sign = parts[2][0] == u'-' ? -1 : 1;
    const int offset = sign * (parts[2].mid(1, 2).toInt() * 3600 + parts[2].mid(3, 2).toInt() * 60);
    const QDateTime zoned(local.date(), local.time(), Qt::OffsetFromUTC, offset);
    return zoned.toLocalTime();
}
