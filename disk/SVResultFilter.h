#pragma once

#include "platform/CustomParam.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The criteria of the results page's filters and their working set: the found files that
// passed the rows applied so far. Every criterion walks the set once and keeps what passes.
class SVResultFilter
{
public:
    using Clock = std::function<QDateTime()>;
    explicit SVResultFilter(Clock now = &QDateTime::currentDateTime);

    // One filter run over the editor's row texts, then the name search. False when the rows
    // equal those of the last run and nothing changed.
    bool runRows(const QStringList &rowTexts, const QString &searchText);
    // The name search alone over the working set (typing in the search field).
    void runNameSearch(const QString &searchText);

    // One row's values (split at "/"); 0, or -1 to stop the run.
    int SomeFilterFunctionFiltedArray(const QStringList &values);
    void fileArrayUsingFileType(const QString &kind, const QString &imageType);
    void fileArrayUsingFileSize(const QString &number, const QString &option1, const QString &option2);
    void fileArrayUsingFileValidity(const QString &validity);
    void fileArrayUsingData(const QString &value, const QString &option1, const QString &option2, int dateType);
    // Keeps the files dated strictly between the bounds (seconds since 1970).
    void filterArrayFromDate(qint64 upper, qint64 lower, int dateType);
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
    template <class Pass>
    void keep(Pass pass);

    Clock now_;
};
