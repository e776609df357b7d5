#include "database/QDbEvolution.h"

#include "toolkit/core/Log.h"

#include <QFile>

namespace
{

enum class LineKind { Version, Separator, LastVersion, DbUpdate, Comment, Statement };

LineKind classifyLine(const QString &line)
{
    if (line.startsWith(QLatin1String(QDbEvolution::VersionMarker)))
        return LineKind::Version;
    if (line.startsWith(QLatin1String(QDbEvolution::SeparatorMarker)))
        return LineKind::Separator;
    if (line.startsWith(QLatin1String(QDbEvolution::LastVersionMarker)))
        return LineKind::LastVersion;
    if (line.startsWith(QLatin1String(QDbEvolution::DbUpdateMarker)))
        return LineKind::DbUpdate;
    if (line.startsWith(QLatin1String("--")))
        return LineKind::Comment;
    return LineKind::Statement;
}

// The rest of a marker line without its line end (spaces stay).
QString markerValue(const QString &line, const char *marker)
{
    QString value = line.mid(int(qstrlen(marker)));
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

// Leading decimal number of one version part, 0 when there is none.
int versionPart(const QString &part)
{
    const QString text = part.trimmed();
    int end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

bool openScript(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        TkCore::logError("[DbEvolution] File could not be opened");
        return false;
    }
    return true;
}

} // namespace

QDbEvolution::QDbEvolution(const QString &path) : scriptPath(path) {}

QDbEvolution::~QDbEvolution() = default;

bool QDbEvolution::isInstalled()
{
    QString scratch;
    return getVersion(scratch);
}

bool QDbEvolution::createDatabase()
{
    TkCore::logInfo("[DbEvolution] Starting database creation");
    QFile file(scriptPath);
    if (!openScript(file))
        return false;

    QString versionToRecord;
    QString blockVersion;
    QString pendingUpdate;
    QString statement;
    bool blockComplete = false;
    bool result = true;

    while (!file.atEnd() && result) {
        const QString line = QString::fromUtf8(file.readLine());
        bool statementEnd = false;
        switch (classifyLine(line)) {
        case LineKind::Version:
            if (!blockVersion.isEmpty())
                blockComplete = true;
            blockVersion = markerValue(line, VersionMarker);
            if (versionToRecord.isEmpty())
                versionToRecord = blockVersion;
            statementEnd = true;
            break;
        case LineKind::Separator:
            statementEnd = true;
            break;
        case LineKind::DbUpdate:
            pendingUpdate = markerValue(line, DbUpdateMarker);
            statementEnd = true;
            break;
        case LineKind::LastVersion:
        case LineKind::Comment:
            break;
        case LineKind::Statement:
            if (!line.trimmed().isEmpty())
                statement += line;
            break;
        }
        if (file.atEnd()) {
            blockComplete = true;
            statementEnd = true;
        }
        if (!statementEnd)
            continue;

        if (!statement.isEmpty()) {
            const QString text = statement;
            statement.clear();
            if (!execute(text)) {
                TkCore::logError("[DbEvolution] Cannot execute query %s", text.toUtf8().constData());
                result = false;
            }
        }
        if (result && !pendingUpdate.isEmpty()) {
            const QString update = pendingUpdate;
            pendingUpdate.clear();
            if (!onDbUpdate(update)) {
                TkCore::logError("[DbEvolution] Cannot execute update version %s", update.toUtf8().constData());
                result = false;
            }
        }
        if (result && blockComplete && versionToRecord.isEmpty()) {
            // A script without any block records nothing.
            blockComplete = false;
        } else if (result && blockComplete) {
            TkCore::logInfo("[DbEvolution] Database version %s installed", versionToRecord.toUtf8().constData());
            // A version that is not stored would leave a database that runs
            // every block again at each start: the creation fails instead.
            if (!setVersion(versionToRecord)) {
                TkCore::logError("[DbEvolution] Cannot store version %s", versionToRecord.toUtf8().constData());
                result = false;
            }
            versionToRecord = blockVersion;
            blockComplete = false;
        }
    }
    file.close();
    return result;
}

bool QDbEvolution::upgradeDatabase()
{
    QFile file(scriptPath);
    if (!openScript(file))
        return false;

    QString currentVersion;
    if (!getVersion(currentVersion)) {
        TkCore::logError("[DbEvolution] Cannot get version");
        return false;
    }
    TkCore::logInfo("[DbEvolution] Current database version is %s", currentVersion.toUtf8().constData());

    QString pendingVersion;
    QString blockVersion;
    bool newerSeen = false;
    bool pendingNewer = false;
    QString pendingUpdate;
    QString statement;
    bool blockComplete = false;
    bool result = true;

    while (!file.atEnd() && result) {
        const QString line = QString::fromUtf8(file.readLine());
        bool statementEnd = false;
        switch (classifyLine(line)) {
        case LineKind::Version:
            if (!blockVersion.isEmpty())
                blockComplete = true;
            blockVersion = markerValue(line, VersionMarker);
            if (compareVersions(currentVersion, blockVersion) < 0)
                newerSeen = true;
            if (pendingVersion.isEmpty()) {
                pendingVersion = blockVersion;
                pendingNewer = newerSeen;
            }
            statementEnd = true;
            break;
        case LineKind::Separator:
            statementEnd = true;
            break;
        case LineKind::DbUpdate:
            pendingUpdate = markerValue(line, DbUpdateMarker);
            statementEnd = true;
            break;
        case LineKind::LastVersion:
        case LineKind::Comment:
            break;
        case LineKind::Statement:
            if (!line.trimmed().isEmpty())
                statement += line;
            break;
        }
        if (file.atEnd()) {
            blockComplete = true;
            statementEnd = true;
        }
        if (!statementEnd)
            continue;

        if (!statement.isEmpty()) {
            const QString text = statement;
            statement.clear();
            if (pendingNewer) {
                onVersion(pendingVersion);
                if (!execute(text)) {
                    TkCore::logError("[DbEvolution] Cannot execute query %s", text.toUtf8().constData());
                    result = false;
                }
            }
        }
        if (result && !pendingUpdate.isEmpty()) {
            const QString update = pendingUpdate;
            pendingUpdate.clear();
            if (!onDbUpdate(update)) {
                TkCore::logError("[DbEvolution] Cannot execute update version %s", update.toUtf8().constData());
                result = false;
            }
        }
        if (result && blockComplete) {
            if (pendingNewer) {
                result = setVersion(pendingVersion);
                if (result)
                    TkCore::logInfo("[DbEvolution] Installed database version %s", pendingVersion.toUtf8().constData());
            }
            pendingVersion = blockVersion;
            pendingNewer = newerSeen;
            blockComplete = false;
        }
    }
    file.close();
    return result;
}

QStringList QDbEvolution::scriptVersions(const QString &path, bool *ok)
{
    QStringList versions;
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (ok)
        *ok = opened;
    if (!opened)
        return versions;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        if (classifyLine(line) == LineKind::Version)
            versions.append(markerValue(line, VersionMarker));
    }
    return versions;
}

QString QDbEvolution::lastScriptVersion() const
{
    const QStringList versions = scriptVersions(scriptPath);
    return versions.isEmpty() ? QString() : versions.last();
}

int QDbEvolution::compareVersionTexts(const QString &a, const QString &b)
{
    const QStringList partsA = a.split(QLatin1Char('.'));
    const QStringList partsB = b.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        const int x = i < partsA.size() ? versionPart(partsA[i]) : 0;
        const int y = i < partsB.size() ? versionPart(partsB[i]) : 0;
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}
