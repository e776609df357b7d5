#pragma once
// The application's export folder as the preferences see it when no folder is
// stored. The application installs a provider (the per-user folder while a
// user session is open); without one the folder "export" under the
// application's local data folder is used.

#include <QDir>

#include <functional>

using ExportDirectoryProvider = std::function<QDir()>;

// An empty provider restores the built-in folder. Thread-safe.
void setExportDirectoryProvider(ExportDirectoryProvider provider);
QDir getExportDirectory();
