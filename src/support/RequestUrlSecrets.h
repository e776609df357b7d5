#pragma once
// A stream's request URL in the configuration file and in the local database.
// Its user information and the query items whose names the log masking takes
// for secrets leave the URL and travel beside it, ciphered as the passwords
// are: neither holds a credential in clear, and an older reader gets the URL
// without them.
// Both are cut from the text as it stands (nothing decoded or rebuilt), so
// that joining the two parts gives the URL back byte for byte.

#include <QString>

namespace RequestUrlSecrets
{

struct Split {
    // The URL without its user information and secret query items.
    QString publicUrl;
    // What was taken out, with the places it came from; empty when nothing was.
    QString secrets;
};

Split split(const QString &url);

// The URL with the secrets put back where they were taken from. False (and
// *url left as it was) when secrets is not a text split() gives, or when the
// URL has no place for the user information (none of "scheme://", or user
// information of its own).
bool join(const QString &publicUrl, const QString &secrets, QString *url);

} // namespace RequestUrlSecrets
