#include "support/QFileShortcut.h"

#include "support/QApplicationStartup.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QFileShortcut::~QFileShortcut() = default;

bool QFileShortcut::createShortcut(const QString &target, const QString &arguments, const QString &workingFolder,
                                   const QString &iconPath, const QString &linkPath)
{
    return create(target, arguments, workingFolder, QString(), iconPath, linkPath) == Success;
}

int QFileShortcut::create(const QString &target, const QString &arguments, const QString &workingFolder,
                          const QString &description, const QString &iconPath, const QString &linkPath)
{
    const QFileInfo link(linkPath);
    if (target.isEmpty() || linkPath.isEmpty() || !link.absoluteDir().exists())
        return Failure;
    QString content;
    content += QStringLiteral("[Desktop Entry]\n");
    content += QStringLiteral("Type=Application\n");
    content += QStringLiteral("Name=") + QApplicationStartup::escapeValue(link.completeBaseName()) + QLatin1Char('\n');
    if (!description.isEmpty())
        content += QStringLiteral("Comment=") + QApplicationStartup::escapeValue(description) + QLatin1Char('\n');
    content += QStringLiteral("Exec=") + QApplicationStartup::execValue(target, arguments) + QLatin1Char('\n');
    if (!workingFolder.isEmpty())
        content += QStringLiteral("Path=") + QApplicationStartup::escapeValue(workingFolder) + QLatin1Char('\n');
    if (!iconPath.isEmpty())
        content += QStringLiteral("Icon=") + QApplicationStartup::escapeValue(iconPath) + QLatin1Char('\n');
    content += QStringLiteral("Terminal=false\n");

    QSaveFile file(linkPath);
    if (!file.open(QIODevice::WriteOnly))
        return Failure;
    file.write(content.toUtf8());
    // Desktops start only launchers marked executable.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return file.commit() ? Success : Failure;
}
