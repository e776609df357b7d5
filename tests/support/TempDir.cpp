/*
 * Gives each test a folder of its own that disappears with the object, plus helpers to write and
 * read whole files in binary.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TvTest {

TempDir::TempDir()
{
    const char *base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the X characters in this buffer, so it
    // must be writable.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tvtest-XXXXXX";
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec); // remove_all does not follow symlinks
}

std::string TempDir::write(const std::string &name, const std::string &bytes) const
{
    std::string p = file(name);
    // Lets name contain subfolders, as in "a/b.txt".
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string readFile(const std::string &path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace TvTest
