/*
 * Exchanges a user's configuration with a server as versioned datasets: one XML configuration plus
 * maps, an alarm sound and overview pictures. loadConfig takes the latest dataset and brings local
 * files up to date, while saveConfig declares all files by checksum, uploads the contents the
 * server lacks and then finalizes. Checksums are taken over plain contents, whereas the local
 * copies of maps, sounds and overviews are stored enciphered, so each comparison deciphers first.
 * authenticate supplies the identifier that names the user's folders, so it belongs before either
 * transfer. The configuration date has its own mutex; the other members are used without one here.
 */
#include "app/services/UserSessionServiceController.h"

#include "app/paths/AppIdentity.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "model/MapImage.h"
#include "model/Preferences.h"
#include "model/UserSessionDataset.h"
#include "records/DatasetParsers.h"
#include "support/QError.h"
#include "support/QFileDownloader.h"
#include "support/QStringCipher.h"
#include "support/SecretSettings.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/Url.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtGlobal>

namespace
{

// The context has to equal the one in the QT_TRANSLATE_NOOP marks below; with a different one the
// lookup finds nothing and returns the source text.
QString translated(const char *text)
{
    return QCoreApplication::translate("UserSessionServiceController", text);
}

// Returns the bytes by value, so constData() in a log call stays valid until that whole statement
// ends.
QByteArray forLog(const QUrl &url)
{
    return QByteArray(tkUrlFromQUrl(url).toString(TkCore::Url::ForLog).c_str());
}

// Replaces any query the address had; the result carries exactly this one pair. The address is
// taken by value, so the caller's copy is unchanged.
QUrl withQuery(QUrl url, const char *key, const QString &value)
{
    QUrlQuery query;
    query.addQueryItem(QString::fromLatin1(key), value);
    url.setQuery(query);
    return url;
}

// Writes into the element last started, so it must run before any text or child is written there.
// It is shared by the document that only announces files and those that carry contents, which
// keeps both descriptions identical.
void writeFileAttributes(QXmlStreamWriter *writer, const UserSessionDatasetFile &file)
{
    writer->writeAttribute(QStringLiteral("filename"), file.getFileName());
    writer->writeAttribute(QStringLiteral("checksum"), file.getChecksum());
    writer->writeAttribute(QStringLiteral("datatype"), file.getDataType());
    writer->writeAttribute(QStringLiteral("filetype"), file.getFileType());
}

void writeFileWithContents(QXmlStreamWriter *writer, const UserSessionDatasetFile &file)
{
    writer->writeStartElement(QStringLiteral("dataset_file"));
    writeFileAttributes(writer, file);
    // The contents are arbitrary bytes, which XML text cannot hold; Base64 is pure ASCII, so the
    // Latin-1 conversion loses nothing.
    writer->writeCharacters(QString::fromLatin1(file.getContents().toBase64()));
    writer->writeEndElement();
}

QString noConfigurationMessage()
{
    return translated(
        QT_TRANSLATE_NOOP("UserSessionServiceController",
                          "None configuration file found for this user.\nPlease contact your administrator"));
}

bool isDecimal(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Compared with ASCII '0' to '9' on purpose: QChar::isDigit would also accept digits of
        // other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The deciphered contents of a per-user file; false when it cannot be read.
bool readDeciphered(const QString &path, QStringCipher *cipher, QByteArray *plain, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    const QByteArray stored = file.readAll();
    *plain = cipher->decryptToByteArray(stored);
    // The cipher reports failure through errorCode and not through its return value, so this test
    // must follow each decryption. By then plain has already been overwritten; a caller must not
    // use it after false.
    if (cipher->errorCode != QStringCipher::NoError) {
        if (reason)
            *reason = QStringLiteral("cannot be deciphered");
        return false;
    }
    return true;
}

QSharedPointer<UserSessionDatasetFile> makeFile(const QString &name, const QString &fileType, const char *dataType,
                                                const QByteArray &contents)
{
    QSharedPointer<UserSessionDatasetFile> file = UserSessionDatasetFile::create();
    file->setFileName(name);
    file->setFileType(fileType);
    file->setDataType(QString::fromLatin1(dataType));
    file->setContents(contents);
    // Taken over the plain contents. saveConfig later finds the local file again by this value,
    // and loadConfig compares it with a deciphered copy.
    file->setChecksum(UserSessionServiceController::checksumOf(contents));
    return file;
}

} // namespace

UserSessionServiceController::UserSessionServiceController(const QUrl &server, UserSessionConfigurationAccess access)
    : server(server), access(std::move(access))
{
}

UserSessionServiceController::~UserSessionServiceController() = default;

QDateTime UserSessionServiceController::getConfigurationDate() const
{
    // The copy to return is made before the locker is destroyed, so a concurrent
    // setConfigurationDate cannot be seen half done.
    QMutexLocker locker(&dateLock);
    return configurationDate;
}

void UserSessionServiceController::setConfigurationDate(const QDateTime &date)
{
    QMutexLocker locker(&dateLock);
    configurationDate = date;
}

QUrl UserSessionServiceController::requestUrl(const char *path) const
{
    // Works on a copy of the server address: scheme, host, port and any user information stay,
    // while path and query are replaced. A query in the configured address therefore never reaches
    // a request.
    QUrl url = server;
    url.setPath(QString::fromLatin1(path));
    url.setQuery(QString());
    return url;
}

// Returns the status code and leaves its judgement to the caller. Unlike a body-on-success call,
// it fills answer whatever the status, so an error page can be in it.
int UserSessionServiceController::perform(const QUrl &url, int method, const QByteArray &body, QByteArray *answer)
{
    TkCore::HttpRequest request(tkUrlFromQUrl(url), method);
    request.setTimeout(RequestTimeoutMs);
    // The body is sent for POST only; with another method it is silently ignored, and the GET
    // callers pass an empty one.
    if (method == TkCore::HttpRequest::MethodPost)
        request.setBody(body.constData(), uint32_t(body.size()));
    TkCore::HttpResponse response;
    const int code = TkCore::IHttpConnector::performDefault(&request, &response);
    if (answer) {
        *answer = QByteArray(reinterpret_cast<const char *>(response.constBody().constData()),
                             qsizetype(response.constBody().size()));
        // The connector may end its buffer with a NUL.
        if (answer->endsWith('\0'))
            answer->chop(1);
    }
    return code;
}

// Gives success or failure without a status code, so its callers cannot choose a message with
// statusMessage as checkService and authenticate do. The answer is written only on success.
bool UserSessionServiceController::download(const QUrl &url, QByteArray *answer)
{
    qDebug("[UserSessionServiceController] Downloading the file : %s", forLog(url).constData());
    QFileDownloader downloader(url);
    if (downloader.download(0) != 0) {
        qCritical("[UserSessionServiceController] Error to download the file");
        return false;
    }
    *answer = downloader.data();
    return true;
}

// Only a sign-in explains 401 and 403 as a matter of credentials. For any other request they leave
// the switch and get the general text: 403 with authenticating false ends in "(response code:
// 403)".
QString UserSessionServiceController::statusMessage(int code, bool authenticating) const
{
    switch (code) {
    case 500:
        return translated(QT_TRANSLATE_NOOP("UserSessionServiceController", "Server is unavailable, maybe starting."));
    case 404:
        return translated(
            QT_TRANSLATE_NOOP("UserSessionServiceController", "No user session service found on this server."));
    case 403:
        if (authenticating)
            return translated(QT_TRANSLATE_NOOP("UserSessionServiceController",
                                                "The credentials entered has no permission for this action."));
        break;
    case 401:
        if (authenticating)
            return translated(QT_TRANSLATE_NOOP("UserSessionServiceController", "The credentials are invalid."));
        break;
    case -1:
        return translated(QT_TRANSLATE_NOOP("UserSessionServiceController",
                                            "Server is unreachable. Maybe a problem with your connection."));
    default:
        break;
    }
    return translated(QT_TRANSLATE_NOOP("UserSessionServiceController",
                                        "Unknown error during authentication of user (response code: %0)"))
        .arg(QString::number(code));
}

bool UserSessionServiceController::checkService(QError *error)
{
    const QUrl url = requestUrl(StatusPath);
    qDebug("[UserSessionServiceController] Initiating connection to %s", forLog(url).constData());
    QByteArray answer;
    const int code = perform(url, TkCore::HttpRequest::MethodGet, QByteArray(), &answer);
    if (code == 200) {
        // A 200 alone proves only that some web server answered; the marker in the body shows that
        // it is this service. Without it the user gets the same text as for a 404.
        if (answer.contains(ServiceMarker))
            return true;
        if (error)
            error->setMessage(translated(
                QT_TRANSLATE_NOOP("UserSessionServiceController", "No user session service found on this server.")));
        return false;
    }
    qCritical("[UserSessionServiceController] Error for authenticate user %s (error=%d)",
              getUserName().toUtf8().constData(), code);
    if (error)
        error->setMessage(statusMessage(code, false));
    return false;
}

// Checks the length and the characters, not the grouping of a UUID. That is enough for its use as
// a folder name: neither a dot nor a path separator can pass.
bool UserSessionServiceController::isUuidShaped(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxUuidLength)
        return false;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts; the limit of 128 keeps the ASCII ones.
        if (!(c.isDigit() && c.unicode() < 128) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// Reads the text that stands before a closing uuid element. With several such elements the last
// one wins, and with none the previous value comes back. A parse error ends the loop but keeps
// what was found up to there.
QString UserSessionServiceController::readUuid(const QByteArray &answer, const QString &previous)
{
    QXmlStreamReader reader(answer);
    QString text;
    QString found = previous;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters)
            text = reader.text().toString();
        else if (token == QXmlStreamReader::EndElement && reader.name() == u"uuid")
            found = text;
    }
    return found;
}

