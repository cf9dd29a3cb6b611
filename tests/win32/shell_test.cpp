// Shell open on Windows: a document that is not there is reported as not
// opened (the approach report then says so), without a dialog of the
// shell's own that would wait for a user.
#include <gtest/gtest.h>

#include "platform/shell.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(WinShell, MissingDocumentIsNotOpened) {
  vt_test::TempFolder dir;
  EXPECT_FALSE(plat::ShellOpen(dir.at("reports/ILSReport.html")));
  EXPECT_FALSE(plat::ShellOpen(""));
}

}  // namespace
