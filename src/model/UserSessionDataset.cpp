/*
 * Keeps datasets and their files as shared records, with each dataset stamping its own id on its
 * files. setId, setFiles and addFile do the stamping, through propagateId or directly. The lists
 * are plain QLists of shared pointers, so searches and loops here skip null entries.
 */
#include "model/UserSessionDataset.h"

UserSessionDatasetFile::~UserSessionDatasetFile() = default;

QSharedPointer<UserSessionDatasetFile> UserSessionDatasetFile::create()
{
    return QSharedPointer<UserSessionDatasetFile>(new UserSessionDatasetFile());
}

UserSessionDatasetFileList::~UserSessionDatasetFileList() = default;

QSharedPointer<UserSessionDatasetFileList> UserSessionDatasetFileList::create()
{
    return QSharedPointer<UserSessionDatasetFileList>(new UserSessionDatasetFileList());
}

QSharedPointer<UserSessionDatasetFile> UserSessionDatasetFileList::findByChecksum(const QString &checksum) const
{
    for (const QSharedPointer<UserSessionDatasetFile> &file : *this) {
        if (file && file->getChecksum() == checksum)
            return file;
    }
    return {};
}

// Created at once because addFile and propagateId use m_files without a null check.
UserSessionDataset::UserSessionDataset() : m_files(UserSessionDatasetFileList::create()) {}

UserSessionDataset::~UserSessionDataset() = default;

QSharedPointer<UserSessionDataset> UserSessionDataset::create()
{
    return QSharedPointer<UserSessionDataset>(new UserSessionDataset());
}

void UserSessionDataset::setId(uint32_t id)
{
    // Stored first, since propagateId reads m_id.
    m_id = id;
    propagateId();
}

void UserSessionDataset::setFiles(const QSharedPointer<UserSessionDatasetFileList> &files)
{
    // As the list is shared, a file the caller appends to it later appears here too, but gets our
    // id only at the next setId or setFiles.
    m_files = files ? files : UserSessionDatasetFileList::create();
    propagateId();
}

void UserSessionDataset::addFile(const QSharedPointer<UserSessionDatasetFile> &file)
{
    if (!file)
        return;
    // Changes the caller's file object itself, so a file put in two datasets carries the id of the
    // one that stamped it last.
    file->setDatasetId(m_id);
    m_files->append(file);
}

void UserSessionDataset::propagateId()
{
    for (const QSharedPointer<UserSessionDatasetFile> &file : *m_files) {
        if (file)
            file->setDatasetId(m_id);
    }
}

UserSessionDatasetList::~UserSessionDatasetList() = default;

QSharedPointer<UserSessionDatasetList> UserSessionDatasetList::create()
{
    return QSharedPointer<UserSessionDatasetList>(new UserSessionDatasetList());
}

QSharedPointer<UserSessionDataset> UserSessionDatasetList::getLatest() const
{
    QSharedPointer<UserSessionDataset> best;
    for (const QSharedPointer<UserSessionDataset> &dataset : *this) {
        if (!dataset)
            continue;
        // The strict comparison keeps the earlier entry on a tie: for timestamps 100, 250, 250 the
        // second is returned.
        if (!best || dataset->getCreatedTimestamp() > best->getCreatedTimestamp())
            best = dataset;
    }
    return best;
}
