/*
 * Registers the running program for session start by writing, checking or deleting one desktop
 * entry file. The instance methods hand the name kept by setName to the static ones, which locate
 * the file through entryPath; until a usable name is set they return false. On the way into the
 * file the Exec value passes two layers, quoting for the command line and then escaping for the
 * file format.
 */
#include "support/QApplicationStartup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace
{

const QString EntrySuffix = QStringLiteral(".desktop");
// An autostart entry is a few lines; anything bigger is not ours to read.
constexpr qint64 MaxEntrySize = 1024 * 1024;

// The name becomes a single file name inside the autostart folder. A slash or ".." could lead out
// of that folder, and a NUL would cut the path short in system calls.
bool usableName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString programPath()
{
    // applicationFilePath needs an application object; without one the process's own link in /proc
    // gives the path. If that is empty too, registerStartup fails instead of writing an entry with
    // no program.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// The value of key in the [Desktop Entry] group; null when absent.
QString desktopEntryValue(const QByteArray &content, const QString &key)
{
    bool inEntry = false;
    const QList<QByteArray> lines = content.split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches the state off, so an Exec under "[Desktop Action
            // New]" is not taken for the entry's own.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the first "=" splits the line: "Exec=a --b=c" yields "a --b=c". The first matching
        // line wins, and a line that begins with "=" has no key and is passed over.
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

} // namespace

QApplicationStartup::QApplicationStartup() = default;

QApplicationStartup::~QApplicationStartup() = default;

void QApplicationStartup::setName(const QString &name)
{
    valueName = name;
}

bool QApplicationStartup::isRegistered()
{
    return readRunValue(valueName);
}

bool QApplicationStartup::registerStartup()
{
    const QString program = programPath();
    if (program.isEmpty())
        return false;
    return writeRunValue(valueName, program, QString());
}

bool QApplicationStartup::unregisterStartup()
{
    return deleteRunValue(valueName);
}

QString QApplicationStartup::autostartFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString QApplicationStartup::entryPath(const QString &name)
{
    if (!usableName(name))
        return QString();
    return autostartFolder() + QLatin1Char('/') + name + EntrySuffix;
}

bool QApplicationStartup::readRunValue(const QString &name)
{
    const QString path = entryPath(name);
    if (path.isEmpty())
        return false;
    QFile file(path);
    // A file that cannot be opened or is too big counts as not registered, the same as a missing
    // one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxEntrySize)
        return false;
    const QString exec = desktopEntryValue(file.read(MaxEntrySize), QStringLiteral("Exec"));
    return !exec.isEmpty();
}

bool QApplicationStartup::writeRunValue(const QString &name, const QString &programPath, const QString &arguments)
{
    const QString path = entryPath(name);
    if (path.isEmpty() || programPath.isEmpty())
        return false;
    if (!QDir().mkpath(autostartFolder()))
        return false;
    const QString displayName =
        QCoreApplication::applicationName().isEmpty() ? name : QCoreApplication::applicationName();
    QString content;
    content += QStringLiteral("[Desktop Entry]\n");
    content += QStringLiteral("Type=Application\n");
    // Without the escaping, a line break in the name would start a new line of the entry and could
    // add a key.
    content += QStringLiteral("Name=") + escapeValue(displayName) + QLatin1Char('\n');
    content += QStringLiteral("Exec=") + execValue(programPath, arguments) + QLatin1Char('\n');
    content += QStringLiteral("Terminal=false\n");
    content += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    // QSaveFile writes to a temporary file that replaces the entry at commit, so a failure leaves
    // the old entry as it was. commit also returns false after a failed write, which covers the
    // unchecked result of write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content.toUtf8());
    return file.commit();
}

bool QApplicationStartup::deleteRunValue(const QString &name)
{
    const QString path = entryPath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}

QString QApplicationStartup::quoteExecArgument(const QString &argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 8);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        // These four characters keep a meaning inside double quotes, so each gets a backslash in
        // front.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // A literal percent sign is doubled, or it would read as a field code.
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    // A reader undoes the layers in reverse, string escapes first and quoting second. The argument
    // $5 is "\$5" after quoting and stands in the file as "\\$5".
    return escapeValue(quoted);
}

QString QApplicationStartup::execValue(const QString &programPath, const QString &arguments)
{
    // Empty arguments split into no parts, and the value then ends with this space.
    QString exec = quoteExecArgument(programPath) + QLatin1Char(' ');
    // splitCommand honours double quotes: --dir "a b" gives the two parts --dir and a b, and the
    // second keeps its space because it is quoted again.
    const QStringList parts = QProcess::splitCommand(arguments);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            exec += QLatin1Char(' ');
        exec += quoteExecArgument(parts[i]);
    }
    return exec;
}

QString QApplicationStartup::escapeValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    // One pass over the input, so a backslash added for one character is not escaped again by a
    // later step.
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
