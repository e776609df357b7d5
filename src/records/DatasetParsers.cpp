/*
 * Reads dataset answers token by token and builds the model objects as start tags arrive. Three
 * parsers share two attribute readers, and a rules value says what each parser insists on. The
 * list and single-dataset parsers open a dataset together with an empty file list, add file
 * elements to that list and attach it to the dataset at the end tag. The file parser gathers
 * element text instead and decodes it at its end tag. In each of them a refused element ends the
 * loop and makes parse return false.
 */
#include "records/DatasetParsers.h"

#include "model/UserSessionDataset.h"
#include "records/ParserSupport.h"

#include <QtGlobal>

using RecordsParsing::attribute;

namespace
{

// Required refuses an absent or empty attribute; Optional skips it, yet a text that is present
// must still be valid. The readers compare with Required alone, so Unread would act like Optional;
// it marks an attribute whose reader the parser never calls.
enum class DatasetRule { Required, Optional, Unread };

struct DatasetRules {
    DatasetRule timestamp;
    DatasetRule fileId;
    // Whether the file's state attribute is looked at; when false, the content-missing flag is
    // left as the file was created.
    bool readState;
};

constexpr DatasetRules kListRules{DatasetRule::Required, DatasetRule::Required, false};
constexpr DatasetRules kSingleRules{DatasetRule::Optional, DatasetRule::Optional, true};
constexpr DatasetRules kFileRules{DatasetRule::Unread, DatasetRule::Required, false};

bool readDatasetAttributes(const QXmlStreamAttributes &attributes, UserSessionDataset &dataset,
                           const DatasetRules &rules)
{
    // The conversion clears ok for an absent, empty, negative or non-numeric text and for a value
    // above 4294967295, so "4294967296" is refused rather than wrapped to 0.
    bool ok = false;
    const uint32_t id = attribute(attributes, "id").toUInt(&ok, 10);
    if (!ok) {
        qCritical("[XML] Invalid remote id for dataset");
        return false;
    }
    // Values are stored as they pass, so a dataset refused further down is already partly filled.
    dataset.setId(id);
    const QString created = attribute(attributes, "created_timestamp");
    // With an Optional timestamp an empty text leaves the dataset's initial value, while "abc"
    // still fails the conversion and refuses the dataset.
    if (rules.timestamp == DatasetRule::Required || !created.isEmpty()) {
        const qlonglong value = created.toLongLong(&ok, 10);
        if (!ok) {
            qCritical("[XML] Invalid created timestamp for dataset");
            return false;
        }
        dataset.setCreatedTimestamp(value);
    }
    const QString version = attribute(attributes, "application_version");
    if (version.isEmpty()) {
        qCritical("[XML] Invalid application version for dataset");
        return false;
    }
    dataset.setApplicationVersion(version);
    return true;
}

bool readDatasetFileAttributes(const QXmlStreamAttributes &attributes, UserSessionDatasetFile &file,
                               const DatasetRules &rules)
{
    // Kept as text because an Optional id has to tell absent from invalid: absent is skipped, "x1"
    // is refused.
    const QString idText = attribute(attributes, "id");
    if (rules.fileId == DatasetRule::Required || !idText.isEmpty()) {
        bool ok = false;
        const uint32_t id = idText.toUInt(&ok, 10);
        if (!ok) {
            qCritical("[XML] Invalid remote id for dataset file");
            return false;
        }
        file.setId(id);
    }
    // Ties an attribute name to its log message and its setter, so the loop below treats the four
    // required texts alike.
    struct TextField {
        const char *name;
        const char *error;
        void (UserSessionDatasetFile::*set)(const QString &);
    };
    // The order decides which message is logged: with both checksum and filename absent, only the
    // checksum one appears, since the loop returns at the first empty value.
    static const TextField fields[] = {
        {"checksum", "[XML] Invalid checksum for dataset file", &UserSessionDatasetFile::setChecksum},
        {"datatype", "[XML] Invalid datatype for dataset file", &UserSessionDatasetFile::setDataType},
        {"filetype", "[XML] Invalid filetype for dataset file", &UserSessionDatasetFile::setFileType},
        {"filename", "[XML] Invalid filename for dataset file", &UserSessionDatasetFile::setFileName},
    };
    for (const TextField &field : fields) {
        const QString value = attribute(attributes, field.name);
        if (value.isEmpty()) {
            qCritical("%s", field.error);
            return false;
        }
        (file.*field.set)(value);
    }
    if (rules.readState) {
        // Three outcomes: "missing" sets the flag, another non-empty text clears it, and an absent
        // or empty one leaves it untouched.
        const QString state = attribute(attributes, "state");
        if (!state.isEmpty())
            file.setContentMissing(state == u"missing");
    }
    return true;
}

// A file element joins the dataset being read, whose file list is files.
bool appendDatasetFile(const QXmlStreamAttributes &attributes, const QSharedPointer<UserSessionDatasetFileList> &files,
                       const DatasetRules &rules)
{
    // The attributes are checked before the list is looked at, so a stray file with bad attributes
    // fails the parse while a valid one only logs a warning.
    QSharedPointer<UserSessionDatasetFile> file = UserSessionDatasetFile::create();
    if (!readDatasetFileAttributes(attributes, *file, rules))
        return false;
    if (!files) {
        // Every file belongs in a dataset; a stray one has nowhere to go.
        qWarning("[XML] Dataset file outside a dataset ignored");
        return true;
    }
    files->append(file);
    return true;
}

} // namespace

