#pragma once

#include "platform/CustomParam.h"

class IFileInfo;

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The criteria of the results page's filters and their working set: the found files that
// passed the rows applied so far. Every criterion walks the set once and keeps what passes.
// What one run applies: the rows before any that answered -1, then the name search. A plan
// walks the found files once, each file through its rows in order.
struct SVResultFilterPlan {
    // Whether one file passes one row; none for a row that narrows nothing.
    using Pass = std::function<bool(IFileInfo *)>;
    std::vector<Pass> rows;
    bool stopped = false;
    Pass name;
    QStringList rowTexts;
    // survivors[k]: files that passed rows 0..k.
    std::vector<size_t> survivors;
    bool passes(IFileInfo *file);
};

class SVResultFilter
{
public:
    using Clock = std::function<QDateTime()>;
    using Pass = SVResultFilterPlan::Pass;

    using Plan = SVResultFilterPlan;

    explicit SVResultFilter(Clock now = &QDateTime::currentDateTime);

    // The plan of one filter run over the editor's row texts and the search text; none when
    // the rows equal those of the last run and nothing changes.
    std::optional<Plan> planRows(const QStringList &rowTexts, const QString &searchText);
    // The name search alone (typing in the search field).
    static Plan planName(const QString &searchText);
    // After a plan's walk: the rows to compare the next run with.
    void finishRows(const Plan &plan);

    // The same run over the working set, at once.
    bool runRows(const QStringList &rowTexts, const QString &searchText);
    void runNameSearch(const QString &searchText);

    // One row's values (split at "/"); 0, or -1 to stop the run.
    int SomeFilterFunctionFiltedArray(const QStringList &values);
    void filterHandleArrayByFilename(const QString &text);

    // The working set becomes every found file, or nothing.
    void fillFromHandleArray();
    void clear() { filterArray.clear(); }
    // Forgets the last run's rows, so the same rows run again.
    void forgetRows() { tmpFiletStringArray.clear(); }

    // The row text of a date: year-month-day, time and zone offset; and back.
    static QString dateText(const QDateTime &date);
    static QDateTime dateFromText(const QString &text);

    std::vector<CustomParamPtr> filterArray;
    QStringList filterStringArray;
    QStringList tmpFiletStringArray;

private:
    // The row's pass, none when it narrows nothing; answer -1 when the run stops at it.
    Pass rowPass(const QStringList &values, int *answer) const;
    static Pass kindPass(const QString &kind, const QString &imageType);
    static Pass sizePass(const QString &number, const QString &option1, const QString &option2);
    static Pass validityPass(const QString &validity);
    Pass datePass(const QString &value, const QString &option1, const QString &option2, int dateType) const;
    static Pass datesBetween(qint64 upper, qint64 lower, int dateType);
    static Pass namePass(const QString &text);
    void keep(const Pass &pass);
    void walk(Plan &plan);

    Clock now_;
};
