#include "tests/e2e/pair.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/core/setters_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/page_frame.h"
#include "app/program/main_window.h"
#include "platform/window.h"

namespace e2e {

using namespace std::chrono_literals;
using vt_test::Picture;

namespace {

// Channel values closer than this are the same colour: both programs draw
// with Mesa's llvmpipe, so only the edges of smoothed lines and glyphs may
// come out a shade apart.
constexpr int kTolerance = 16;
// An action that changes fewer pixels of the shadow's frame than this
// changed nothing to wait for (a write alone; a clock's digit).
constexpr size_t kLeastChange = 40;
// The longest the shadow goes on after a press for its frame to settle.
constexpr int kSettleSeconds = 12;

// Whether the shadow's status line shows a line, which goes after its
// seconds. (While the option list is up the banner is neither drawn nor
// cleared.)
bool LineUp() {
  return !StatusText.empty() && !MessageActive;
}

bool Alike(const uint8_t* a, const uint8_t* b) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(a[c]) - int(b[c])) > kTolerance) return false;
  return true;
}

Box Clipped(const Picture& p, Box box) {
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return {0, 0, p.width, p.height};
  return {std::max(0, box.x0), std::max(0, box.y0), std::min(p.width, box.x1),
          std::min(p.height, box.y1)};
}

// The pictures of every comparison, for a person to look at: written as
// PPM files into the folder VT_E2E_PICTURES names, if it does.
void Keep(const Picture& p, const std::string& name) {
  const char* folder = std::getenv("VT_E2E_PICTURES");
  if (folder == nullptr || *folder == '\0' || p.width == 0) return;
  std::string file = std::string(folder) + "/";
  for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  std::ofstream out(file + ".ppm", std::ios::binary);
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(p.rgb.data()),
            static_cast<std::streamsize>(p.rgb.size()));
}

std::string Environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
void PutBack(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

}  // namespace

Shadow::Shadow(const vt_test::UserWalk::Options& options, const std::string& xLog)
    : x_(std::make_unique<vt_test::XServer>(xLog)),
      oldDriver_(Environment("SDL_VIDEODRIVER")),
      oldDisplay_(Environment("DISPLAY")) {
  if (x_->display() < 0) return;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", x_->name().c_str(), 1);
  walk_ = std::make_unique<vt_test::UserWalk>(options);
  window_.Find(*x_, MainCaption(options.exe), 30s);
}

Shadow::~Shadow() {
  walk_.reset();
  PutBack("SDL_VIDEODRIVER", oldDriver_);
  PutBack("DISPLAY", oldDisplay_);
}

bool Shadow::ok(std::string* why) const {
  if (x_->display() < 0)
    *why = "the shadow's Xvfb did not start";
  else if (!walk_ || MainWindow() == nullptr)
    *why = "the shadow's program did not start";
  else if (!window_.found())
    *why = "the shadow's window is not on its display";
  else
    return true;
  return false;
}

Picture Shadow::Frame() {
  // Two ticks: a frame's image goes to the X server with the next tick's
  // look at the event queue (which flushes what the program sent).
  walk_->Ticks(2);
  return window_.Screen().value_or(Picture{});
}

Picture Shadow::Settled() {
  // The banner clears its line in the last frame that draws it: the next
  // frame (Frame's first tick) is without it.
  for (int i = 0; i < kSettleSeconds * 1000 / vt_test::UserWalk::kTickMs && LineUp(); ++i)
    walk_->Ticks(1);
  return Frame();
}

std::vector<size_t> Differing(const Picture& a, const Picture& b, Box box, const Mask* leftOut) {
  std::vector<size_t> out;
  if (a.width != b.width || a.height != b.height) return out;
  for (size_t i : PixelsOf(a, box, leftOut))
    if (!Alike(a.rgb.data() + i * 3, b.rgb.data() + i * 3)) out.push_back(i);
  return out;
}

std::vector<size_t> PixelsOf(const Picture& p, Box box, const Mask* leftOut) {
  std::vector<size_t> out;
  box = Clipped(p, box);
  const bool masked = leftOut && leftOut->size() == static_cast<size_t>(p.width) * p.height;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const size_t i = static_cast<size_t>(y) * p.width + x;
      if (!masked || !(*leftOut)[i]) out.push_back(i);
    }
  return out;
}

double ShareAlike(const Picture& real, const Picture& shadow, const std::vector<size_t>& at) {
  if (at.empty()) return 1;
  if (real.width != shadow.width || real.height != shadow.height) return 0;
  size_t same = 0;
  for (size_t i : at) same += Alike(real.rgb.data() + i * 3, shadow.rgb.data() + i * 3);
  return double(same) / double(at.size());
}

::testing::AssertionResult Pair::Shows(const Picture& shadow, const std::vector<size_t>& at,
                                       const std::string& what, double share,
                                       std::chrono::milliseconds limit) {
  double best = -1;
  Picture bestShot;
  // How often the window was read: a failure says whether it was read
  // often enough to have seen a picture that stays only a few seconds.
  int reads = 0;
  std::chrono::steady_clock::duration longestGap{};
  auto lastRead = std::chrono::steady_clock::now();
  const bool shown = vt_test::WaitUntil(
      [&] {
        if (!real_.Running()) return true;
        const std::optional<Picture> shot = real_.window().Screen();
        const auto now = std::chrono::steady_clock::now();
        longestGap = std::max(longestGap, now - lastRead);
        lastRead = now;
        ++reads;
        if (!shot) return false;
        const double s = ShareAlike(*shot, shadow, at);
        if (s > best) best = s, bestShot = *shot;
        return s >= share;
      },
      limit);
  Keep(bestShot, what + " real");
  Keep(shadow, what + " shadow");
  if (shown && best >= share) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  if (!real_.Running()) failure << "the program ended; ";
  char percent[16];
  std::snprintf(percent, sizeof percent, "%.1f", best * 100);
  return failure << what << ": the real window never showed what the shadow drew there (at best "
                 << percent << "% of " << at.size() << " pixels alike, "
                 << int(share * 100) << "% wanted; read " << reads << " times, at most "
                 << std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count()
                 << " ms apart)";
}

