#pragma once
// The translation every TsHelper source uses.

#include <QCoreApplication>
#include <QString>

namespace TsHelperText
{
inline QString translated(const char *text)
{
    return QCoreApplication::translate("TsHelper", text);
}
} // namespace TsHelperText
