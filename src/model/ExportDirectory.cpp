#include "model/ExportDirectory.h"

#include <QStandardPaths>

#include <mutex>
#include <utility>

namespace
{

constexpr const char *kExportFolderName = "export";

std::mutex &exportProviderMutex()
{
    static std::mutex mutex;
    return mutex;
}

ExportDirectoryProvider &exportProvider()
{
    static ExportDirectoryProvider provider;
    return provider;
}

} // namespace

void setExportDirectoryProvider(ExportDirectoryProvider provider)
{
    std::lock_guard<std::mutex> lock(exportProviderMutex());
    exportProvider() = std::move(provider);
}

QDir getExportDirectory()
{
    ExportDirectoryProvider provider;
    {
        std::lock_guard<std::mutex> lock(exportProviderMutex());
        provider = exportProvider();
    }
    if (provider)
        return provider();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + '/' + kExportFolderName);
}
