#pragma once
// A fresh folder under the system temp folder, removed (without following
// links) when the object goes.
#include <string>

namespace TvTest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }
    // Writes bytes to a file below the folder and returns its path.
    std::string write(const std::string &name, const std::string &bytes) const;

private:
    std::string m_path;
};

std::string readFile(const std::string &path);

} // namespace TvTest
