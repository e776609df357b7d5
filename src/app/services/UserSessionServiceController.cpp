#include "app/services/UserSessionServiceController.h"

#include "app/paths/AppIdentity.h"
#include "model/UserSessionDataset.h"
#include "records/DatasetParsers.h"
#include "support/QError.h"
#include "support/QFileDownloader.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/Url.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtGlobal>

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("UserSessionServiceController", text);
}

QByteArray forLog(const QUrl &url)
{
    return QByteArray(tkUrlFromQUrl(url).toString(TkCore::Url::ForLog).c_str());
}

QUrl withQuery(QUrl url, const char *key, const QString &value)
{
    QUrlQuery query;
    query.addQueryItem(QString::fromLatin1(key), value);
    url.setQuery(query);
    return url;
}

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
    writer->writeCharacters(QString::fromLatin1(file.getContents().toBase64()));
    writer->writeEndElement();
}

} // namespace

UserSessionServiceController::UserSessionServiceController(const QUrl &server) : server(server) {}

UserSessionServiceController::~UserSessionServiceController() = default;

QDateTime UserSessionServiceController::getConfigurationDate() const
{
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
    QUrl url = server;
    url.setPath(QString::fromLatin1(path));
    url.setQuery(QString());
    return url;
}

int UserSessionServiceController::perform(const QUrl &url, int method, const QByteArray &body, QByteArray *answer)
{
    TkCore::HttpRequest request(tkUrlFromQUrl(url), method);
    request.setTimeout(RequestTimeoutMs);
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

QString UserSessionServiceController::statusMessage(int code, bool authenticating) const
{
    switch (code) {
    case 500:
        return tr(QT_TRANSLATE_NOOP("UserSessionServiceController", "Server is unavailable, maybe starting."));
    case 404:
        return tr(QT_TRANSLATE_NOOP("UserSessionServiceController", "No user session service found on this server."));
    case 403:
        if (authenticating)
            return tr(QT_TRANSLATE_NOOP("UserSessionServiceController",
                                        "The credentials entered has no permission for this action."));
        break;
    case 401:
        if (authenticating)
            return tr(QT_TRANSLATE_NOOP("UserSessionServiceController", "The credentials are invalid."));
        break;
    case -1:
        return tr(QT_TRANSLATE_NOOP("UserSessionServiceController",
                                    "Server is unreachable. Maybe a problem with your connection."));
    default:
        break;
    }
    return tr(QT_TRANSLATE_NOOP("UserSessionServiceController",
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
        if (answer.contains(ServiceMarker))
            return true;
        if (error)
            error->setMessage(
                tr(QT_TRANSLATE_NOOP("UserSessionServiceController", "No user session service found on this server.")));
        return false;
    }
    qCritical("[UserSessionServiceController] Error for authenticate user %s (error=%d)",
              getUserName().toUtf8().constData(), code);
    if (error)
        error->setMessage(statusMessage(code, false));
    return false;
}

bool UserSessionServiceController::isUuidShaped(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxUuidLength)
        return false;
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
            !(c >= QLatin1Char('A') && c <= QLatin1Char('F')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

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
    const QString found = readUuid(answer, uuid);
    // The identifier names the user's folders: anything else is refused.
    if (!isUuidShaped(found)) {
        if (!found.isEmpty())
            qWarning("[UserSessionServiceController] The server's user identifier is not a UUID");
        if (error)
            error->setMessage(tr(QT_TRANSLATE_NOOP("UserSessionServiceController",
                                                   "Cannot retrieve universally unique identifier for this user")));
        return false;
    }
    uuid = found;
    return true;
}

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
    if (files) {
        for (const auto &file : *files)
            writeFileWithContents(&writer, *file);
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return body;
}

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

bool UserSessionServiceController::saveConfig(QError *error)
{
    qCritical("[UserSessionServiceController] Saving the configuration is not available");
    if (error)
        error->setMessage(
            tr(QT_TRANSLATE_NOOP("UserSessionServiceController", "Saving the configuration is not available.")));
    return false;
}
