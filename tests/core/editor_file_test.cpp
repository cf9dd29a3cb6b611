// Opening a file in the text editor: buffer, remembered cursor per file
// name, the pending search, a missing file, the editor already open, and an
// unreadable file that must not open as an empty buffer.
#include "app/core/editor_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/core/editor_state.h"
#include "app/core/run_log.h"
#include "app/core/state_registry.h"
#include "app/core/setters_state.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

class EditorFile : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() { ResetProcessState(); }
  // The editor closed again, as its save leaves it, with the cursor stored.
  static void CloseAt(int32_t col, int32_t line, int32_t top) {
    std::string lower = EditFileName;
    for (char& c : lower) c = plat::LowerCp1252(c);
    for (size_t i = 1; i < EditPositions.size(); ++i) {
      if (EditPositions[i].FileName == lower) EditPositions[i] = {lower, col, line, top};
    }
    EditActive = false;
  }
  vt_test::TempFolder folder_{true};
};

TEST_F(EditorFile, LoadsTheLinesAndOpensTheEditor) {
  folder_.write("configs/sessions.txt", "first\r\nsecond\r\n\r\nfourth");
  EditUndo2 = {"", "old"};
  EditLinesCopy = {"", "old"};
  EditSelCol = 4;
  LoadTextFile(".\\configs\\sessions.txt");
  EXPECT_EQ(EditLines, (std::vector<std::string>{"", "first", "second", "", "fourth"}));
  EXPECT_EQ(EditUndo2.size(), 1u);
  EXPECT_EQ(EditLinesCopy.size(), 1u);
  EXPECT_EQ(EditFileName, ".\\configs\\sessions.txt");
  EXPECT_TRUE(EditActive);
  EXPECT_TRUE(EditLoaded);
  EXPECT_FALSE(EditReadOnly);
  EXPECT_EQ(EditCursorCol, 1);
  EXPECT_EQ(EditCursorLine, 1);
  EXPECT_EQ(EditSelCol, 0);
  EXPECT_EQ(EditTopLine, 0);
  ASSERT_EQ(EditPositions.size(), 2u);
  EXPECT_EQ(EditPositions[1].FileName, ".\\configs\\sessions.txt");
}

TEST_F(EditorFile, TheCursorIsRememberedPerFileNameWhateverItsCase) {
  folder_.write("configs/sessions.txt", "a\r\nb\r\nc\r\n");
  LoadTextFile(".\\configs\\sessions.txt");
  CloseAt(2, 3, 1);
  LoadTextFile(".\\configs\\SESSIONS.TXT");
  EXPECT_EQ(EditCursorCol, 2);
  EXPECT_EQ(EditCursorLine, 3);
  EXPECT_EQ(EditTopLine, 0) << "the top line and selection start afresh";
  EXPECT_EQ(EditSelLine, 0);
  EXPECT_EQ(EditPositions.size(), 2u) << "one record per name";
  EXPECT_EQ(EditLines.size(), 4u) << "the file found whatever the case of its name";
  // Arguments other than 0 place the cursor.
  CloseAt(2, 3, 1);
  LoadTextFile(".\\configs\\sessions.txt", 5, 0);
  EXPECT_EQ(EditCursorCol, 5);
  EXPECT_EQ(EditCursorLine, 3);
}

TEST_F(EditorFile, APendingSearchPutsTheCursorAfterTheFirstHit) {
  folder_.write("configs/weather.txt",
                "a\r\nb\r\nWeather one\r\nd\r\ne\r\nf\r\nthe WEATHER two\r\n");
  EditFindText = "weather";
  LoadTextFile(".\\configs\\weather.txt");
  EXPECT_EQ(EditCursorLine, 3);
  EXPECT_EQ(EditCursorCol, 8);
  EXPECT_EQ(EditFindText, "");
  EXPECT_EQ(EditLastFind, "weather");
  EXPECT_EQ(EditLines.size(), 8u);
}

TEST_F(EditorFile, AMissingFileOpensAsOneEmptyLine) {
  LoadTextFile("logbook.txt");
  EXPECT_EQ(EditLines, (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(folder_.read("logbook.txt"), "<missing>") << "nothing created";
}

TEST_F(EditorFile, NothingHappensWhileTheEditorIsOpen) {
  folder_.write("a.txt", "one\r\n");
  folder_.write("b.txt", "two\r\n");
  LoadTextFile("a.txt");
  EditLines.push_back("typed");
  LoadTextFile("b.txt");
  EXPECT_EQ(EditFileName, "a.txt");
  EXPECT_EQ(EditLines, (std::vector<std::string>{"", "one", "typed"}));
}

TEST_F(EditorFile, AnUnreadableFileIsNotOpenedEmpty) {
  folder_.write("flights.txt", "12/03/26 10:00:00 Program Start\r\n");
  ASSERT_EQ(chmod(folder_.at("flights.txt").c_str(), 0), 0);
  // Root reads every file: then the load runs in a child without rights.
  auto load = [] {
    LoadTextFile("flights.txt");
    return !EditActive && EditFileName.empty() && EditLines.size() == 1;
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(load());
    EXPECT_NE(folder_.read(RunLogFileName()).find("cannot open flights.txt: permission denied"),
              std::string::npos);
    EXPECT_EQ(StatusText, "OPEN FAILED, PERMISSION DENIED: flights.txt");
  } else {
    ASSERT_EQ(chmod(folder_.path().c_str(), 0711), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(setuid(65534) == 0 && load() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    chmod(folder_.path().c_str(), 0700);
  }
  chmod(folder_.at("flights.txt").c_str(), 0644);
}

// What stands at the name and is no file is said at once, in the words a
// refused save uses, and the editor stays closed: a save could only fail.
TEST_F(EditorFile, NoFileAtTheNameIsSaidAtOnce) {
  struct Row {
    const char* name;
    void (*make)(const std::string& path);
    const char* says;
  } rows[] = {
      {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0700); },
       "OPEN FAILED, A FOLDER, NOT A FILE: aircraft.cfg"},
      {"a named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
       "OPEN FAILED, A NAMED PIPE, NOT A FILE: aircraft.cfg"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Reset();
    const std::string path = folder_.at("aircraft.cfg");
    std::filesystem::remove_all(path);
    r.make(path);
    LoadTextFile("aircraft.cfg");
    EXPECT_FALSE(EditActive);
    EXPECT_EQ(EditLines.size(), 1u);
    EXPECT_EQ(StatusText, r.says);
  }
  std::filesystem::remove_all(folder_.at("aircraft.cfg"));
}

}  // namespace

namespace {

// The run log is written in UTF-8; the editor shows the program's
// Windows-1252, so its letters come back as the letters they were, and
// another file's bytes stay as they are.
TEST_F(EditorFile, TheRunLogShowsItsLettersAsTheProgramWroteThem) {
  WriteLog("TEMP\xC9RATURE 5\xB0");
  LoadTextFile(RunLogFileName());
  ASSERT_EQ(EditLines.size(), 2u);
  EXPECT_EQ(EditLines[1].substr(18), "TEMP\xC9RATURE 5\xB0");

  EditActive = false;
  folder_.write("notes.txt", "caf\xC3\xA9");
  LoadTextFile("notes.txt");
  EXPECT_EQ(EditLines, (std::vector<std::string>{"", "caf\xC3\xA9"}));
}

}  // namespace
