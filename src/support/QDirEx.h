#pragma once
// Recursive copy and removal of folder trees. Symbolic links are never
// followed: a link is copied as a link to the same target, and removed as a
// link, leaving what it points to alone.

#include <QDir>
#include <QString>

class QDirEx
{
public:
    QDirEx() = default;
    virtual ~QDirEx();

    // Copies the visible entries of source into target, which must exist.
    // Never overwrites: an entry already in the target fails the copy. Stops at
    // the first failure, keeping what was copied.
    static bool copyDirectory(const QDir &source, const QDir &target);
    // True when the folder is gone or never existed; stops at the first failure.
    static bool removeDirectory(const QDir &dir);
    static bool removeDirectory(const QString &path);
};
