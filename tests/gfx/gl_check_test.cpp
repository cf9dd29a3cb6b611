#include "app/gfx/gl_check.h"

#include "tests/support/gl_fixture.h"

namespace {

class CheckErrorTest : public vt::test::GlTest {};

TEST_F(CheckErrorTest, ClearsOnePendingErrorSilently) {
  CheckError();  // nothing pending: nothing happens
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  glEnable(0x1234);  // not an enable cap: GL_INVALID_ENUM
  CheckError();
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
}

}  // namespace
