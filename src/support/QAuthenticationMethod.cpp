/*
 * Looks into Qt's private authenticator data, which ties it to Qt's private headers; a missing
 * authenticator or an undecided method counts as Basic.
 */
#include "support/QAuthenticationMethod.h"

#include <QAuthenticator>
#include <QtNetwork/private/qauthenticator_p.h>

namespace QAuthenticationMethod
{

bool isBasicChallenge(QAuthenticator *authenticator)
{
    if (!authenticator)
        return true;
    const QAuthenticatorPrivate *d = QAuthenticatorPrivate::getPrivate(*authenticator);
    return !d || d->method == QAuthenticatorPrivate::Basic || d->method == QAuthenticatorPrivate::None;
}

} // namespace QAuthenticationMethod
