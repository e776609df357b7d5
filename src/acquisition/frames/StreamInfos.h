/*
 * Keeps one size record per stream identifier in a list of shared pointers. Updating goes through
 * the search, which keeps identifiers unique, and a lookup hands out the stored record itself, so
 * a size set through it shows in the list. Nothing here takes a lock.
 */
#pragma once
// The picture size last seen on each stream context of one acquisition.

#include "media/modules/StreamIdentifier.h"
#include "toolkit/core/Geometry.h"

#include <QList>
#include <QSharedPointer>

class StreamProfile
{
public:
    StreamProfile() = default;
    StreamProfile(const StreamIdentifier &identifier, const TkCore::Size &size) : m_identifier(identifier), m_size(size)
    {
    }
    virtual ~StreamProfile() = default;

    bool matches(const StreamIdentifier &identifier) const { return m_identifier == identifier; }
    // Looks at the context id alone, while matches uses the equality of the whole identifier.
    bool isContext(int32_t contextId) const { return m_identifier.contextId() == contextId; }
    const StreamIdentifier &streamIdentifier() const { return m_identifier; }
    const TkCore::Size &size() const { return m_size; }
    void setSize(const TkCore::Size &size) { m_size = size; }

private:
    StreamIdentifier m_identifier;
    TkCore::Size m_size;
};

class StreamProfileList : public QList<QSharedPointer<StreamProfile>>
{
public:
    virtual ~StreamProfileList() = default;
    // Null when no entry matches; the first match wins.
    QSharedPointer<StreamProfile> find(const StreamIdentifier &identifier) const;
};

class StreamInfos
{
public:
    virtual ~StreamInfos() = default;
    const StreamProfileList &profiles() const { return m_profiles; }
    QSharedPointer<StreamProfile> profile(const StreamIdentifier &identifier) const
    {
        return m_profiles.find(identifier);
    }
    void update(const StreamIdentifier &identifier, const TkCore::Size &size);

private:
    StreamProfileList m_profiles;
};
