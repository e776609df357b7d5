/*
 * Keeps the start-up flags and the accepted input formats in one Flags object, created with its
 * defaults on first use, which the functions read or write directly.
 */
#include "app/paths/ProgramFlags.h"

namespace
{

struct Flags {
    bool restartRequested = false;
    // Starts true and is not renewed by a restart request, so once cleared it stays cleared for
    // later runs in the same process.
    bool startupRetry = true;
    bool syncThreadEnabled = true;
    QStringList videoFormats;
    QStringList audioFormats;
};

Flags &flags()
{
    static Flags state;
    return state;
}

} // namespace

bool isRestartRequested()
{
    return flags().restartRequested;
}

void setRestartRequested(bool requested)
{
    flags().restartRequested = requested;
}

bool canRetryStartup()
{
    return flags().startupRetry;
}

void clearStartupRetry()
{
    flags().startupRetry = false;
}

bool isSyncThreadEnabled()
{
    return flags().syncThreadEnabled;
}

void setSyncThreadEnabled(bool enabled)
{
    flags().syncThreadEnabled = enabled;
}

// Returns the stored list itself, so a caller that edits it changes the accepted formats for
// everyone.
QStringList &getAllowedVideoInputFormats()
{
    return flags().videoFormats;
}

void setAllowedVideoInputFormats(const QStringList &formats)
{
    flags().videoFormats = formats;
}

QStringList &getAllowedAudioInputFormats()
{
    return flags().audioFormats;
}

void setAllowedAudioInputFormats(const QStringList &formats)
{
    flags().audioFormats = formats;
}

namespace ProgramFlagsTesting
{
void restoreStartupRetry(bool allowed)
{
    flags().startupRetry = allowed;
}
} // namespace ProgramFlagsTesting