::testing::AssertionResult Pair::Awaited(const Picture& before, const std::string& what) {
  // Work that runs over several cycles (a move, a weather setting) and the
  // status line it shows: the real program, on its own clock, may be past
  // any frame of the shadow's in between, so the shadow goes on until its
  // frame stays as it is for a second with no status line up (a line that
  // came and went with the work is not waited for in the real window).
  Picture after = shadow_.Frame();
  if (after.width == 0) return ::testing::AssertionFailure() << "no picture of the shadow's window";
  for (int i = 0; i < kSettleSeconds; ++i) {
    walk_.Ticks(1000 / vt_test::UserWalk::kTickMs - 2);
    const bool lineBefore = LineUp();
    Picture next = shadow_.Frame();
    const bool settled = !lineBefore && !LineUp() &&
                         Differing(after, next, {}, &leftOut_).size() < kLeastChange;
    after = std::move(next);
    if (settled) break;
  }
  const std::vector<size_t> changed = Differing(before, after, {}, &leftOut_);
  if (changed.size() < kLeastChange) return ::testing::AssertionSuccess();
  return Shows(after, changed, what);
}

::testing::AssertionResult Pair::Up() {
  // The link: about 10 s after the start, longer on a busy machine.
  if (!vt_test::WaitUntil(
          [&] {
            return !real_.Running() || real_.RunLog().find("connected to fs") != std::string::npos;
          },
          120s) ||
      !real_.Running())
    return ::testing::AssertionFailure() << "the program never connected" << real_.Diagnostics();
  if (!real_.FindWindow(30s))
    return ::testing::AssertionFailure() << "no main window" << real_.Diagnostics();
  if (real_.window().width() != ClientWidth || real_.window().height() != ClientHeight)
    return ::testing::AssertionFailure()
           << "the real window is " << real_.window().width() << " x " << real_.window().height()
           << " pixels, the shadow's " << ClientWidth << " x " << ClientHeight
           << ": the shadow's layout would not say where the real program draws";
  // The instructor pages' cycle panel counts the exchanges and frames of
  // the last second, each program on its own clock: its two spinners and
  // counts (page units 260 and 280 across, 190 up, 130 further right on a
  // wide window; 20 units round each) are left out.
  leftOut_.assign(static_cast<size_t>(ClientWidth) * ClientHeight, 0);
  const vt_test::ClientPoint a =
      vt_test::UserWalk::ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), 260 - 20, 190 + 20);
  const vt_test::ClientPoint b = vt_test::UserWalk::ClientOf(
      PageFrameZ(), PageFrameX(), PageFrameY(), 280 + 130 + 20, 190 - 20);
  for (int y = std::max(0, a.y); y < std::min(ClientHeight, b.y); ++y)
    for (int x = std::max(0, a.x); x < std::min(ClientWidth, b.x); ++x)
      leftOut_[static_cast<size_t>(y) * ClientWidth + x] = 1;
  // The logo goes 9 s after the first frame drawn once connected: the
  // whole window then shows what the shadow's does once the connection's
  // one-second line ("LOADING REFERENCE AIRPORT DATA") has gone.
  const Picture now = shadow_.Settled();
  return Shows(now, PixelsOf(now, {}, &leftOut_), "the first screen", 0.99, 60s);
}

::testing::AssertionResult Pair::ClickAt(vt_test::ClientPoint p, const std::string& what) {
  const Picture before = shadow_.Settled();
  if (!real_.window().Click(p.x, p.y))
    return ::testing::AssertionFailure() << "xdotool failed: " << what;
  walk_.Click(p);
  return Awaited(before, what);
}

::testing::AssertionResult Pair::Press(std::string_view item) {
  const auto p = vt_test::UserWalk::PageItemAt(item);
  if (!p)
    return ::testing::AssertionFailure()
           << "no item \"" << item << "\" on page \"" << CurrentPage << "\"";
  return ClickAt(*p, "the press on " + std::string(item));
}

::testing::AssertionResult Pair::Bar(std::string_view caption) {
  const auto p = vt_test::UserWalk::BarButtonAt(caption);
  if (!p) return ::testing::AssertionFailure() << "no bar button \"" << caption << "\"";
  return ClickAt(*p, "the bar's " + std::string(caption));
}

::testing::AssertionResult Pair::Key(SDL_Keycode sym, const std::string& xName) {
  const Picture before = shadow_.Settled();
  if (!real_.window().Keys({xName}))
    return ::testing::AssertionFailure() << "xdotool failed: " << xName;
  walk_.Key(sym);
  return Awaited(before, "the key " + xName);
}

::testing::AssertionResult Pair::Type(const std::string& digits) {
  const Picture before = shadow_.Settled();
  std::vector<std::string> names;
  for (char c : digits) names.push_back(std::string(1, c));
  names.push_back("Return");
  if (!real_.window().Keys(names))
    return ::testing::AssertionFailure() << "xdotool failed: " << digits;
  for (char c : digits) walk_.Key(static_cast<SDL_Keycode>(c));
  walk_.Key(SDLK_RETURN);
  return Awaited(before, digits + " typed");
}

}  // namespace e2e
