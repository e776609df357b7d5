/*
 * Each parser consumes a caller's reader in one parse call and keeps its result in shared pointers
 * for the getter. The read methods are steps of parse and expect the reader to stand on the
 * matching start tag.
 */
#pragma once
// Whole-document parsers of the user-session server's answers about the
// datasets that hold each user's saved configuration.

#include <QSharedPointer>
#include <QString>
#include <QXmlStreamReader>

class UserSessionDataset;
class UserSessionDatasetFile;
class UserSessionDatasetFileList;
class UserSessionDatasetList;

class DatasetListParser
{
public:
    DatasetListParser();
    virtual ~DatasetListParser();

    bool parse(QXmlStreamReader *reader);
    bool readDataset(QXmlStreamReader *reader);
    bool readDatasetFile(QXmlStreamReader *reader);
    const QSharedPointer<UserSessionDatasetList> &getDatasetList() const { return datasets; }

private:
    // Created by the constructor, so never null; it holds just the datasets whose end tag was
    // seen.
    QSharedPointer<UserSessionDatasetList> datasets;
    // Set only between a dataset's start and end tags.
    QSharedPointer<UserSessionDataset> currentDataset;
    QSharedPointer<UserSessionDatasetFileList> currentFiles;
};

class DatasetParser
{
public:
    DatasetParser();
    virtual ~DatasetParser();

    bool parse(QXmlStreamReader *reader);
    bool readDataset(QXmlStreamReader *reader);
    bool readDatasetFile(QXmlStreamReader *reader);
    // Null until a dataset element is met, even if parse succeeded; after a failure it may be half
    // filled.
    const QSharedPointer<UserSessionDataset> &getDataset() const { return currentDataset; }

private:
    QSharedPointer<UserSessionDataset> currentDataset;
    QSharedPointer<UserSessionDatasetFileList> currentFiles;
};

class DatasetFileParser
{
public:
    DatasetFileParser();
    virtual ~DatasetFileParser();

    bool parse(QXmlStreamReader *reader);
    bool readDatasetFile(QXmlStreamReader *reader);
    const QSharedPointer<UserSessionDatasetFile> &getDatasetFile() const { return currentFile; }

private:
    QSharedPointer<UserSessionDatasetFile> currentFile;
    QString text;
};
