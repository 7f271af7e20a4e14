/*
 * Holds the header row, to which callers append finished lines, and writes the whole text in one
 * go.
 */
#include "backup/SVCsvWriter.h"

#include "backup/SVExportFile.h"

SVCSVController::SVCSVController()
    : strCSVContent(QStringLiteral("First Name,Mobile Phone,iPhone Phone,Home Phone,Work Phone,Main Phone,Other Phone,"
                                   "Home Email,Work Email,Other Email,Home URL,Company,Department,Job Title,Street,Note\n"))
{
}

bool SVCSVController::writeCSVInPath(const QString &folder) const
{
    return replaceFile(folder + QStringLiteral("/Contacts.csv"), utf16LeWithBom(strCSVContent));
}
