#include "platform/store/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

// Every authored file is read through this one door, so what it says of files, folders and
// missing paths decides what the records check and the map loader report.
TEST(DataFileTest, ReadsFilesWholeAndRefusesFoldersAndMissingPaths) {
    TempDir dir;
    std::string binary("a\0b\r\n\xff", 6);
    Write(dir.File("bytes.bin"), binary);
    Write(dir.File("empty.json"), "");
    std::string big(100000, 'x');
    big[99999] = 'y';
    Write(dir.File("big.txt"), big);
    std::filesystem::create_directory(dir.File("folder"));

    struct Case {
        std::string path;
        bool exists;
        std::string content;
    } cases[] = {
        {dir.File("bytes.bin"), true, binary},
        {dir.File("empty.json"), true, ""},
        {dir.File("big.txt"), true, big},
        {dir.File("folder"), false, ""},
        {dir.Path(), false, ""},
        {dir.File("missing.json"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DataFile::Exists(c.path), c.exists);
        std::string out = "left over";
        EXPECT_EQ(DataFile::Read(c.path, out), c.exists);
        EXPECT_EQ(out, c.content);
    }
}