bool UserSessionServiceController::authenticate(QError *error)
{
    const QUrl url = requestUrl(AuthenticatePath);
    qDebug("[UserSessionServiceController] Initiating connection to %s", forLog(url).constData());
    QByteArray answer;
    const int code = perform(url, TkCore::HttpRequest::MethodGet, QByteArray(), &answer);
    if (code != 200) {
        qCritical("[UserSessionServiceController] Error for authenticate user %s (error=%d)",
                  getUserName().toUtf8().constData(), code);
        if (error)
            error->setMessage(statusMessage(code, true));
        return false;
    }
    // Passing the current identifier means a repeated sign-in still succeeds when the answer has
    // no uuid element. On the first sign-in the previous value is empty and the shape check below
    // refuses it.
    const QString found = readUuid(answer, uuid);
    // The identifier names the user's folders: anything else is refused.
    if (!isUuidShaped(found)) {
        if (!found.isEmpty())
            qWarning("[UserSessionServiceController] The server's user identifier is not a UUID");
        if (error)
            error->setMessage(translated(QT_TRANSLATE_NOOP(
                "UserSessionServiceController", "Cannot retrieve universally unique identifier for this user")));
        return false;
    }
    // Assigned only after the check, so a refused answer leaves the earlier identifier, and with
    // it the user's folders, in place.
    uuid = found;
    return true;
}

