/*
 * Copies a program's folder into a package and writes a desktop launcher that starts the copy.
 * copyProgramFolder checks both folders and hands over to copyEntries, which walks the tree and
 * decides for each entry whether it is copied as a file, recreated as a link, descended into or
 * left out. Those decisions rest on isSameOrInside, which compares fully resolved paths, so a
 * folder reached through a link is still recognised. No state is kept between calls; failures come
 * back as false, and what was copied before one stays in the target.
 */
#include "gui/search/ExportPackage.h"

#include "gui/search/ServersViewConstants.h"
#include "support/QApplicationStartup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <vector>

namespace ExportPackage
{

namespace
{

// The path with every link resolved; for a path that does not exist yet, its
// nearest existing parent resolved and the rest appended.
QString resolved(const QString &path)
{
    // The loop climbs until something exists, collecting the names it passes in tail. With /a/b a
    // link to /c and /a/b/new/x not there yet, tail grows to "x" and then "new/x", the climb stops
    // at /a/b, and the result is /c/new/x.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString tail;
    // A dangling link counts as not existing, so it is tested separately to stop the climb at the
    // link itself.
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.path();
        tail = tail.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + tail;
        if (parent == info.filePath())
            break;
        info = QFileInfo(parent);
    }
    QString base = info.canonicalFilePath();
    // canonicalFilePath is empty for a dangling link; its own absolute path stands in.
    if (base.isEmpty())
        base = info.absoluteFilePath();
    return tail.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + tail);
}

bool isLink(const QString &path)
{
    struct stat st {
    };
    // lstat looks at the link itself, so a dangling link counts too.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool copyLink(const QString &source, const QString &target)
{
    std::vector<char> buffer(4096);
    // readlink adds no terminator; the byte held back leaves room for it.
    const ssize_t n = ::readlink(QFile::encodeName(source).constData(), buffer.data(), buffer.size() - 1);
    if (n < 0)
        return false;
    buffer[static_cast<size_t>(n)] = '\0';
    // The target text is written unchanged, so a relative link resolves from its new place in the
    // copy.
    return ::symlink(buffer.data(), QFile::encodeName(target).constData()) == 0;
}

// Copies the bytes in the kernel where it can (the tree may be gigabytes);
// never replaces an existing file; keeps the permission bits.
bool copyRegularFile(const QString &from, const QString &to)
{
    // O_NOFOLLOW refuses a link as the last path component, so callers pass the canonical path
    // when they want the file behind one.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    struct stat st {
    };
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // O_EXCL makes the open fail when the target exists. Past this point the file is known to be
    // created here, which is why the unlink after a failed copy cannot hit somebody else's file.
    const int out =
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // A clone shares the blocks where the file system can (as cp does by default).
    if (::ioctl(out, FICLONE, in) == 0) {
        ::close(in);
        return ::close(out) == 0;
    }
    bool ok = true;
    bool kernel = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = -1;
        if (kernel) {
            // Null offsets make the kernel advance both descriptors' own positions. The read and
            // write fallback can therefore take over at any point and go on where the kernel copy
            // stopped.
            n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            // These errors mean that the kernel cannot do this copy for these files, not that the
            // data is bad, so the loop switches to the buffer for good.
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernel = false;
                continue;
            }
        } else {
            buffer.resize(1 << 20);
            n = ::read(in, buffer.data(), buffer.size());
            // write may take fewer bytes than asked, so the rest of the block is offered again. A
            // real failure sets n to -1, which ends the outer loop as a failed copy.
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    n = -1;
                    break;
                }
                written += w;
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file; a negative count is an error.
            ok = n == 0;
            break;
        }
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result decides too.
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        ::unlink(QFile::encodeName(to).constData());
    return ok;
}

