// Loading a file into the editor and saving it back: the bytes written,
// the cursor remembered, and the saves that must not happen.
#include "app/ui/editor/editor_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/editor_file.h"
#include "app/core/editor_state.h"
#include "app/core/setters_state.h"
#include "platform/files.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace {

class EditorSave : public ::testing::Test {
 protected:
  void SetUp() override { vt_test::ResetProgramState(); }
  void TearDown() override {
    plat::SetMountPoints({});
    vt_test::ResetProgramState();
  }
  vt_test::TempFolder folder_{true};
};

TEST_F(EditorSave, WritesTheWholeFileWithoutTrailingBlanksInCrLf) {
  folder_.write("configs/sessions.txt", "one  \r\ntwo\r\n\tthree\r\n");
  LoadTextFile(".\\configs\\sessions.txt");
  ASSERT_TRUE(EditActive);
  EditLines[2] += "   ";
  EditLines.push_back("four ");
  EditCursorLine = 3;
  EditCursorCol = 2;
  EditTopLine = 1;
  SaveEdit();
  EXPECT_EQ(folder_.read("configs/sessions.txt"), "one\r\ntwo\r\n\tthree\r\nfour\r\n");
  EXPECT_FALSE(EditActive);
  EXPECT_EQ(StatusText, "Saved .\\configs\\sessions.txt");
  ASSERT_EQ(EditPositions.size(), 2u);
  EXPECT_EQ(EditPositions[1].CursorLine, 3);
  EXPECT_EQ(EditPositions[1].CursorCol, 2);
  EXPECT_EQ(EditPositions[1].TopLine, 1);

  LoadTextFile(".\\CONFIGS\\Sessions.txt");  // the place is remembered by name
  EXPECT_EQ(EditCursorLine, 3);
}

TEST_F(EditorSave, AFileThatCannotBeWrittenIsReportedAndTheBufferKept) {
  // A folder stands where the file should go: no write can replace it (not
  // even root's).
  folder_.write("configs/fail.txt/keep", "x");
  EditActive = true;
  EditFileName = "configs\\fail.txt";
  EditLines = {"", "new"};
  SaveEdit();
  EXPECT_EQ(folder_.read("configs/fail.txt/keep"), "x");
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(EditLines[1], "new");
  // Why, as the run log says it, for as long as every failed save's line.
  EXPECT_EQ(StatusText, "SAVE FAILED, A FOLDER, NOT A FILE: configs\\fail.txt");
  EXPECT_EQ(StatusSeconds, 5);
}

TEST_F(EditorSave, OnlyInsideTheWorkingFolderAndTheMappedFolders) {
  vt_test::TempFolder sim;
  plat::SetMountPoints({{"C:\\FS\\", sim.path()}});
  struct Row {
    const char* name;
    const char* file;
    bool allowed;
  } rows[] = {
      {"working folder", "configs\\weather.txt", true},
      {"mapped simulator folder", "C:\\FS\\Aircraft\\a\\aircraft.cfg", true},
      {"unmapped drive", "D:\\other.txt", false},
      {"out of the working folder", "..\\outside.txt", false},
      {"out of the mapped folder", "C:\\FS\\..\\..\\escape.txt", false},
      {"an absolute path", "/etc/passwd", false},
      // Where the name lies counts, not where a link there leads.
      {"a link in the working folder to a file out of it", "configs\\linked.txt", true},
      {"a name in a folder out of it", "..\\outside\\x.txt", false},
  };
  vt_test::TempFolder elsewhere;
  elsewhere.write("linked.txt", "x");
  folder_.write("configs/keep.txt", "");
  std::filesystem::create_symlink(elsewhere.at("linked.txt"), folder_.at("configs/linked.txt"));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(EditorMaySave(r.file), r.allowed);
  }
  LoadTextFile("..\\outside.txt");
  SaveEdit();
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(StatusText, "SAVE FAILED, OUTSIDE THE WORKING FOLDER: ..\\outside.txt");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/../outside.txt"));
}

// What the editor shows through a link, a file linked into the working
// folder or the configs folder kept elsewhere, is saved as every other
// save writes through a link and every reader (the SESSIONS page) reads:
// the file there gets the text, wherever it lies, and the link stays.
TEST_F(EditorSave, ThroughALinkToAFileOrAFolder) {
  struct Row {
    const char* name;
    const char* link;    // in the working folder
    const char* target;  // in the other folder, where the link leads
    const char* file;    // the file in the other folder
  } rows[] = {
      {"a link to a file out of the folder", "configs/sessions.txt", "sessions.txt",
       "sessions.txt"},
      {"the configs folder a link to another folder", "configs", "configs", "configs/sessions.txt"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::TempFolder work(true), elsewhere;
    elsewhere.write(r.file, "one\r\n");
    if (std::string(r.link) != "configs") work.write("configs/keep.txt", "");  // the link's folder
    std::filesystem::create_symlink(elsewhere.at(r.target), work.at(r.link));
    LoadTextFile(".\\configs\\sessions.txt");
    ASSERT_TRUE(EditActive);
    ASSERT_EQ(EditLines.size(), 2u);
    EditLines.push_back("two");
    SaveEdit();
    EXPECT_EQ(StatusText, "Saved .\\configs\\sessions.txt");
    EXPECT_FALSE(EditActive);
    EXPECT_EQ(elsewhere.read(r.file), "one\r\ntwo\r\n");
    EXPECT_EQ(std::filesystem::read_symlink(work.at(r.link)), elsewhere.at(r.target));
  }
}

// Past a linked folder, ".." steps back from where the link leads: a name
// that reads as inside the working folder but lands beside the other
// folder is refused as one out of it, and nothing is written there.
TEST_F(EditorSave, DotDotPastALinkedFolderIsOutside) {
  vt_test::TempFolder shared;
  shared.write("configs/sessions.txt", "one\r\n");
  std::filesystem::create_symlink(shared.at("configs"), folder_.at("configs"));
  EXPECT_TRUE(EditorMaySave("configs\\weather.txt"));
  EXPECT_FALSE(EditorMaySave("configs\\..\\weather.txt"));
  LoadTextFile("configs\\..\\escape.txt");
  EditLines = {"", "x"};
  SaveEdit();
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(StatusText, "SAVE FAILED, OUTSIDE THE WORKING FOLDER: configs\\..\\escape.txt");
  EXPECT_EQ(shared.read("escape.txt"), "<missing>");
  EXPECT_EQ(folder_.read("escape.txt"), "<missing>");
}

}  // namespace
