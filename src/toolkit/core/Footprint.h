#pragma once
// Footprints: the lower-case SHA-1 hex text of some content. A file footprint
// can replace one region of the file by a run of a fill character, so that a
// value stored inside the file (its own signature) does not change it.

#include "toolkit/core/Sha1.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

class Footprint
{
public:
    Footprint();
    virtual ~Footprint();

    void update(const char *data, int len);
    // The footprint becomes the digest so far; the digest starts afresh.
    void finish();
    // Null until the first finish.
    const String &footprint() const { return m_footprint; }

protected:
    SHA1 m_digest;
    String m_footprint;
};

class FileFootprint : public Footprint
{
public:
    // Bytes read from the file per step.
    static constexpr uint32_t ChunkSize = 64000;

    FileFootprint();

    void setFilePath(const String &path);
    const String &filePath() const { return m_filePath; }
    void setMaskedRegion(uint64_t start, uint64_t length);

    // Reads the whole file. False, with the previous footprint kept, when the
    // file cannot be opened or a read fails.
    bool compute(char fill);

private:
    String m_filePath;
    bool m_masked = false;
    uint64_t m_regionStart = 0;
    uint64_t m_regionLength = 0;
};

} // namespace TkCore
