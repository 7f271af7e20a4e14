#pragma once

#include "disk/SVFileInfoNode.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The filter text the filter scan hands to the engine: "|FS:", "|CD:" or "|MD:", "|FT:" and
// "|FN:" parts in that order, in 4-byte characters. Built in growing strings.
namespace SVFilterText {

// The type part's room in the engine, its closing NUL included.
constexpr size_t kTypePartRoom = 300;

// The size part, or none when the value field is empty. unitIndex 0 B, 1 KB, 2 MB, 3 GB; any
// other index counts 0 bytes. A comparison other than "more than" / "less than" writes "|FS:" alone.
std::optional<std::wstring> sizePart(const QString &valueText, const QString &comparison, int unitIndex);
// "|CD:" or "|MD:", the first and last day as picked, joined by "~".
std::wstring datePart(bool modified, const QDate &first, const QDate &last);
// "|FT:" and the checked leaves' suffixes; empty when all or none of them are checked, and
// none when the part would not fit the engine's room.
std::optional<std::wstring> typePart(const std::vector<SVFileInfoNode::Ptr> &leaves);
// "|FN:", the search text, "|".
std::wstring namePart(const QString &searchText);

// The integer a value field shows: its leading digits with an optional sign, 0 when none.
qint64 fieldInteger(const QString &text);
// A NUL-terminated copy for the filter run, which owns it from then on.
std::unique_ptr<wchar_t[]> handOver(const std::wstring &text);
std::wstring toWide(const QString &text);

} // namespace SVFilterText
