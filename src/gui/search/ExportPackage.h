#pragma once
// The pieces of an exports package: a copy of the program's folder that
// leaves out the folders holding the configuration and data (device
// passwords, per-user folders: packages are handed to others) and copies
// symbolic links as links, and the launcher that starts the copied program
// from wherever the package folder was moved.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ExportPackage
{
// "EXPORT_2024-03-05_14h07m09s" for that local time.
QString folderName(const QDateTime &start);

// True when path is folder or lies inside it (both resolved, links included).
bool isSameOrInside(const QString &path, const QString &folder);

// Copies the entries of source into the existing target: regular files,
// folders recursively, links as links (never followed). Entries whose
// resolved path is one of the excluded folders (or inside one) are left out.
// Stops at the first failure, keeping what was copied.
bool copyProgramFolder(const QString &source, const QString &target, const QStringList &excluded);

// Copies one regular file to a new path (an existing one is never replaced),
// with its permission bits; false when the copy is incomplete.
bool copyFile(const QString &from, const QString &to);

// The Exec value that changes into the "application" folder beside the
// launcher file and starts the program there: the file's own location comes
// from the %k field code.
QString launcherExec(const QString &executableName);
// Writes the launcher file; iconPath may be empty.
bool writeLauncher(const QString &linkPath, const QString &executableName, const QString &iconPath);
} // namespace ExportPackage
