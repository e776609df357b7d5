/*
 * Copies and removes folder trees by recursion, passing the first failure up through all levels.
 * Each entry is tested for being a link before it is treated as a folder, because QFileInfo::isDir
 * answers for a link's target; without that order the recursion would leave the tree.
 */
#include "support/QDirEx.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool isLink(const QString &path)
{
    // lstat describes the link itself, where stat would describe its target, so a link whose
    // target is gone is still recognised.
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The link's own text, relative targets kept relative.
bool copyLink(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(from.constData(), buffer.data(), size_t(buffer.size()));
    // readlink shortens a long target without an error and adds no terminator. A result that fills
    // the buffer may therefore be cut and counts as a failure; truncate then sets the end that
    // symlink reads up to.
    if (n < 0 || n >= buffer.size())
        return false;
    buffer.truncate(n);
    return ::symlink(buffer.constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

QDirEx::~QDirEx() = default;

bool QDirEx::copyDirectory(const QDir &source, const QDir &target)
{
    const QStringList names = source.entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &name : names) {
        const QString sourcePath = source.filePath(name);
        const QString targetPath = target.filePath(name);
        const QFileInfo info(sourcePath);
        if (isLink(sourcePath)) {
            if (!copyLink(sourcePath, targetPath))
                return false;
        } else if (info.isDir()) {
            // A link already standing in the target must not lead the copy elsewhere.
            if (isLink(targetPath))
                return false;
            QDir subTarget(targetPath);
            // mkpath also succeeds for an existing folder, so subfolders are merged, whereas a
            // file or link already in the target makes its copy fail.
            if (!subTarget.mkpath(QStringLiteral(".")))
                return false;
            if (!copyDirectory(QDir(sourcePath), subTarget))
                return false;
        } else {
            if (!QFile::copy(sourcePath, targetPath))
                return false;
        }
    }
    return true;
}

bool QDirEx::removeDirectory(const QDir &dir)
{
    const QString path = dir.absolutePath();
    // A link named as the folder goes by itself; its target stays.
    if (isLink(path))
        return ::unlink(QFile::encodeName(path).constData()) == 0;
    if (!dir.exists())
        return true;
    // Hidden and system entries, broken links among them, must be listed too, because rmdir at the
    // end fails on a folder that is not empty.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::AllDirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        // A link to a folder takes the other branch, where QFile::remove deletes the link itself.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!removeDirectory(QDir(entryPath)))
                return false;
        } else if (!QFile::remove(entryPath)) {
            return false;
        }
    }
    return dir.rmdir(path);
}

bool QDirEx::removeDirectory(const QString &path)
{
    return removeDirectory(QDir(path));
}
