#pragma once
// The program-wide flags of the entry point and the start-up, and the input
// formats the client accepts from devices (set at start-up from the
// preferences). Written in the GUI thread before the threads that read them
// start; no lock.

#include <QStringList>

// The entry point runs the start-up again after the current run.
bool isRestartRequested();
void setRestartRequested(bool requested);

// One-shot permission to run a failed start-up once more.
bool canRetryStartup();
void clearStartupRetry();

// False keeps the media item manager from starting its server synchronisation.
bool isSyncThreadEnabled();
void setSyncThreadEnabled(bool enabled);

// Subsets of "MJPEG", "MxPEG", "H264", "VP8", "VP9" and of "PCMU", "PCMA", in that order.
QStringList &getAllowedVideoInputFormats();
void setAllowedVideoInputFormats(const QStringList &formats);
QStringList &getAllowedAudioInputFormats();
void setAllowedAudioInputFormats(const QStringList &formats);

namespace ProgramFlagsTesting
{
// Gives the start-up retry back; only the tests' global-state fixture calls it.
void restoreStartupRetry(bool allowed);
} // namespace ProgramFlagsTesting