// root stays the top of the program's folder through the recursion, while source and target
// descend together. The link tests come before the folder test because QFileInfo::isDir follows
// links: a link to a folder would otherwise be descended into and copied as a real one.
bool copyEntries(const QString &root, const QString &source, const QString &target, const QStringList &excluded)
{
    const QDir dir(source);
    // System lists dangling links too; hidden entries stay out.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString from = dir.filePath(name);
        const QString to = QDir(target).filePath(name);
        // A link into the program's folder keeps working in the copy; one to a
        // file elsewhere (an installed program links the system's font) would
        // dangle there, so the package gets the file itself.
        if (isLink(from) && QFileInfo(from).isFile() && !isSameOrInside(from, root)) {
            if (!copyRegularFile(QFileInfo(from).canonicalFilePath(), to)) {
                qWarning("[Main] Cannot copy the file %s", qUtf8Printable(from));
                return false;
            }
            continue;
        }
        // What arrives here are links to files inside root, links to folders and dangling links.
        if (isLink(from)) {
            if (!copyLink(from, to)) {
                qWarning("[Main] Cannot copy the link %s", qUtf8Printable(from));
                return false;
            }
            continue;
        }
        const QFileInfo info(from);
        bool skip = false;
        // The test runs at every depth and before mkdir, so an excluded folder leaves not even an
        // empty directory in the package.
        for (const QString &folder : excluded) {
            if (!folder.isEmpty() && isSameOrInside(from, folder))
                skip = true;
        }
        if (skip) {
            qDebug("[Main] Leaving %s out of the package", qUtf8Printable(from));
            continue;
        }
        if (info.isDir()) {
            // mkdir fails when the folder already exists, so nothing is merged into an earlier
            // copy.
            if (!QDir().mkdir(to) || !copyEntries(root, from, to, excluded)) {
                qWarning("[Main] Cannot copy the folder %s", qUtf8Printable(from));
                return false;
            }
        } else if (info.isFile()) {
            if (!copyRegularFile(from, to)) {
                qWarning("[Main] Cannot copy the file %s", qUtf8Printable(from));
                return false;
            }
        }
        // Sockets, pipes and devices are no part of a program.
    }
    return true;
}

} // namespace

QString folderName(const QDateTime &start)
{
    return QString::fromLatin1(ServersViewConstants::PackageNamePattern)
        .replace(QLatin1String("%0"), start.toString(QString::fromLatin1(ServersViewConstants::PackageTimeFormat)));
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString p = resolved(path);
    const QString f = resolved(folder);
    if (p.isEmpty() || f.isEmpty())
        return false;
    if (p == f)
        return true;
    // The closing slash keeps siblings apart: /opt/app2 starts with /opt/app but not with
    // /opt/app/. The root folder already ends with one.
    const QString prefix = f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
    return p.startsWith(prefix);
}

bool copyFile(const QString &from, const QString &to)
{
    return copyRegularFile(from, to);
}

bool copyProgramFolder(const QString &source, const QString &target, const QStringList &excluded)
{
    if (!QFileInfo(source).isDir() || !QFileInfo(target).isDir())
        return false;
    return copyEntries(source, source, target, excluded);
}

QString launcherExec(const QString &executableName)
{
    // The program starts from the copied folder beside the launcher, wherever
    // the package lies now. %k stays an argument of its own: field codes are
    // not allowed inside quotes.
    const QString script =
        QStringLiteral("cd \"$(dirname \"$1\")/%1\" && exec ./%2")
            .arg(QString::fromLatin1(ServersViewConstants::PackageApplicationFolder), executableName);
    return QApplicationStartup::quoteExecArgument(QStringLiteral("/bin/sh")) + QLatin1Char(' ') +
           QApplicationStartup::quoteExecArgument(QStringLiteral("-c")) + QLatin1Char(' ') +
           QApplicationStartup::quoteExecArgument(script) + QLatin1Char(' ') +
           QApplicationStartup::quoteExecArgument(QStringLiteral("sh")) + QStringLiteral(" %k");
}

bool writeLauncher(const QString &linkPath, const QString &executableName, const QString &iconPath)
{
    const QFileInfo link(linkPath);
    if (!link.absoluteDir().exists())
        return false;
    QString content;
    content += QStringLiteral("[Desktop Entry]\n");
    content += QStringLiteral("Type=Application\n");
    // completeBaseName drops only the last suffix: "My.Cam.desktop" is shown as "My.Cam".
    content += QStringLiteral("Name=") + QApplicationStartup::escapeValue(link.completeBaseName()) + QLatin1Char('\n');
    content += QStringLiteral("Exec=") + launcherExec(executableName) + QLatin1Char('\n');
    if (!iconPath.isEmpty())
        content += QStringLiteral("Icon=") + QApplicationStartup::escapeValue(iconPath) + QLatin1Char('\n');
    content += QStringLiteral("Terminal=false\n");
    // QSaveFile writes to a temporary file and renames it in commit, so a failure leaves an
    // earlier launcher untouched. A failed write is remembered and makes commit return false,
    // which is why write is not checked on its own.
    QSaveFile file(linkPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toUtf8());
    // Desktops start only launchers marked executable.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return file.commit();
}

} // namespace ExportPackage
