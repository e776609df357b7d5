#pragma once
// The data folders that acquisition needs before the application's own table
// of folders is built: the HTTP cache folder, where the HTTP access module
// keeps its per-host cookie files. Start-up (or a test) sets it.

#include <QDir>

QDir getHttpCacheDirectory();
void setHttpCacheDirectory(const QDir &directory);
