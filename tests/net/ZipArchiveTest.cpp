// Unpacking the database archives: hostile archives are refused whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include "net/ZipArchive.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool link = false;
};

void MakeZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& e : entries) {
        zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << zip_strerror(zip);
        if (e.link)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

TEST(ZipArchive, AGoodArchiveUnpacksEveryFileIntoTheFolder) {
    test::TempDir dir;
    MakeZip(dir / "fide.sqlite.zip", {{"fide.sqlite", "SQLite data"}, {"docs/readme.txt", "read me"}});
    test::WriteFile(dir / "out" / "fide.sqlite", "old");
    const Unpacked u = UnpackArchive(dir / "fide.sqlite.zip", dir / "out");
    ASSERT_TRUE(u.done) << u.reason;
    EXPECT_EQ(test::ReadFile(dir / "out" / "fide.sqlite"), "SQLite data");
    EXPECT_EQ(test::ReadFile(dir / "out" / "docs" / "readme.txt"), "read me");
}

TEST(ZipArchive, AHostileArchiveIsRefusedBeforeAnythingOfItIsWritten) {
    const struct {
        const char* why;
        ZipEntry hostile;
    } cases[] = {
        {"climbs out", {"../evil.sh", "x"}},
        {"climbs out from a folder", {"data/../../evil.sh", "x"}},
        {"climbs out with backslashes", {"data\\..\\..\\evil.sh", "x"}},
        {"absolute", {"/tmp/evil.sh", "x"}},
        {"a drive", {"C:/evil.sh", "x"}},
        {"a symbolic link", {"fide.link", "/etc/passwd", true}},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        // The good entry comes first: it must not be written either.
        MakeZip(dir / "a.zip", {{"fide.sqlite", "new"}, c.hostile});
        test::WriteFile(dir / "out" / "fide.sqlite", "old");
        const Unpacked u = UnpackArchive(dir / "a.zip", dir / "out");
        EXPECT_FALSE(u.done) << c.why;
        EXPECT_EQ(test::ReadFile(dir / "out" / "fide.sqlite"), "old") << c.why;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"), {}), 1) << c.why;
        EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "evil.sh")) << c.why;
    }
}

TEST(ZipArchive, AnArchiveThatUnpacksBeyondTheLimitIsRefused) {
    test::TempDir dir;
    MakeZip(dir / "big.zip", {{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}});
    EXPECT_FALSE(UnpackArchive(dir / "big.zip", dir / "out", 1000).done);
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "a"));
    EXPECT_TRUE(UnpackArchive(dir / "big.zip", dir / "out", 1200).done);
}

TEST(ZipArchive, ADamagedArchiveIsToldNotUnpacked) {
    test::TempDir dir;
    MakeZip(dir / "a.zip", {{"fide.sqlite", std::string(5000, 'z')}});
    std::string bytes = test::ReadFile(dir / "a.zip");
    test::WriteFile(dir / "cut.zip", bytes.substr(0, bytes.size() / 2));
    const Unpacked u = UnpackArchive(dir / "cut.zip", dir / "out");
    EXPECT_FALSE(u.done);
    EXPECT_FALSE(u.reason.empty());
}

} // namespace
} // namespace kelo
