#include "app/paths/ConfigurationDirectory.h"

#include <QtGlobal>

ConfigurationDirectory::ConfigurationDirectory() : oldDirectory(QString()), newDirectory(QString()) {}

ConfigurationDirectory::~ConfigurationDirectory() = default;

bool ConfigurationDirectory::findOldDirectory(QDir &out) const
{
    const QDir old(QDir::home().filePath(QString::fromLatin1(ConfigurationFolders::OldConfigurationFolder)));
    if (!old.exists())
        return false;
    out = old;
    return true;
}

bool ConfigurationDirectory::init(QDir &out)
{
    bool result = true;
    const QString parentPath = QDir::home().filePath(QString::fromLatin1(ConfigurationFolders::ParentFolder));
    const QString name = QString::fromLatin1(ConfigurationFolders::ConfigurationFolder);
    QDir parent(parentPath);
    const QDir configuration(parent.filePath(name));
    if (!parent.exists(name)) {
        if (!QDir().mkpath(parentPath)) {
            qCritical("[Main] Cannot create parent configuration directory");
            result = false;
        } else {
            QDir old;
            if (findOldDirectory(old)) {
                qDebug("[Main] Moving old configuration path: %s", qPrintable(old.path()));
                result = QDir().rename(old.absolutePath(), configuration.path());
                if (result) {
                    moved = true;
                    oldDirectory = old;
                } else {
                    qCritical("[Main] Cannot move configuration directory");
                }
            } else {
                result = parent.mkdir(name);
                if (!result)
                    qCritical("[Main] Cannot create configuration directory");
            }
        }
    }
    out = configuration;
    newDirectory = configuration;
    return result;
}
