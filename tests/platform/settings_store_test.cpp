#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/files.h"
#include "platform/settings_store.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SettingsStore, KeepsTextIntAndFloatAcrossReopening) {
    testsupport::TempDir dir;
    std::string path = dir.File("settings.sqlite");
    {
        auto store = platform::OpenSqliteSettingsStore(path, nullptr);
        ASSERT_TRUE(store);
        store->SetString("name", "tardigrade");
        store->SetInt("count", 42);
        store->SetFloat("ratio", 0.25f);
        store->SetString("gone", "x");
        store->DeleteKey("gone");
        EXPECT_TRUE(store->HasKey("name"));
        EXPECT_FALSE(store->HasKey("gone"));
        ASSERT_TRUE(store->Save());
    }
    auto store = platform::OpenSqliteSettingsStore(path, nullptr);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("name"), "tardigrade");
    EXPECT_EQ(store->GetInt("count"), 42);
    EXPECT_FLOAT_EQ(store->GetFloat("ratio"), 0.25f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("name", -1), -1) << "a text is not an int";
    EXPECT_EQ(store->GetString("count"), "42");
}

TEST(SettingsStore, ChangesAreVisibleToOthersOnlyAfterSave) {
    testsupport::TempDir dir;
    std::string path = dir.File("settings.sqlite");
    auto writer = platform::OpenSqliteSettingsStore(path, nullptr);
    writer->SetString("k", "v1");
    ASSERT_TRUE(writer->Save());
    writer->SetString("k", "v2");
    auto reader = platform::OpenSqliteSettingsStore(path, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetString("k"), "v1");
    reader.reset();
    ASSERT_TRUE(writer->Save());
    reader = platform::OpenSqliteSettingsStore(path, nullptr);
    EXPECT_EQ(reader->GetString("k"), "v2");
}

TEST(SettingsStore, AFullDiskFailsTheSaveAndOnceEmptiedTheNextSaveSucceeds) {
    testsupport::FullDisk::Install();
    testsupport::TempDir dir;
    std::string path = dir.File("settings.sqlite");
    auto store = platform::OpenSqliteSettingsStore(path, nullptr);
    ASSERT_TRUE(store);
    store->SetString("k", "v1");
    ASSERT_TRUE(store->Save());

    testsupport::FullDisk::SetFull(true);
    store->SetString("k", "v2");
    store->SetInt("other", 7);
    EXPECT_FALSE(store->Save());
    EXPECT_GT(testsupport::FullDisk::RefusedWrites(), 0);
    EXPECT_EQ(store->GetString("k"), "v2") << "the changes stay in memory";
    testsupport::FullDisk::SetFull(false);

    store->SetString("k", "v3");
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->Save()) << "and every save after it";
    auto reader = platform::OpenSqliteSettingsStore(path, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetString("k"), "v3");
    EXPECT_EQ(reader->GetInt("other"), 7)
        << "what the full disk refused reaches it with the next save";
}

int Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(SettingsStore, ItsFilesAreForItsOwnerOnlyAndOlderOnesAreMadeSo) {
    testsupport::TempDir dir;
    std::string path = dir.File("settings.sqlite");
    auto store = platform::OpenSqliteSettingsStore(path, nullptr);
    ASSERT_TRUE(store);
    store->SetString("k", "the plain save");
    ASSERT_TRUE(store->Save());
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(Mode(path + suffix), 0600) << suffix;
    store.reset();

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    store = platform::OpenSqliteSettingsStore(path, nullptr);
    ASSERT_TRUE(store);
    EXPECT_EQ(Mode(path), 0600);
    EXPECT_EQ(store->GetString("k"), "the plain save");
}

TEST(SettingsStore, ReportsAFolderThatCannotHoldIt) {
    std::string error;
    EXPECT_FALSE(
        platform::OpenSqliteSettingsStore("/nonexistent-folder/x/settings.sqlite", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Files, MoveAsideNeverReplacesWhatAnEarlierMoveKept) {
    testsupport::TempDir dir;
    std::string path = dir.File("save.txt");
    std::vector<std::string> kept;
    for (const char* text : {"first", "second", "third"}) {  // within one second, mostly
        ASSERT_TRUE(platform::WriteFileAtomic(path, text, nullptr));
        std::string error;
        auto moved = platform::MoveAside(path, "unreadable", &error);
        ASSERT_TRUE(moved) << error;
        EXPECT_EQ(moved->rfind(path + ".unreadable-", 0), 0u) << *moved;
        kept.push_back(*moved);
    }
    EXPECT_FALSE(platform::FileExists(path));
    EXPECT_EQ(platform::ReadFile(kept[0]).value_or(""), "first");
    EXPECT_EQ(platform::ReadFile(kept[1]).value_or(""), "second");
    EXPECT_EQ(platform::ReadFile(kept[2]).value_or(""), "third");
    EXPECT_FALSE(platform::MoveAside(dir.File("missing.txt"), "unreadable", nullptr));
}

TEST(Files, AtomicWriteReplacesWholeContentAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    std::string path = dir.File("save.txt");
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "first, longer text", &error)) << error;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "second", &error)) << error;
    EXPECT_EQ(platform::ReadFile(path).value_or(""), "second");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(platform::WriteFileAtomic(dir.File("missing/save.txt"), "x", &error));
}

}  // namespace
