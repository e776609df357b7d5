/*
 * Runs a script cut into version blocks through the virtual calls that a subclass supplies.
 * ScriptSteps reads the open file line by line and hands createDatabase and upgradeDatabase one
 * step per statement end; at a version marker the step carries the text of the block that is
 * ending together with the version of the block that starts. Both loops therefore hold the ending
 * block's version in a local variable and store it with setVersion after that block's last
 * statement and update succeeded. The first failure stops the loop, and nothing here takes back
 * versions stored by then.
 */
#include "database/QDbEvolution.h"

#include "toolkit/core/Log.h"

#include <QFile>

namespace
{

enum class LineKind { Version, Separator, LastVersion, DbUpdate, Comment, Statement };

// The four markers begin with "--" themselves, so the plain comment test has to come after them or
// it would swallow them. Only the first column counts: an indented "--" line is statement text.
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
    // "7-beta" gives 7, "-1" gives -1 and "beta" gives 0. A number too large for an int makes
    // toInt fail and also reads as 0.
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

// The script a step at a time: a step ends at each marker line and at the
// end of the file, and carries what was read since the last one.
class ScriptSteps
{
public:
    struct Step {
        QString statement; // the statement lines read, or ""
        QString update;    // the update a marker asked for, or ""
        QString version;   // the block a version marker began, or ""
        // Set when the open block has ended, at the next version marker or at the end of the file.
        // A separator or update marker ends a step while its block goes on.
        bool blockComplete = false;
    };

    // Keeps a reference and reads from the current position, so the file must already be open and
    // must outlive this object.
    explicit ScriptSteps(QFile &file) : m_file(file) {}

    // False at the end of the file.
    bool next(Step &step)
    {
        step = Step();
        while (!m_file.atEnd()) {
            const QString line = QString::fromUtf8(m_file.readLine());
            bool end = false;
            switch (classifyLine(line)) {
            case LineKind::Version:
                // The first version marker has no block before it, so m_inBlock is still false and
                // nothing is reported as complete.
                step.blockComplete = m_inBlock;
                m_inBlock = true;
                step.version = markerValue(line, QDbEvolution::VersionMarker);
                end = true;
                break;
            case LineKind::Separator:
                end = true;
                break;
            case LineKind::DbUpdate:
                step.update = markerValue(line, QDbEvolution::DbUpdateMarker);
                end = true;
                break;
            // These lines add no text and do not end the step, so a statement may continue across
            // them.
            case LineKind::LastVersion:
            case LineKind::Comment:
                break;
            case LineKind::Statement:
                // Lines keep their line ends, so a statement of several lines reaches execute as
                // one string. Dropping blank lines leaves the text empty between two markers in a
                // row.
                if (!line.trimmed().isEmpty())
                    step.statement += line;
                break;
            }
            // No marker follows the last block, so the end of the file completes it. This also
            // happens in a script without blocks, which is why callers check that they have a
            // version.
            if (m_file.atEnd())
                step.blockComplete = true;
            if (end || m_file.atEnd())
                return true;
        }
        return false;
    }

private:
    QFile &m_file;
    bool m_inBlock = false;
};

// An empty text counts as success, because many steps end at a marker with nothing to run.
bool runStatement(QDbEvolution &evolution, const QString &text)
{
    if (text.isEmpty() || evolution.execute(text))
        return true;
    TkCore::logError("[DbEvolution] Cannot execute query %s", text.toUtf8().constData());
    return false;
}

bool runUpdate(QDbEvolution &evolution, const QString &update)
{
    if (update.isEmpty() || evolution.onDbUpdate(update))
        return true;
    TkCore::logError("[DbEvolution] Cannot execute update version %s", update.toUtf8().constData());
    return false;
}

} // namespace

QDbEvolution::QDbEvolution(const QString &path) : scriptPath(path) {}

QDbEvolution::~QDbEvolution() = default;

bool QDbEvolution::isInstalled()
{
    // The version text is not needed here: whether getVersion can read one is the whole answer.
    QString scratch;
    return getVersion(scratch);
}

bool QDbEvolution::createDatabase()
{
    TkCore::logInfo("[DbEvolution] Starting database creation");
    QFile file(scriptPath);
    if (!openScript(file))
        return false;

    // The version of the block being run, stored once the block is done.
    QString versionToRecord;
    // With blocks 1.0 and 1.1, the first step makes both variables 1.0. The step at the 1.1 marker
    // carries the text of 1.0 and sets blockVersion to 1.1; once the text has run, 1.0 is stored
    // and versionToRecord moves on to 1.1, which the end of the file then stores.
    QString blockVersion;
    ScriptSteps steps(file);
    ScriptSteps::Step step;
    bool result = true;
    while (result && steps.next(step)) {
        if (!step.version.isEmpty()) {
            blockVersion = step.version;
            if (versionToRecord.isEmpty())
                versionToRecord = blockVersion;
        }
        result = runStatement(*this, step.statement) && runUpdate(*this, step.update);
        if (!result || !step.blockComplete || versionToRecord.isEmpty())
            continue; // a script without any block records nothing
        TkCore::logInfo("[DbEvolution] Database version %s installed", versionToRecord.toUtf8().constData());
        // A version that is not stored would leave a database that runs
        // every block again at each start: the creation fails instead.
        if (!setVersion(versionToRecord)) {
            TkCore::logError("[DbEvolution] Cannot store version %s", versionToRecord.toUtf8().constData());
            result = false;
        }
        versionToRecord = blockVersion;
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

    // The block being read and whether it, or one before it, is newer than
    // the database: from the first newer block on, every block runs.
    QString pendingVersion;
    // With 1.1 stored and blocks 1.0, 1.1 and 1.2, the step at the 1.2 marker sets newerSeen, but
    // pendingNewer still describes 1.1, so the text of 1.1 is skipped. Only then does 1.2 become
    // pending, and its text runs at the next step.
    bool pendingNewer = false;
    bool newerSeen = false;
    ScriptSteps steps(file);
    ScriptSteps::Step step;
    bool result = true;
    while (result && steps.next(step)) {
        // The first marker ends no block, so its version becomes pending at once. Later ones must
        // wait until the ending block has been dealt with below.
        const bool firstBlock = pendingVersion.isEmpty();
        if (!step.version.isEmpty() && compareVersions(currentVersion, step.version) < 0)
            newerSeen = true;
        if (!step.version.isEmpty() && firstBlock) {
            pendingVersion = step.version;
            pendingNewer = newerSeen;
        }
        if (!step.statement.isEmpty() && pendingNewer) {
            // Called before each statement text that runs, so a block with separators announces
            // its version several times.
            onVersion(pendingVersion);
            result = runStatement(*this, step.statement);
        }
        result = result && runUpdate(*this, step.update);
        if (!result || !step.blockComplete)
            continue;
        if (pendingNewer) {
            result = setVersion(pendingVersion);
            if (result)
                TkCore::logInfo("[DbEvolution] Installed database version %s", pendingVersion.toUtf8().constData());
        }
        // Moving on before setVersion would store the new block's version before its statements
        // had run.
        if (!step.version.isEmpty()) {
            pendingVersion = step.version;
            pendingNewer = newerSeen;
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
    // Lets a caller tell an unreadable script from one without blocks; both return an empty list.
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