// True means the answer was parsed, not that there is a list: datasets may be null afterwards, and
// the caller has to test it as loadConfig does.
bool UserSessionServiceController::listDatasets(QSharedPointer<UserSessionDatasetList> *datasets)
{
    QByteArray answer;
    if (!download(withQuery(requestUrl(ListPath), "application_key", QString::fromLatin1(AppIdentity::ApplicationKey)),
                  &answer))
        return false;
    QXmlStreamReader reader(answer);
    DatasetListParser parser;
    if (!parser.parse(&reader)) {
        qCritical("[UserSessionServiceController] Error to parse the content");
        return false;
    }
    *datasets = parser.getDatasetList();
    if (!*datasets)
        qDebug("[UserSessionServiceController] No dataset retrieved");
    else
        qDebug("[UserSessionServiceController] Number of datasets retrieved is %d", int((*datasets)->size()));
    return true;
}

// As with listDatasets, a parsed answer without a dataset is still true, with a null pointer in
// dataset.
bool UserSessionServiceController::getDataset(QSharedPointer<UserSessionDataset> *dataset)
{
    QByteArray answer;
    if (!download(requestUrl(GetPath), &answer))
        return false;
    QXmlStreamReader reader(answer);
    DatasetParser parser;
    if (!parser.parse(&reader)) {
        qCritical("[UserSessionServiceController] Error to parse the content");
        return false;
    }
    *dataset = parser.getDataset();
    qDebug(*dataset ? "[UserSessionServiceController] One dataset has been retrieved"
                    : "[UserSessionServiceController] No dataset retrieved");
    return true;
}

