#pragma once
// The screencast video backup: the pictures of one session folder of the
// screencast folder become one motion-JPEG AVI file inside that folder.

#include <QString>

#include <cstdint>

namespace VideoBackup
{

// The working file is finished once the writer reports more than this many
// bytes before a picture is added (AVI sizes are 32-bit counts).
constexpr uint64_t DefaultMaxBytes = 3999999999ULL;
// Longest session name, in UTF-8 bytes (one file-name component).
constexpr int MaxFolderNameBytes = 255;
// Every picture is declared with this frame size.
constexpr int PictureWidth = 1024;
constexpr int PictureHeight = 800;

constexpr char WorkingFileName[] = "output.avi.part";
constexpr char PictureFilter[] = "*.jpg";

// The size limit in force; tests lower it.
uint64_t maxBytes();
void setMaxBytes(uint64_t bytes);

// True for one plain path component: not empty, no "/" or "\", no control
// character, not "." or "..", at most MaxFolderNameBytes bytes. Session names
// come from the partner system and become folder names.
bool isPlainFolderName(const QString &name);

// The result file of a session folder: "%0.avi" with the folder name.
QString resultFileName(const QString &folderName);

// The time stamp a picture's name carries: seconds in characters 0 to 9,
// microseconds in 11 to 16; text that is not a number reads as 0.
void pictureTime(const QString &fileName, int32_t *seconds, int32_t *microseconds);

} // namespace VideoBackup
