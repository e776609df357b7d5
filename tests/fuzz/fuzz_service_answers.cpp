// Reads arbitrary bytes as a site-directory sign-in answer and as a
// user-session authentication answer: a token found is the text of its
// element, and an identifier taken never holds a path.
#include "app/services/HarnelServiceController.h"
#include "app/services/UserSessionServiceController.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString token;
    if (HarnelServiceController::readToken(bytes, &token) &&
        !QString::fromUtf8(bytes).contains(QStringLiteral("<token>") + token + QStringLiteral("</token>")))
        std::abort();
    const QString uuid = UserSessionServiceController::readUuid(bytes, QString());
    if (UserSessionServiceController::isUuidShaped(uuid) &&
        (uuid.size() > UserSessionServiceController::MaxUuidLength || uuid.contains(u'/') || uuid.contains(u'.')))
        std::abort();
    return 0;
}