// Stricter than getDataset: an answer without a file is a failure, so after true the pointer can
// be used directly. The error argument is never filled.
bool UserSessionServiceController::getDatasetFile(uint32_t fileId, QSharedPointer<UserSessionDatasetFile> *file,
                                                  QError *)
{
    QByteArray answer;
    if (!download(withQuery(requestUrl(GetFilePath), "dataset_file_id", QString::number(fileId)), &answer))
        return false;
    QXmlStreamReader reader(answer);
    DatasetFileParser parser;
    if (!parser.parse(&reader)) {
        qCritical("[UserSessionServiceController] Error to parse the content");
        return false;
    }
    *file = parser.getDatasetFile();
    if (!*file) {
        qDebug("[UserSessionServiceController] No dataset file retrieved");
        return false;
    }
    qDebug("[UserSessionServiceController] One dataset file has been retrieved");
    return true;
}

// Announces the files by name, checksum and types only. The contents follow in a later request,
// and only for files the server reports as missing.
QByteArray UserSessionServiceController::datasetCreateDocument(const QSharedPointer<UserSessionDataset> &dataset)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("dataset_create"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writer.writeStartElement(QStringLiteral("dataset"));
    writer.writeAttribute(QStringLiteral("application_version"), dataset->getApplicationVersion());
    for (const auto &file : *dataset->getFiles()) {
        // An empty element closes itself, so it gets no writeEndElement. The two calls after the
        // loop close dataset and dataset_create.
        writer.writeEmptyElement(QStringLiteral("dataset_file"));
        writeFileAttributes(&writer, *file);
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return body;
}

QByteArray UserSessionServiceController::datasetAddFileDocument(const QSharedPointer<UserSessionDatasetFile> &file)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("dataset_add_file"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writeFileWithContents(&writer, *file);
    writer.writeEndElement();
    writer.writeEndDocument();
    return body;
}

QByteArray
UserSessionServiceController::datasetAddFilesDocument(const QSharedPointer<UserSessionDatasetFileList> &files)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("dataset_add_files"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    // Null and empty lists give the same valid document, a root element without files.
    if (files) {
        for (const auto &file : *files)
            writeFileWithContents(&writer, *file);
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return body;
}

// After true, created is not null; an answer that parses but holds no dataset counts as a failure.
// saveConfig relies on this when it walks the created files.
bool UserSessionServiceController::createDataset(const QSharedPointer<UserSessionDataset> &request,
                                                 QSharedPointer<UserSessionDataset> *created, QError *)
{
    const QUrl url =
        withQuery(requestUrl(CreatePath), "application_key", QString::fromLatin1(AppIdentity::ApplicationKey));
    qDebug("[UserSessionServiceController::createDataset] Execute query : %s", forLog(url).constData());
    QByteArray answer;
    const int code = perform(url, TkCore::HttpRequest::MethodPost, datasetCreateDocument(request), &answer);
    if (code != 200) {
        qCritical("[UserSessionServiceController::createDataset] Error during query executing");
        return false;
    }
    // Read as the XML it is, in its declared encoding.
    QXmlStreamReader reader(answer);
    DatasetParser parser;
    if (!parser.parse(&reader)) {
        qCritical("[UserSessionServiceController::createDataset] Error to parse the content");
        return false;
    }
    *created = parser.getDataset();
    if (!*created) {
        qDebug("[UserSessionServiceController::createDataset] No dataset file retrieved");
        return false;
    }
    qDebug("[UserSessionServiceController::createDataset] One dataset file has been retrieved");
    return true;
}

bool UserSessionServiceController::addDatasetFile(const QSharedPointer<UserSessionDatasetFile> &file, QError *)
{
    // The target dataset comes from the file itself, so this must be a file taken from the
    // server's reply to createDataset, not one built locally from disk.
    const QUrl url = withQuery(requestUrl(AddFilePath), "dataset_id", QString::number(file->getDatasetId()));
    qDebug("[UserSessionServiceController::addDatasetFile] Execute query : %s", forLog(url).constData());
    if (perform(url, TkCore::HttpRequest::MethodPost, datasetAddFileDocument(file), nullptr) != 200) {
        qCritical("[UserSessionServiceController::addDatasetFile] Error during query executing");
        return false;
    }
    qDebug("[UserSessionServiceController::addDatasetFile] File added in dataset.");
    return true;
}

bool UserSessionServiceController::addDatasetFiles(const QSharedPointer<UserSessionDatasetFileList> &files, QError *)
{
    // One request addresses one dataset, and the first file decides which; files of different
    // datasets must not be mixed in the list. Null or empty gives 0.
    const uint32_t datasetId = files && !files->isEmpty() ? files->first()->getDatasetId() : 0;
    const QUrl url = withQuery(requestUrl(AddFilesPath), "dataset_id", QString::number(datasetId));
    qDebug("[UserSessionServiceController::addDatasetFiles] Execute query : %s", forLog(url).constData());
    if (perform(url, TkCore::HttpRequest::MethodPost, datasetAddFilesDocument(files), nullptr) != 200) {
        qCritical("[UserSessionServiceController::addDatasetFiles] Error during query executing");
        return false;
    }
    qDebug("[UserSessionServiceController::addDatasetFiles] Files added in dataset.");
    return true;
}

bool UserSessionServiceController::finalizeDataset(const QSharedPointer<UserSessionDataset> &dataset, QError *)
{
    const QUrl url = withQuery(requestUrl(FinalizePath), "dataset_id", QString::number(dataset->getId()));
    qDebug("[UserSessionServiceController::finalizeDataset] Execute query : %s", forLog(url).constData());
    if (perform(url, TkCore::HttpRequest::MethodGet, QByteArray(), nullptr) != 200) {
        qCritical("[UserSessionServiceController::finalizeDataset] Error during query executing");
        return false;
    }
    qDebug("[UserSessionServiceController::finalizeDataset] Dataset finalized.");
    return true;
}

// Gives 32 lower-case hexadecimal digits. Checksums are compared as strings in loadConfig, so a
// change of case or algorithm would make every local copy look changed and be fetched again.
QString UserSessionServiceController::checksumOf(const QByteArray &contents)
{
    return QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Md5).toHex());
}

