/*
 * Exercises QDirEx's copying and removing of directory trees on real files in a temporary folder.
 * The fixture builds a source tree with a hidden file, nested folders, an empty folder and three
 * kinds of link, next to an outside folder that one link leads to. Trees are compared as sets of
 * strings from listing, so the order of the directory walk does not matter. The copy tests and the
 * link removal test list the outside folder again afterwards, since a change there would show that
 * a link had been followed.
 */
#include "support/QDirEx.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// What a folder holds, walked without following links: "path" for a file,
// "path/" for a folder, "path -> target" for a link.
std::set<std::string> listing(const std::string &root)
{
    std::set<std::string> entries;
    // symlink_status looks at the root itself, so a missing root gives an empty set instead of an
    // exception from the iterator.
    if (!fs::exists(fs::symlink_status(root)))
        return entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        // The link check has to come first: is_directory follows links, and would record a link to
        // a folder as "path/".
        if (it->is_symlink())
            entries.insert(relative + " -> " + fs::read_symlink(it->path()).string());
        else if (it->is_directory())
            entries.insert(relative + "/");
        else
            entries.insert(relative);
    }
    return entries;
}

class DirExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        base = folder.path();
        folder.write("outside/keep.txt", "keep");
        folder.write("src/a.txt", "a");
        folder.write("src/.hidden", "h");
        folder.write("src/sub/b.txt", "b");
        folder.write("src/sub/deeper/c.txt", "c");
        fs::create_directories(base + "/src/empty");
        // A relative target is resolved from the link's own folder, so this one leads to
        // src/sub/b.txt.
        fs::create_symlink("sub/b.txt", base + "/src/link-to-file");
        // An absolute target that leaves src; a walk that followed it would reach keep.txt.
        fs::create_symlink(base + "/outside", base + "/src/link-to-dir");
        fs::create_symlink("nowhere", base + "/src/broken-link");
    }

    QString q(const std::string &path) const { return QString::fromStdString(base + "/" + path); }

    TvTest::TempDir folder;
    std::string base;
};

TEST_F(DirExTest, CopiesVisibleEntriesAndLinksAsLinks)
{
    fs::create_directories(base + "/dst");
    ASSERT_TRUE(QDirEx::copyDirectory(QDir(q("src")), QDir(q("dst"))));
    // The hidden file and the broken link are left out of the copy, yet the copy still reports
    // success.
    const std::set<std::string> expected = {
        "a.txt",
        "sub/",
        "sub/b.txt",
        "sub/deeper/",
        "sub/deeper/c.txt",
        "empty/",
        "link-to-file -> sub/b.txt",
        "link-to-dir -> " + base + "/outside",
    };
    EXPECT_EQ(expected, listing(base + "/dst"));
    EXPECT_EQ("b", TvTest::readFile(base + "/dst/sub/b.txt"));
    EXPECT_EQ(std::set<std::string>{"keep.txt"}, listing(base + "/outside"));
}

TEST_F(DirExTest, CopyResults)
{
    struct Case {
        const char *name;
        const char *source;
        const char *target;
        bool makeTarget;
        // Placed in the target before the copy: empty for nothing, a plain name for a file, "name
        // -> target" for a link.
        const char *existing;
        bool result;
    };
    // A missing source counts as success, a missing target as failure. In the last row the
    // source's folder deeper meets a link of the same name, and merging into it would put c.txt in
    // the outside folder.
    const Case cases[] = {
        {"missing source copies nothing", "absent", "dst", true, "", true},
        {"missing target", "src/sub", "dst", false, "", false},
        {"name already in the target", "src/sub", "dst", true, "b.txt", false},
        {"folder name taken by a link", "src/sub", "dst", true, "deeper -> ../outside", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh target; remove_all deletes a link itself and not what it
        // leads to.
        fs::remove_all(base + "/dst");
        if (c.makeTarget)
            fs::create_directories(base + "/dst");
        const std::string existing = c.existing;
        const size_t arrow = existing.find(" -> ");
        // For "deeper -> ../outside" the arrow is at 6, so the name is the first 6 characters and
        // the target starts at 10. Seen from dst, ../outside is the fixture's outside folder.
        if (arrow != std::string::npos)
            fs::create_directory_symlink(existing.substr(arrow + 4), base + "/dst/" + existing.substr(0, arrow));
        else if (!existing.empty())
            folder.write("dst/" + existing, "old");
        EXPECT_EQ(c.result, QDirEx::copyDirectory(QDir(q(c.source)), QDir(q(c.target))));
        EXPECT_EQ(std::set<std::string>{"keep.txt"}, listing(base + "/outside"));
    }
}

TEST_F(DirExTest, RemovesTreesWithoutFollowingLinks)
{
    struct Case {
        const char *name;
        const char *path;
        bool result;
    };
    const Case cases[] = {
        {"missing folder", "absent", true},
        {"tree with hidden files, links and a broken link", "src", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, QDirEx::removeDirectory(q(c.path)));
        // With symlink_status even a leftover broken link would count as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(base + "/" + c.path)));
    }
    EXPECT_EQ(std::set<std::string>{"keep.txt"}, listing(base + "/outside"));

    // A link named as the folder goes alone.
    fs::create_directory_symlink(base + "/outside", base + "/alias");
    EXPECT_TRUE(QDirEx::removeDirectory(QDir(q("alias"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(base + "/alias")));
    EXPECT_EQ(std::set<std::string>{"keep.txt"}, listing(base + "/outside"));
}

TEST_F(DirExTest, RemovalStopsAtAnEntryThatCannotGo)
{
    if (geteuid() == 0) {
        // Permissions do not stop root; nothing under /proc can be unlinked by anyone.
        EXPECT_FALSE(QDirEx::removeDirectory(QStringLiteral("/proc/self/fdinfo")));
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/self/fdinfo")));
        return;
    }
    // Without write permission c.txt cannot be unlinked, while read and execute still let the
    // folder be listed and entered, so the removal gets as far as this file and fails there.
    fs::permissions(base + "/src/sub/deeper", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(QDirEx::removeDirectory(q("src")));
    // Write permission is given back so that the tree can be deleted after the test.
    fs::permissions(base + "/src/sub/deeper", fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(base + "/src/sub/deeper/c.txt"));
    // With a.txt still there, the failure inside sub ended the removal before src's own files were
    // deleted.
    EXPECT_TRUE(fs::exists(base + "/src/a.txt"));
}

} // namespace
