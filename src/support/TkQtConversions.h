#pragma once
// Texts and URLs across the border between the toolkit and Qt. The toolkit's
// encoding tag chooses Qt's conversion, so a text keeps its encoding both ways.
// Toolkit strings end at their first NUL: a QString holding one is cut there.
// Tag 1 (ASCII) and untagged texts convert as Latin-1, byte for byte, so that
// non-ASCII bytes wrongly tagged ASCII still come back unchanged.

#include "toolkit/core/String.h"
#include "toolkit/system/Url.h"

#include <QString>
#include <QUrl>

TkCore::String tkStringFromUtf8(const QString &text);
TkCore::String tkStringFromLatin1(const QString &text);
TkCore::String tkStringFromAscii(const QString &text);
// 2 Latin-1, 3 UTF-8, any other value ASCII (tag 1).
TkCore::String tkStringFromQString(const QString &text, int encoding);

// A null string gives an empty QString.
QString qStringFromTkString(const TkCore::String &text);
QString qStringFromCString(const char *text, int encoding);

// Scheme, user name, password, host, port, decoded path and query items in
// order (duplicates kept), all tagged UTF-8; the fragment is not carried.
TkCore::Url tkUrlFromQUrl(const QUrl &url);
QUrl qUrlFromTkUrl(const TkCore::Url &url);

// The request URI a stream of this address stores and sends, tagged UTF-8:
// path, query and fragment as written, a blank as %20; a local file's path as
// it names the file (blanks and '%' as they stand, no authority slashes).
TkCore::String tkRequestUriFromQUrl(const QUrl &url);
