#pragma once
// Numbers of the configuration file that the writer, the readers and their
// tests share. A configuration file is untrusted input: its sizes and its
// nesting are bounded before and while it is read.

#include <QtGlobal>

namespace ConfigFormat
{

// "version" of the "config" element the writer produces.
inline constexpr int Version = 5;
// What a document carries before "version" is read (and what a root-less one keeps).
inline constexpr int VersionUnread = 1;

// A configuration file larger than this is refused before it is read.
inline constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;
// One map picture: its decoded bytes, and the Base64 text that can give them.
inline constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;
inline constexpr qint64 MaxPictureBase64 = (MaxPictureBytes + 2) / 3 * 4;
// Allocation limit (MiB) of the image reader that decodes and encodes map pictures.
inline constexpr int ImageAllocationLimitMiB = 256;
// Quality of the JPEG encodings of map pictures (the encoder's default).
inline constexpr int JpegQuality = 75;
// Elements nested deeper than this end the read.
inline constexpr int MaxDepth = 512;

// A cycle read without "delay" shows each entry this long (seconds).
inline constexpr int DefaultCycleDelay = 10;

// Window-group window types of the file.
inline constexpr int WindowTypeStream = 1;
inline constexpr int WindowTypeMosaic = 2;
inline constexpr int WindowTypeCycle = 3;
inline constexpr int WindowTypeMapImage = 4;

// Map item types of the file.
inline constexpr int ItemTypeStream = 1;
inline constexpr int ItemTypeDevice = 2;
inline constexpr int ItemTypeMapImage = 3;
inline constexpr int ItemTypeMosaic = 4;
inline constexpr int ItemTypeProgram = 5;

} // namespace ConfigFormat