DatasetListParser::DatasetListParser() : datasets(UserSessionDatasetList::create()) {}

DatasetListParser::~DatasetListParser() = default;

bool DatasetListParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (!reader->atEnd() && accepted) {
        reader->readNext();
        if (reader->isStartElement()) {
            if (reader->name() == u"dataset")
                accepted = readDataset(reader);
            else if (reader->name() == u"dataset_file")
                accepted = readDatasetFile(reader);
        } else if (reader->isEndElement() && reader->name() == u"dataset" && currentDataset) {
            // A dataset joins the result only here, when its files are complete. Clearing both
            // pointers makes a file element that follows count as stray until the next dataset
            // starts.
            currentDataset->setFiles(currentFiles);
            datasets->append(currentDataset);
            currentDataset.reset();
            currentFiles.reset();
        }
    }
    // A refusal ends the loop without a reader error, so the reader is checked first and the
    // refusal is reported separately below.
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Dataset list parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    if (!accepted) {
        qCritical("[XML] Invalid dataset list item");
        return false;
    }
    return true;
}

bool DatasetListParser::readDataset(QXmlStreamReader *reader)
{
    currentDataset = UserSessionDataset::create();
    currentFiles = UserSessionDatasetFileList::create();
    return readDatasetAttributes(reader->attributes(), *currentDataset, kListRules);
}

bool DatasetListParser::readDatasetFile(QXmlStreamReader *reader)
{
    return appendDatasetFile(reader->attributes(), currentFiles, kListRules);
}

DatasetParser::DatasetParser() = default;

DatasetParser::~DatasetParser() = default;

bool DatasetParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (!reader->atEnd() && accepted) {
        reader->readNext();
        if (reader->isStartElement()) {
            if (reader->name() == u"dataset")
                accepted = readDataset(reader);
            else if (reader->name() == u"dataset_file")
                accepted = readDatasetFile(reader);
        } else if (reader->isEndElement() && reader->name() == u"dataset" && currentDataset && currentFiles) {
            // Only the file list is dropped; the dataset stays because it is the result. The
            // cleared list also keeps a second end tag from attaching files again.
            currentDataset->setFiles(currentFiles);
            currentFiles.reset();
        }
    }
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Dataset parse error: %s (%d)", RecordsParsing::errorText(*reader).constData(),
                  static_cast<int>(reader->error()));
        return false;
    }
    if (!accepted) {
        qCritical("[XML] Invalid dataset item");
        return false;
    }
    return true;
}

bool DatasetParser::readDataset(QXmlStreamReader *reader)
{
    // Another dataset element would replace the one read before, so the last one is what the
    // caller gets.
    currentDataset = UserSessionDataset::create();
    currentFiles = UserSessionDatasetFileList::create();
    return readDatasetAttributes(reader->attributes(), *currentDataset, kSingleRules);
}

bool DatasetParser::readDatasetFile(QXmlStreamReader *reader)
{
    return appendDatasetFile(reader->attributes(), currentFiles, kSingleRules);
}

DatasetFileParser::DatasetFileParser() = default;

DatasetFileParser::~DatasetFileParser() = default;

bool DatasetFileParser::parse(QXmlStreamReader *reader)
{
    bool accepted = true;
    while (!reader->atEnd() && accepted) {
        switch (reader->readNext()) {
        case QXmlStreamReader::StartElement:
            // Each start tag empties the buffer, so whitespace ahead of dataset_file never reaches
            // its contents; a nested element would also discard the text before it.
            text.clear();
            if (reader->name() == u"dataset_file")
                accepted = readDatasetFile(reader);
            break;
        case QXmlStreamReader::Characters:
            // The contents may come in several tokens (CDATA sections).
            if (text.size() + reader->text().size() > RecordsParsing::MaxElementText) {
                // The sum is tested before appending, so the buffer never passes the limit, which
                // here counts UTF-16 units. Clearing it frees no result: accepted alone makes
                // parse fail.
                qCritical("[XML] Dataset file contents too large");
                text.clear();
                accepted = false;
            } else {
                text.append(reader->text());
            }
            break;
        case QXmlStreamReader::EndElement:
            // Decoding waits for the end tag because one token may stop in the middle of a base64
            // group. "aG" followed by "k=" is joined to "aGk=" and gives "hi". fromBase64 skips
            // characters outside the alphabet, so line breaks do no harm.
            if (reader->name() == u"dataset_file" && currentFile)
                currentFile->setContents(QByteArray::fromBase64(text.toUtf8()));
            break;
        default:
            break;
        }
    }
    if (RecordsParsing::isHardError(*reader, false)) {
        qCritical("[XML] Dataset file parse error: %s", RecordsParsing::errorText(*reader).constData());
        return false;
    }
    if (!accepted) {
        qCritical("[XML] Invalid dataset file item");
        return false;
    }
    // Also reached when the document held no dataset_file; currentFile is then still null.
    return true;
}

bool DatasetFileParser::readDatasetFile(QXmlStreamReader *reader)
{
    currentFile = UserSessionDatasetFile::create();
    return readDatasetFileAttributes(reader->attributes(), *currentFile, kFileRules);
}