bool UserSessionServiceController::isSafeBaseName(const QString &name)
{
    // A name passes only if the cleaning leaves it exactly as it was. Names that would need
    // changing are refused and not renamed, so what is stored always matches what the dataset
    // lists.
    return !name.isEmpty() && QFileDownloader::safeFileName(name) == name;
}

// Turns a flat dataset name back into a path below the overview folder. With X as the text before
// the first underscore, "X_12_front_door.jpg" splits into X, 12, front, door.jpg and gives
// "X/12/front_door.jpg": the underscores after the second belong to the name. An empty result
// means the name is refused.
QString UserSessionServiceController::overviewRelativePath(const QString &fileName)
{
    if (fileName.startsWith(QLatin1String(OverviewDevicesPrefix))) {
        const QStringList parts = fileName.split(QLatin1Char('_'));
        if (parts.size() > 2) {
            const QString device = parts.at(1);
            const QString name = parts.mid(2).join(QLatin1Char('_'));
            // Both variable parts come from the server and become path segments, so the device
            // must be all digits and the rest a plain file name.
            if (!isDecimal(device) || !isSafeBaseName(name))
                return QString();
            return QStringLiteral("%1/%2/%3").arg(parts.at(0), device, name);
        }
    }
    return isSafeBaseName(fileName) ? fileName : QString();
}

