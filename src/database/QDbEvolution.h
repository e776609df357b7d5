#pragma once
// Schema evolution engine: reads a script cut into version blocks by marker
// comments and runs every block (creation) or the blocks newer than the stored
// version (upgrade), recording each block's version after its statements.
// How statements run and where the version lives is left to subclasses.
//
// Script lines, classified by their first characters in the first column:
//   "-- @libdbevolution-dbversion=V"     starts block V (a statement end)
//   "-- @libdbevolution-separator"       a statement end
//   "-- @libdbevolution-lastdbversion=…" ignored, no statement end
//   "-- @libdbevolution-dbupdate=N"      a statement end, then data update N
//   "--…"                                comment
//   anything else                        statement text unless blank

#include <QString>
#include <QStringList>

class QDbEvolution
{
public:
    static constexpr const char VersionMarker[] = "-- @libdbevolution-dbversion=";
    static constexpr const char SeparatorMarker[] = "-- @libdbevolution-separator";
    static constexpr const char LastVersionMarker[] = "-- @libdbevolution-lastdbversion=";
    static constexpr const char DbUpdateMarker[] = "-- @libdbevolution-dbupdate=";

    explicit QDbEvolution(const QString &scriptPath);
    virtual ~QDbEvolution();

    virtual bool onVersion(const QString &version) = 0;
    virtual bool onDbUpdate(const QString &update) = 0;
    virtual bool getVersion(QString &version) = 0;
    virtual bool setVersion(const QString &version) = 0;
    virtual int compareVersions(const QString &a, const QString &b) = 0;
    virtual bool execute(const QString &statement) = 0;

    bool isInstalled();
    bool createDatabase();
    bool upgradeDatabase();

    // The version of the script's last block ("" when it has none or cannot be read).
    QString lastScriptVersion() const;
    // One script split by the rules above: the versions of its blocks, in order.
    static QStringList scriptVersions(const QString &scriptPath, bool *ok = nullptr);

    // Four numbers joined by dots; a missing or non-numeric part reads as 0.
    static int compareVersionTexts(const QString &a, const QString &b);

    const QString &getScriptPath() const { return scriptPath; }

private:
    QString scriptPath;
};
