#pragma once
// Starting the program with the desktop session: an XDG autostart entry
// "<name>.desktop" under $XDG_CONFIG_HOME/autostart (~/.config/autostart when
// unset), whose Exec holds the quoted program path. The caller names the entry
// (the general configuration page uses "Talvenor-viewer") and turns a false
// result into its own message; nothing is logged here.

#include <QString>
#include <QStringList>

class QApplicationStartup
{
public:
    QApplicationStartup();
    virtual ~QApplicationStartup();

    void setName(const QString &name);
    bool isRegistered();
    // Registers the running program (QCoreApplication::applicationFilePath), no arguments.
    bool registerStartup();
    bool unregisterStartup();

    // The autostart folder and the entry's file path; empty for an unusable name.
    static QString autostartFolder();
    static QString entryPath(const QString &name);

    // True when the entry exists and its Exec is not empty.
    static bool readRunValue(const QString &name);
    // Writes the entry (created or replaced whole); Exec is the quoted program
    // path, a space, then the arguments, each quoted.
    static bool writeRunValue(const QString &name, const QString &programPath, const QString &arguments);
    // False when there was no entry.
    static bool deleteRunValue(const QString &name);

    // One argument quoted for Exec by the Desktop Entry rules, then escaped as
    // a string value (so a backslash in the argument is written as four).
    static QString quoteExecArgument(const QString &argument);
    // Exec value: the quoted program, a space, then each argument quoted and
    // separated by spaces; arguments is split like a command line.
    static QString execValue(const QString &programPath, const QString &arguments);
    // A string value of a desktop file with its line breaks, tabs and backslashes escaped.
    static QString escapeValue(const QString &value);

private:
    QString valueName;
};
