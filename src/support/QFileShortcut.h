#pragma once
// Launchers as desktop entry files (the export package puts one next to an
// export, starting the copied program). The folder of the link file must exist.

#include <QString>

class QFileShortcut
{
public:
    // Results of create: success, or the failure of the last step.
    static constexpr int Success = 0;
    static constexpr int Failure = int(0x80004005u);

    virtual ~QFileShortcut();

    static bool createShortcut(const QString &target, const QString &arguments, const QString &workingFolder,
                               const QString &iconPath, const QString &linkPath);
    static int create(const QString &target, const QString &arguments, const QString &workingFolder,
                      const QString &description, const QString &iconPath, const QString &linkPath);
};
