#pragma once
// The per-user configuration folder "Talvenor/Talvenor-viewer" in the home
// folder. A folder of an older installation is moved into place on first use;
// migratePaths then rewrites the paths stored in the database once.

#include <QDir>

namespace ConfigurationFolders
{
inline constexpr const char ParentFolder[] = "Talvenor";
inline constexpr const char ConfigurationFolder[] = "Talvenor-viewer";
inline constexpr const char OldConfigurationFolder[] = "Brovanel-client";
} // namespace ConfigurationFolders

class ConfigurationDirectory
{
public:
    ConfigurationDirectory();
    virtual ~ConfigurationDirectory();

    // Finds, creates or moves the configuration folder; out is the folder in every case.
    bool init(QDir &out);
    // True with out set when the old folder exists; out untouched otherwise.
    bool findOldDirectory(QDir &out) const;

    // With the open local database controller: rewrites the stored paths from
    // the old folder to the new one when this run moved it, else does nothing.
    template <class Controller> bool migratePaths(Controller &controller) const
    {
        if (!moved)
            return true;
        return controller.migratePaths(oldDirectory, newDirectory);
    }

    bool isMoved() const { return moved; }
    const QDir &getOldDirectory() const { return oldDirectory; }
    const QDir &getNewDirectory() const { return newDirectory; }

private:
    bool moved = false;
    QDir oldDirectory;
    QDir newDirectory;
};
