/*
 * Checks the contents, permissions and error messages that info::write_file_atomically produces.
 * SetUp makes a new directory for each test, and TearDown removes it with all it holds. So
 * entries() counts only what the test and the writer left there.
 */
#include "info/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct AtomicFile : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        char name[] = "/tmp/atomic_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) const
    {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::size_t entries() const
    {
        return std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    }
};

} // namespace

TEST_F(AtomicFile, ReplacesTheFileWholeWithOrdinaryPermissions)
{
    const fs::path p = dir / "mesh.ply";
    std::ofstream(p) << "old contents, longer than the new";
    // The length is given because the data hold a null byte: 3 + 1 + 5 = 9, where a plain literal
    // would end at 3.
    const std::string data("new\0bytes", 9);
    EXPECT_EQ(info::write_file_atomically(p, data), "");
    EXPECT_EQ(read(p), data);
    EXPECT_EQ(entries(), 1u); // no temporary file left beside it

    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    // umask can be read only by setting it, so it is put back at once; with a mask of 022 the file
    // must have 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(AtomicFile, FailuresNameThePathAndLeaveNothing)
{
    EXPECT_EQ(info::write_file_atomically((dir / "missing/a.ply").string(), "x"),
        "cannot write " + (dir / "missing/a.ply").string() + ": No such file or directory");
    EXPECT_EQ(entries(), 0u);

    // A directory under the asked name: the data are written, the rename fails, the temporary
    // file goes.
    fs::create_directory(dir / "taken.ply");
    EXPECT_EQ(info::write_file_atomically((dir / "taken.ply").string(), "x"),
        "cannot write " + (dir / "taken.ply").string() + ": Is a directory");
    // The one entry is the directory itself.
    EXPECT_EQ(entries(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "taken.ply"));
}
