#pragma once
// Records of the configuration datasets kept on a user-session server: one
// saved state of the configuration and the files it is made of. Data only.

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

class UserSessionDatasetFile
{
public:
    UserSessionDatasetFile() = default;
    virtual ~UserSessionDatasetFile();

    static QSharedPointer<UserSessionDatasetFile> create();

    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    uint32_t getDatasetId() const { return m_datasetId; }
    void setDatasetId(uint32_t datasetId) { m_datasetId = datasetId; }
    const QString &getChecksum() const { return m_checksum; }
    void setChecksum(const QString &checksum) { m_checksum = checksum; }
    const QString &getDataType() const { return m_dataType; }
    void setDataType(const QString &dataType) { m_dataType = dataType; }
    const QString &getFileType() const { return m_fileType; }
    void setFileType(const QString &fileType) { m_fileType = fileType; }
    const QString &getFileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    bool isContentMissing() const { return m_contentMissing; }
    void setContentMissing(bool missing) { m_contentMissing = missing; }
    const QByteArray &getContents() const { return m_contents; }
    void setContents(const QByteArray &contents) { m_contents = contents; }

private:
    uint32_t m_id = 0;
    uint32_t m_datasetId = 0;
    QString m_checksum;
    QString m_dataType;
    QString m_fileType;
    QString m_fileName;
    bool m_contentMissing = false;
    QByteArray m_contents;
};

class UserSessionDatasetFileList : public QList<QSharedPointer<UserSessionDatasetFile>>
{
public:
    UserSessionDatasetFileList() = default;
    virtual ~UserSessionDatasetFileList();

    static QSharedPointer<UserSessionDatasetFileList> create();
    // The first file with exactly that checksum (case-sensitive), null when none.
    QSharedPointer<UserSessionDatasetFile> findByChecksum(const QString &checksum) const;
};

class UserSessionDataset
{
public:
    UserSessionDataset();
    virtual ~UserSessionDataset();

    static QSharedPointer<UserSessionDataset> create();

    uint32_t getId() const { return m_id; }
    // Also gives every file of the list the new dataset id.
    void setId(uint32_t id);
    int64_t getCreatedTimestamp() const { return m_createdTimestamp; }
    void setCreatedTimestamp(int64_t seconds) { m_createdTimestamp = seconds; }
    const QString &getApplicationVersion() const { return m_applicationVersion; }
    void setApplicationVersion(const QString &version) { m_applicationVersion = version; }

    // Never null. A file added through it keeps the dataset id it has.
    const QSharedPointer<UserSessionDatasetFileList> &getFiles() const { return m_files; }
    // Shares the caller's list and gives its files our id; null means an empty list.
    void setFiles(const QSharedPointer<UserSessionDatasetFileList> &files);
    void addFile(const QSharedPointer<UserSessionDatasetFile> &file);

private:
    void propagateId();

    uint32_t m_id = 0;
    int64_t m_createdTimestamp = 0;
    QString m_applicationVersion;
    QSharedPointer<UserSessionDatasetFileList> m_files;
};

class UserSessionDatasetList : public QList<QSharedPointer<UserSessionDataset>>
{
public:
    UserSessionDatasetList() = default;
    virtual ~UserSessionDatasetList();

    static QSharedPointer<UserSessionDatasetList> create();
    // The earliest in list order of those created last; null for an empty list.
    QSharedPointer<UserSessionDataset> getLatest() const;
};