// Has three outcomes: a path; an empty string with unsafe false for a type that has no folder
// here; and an empty string with unsafe true for a name that was refused. loadConfig skips the
// last but still fetches the second, which is how the configuration file gets through.
QString UserSessionServiceController::localPath(const QString &dataType, const QString &fileName, bool *unsafe)
{
    *unsafe = false;
    QString relative;
    QDir folder;
    if (dataType == QLatin1String(DataTypeMap)) {
        folder = getUserMapsDirectory();
        relative = isSafeBaseName(fileName) ? fileName : QString();
    } else if (dataType == QLatin1String(DataTypeSound)) {
        folder = getUserSoundDirectory();
        relative = isSafeBaseName(fileName) ? fileName : QString();
    } else if (dataType == QLatin1String(DataTypeOverview)) {
        folder = getUserOverviewDirectory();
        relative = overviewRelativePath(fileName);
    } else {
        return QString();
    }
    if (relative.isEmpty()) {
        *unsafe = true;
        return QString();
    }
    return folder.filePath(relative);
}

void UserSessionServiceController::storeConnectionPreferences() const
{
    const QSharedPointer<Preferences> preferences = getPreferences();
    if (!preferences)
        return;
    const int protocol = IAccessProtocol::fromName(tkStringFromUtf8(server.scheme()), true);
    // All the session values change under one write lock, so a reader that takes the lock sees
    // either the old connection or the new one. With no port in the address, QUrl::port() gives
    // -1, and that is what gets stored.
    preferences->lockForWrite();
    preferences->setUserSessionActivated(true);
    preferences->setUserSessionServerProtocol(protocol);
    preferences->setUserSessionServerHost(server.host());
    preferences->setUserSessionServerPort(server.port());
    preferences->unlock();
}

// Brings the user's files in line with the latest dataset. The result depends on the configuration
// file alone: a map, sound or overview that cannot be fetched or written is logged or skipped and
// the loop goes on.
bool UserSessionServiceController::loadConfig(QError *error)
{
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    QSharedPointer<UserSessionDatasetList> datasets;
    if (!listDatasets(&datasets))
        return false;
    // A listing without a list is as unreadable as a failed one: installing the
    // empty configuration would make it the user's latest dataset at the next save.
    if (!datasets) {
        qCritical("[UserSessionServiceController] The dataset listing holds no list");
        return false;
    }
    const UserSessionConfigurationAccess &install = access;
    const QSharedPointer<UserSessionDataset> latest = datasets->getLatest();
    if (!latest) {
        // The callback is tested first because calling an empty std::function throws.
        if (!install.loadVirginConfiguration || !install.loadVirginConfiguration()) {
            qCritical("[UserSessionServiceController] Cannot load virgin config on first user connection");
            return false;
        }
        storeConnectionPreferences();
        return true;
    }
    setConfigurationDate(QDateTime::fromSecsSinceEpoch(latest->getCreatedTimestamp()));
    const QSharedPointer<UserSessionDatasetFileList> files = latest->getFiles();
    bool configurationFetched = false;
    bool result = false;
    for (const QSharedPointer<UserSessionDatasetFile> &listed : *files) {
        bool unsafe = false;
        // The path comes from the listing, before any download, so an up-to-date file can be
        // recognised without fetching it.
        const QString path = localPath(listed->getDataType(), listed->getFileName(), &unsafe);
        if (unsafe) {
            qWarning("[UserSessionServiceController] Dataset file name skipped, it leaves its folder: %s",
                     listed->getFileName().toUtf8().constData());
            continue;
        }
        // The path is empty for the configuration, so that file never takes this shortcut and is
        // fetched on every load.
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            // A copy changed elsewhere is fetched again; an unchanged one costs nothing.
            QByteArray present;
            // The stored copy is enciphered, so its checksum can only match after deciphering. A
            // copy that cannot be read or deciphered fails the first test and is simply downloaded
            // again.
            if (readDeciphered(path, &cipher, &present, nullptr) && checksumOf(present) == listed->getChecksum())
                continue;
        }
        QSharedPointer<UserSessionDatasetFile> fetched;
        if (!getDatasetFile(listed->getId(), &fetched, error)) {
            // A missing configuration is not logged here because it leaves configurationFetched
            // false, which is reported after the loop.
            if (listed->getDataType() != QLatin1String(DataTypeConfiguration))
                qWarning("[UserSessionServiceController] Dataset file not downloaded: %s",
                         listed->getFileName().toUtf8().constData());
            continue;
        }
        const QString dataType = fetched->getDataType();
        if (dataType == QLatin1String(DataTypeConfiguration)) {
            // Set before the install is tried: it separates "no configuration arrived", which gets
            // its own message, from "it arrived but could not be installed", which only returns
            // false.
            configurationFetched = true;
            result = install.loadConfigurationFile && install.loadConfigurationFile(fetched);
            if (result)
                storeConnectionPreferences();
            continue;
        }
        const bool stored = dataType == QLatin1String(DataTypeMap) || dataType == QLatin1String(DataTypeSound) ||
                            dataType == QLatin1String(DataTypeOverview);
        // The type now tested is that of the fetched file, while path was derived from the listed
        // one; both must fit. Empty contents are dropped, so they never replace an existing local
        // file.
        if (!stored || path.isEmpty() || fetched->getFileName().isEmpty() || fetched->getContents().isEmpty())
            continue;
        // Needed above all for device overviews, which lie two levels below the overview folder;
        // opening a file does not create its folders.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            qWarning("[UserSessionServiceController] Cannot create the folder of %s", path.toUtf8().constData());
            continue;
        }
        // A link at the place is replaced, never written through (QSaveFile would follow it).
        if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
            qWarning("[UserSessionServiceController] Cannot write %s", path.toUtf8().constData());
            continue;
        }
        // Whole or not at all.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            qWarning("[UserSessionServiceController] Cannot write %s", path.toUtf8().constData());
            continue;
        }
        // Enciphered with the same cipher that readDeciphered uses, so the next load can check
        // this copy and skip the download.
        const QByteArray enciphered = cipher.encryptToByteArray(fetched->getContents());
        // After a short write the commit is not reached, and QSaveFile drops its temporary file
        // when it goes out of scope; the earlier copy then stays.
        if (out.write(enciphered) != enciphered.size() || !out.commit())
            qWarning("[UserSessionServiceController] Cannot write %s", path.toUtf8().constData());
    }
    if (!configurationFetched) {
        if (error)
            error->setMessage(noConfigurationMessage());
        return false;
    }
    return result;
}

