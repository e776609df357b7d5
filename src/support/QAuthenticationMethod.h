#pragma once
// Which method Qt chose to answer a server's challenge: the public API does
// not tell Basic from Digest, and Basic may not be sent everywhere.

class QAuthenticator;

namespace QAuthenticationMethod
{
// True for Basic, and when the method cannot be told.
bool isBasicChallenge(QAuthenticator *authenticator);
} // namespace QAuthenticationMethod
