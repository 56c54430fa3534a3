/*
 * Tests the Store on real folders: typed values in a database, raw files under relative keys, and
 * a device id. Most tests follow one pattern, which is to write, reopen or damage the folder, then
 * read back. Closing a Store before opening the next shows that the data came from disk. Damage is
 * expected to be moved aside and logged while the store stays usable. The last test kills a
 * writing process to check that writes are whole or absent.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/Store.h"
#include "support/LogGuard.h"
#include "support/TempFolder.h"

namespace vorlane::test {
namespace {

using engine::store::Bytes;
using engine::store::Store;

// Counts files at any depth. A missing folder gives an empty list; the iterator would throw on it.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  if (!std::filesystem::exists(folder)) return found;
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) found.push_back(entry.path());
  return found;
}

TEST(Store, TypedValuesLastAcrossRuns) {
  TempFolder folder;
  const Bytes blob{0, 1, 2, 255};
  // The length is given because a plain C string would end at the NUL and leave just "a".
  const std::string withNul("a\0b", 3);
  {
    Store store(folder.path());
    auto& save = store.saveFile();
    save.SetInt("localVer", 12);
    // Does not fit in 32 bits, so a narrower column or conversion would show.
    save.SetInt("big", int64_t{1} << 40);
    save.SetFloat("volume", 0.25);
    save.SetBool("seen", true);
    save.SetString("currentLang", "KO");
    save.SetString("localData", "{\"6173\":{\"KO\":\"연결 실패\"}}");
    save.SetString("nul", withNul);
    save.SetBytes("blob", blob);
    store.preferences().SetInt("keySoundStep", 2);
    store.preferences().SetString("currentLang", "prefs are their own table");
  }
  Store store(folder.path());
  auto& save = store.saveFile();
  EXPECT_EQ(save.GetInt("localVer"), 12);
  EXPECT_EQ(save.GetInt("big"), int64_t{1} << 40);
  EXPECT_DOUBLE_EQ(save.GetFloat("volume"), 0.25);
  EXPECT_TRUE(save.GetBool("seen"));
  EXPECT_EQ(save.GetString("currentLang"), "KO");
  EXPECT_EQ(save.GetString("localData"), "{\"6173\":{\"KO\":\"연결 실패\"}}");
  EXPECT_EQ(save.GetString("nul"), withNul);
  EXPECT_EQ(save.GetBytes("blob"), blob);
  EXPECT_EQ(store.preferences().GetInt("keySoundStep"), 2);
  EXPECT_EQ(store.preferences().GetString("currentLang"), "prefs are their own table");
  // The key was written to the save file alone and must not show through in the other table.
  EXPECT_FALSE(store.preferences().Has("localVer"));
}

TEST(Store, MissingAndMismatchedKeysReadTheFallback) {
  TempFolder folder;
  Store store(folder.path());
  auto& values = store.saveFile();
  values.SetString("text", "12");
  values.SetFloat("half", 1.5);
  values.SetBool("yes", true);
  EXPECT_EQ(values.GetInt("absent", 7), 7);
  EXPECT_EQ(values.GetInt("text", 7), 7);  // a text is not a number
  EXPECT_EQ(values.GetString("half", "none"), "none");
  EXPECT_FALSE(values.GetBytes("text"));
  // 1.5 loses its fraction and reads as 1; as a bool it is true because it is not zero.
  EXPECT_EQ(values.GetInt("half"), 1);  // numbers and bools read as one another
  EXPECT_EQ(values.GetInt("yes"), 1);
  EXPECT_TRUE(values.GetBool("half"));

  EXPECT_TRUE(values.Has("text"));
  values.Delete("text");
  EXPECT_FALSE(values.Has("text"));
  EXPECT_EQ(values.Keys(), (std::vector<std::string>{"half", "yes"}));
  values.Clear();
  EXPECT_TRUE(values.Keys().empty());
}

TEST(Store, RawFilesByRelativeKey) {
  TempFolder folder;
  Store store(folder.path());
  const std::string key = "12/char/Idle.motion3.json";
  EXPECT_FALSE(store.FileExists(key));
  EXPECT_FALSE(store.LoadRaw(key));
  ASSERT_TRUE(store.SaveRaw(key, std::string_view("{\"Version\":3}")));
  EXPECT_TRUE(store.FileExists(key));
  // Readers that open files by path find them where the key says.
  EXPECT_EQ(store.PathOf(key), store.filesFolder() / "12" / "char" / "Idle.motion3.json");
  EXPECT_TRUE(std::filesystem::is_regular_file(store.PathOf(key)));
  ASSERT_TRUE(store.SaveRaw(key, std::string_view("{}")));
  auto bytes = store.LoadRaw(key);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{}");
  // Nothing but the file itself is left beside it.
  EXPECT_EQ(FilesUnder(store.filesFolder()).size(), 1u);
  // What a write killed halfway leaves behind goes at the next start; the files stay.
  {
    std::ofstream leftover(store.filesFolder() / "12" / "char" / ".Idle.motion3.json.tmp-99-0");
    leftover << "{\"Vers";
  }
  // A second Store is opened on the folder to trigger the cleanup. The value_or turns a lost file
  // into size 0, a failed check instead of an access to an empty optional; the expected 2 is the
  // length of "{}".
  EXPECT_EQ(Store(folder.path()).LoadRaw(key).value_or(Bytes{}).size(), 2u);
  EXPECT_EQ(FilesUnder(store.filesFolder()).size(), 1u);
  EXPECT_TRUE(store.DeleteFile(key));
  EXPECT_FALSE(store.FileExists(key));
}

TEST(Store, KeysThatLeaveTheFolderAreRefused) {
  TempFolder folder;
  // Placed one level down, so a key that did climb out with ".." would still land in the temporary
  // folder.
  Store store(folder.path() / "data");
  // Besides climbing and absolute paths, the list has backslashes, an empty key, an empty path
  // part and an embedded NUL, at which C file functions would cut the name to "a".
  for (const std::string& key :
       {std::string(".."), std::string("../outside"), std::string("a/../../outside"), std::string("/tmp/outside"),
        std::string("a\\..\\outside"), std::string("a\0b", 3), std::string(""), std::string("a//b")}) {
    // Made anew for each key, so the count below belongs to that key alone.
    LogCapture log;
    EXPECT_FALSE(store.SaveRaw(key, std::string_view("x"))) << key;
    EXPECT_FALSE(store.FileExists(key)) << key;
    EXPECT_FALSE(store.LoadRaw(key)) << key;
    EXPECT_TRUE(store.PathOf(key).empty()) << key;
    // Four calls but three errors, so at least one refusal is silent.
    EXPECT_EQ(log.errors().size(), 3u) << key;
  }
  EXPECT_TRUE(FilesUnder(folder.path() / "data" / "files").empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "outside"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/outside"));
}

TEST(Store, ADamagedDatabaseIsSetAsideAndTheGameStartsEmpty) {
  TempFolder folder;
  {
    Store store(folder.path());
    store.saveFile().SetInt("kept", 1);
  }
  // SQLite could replay a leftover write-ahead log into the replaced file, so its companions go
  // first. Removing one that does not exist is no error.
  for (auto suffix : {"-wal", "-shm"}) std::filesystem::remove(folder.path() / (std::string("store.db") + suffix));
  {
    std::ofstream damage(folder / "store.db", std::ios::binary | std::ios::trunc);
    damage << "this is not a database, just text that took its place";
  }
  // Opening the store is what finds the damage, so the capture has to start before it.
  LogCapture log;
  Store store(folder.path());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("set aside"), std::string::npos) << log.errors()[0];
  EXPECT_TRUE(store.writable());
  EXPECT_FALSE(store.saveFile().Has("kept"));
  store.saveFile().SetInt("fresh", 2);
  EXPECT_EQ(store.saveFile().GetInt("fresh"), 2);
  int asides = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("store.db.damaged-")) ++asides;
  // The old file is kept under a new name, and the fresh database takes over the original one.
  EXPECT_EQ(asides, 1);
}

TEST(Store, AFileCutShortIsSetAside) {
  TempFolder folder;
  Store store(folder.path());
  ASSERT_TRUE(store.SaveRaw("12/model.moc3", Bytes(100, 7)));
  // Cuts the file without the store's knowledge. The 50 bytes left are still correct sevens, so
  // the store must know what it had saved to notice.
  std::filesystem::resize_file(store.PathOf("12/model.moc3"), 50);
  LogCapture log;
  // Loading is what detects the damage: the file moves to the "damaged" folder, and from then on
  // the key counts as missing.
  EXPECT_FALSE(store.LoadRaw("12/model.moc3"));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(store.FileExists("12/model.moc3"));
  EXPECT_FALSE(std::filesystem::exists(store.PathOf("12/model.moc3")));
  EXPECT_EQ(FilesUnder(folder.path() / "damaged").size(), 1u);
  // A download may put it back.
  ASSERT_TRUE(store.SaveRaw("12/model.moc3", Bytes(100, 8)));
  EXPECT_EQ(store.LoadRaw("12/model.moc3"), Bytes(100, 8));
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(Store, AnUnusableFolderGivesOneErrorAndTheGameGoesOn) {
  TempFolder folder;
  {
    std::ofstream file(folder / "plain-file");
  }
  LogCapture log;
  // A folder cannot be created below a plain file, whatever rights the user running the test has.
  Store store(folder.path() / "plain-file" / "vorlane");
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(store.writable());
  // Values still work for this run, held by the open store, while raw files are refused.
  store.saveFile().SetString("currentLang", "JA");
  EXPECT_EQ(store.saveFile().GetString("currentLang"), "JA");
  EXPECT_FALSE(store.SaveRaw("a.png", Bytes{1, 2}));
  EXPECT_FALSE(store.FileExists("a.png"));
  EXPECT_EQ(store.deviceId().size(), 32u);
  // Still the one error from opening; the refused file and the new device id add no more.
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(Store, TheDeviceIdIsMadeOncePerFolder) {
  TempFolder folder;
  std::string first;
  {
    Store store(folder / "a");
    first = store.deviceId();
  }
  EXPECT_EQ(first.size(), 32u);
  // The first store is closed by now, so an equal id must have come from the folder.
  EXPECT_EQ(Store(folder / "a").deviceId(), first);
  EXPECT_NE(Store(folder / "b").deviceId(), first);
}

TEST(Store, DeletingEverythingStartsAgainAsOnAFirstRun) {
  TempFolder folder;
  Store store(folder.path());
  store.saveFile().SetString("localVer", "7");
  store.preferences().SetInt("music", 3);
  ASSERT_TRUE(store.SaveRaw("12/bg/Cruise.png", std::string_view("png")));
  {
    std::ofstream(folder / "stray.txt") << "left by hand";
  }
  // A copy, since the id is replaced by the next call.
  const std::string before = store.deviceId();

  store.DeleteEverything();

  EXPECT_FALSE(store.saveFile().Has("localVer"));
  EXPECT_FALSE(store.preferences().Has("music"));
  EXPECT_FALSE(store.FileExists("12/bg/Cruise.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "stray.txt"));
  EXPECT_FALSE(std::filesystem::exists(store.filesFolder() / "12"));
  EXPECT_NE(store.deviceId(), before);
  // The store goes on working, and what it keeps now lasts.
  store.saveFile().SetString("localVer", "8");
  ASSERT_TRUE(store.SaveRaw("a.txt", std::string_view("a")));
  // The first store is still open, so what this one reads was on disk without waiting for a close.
  Store again(folder.path());
  EXPECT_EQ(again.saveFile().GetString("localVer"), "8");
  EXPECT_TRUE(again.FileExists("a.txt"));
  EXPECT_EQ(again.deviceId(), store.deviceId());
}

TEST(Store, TheDefaultFolderFollowsXdgThenHome) {
  const char* xdg = getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string savedXdg = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(engine::store::DefaultDataFolder(), std::filesystem::path("/srv/data/vorlane"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/reader", 1);
  EXPECT_EQ(engine::store::DefaultDataFolder(), std::filesystem::path("/home/reader/.local/share/vorlane"));
  if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// A writer killed at random moments: every reopening finds the database whole and each file either
// the old one or the new one, never a mix or a stub.
TEST(Store, AKillAtAnyMomentLeavesEveryWriteWholeOrUndone) {
  TempFolder folder;
  constexpr size_t kFileSize = 256 * 1024;
  int roundsWithWrites = 0;
  // The rounds share one folder, so each writer starts from what the killed one before it left.
  for (int round = 0; round < 6; ++round) {
    // The child opens its own Store and the parent opens one after the child has died, because an
    // SQLite connection must not be carried across a fork. The child loops until it is killed, so
    // it does not return into the test runner.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Store store(folder.path());
      for (int i = 1;; ++i) {
        // The whole file is one repeated byte that changes with each write, so a mix of two writes
        // shows up as a second value.
        store.SaveRaw("12/big.bin", Bytes(kFileSize, static_cast<uint8_t>(i)));
        store.saveFile().SetInt("written", i);
        // Length and letter both follow i: 27 gives 1027 times "b".
        store.saveFile().SetString("text", std::string(1000 + i % 100, 'a' + i % 26));
      }
    }
    // Waits from 20 ms in the first round to 95 ms in the last, so the kill falls at different
    // points of the loop.
    usleep(20000 + round * 15000);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the folder is
    // reopened.
    waitpid(child, &status, 0);

    Store store(folder.path());  // an error line here fails the test
    auto bytes = store.LoadRaw("12/big.bin");
    if (!bytes) continue;  // killed before the first file was in place
    ++roundsWithWrites;
    ASSERT_EQ(bytes->size(), kFileSize);
    EXPECT_EQ(std::count(bytes->begin(), bytes->end(), (*bytes)[0]), static_cast<long>(kFileSize));
    int64_t written = store.saveFile().GetInt("written");
    // Zero is allowed: the kill may come after the first file was saved but before the first
    // number was.
    EXPECT_GE(written, 0);
    auto text = store.saveFile().GetString("text");
    if (!text.empty()) EXPECT_EQ(std::count(text.begin(), text.end(), text[0]), static_cast<long>(text.size()));
  }
  // Guards against a test that proves nothing: at least four of the six rounds must have found a
  // file to check. A file from an earlier round counts too.
  EXPECT_GT(roundsWithWrites, 3);
}

}  // namespace
}  // namespace vorlane::test