// Runs in a fixed order: collect the local files, create the dataset from their checksums, upload
// what is missing, finalize, then move the date. A failure in any server step returns at once, so
// the dataset is not finalized and the date stays as it was.
bool UserSessionServiceController::saveConfig(QError *error)
{
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    // One copy of each shared list, taken at entry.
    const QSharedPointer<Preferences> preferences = getPreferences();
    const QSharedPointer<MapImageList> maps = getMapImageList();
    int soundMode = 0;
    QString soundName;
    if (preferences) {
        // Released before the document is written: the writer takes this lock
        // itself, and a nested read lock waits behind a waiting writer.
        preferences->lockForRead();
        soundMode = preferences->getAlarmSoundMode();
        soundName = preferences->getAlarmSoundFilename();
        preferences->unlock();
    }
    const std::function<QByteArray()> &source = access.document;
    if (!source) {
        qCritical("[UserSessionServiceController::saveConfig] No configuration document source");
        return false;
    }
    const QSharedPointer<UserSessionDataset> request = UserSessionDataset::create();
    request->setApplicationVersion(QCoreApplication::applicationVersion());
    // The configuration is the one file that is always in the request; the others are added only
    // when they exist and can be deciphered.
    request->addFile(
        makeFile(QString::fromLatin1(ConfigurationFileName), QStringLiteral("xml"), DataTypeConfiguration, source()));

    if (maps) {
        for (const QSharedPointer<MapImage> &map : *maps) {
            // Only maps of the image type have a picture file to send; null entries are passed
            // over as well.
            if (!map || map->getType() != MapImage::TypeImage)
                continue;
            QByteArray contents;
            if (!readDeciphered(getMapImageFilePath(map->getId()), &cipher, &contents, nullptr))
                continue;
            request->addFile(makeFile(getMapImageFileName(map->getId()), QStringLiteral("jpg"), DataTypeMap, contents));
        }
    }

    if (soundMode == AlarmSoundModeCustom && !soundName.isEmpty()) {
        // Only a file of the sound folder is sent, whatever the preference holds.
        const QString base = QFileInfo(soundName).fileName();
        QByteArray contents;
        // The name is checked before the path is built. completeSuffix takes everything after the
        // first dot, so "alarm.wav" is sent with type "wav" but "alarm.v2.wav" with "v2.wav".
        if (isSafeBaseName(base) && readDeciphered(getSoundDirectory().filePath(base), &cipher, &contents, nullptr))
            request->addFile(makeFile(base, QFileInfo(base).completeSuffix(), DataTypeSound, contents));
    }

    const QString overviewRoot = getUserOverviewDirectory().absolutePath();
    QStringList overviewPaths;
    // The name filter applies to folders too, so a folder called "x.jpg" is also returned; the
    // loop below sorts it out. Hidden entries are included.
    QDirIterator walk(overviewRoot, {QStringLiteral("*.jpg")},
                      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        overviewPaths.append(walk.next());
    // A stable order, whatever the file system's.
    overviewPaths.sort();
    for (const QString &path : overviewPaths) {
        QByteArray contents;
        QString reason;
        // isDir is tested first, so for a folder readDeciphered never runs and reason stays empty.
        // That empty reason is what selects the "is a folder" text.
        if (QFileInfo(path).isDir() || !readDeciphered(path, &cipher, &contents, &reason)) {
            if (reason.isEmpty())
                reason = QStringLiteral("is a folder");
            qWarning("[UserSessionServiceController::saveConfig] Error for opening file: %s (%s)",
                     path.toUtf8().constData(), reason.toUtf8().constData());
            continue;
        }
        // Qt uses "/" in paths on every platform, so this split is portable. With D as the device
        // folder's name, a path ending in "D/12/door.jpg" has D third from the end and is sent as
        // "D_12_door.jpg", the form overviewRelativePath takes apart again. Other pictures go
        // under their bare file name.
        const QStringList parts = path.split(QLatin1Char('/'));
        const QString fileName = parts.last();
        QString name = fileName;
        if (parts.size() >= 3 && parts.at(parts.size() - 3) == QLatin1String(OverviewDevicesFolder))
            name = QStringLiteral("%1_%2_%3")
                       .arg(QLatin1String(OverviewDevicesFolder), parts.at(parts.size() - 2), fileName);
        request->addFile(makeFile(name, QFileInfo(fileName).completeSuffix(), DataTypeOverview, contents));
    }

    QSharedPointer<UserSessionDataset> created;
    if (!createDataset(request, &created, error))
        return false;

    const QSharedPointer<UserSessionDatasetFileList> upload = UserSessionDatasetFileList::create();
    for (const QSharedPointer<UserSessionDatasetFile> &file : *created->getFiles()) {
        // The server already holds the contents of the remaining files, so an unchanged map or
        // picture costs only its checksum.
        if (!file->isContentMissing())
            continue;
        // The reply's entries are matched to the local ones by checksum, because equal checksums
        // mean equal contents whatever the names.
        const QSharedPointer<UserSessionDatasetFile> local = request->getFiles()->findByChecksum(file->getChecksum());
        if (!local) {
            qWarning("[UserSessionServiceController::saveConfig] Error for adding file which not exist in dataset: %s",
                     file->getFileName().toUtf8().constData());
            continue;
        }
        // The contents are copied into the server's entry, and that entry is uploaded: its dataset
        // id is what the add requests put in their address.
        file->setContents(local->getContents());
        upload->append(file);
    }
    // One file and several files use different operations. With nothing missing neither runs, and
    // the dataset is finalized straight away.
    if (upload->size() == 1) {
        if (!addDatasetFile(upload->first(), error)) {
            qCritical("[UserSessionServiceController::saveConfig] Error for adding file to dataset: %s",
                      upload->first()->getFileName().toUtf8().constData());
            return false;
        }
    } else if (upload->size() > 1) {
        if (!addDatasetFiles(upload, error)) {
            qCritical("[UserSessionServiceController::saveConfig] Error for adding %d files to dataset",
                      int(upload->size()));
            return false;
        }
    }
    // Has to come after the uploads, as the step that closes the dataset.
    if (!finalizeDataset(created, error))
        return false;
    // Taken from the local clock, while loadConfig sets the date from the server's creation time;
    // after a save the two can differ slightly for the same dataset.
    setConfigurationDate(QDateTime::currentDateTime());
    return true;
}
