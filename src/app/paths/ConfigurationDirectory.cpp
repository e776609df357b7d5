/*
 * Settles on the per-user configuration folder in the home directory: an existing one is used,
 * else an older one is renamed into place, else an empty one is made. init drives this, asks
 * findOldDirectory for the older folder and finally passes the result to tightenFolder. A move is
 * recorded in moved and oldDirectory, which migratePaths reads, so init has to run before it.
 */
#include "app/paths/ConfigurationDirectory.h"

#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>

namespace
{

// Owner-only: the folder holds the database with device passwords, the secrets and the logs.
constexpr mode_t FolderMode = S_IRWXU;

// Sets the folder owner-only when it grants anything to others; a link is left alone.
bool tightenFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {
    };
    // lstat reports a link itself rather than its target, so a link fails the directory test.
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Compares all permission and special bits with 0700, so 0755 and 02700 both go on to chmod.
    if ((st.st_mode & 07777) == FolderMode)
        return true;
    if (::chmod(name.constData(), FolderMode) != 0) {
        qWarning("[Main] Cannot make the configuration folder owner-only: %s", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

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
    // Once the folder exists, an older one is not looked for, even if it is still there.
    if (!parent.exists(name)) {
        if (!QDir().mkpath(parentPath)) {
            qCritical("[Main] Cannot create parent configuration directory");
            result = false;
        } else {
            QDir old;
            if (findOldDirectory(old)) {
                qDebug("[Main] Moving old configuration path: %s", qPrintable(old.path()));
                // Needs the parent made above. After a failed move no empty folder is created,
                // since its presence would stop a later start from trying the move again.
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
    if (result)
        tightenFolder(configuration.absolutePath());
    out = configuration;
    newDirectory = configuration;
    return result;
}
