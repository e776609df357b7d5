/*
 * Looks up the stream profile of an identifier with a linear search that skips null entries, and
 * updates its size in place or appends a new profile.
 */
#include "acquisition/frames/StreamInfos.h"

QSharedPointer<StreamProfile> StreamProfileList::find(const StreamIdentifier &identifier) const
{
    for (const auto &profile : *this) {
        if (profile && profile->matches(identifier))
            return profile;
    }
    return {};
}

void StreamInfos::update(const StreamIdentifier &identifier, const TkCore::Size &size)
{
    if (auto profile = m_profiles.find(identifier)) {
        profile->setSize(size);
        return;
    }
    m_profiles.append(QSharedPointer<StreamProfile>::create(identifier, size));
}
