// glEditProc: the text editor's frame. Three frames are used: the overlay
// frame the painter gives, the panel frame (translated by (0, -30, -460),
// left applied), and the text frame (panel + (-290, 190)) where screen row
// r of the text has its base at y = -r x 15.6.
#include "app/ui/editor/editor_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/editor_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/text_utils.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text_codes.h"
#include "app/gfx/tiles.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/editor/editor_buffer.h"
#include "app/ui/editor/editor_keys.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/page_pointer.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// Draws one frame of the text editor with OpenGL display lists and works out which line and column
// the pointer is over. glEditProc clamps the cursor, maps the pointer, draws the panel, lets
// Scroll settle the top line, hands each visible row to DrawLine, then lays the find box or the
// save question on top. Drawing also changes shared state: it pads lines in EditLines, moves
// EditTopLine and rebuilds EditSelLines. Text goes through glTextE, which needs the lists
// DefineEditorGlyphs adds, so those are built before the frame's first text.
constexpr GLuint kFillBase = 21300, kOutlineBase = 21800;
constexpr unsigned char kTabCode = 9, kBoxCode = 200;
constexpr size_t kMaxDrawn = 100;
constexpr int kMinimised = 1;

constexpr EditColour kGrey = {0.9f, 0.9f, 0.9f}, kBlue = {0, 0.6f, 1}, kDarkGreen = {0, 0.6f, 0},
                     kGreen = {0, 1, 0}, kRed = {1, 0, 0}, kYellow = {1, 1, 0};

void Colour(const EditColour& c) {
  glColor3f(c[0], c[1], c[2]);
}

void FillRect(double x1, double y1, double x2, double y2) {
  glBegin(GL_QUADS);
  glVertex2d(x1, y1);
  glVertex2d(x2, y1);
  glVertex2d(x2, y2);
  glVertex2d(x1, y2);
  glEnd();
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = plat::LowerCp1252(c);
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The TAB and the selection box glyphs in both sets: a TAB is five blanks
// wide, the box fills one cell. Built once, before anything draws them.
void DefineEditorGlyphs() {
  if (glIsList(kFillBase + kTabCode) && glIsList(kFillBase + kBoxCode)) return;
  for (GLuint base : {kFillBase, kOutlineBase}) {
    glNewList(base + kTabCode, GL_COMPILE);
    // The outline set's TAB also calls the filled set's blank, so a TAB is equally wide in both
    // passes of glTextE.
    for (int i = 0; i < 5; ++i) glCallList(kFillBase + ' ');
    glEndList();
    glNewList(base + kBoxCode, GL_COMPILE);
    // The box starts 0.1 left of its cell, so neighbouring boxes overlap and show no gap.
    FillRect(-0.1, -0.3, 0.53, 1.0);
    glTranslated(0.53, 0, 0);
    glEndList();
  }
}

// Display cells of the first n characters of a line (a TAB is five).
int Cells(const std::string& line, size_t n) {
  int cells = 0;
  // Stops at the end of the line when n is larger. For a TAB followed by "ab", n = 2 gives 5 + 1 =
  // 6 cells.
  for (size_t i = 0; i < std::min(n, line.size()); ++i) cells += line[i] == '\t' ? 5 : 1;
  return cells;
}

// Columns [from, to) of line i that are selected (from 1), or from == to.
std::pair<int32_t, int32_t> SelectedColumns(int32_t i, const std::string& line) {
  // The caller has to check that line i lies in the selection; any line but the cursor's comes
  // back whole, the anchor's too. With both ends on one line the order does not matter: anchor 7
  // and cursor 3 give {3, 7}, columns 3 to 6.
  const int32_t a = EditSelLine, c = EditCursorLine, end = static_cast<int32_t>(line.size()) + 1;
  if (i != c) return {1, end};
  if (a < c) return {1, EditCursorCol};
  if (a > c) return {EditCursorCol, end};
  return {std::min(EditSelCol, EditCursorCol), std::max(EditSelCol, EditCursorCol)};
}

void DrawSelectedPart(int32_t i, const std::string& line, double y) {
  auto [from, to] = SelectedColumns(i, line);
  // Either column may lie past the end of the line, so the range is cut before the characters are
  // indexed.
  to = std::min<int32_t>(to, static_cast<int32_t>(line.size()) + 1);
  if (from < 1 || to <= from) return;
  // Blanks (and TABs) up to the part keep it in its cells.
  std::string lead, boxes, text;
  for (int32_t k = 1; k < from; ++k) lead += line[static_cast<size_t>(k - 1)] == '\t' ? '\t' : ' ';
  for (int32_t k = from; k < to; ++k) {
    const char ch = line[static_cast<size_t>(k - 1)];
    // A TAB stays a TAB here as well, so that boxes and text advance alike; it gets no box.
    boxes += ch == '\t' ? '\t' : static_cast<char>(kBoxCode);
    text += ch;
  }
  ColorLightGrey();
  glTextE(lead + boxes, 0, static_cast<float>(y), EditTextSize);
  ColorBlack();
  glTextE(lead + text, 0, static_cast<float>(y), EditTextSize);
}

void MapPointer() {
  if (ProgramCallbacks().MainWindowState() == kMinimised) return;
  const double d = std::fabs(-350 + EditPanelZ);
  PointerToPage(d, EditPanelX - 290, -80 + EditPanelY + 190, MouseGLX, MouseGLY);
  // Columns count from 1: x = 10 gives floor(10 / 4.2) + 1 = 3. A pointer left of the text gives
  // 0.
  EditMouseCol = std::max(static_cast<int32_t>(std::floor(MouseGLX / EditCharWidth)) + 1, 0);
  if (EditLineHeight == 0) EditLineHeight = 1;
  EditMouseLine = std::max(
      static_cast<int32_t>(std::floor(std::fabs(MouseGLY + 3) / EditLineHeight)) + 1 + EditTopLine,
      0);
}

// Keeps the cursor's line on screen (a top line of 1 shows the text from
// line 1); returns the last line drawn.
int32_t Scroll(int32_t n) {
  const auto page = static_cast<int32_t>(EditVisibleLines);
  const int32_t last = std::min(n, EditTopLine + page);
  if (EditCursorLine > last) EditTopLine += EditCursorLine - last;
  if (EditCursorLine < EditTopLine + 1) EditTopLine = EditCursorLine - 1;
  if (EditTopLine == 1 || EditTopLine < 0) EditTopLine = 0;
  // Worked out again because the top line may just have moved.
  return std::min(n, EditTopLine + page);
}

void DrawLine(int32_t i, int row) {
  const double y = -row * EditLineHeight;
  char number[16];
  std::snprintf(number, sizeof number, "%04d", i);
  glColor3f(0.6f, 0.6f, 0.6f);
  glTextE(number, -30, static_cast<float>(y), 0.75 * EditTextSize);
  const bool cursorLine = i == EditCursorLine;
  if (cursorLine) {
    ColorYellow();
    glTextE(">", -10, static_cast<float>(y), EditTextSize);
  }
  std::string& line = EditLines[static_cast<size_t>(i)];
  // This pads the buffer's own line, not a copy, so the cursor's column exists in it. Saving and
  // the check for changes both drop trailing blanks, so the padding does not count as an edit.
  if (static_cast<int32_t>(line.size()) < EditCursorCol)
    line.resize(static_cast<size_t>(EditCursorCol), ' ');
  // EditLineColour may rewrite its argument, so it gets a copy and the buffer keeps what was
  // typed.
  std::string s = line;
  Colour(EditLineColour(s));
  glTextE(s, 0, static_cast<float>(y), EditTextSize);
  if (s.find(',') != std::string::npos && s.find("page") == std::string::npos) {
    ColorYellow();
    glTextE(FieldComma(s, 1), 0, static_cast<float>(y), EditTextSize);
  }
  if (cursorLine) {
    // Counted in cells, not columns: behind one leading TAB, column 2 is cell 6, so five blanks go
    // before the mark.
    const int k = 1 + Cells(line, static_cast<size_t>(std::max(EditCursorCol, 1) - 1));
    const std::string mark = std::string(static_cast<size_t>(k - 1), ' ') + "_";
    ColorYellow();
    glTextE(mark, 0, static_cast<float>(y - 1), EditTextSize);
    glTextE(mark, 0, static_cast<float>(y - 1.5), EditTextSize);
  }
  // An anchor line of 0 means no selection. The cursor may be above or below the anchor, hence the
  // min and max.
  const int32_t a = EditSelLine, c = EditCursorLine;
  if (a != 0 && i >= std::min(a, c) && i <= std::max(a, c)) {
    EditSelLines = SelectionLines();
    DrawSelectedPart(i, line, y);
  }
}

void DrawFindBox() {
  ColorBlack();
  FillRect(116, -154, 270, -138);
  ColorYellow();
  glLineWidth(2);
  glBox(116, -154, 270, -138);
  glLineWidth(1);
  double whole;
  const bool blink = std::modf(plat::SecondsSinceMidnight(), &whole) < 0.5;
  ColorLightGrey();
  // The first character is the marker that keeps the string non-empty while the prompt is open;
  // substr(1) relies on it being there.
  glTextE("Find: " + EditFindText.substr(1) + (blink ? "_" : ""), 120, -150, EditTextSize);
}

void DrawSaveQuestion(double bottom) {
  // bottom is measured in the panel frame, so the dimming rectangle is drawn there; the second
  // translation returns to the text frame for the question's box.
  glTranslated(290, -190, 0);  // back in the panel frame
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0.2f, 0.2f, 0.2f, 0.8f);
  FillRect(-330, bottom, 300, 200);
  glDisable(GL_BLEND);
  glTranslated(-290, 190, 0);
  ColorBlack();
  FillRect(116, -156, 430, -138);
  ColorYellow();
  glLineWidth(2);
  glBox(116, -156, 430, -138);
  glLineWidth(1);
  glColor3f(1, 1, 1);
  // Shrunk to the box when the file's name makes the question long: the
  // editor's face is monospaced, 0.6 em a character.
  const std::string_view question = std::string_view(EditPrompt).substr(0, EditPrompt.size() - 1);
  // The room is 302 units. kSaveQuestion without its last blank has 56 characters, so its size is
  // 302 / (0.6 x 56), about 9; up to 50 characters keep the full size of 10.
  const double room = 430 - 122 - 6, monoAdvance = 0.6;
  const double size =
      question.empty() ? 10 : std::min(10.0, room / (monoAdvance * static_cast<double>(question.size())));
  if (TextTraceOn) TextTraceBox = {true, 116, -156, 430, -138};
  glTextE(question, 122, static_cast<float>(-147 - size * 0.3), size);
  TextTraceBox = {};
}

}  // namespace

void glTextE(std::string_view text, float x, float y, double size) {
  const size_t n = std::min(text.size(), kMaxDrawn);
  const auto size_f = static_cast<float>(size);
  glLineWidth(1);
  PushMatrix();
  glTranslatef(x, y, 0);
  glScalef(size_f, size_f, 0);
  gfx_text::TraceText("glTextE", text.substr(0, n), 0, x, y, size);
  glListBase(kFillBase);
  // Each byte is an offset from the list base: 'A' (65) calls list 21365. The count is passed
  // along, so text needs no terminating zero.
  glCallLists(static_cast<GLsizei>(n), GL_UNSIGNED_BYTE, text.data());
  PopMatrix();
  glLineWidth(0.2f);
  glLineWidth(1);
  // The glyph lists have moved the matrix along the line, so the outline pass starts afresh from
  // (x, y) to land on the fill.
  PushMatrix();
  glTranslatef(x, y, 0);
  glScalef(size_f, size_f, 0);
  glListBase(kOutlineBase);
  glCallLists(static_cast<GLsizei>(n), GL_UNSIGNED_BYTE, text.data());
  glLineWidth(1);
  PopMatrix();
  glListBase(0);
}

void MakeUpper(std::string& line, std::string_view word) {
  const size_t at = line.find(word);
  if (at == std::string::npos || word.empty()) return;
  for (size_t k = at; k < at + word.size(); ++k) line[k] = plat::UpperCp1252(line[k]);
}

EditColour EditLineColour(std::string& s) {
  EditColour colour = kGrey;
  const size_t firstText = s.find_first_not_of(' ');
  const bool hasText = firstText != std::string::npos;
  if (hasText && s[firstText] == '/') colour = kBlue;
  // firstText skips blanks only, so a slash behind a TAB needs this search of its own, which
  // matches anywhere in the line.
  if (hasText && s.find("\t/") != std::string::npos) colour = kBlue;
  for (const char* word : {"page", "return", "goto"})
    if (hasText && s.find(word) != std::string::npos) colour = kDarkGreen;
  // The rules on this copy ignore case and look only at the start of the line, while the searches
  // above are case-sensitive and look anywhere. So "goto x" is first dark green and ends yellow.
  const std::string lower = Lower(s);
  if (StartsWith(lower, "scenario ")) {
    colour = kRed;
    // Trailing blanks go first, since DrawLine pads lines up to the cursor's column; otherwise
    // they would stand between the heading and its dashes.
    const size_t end = s.find_last_not_of(' ');
    s = s.substr(0, end == std::string::npos ? 0 : end + 1) + " " + std::string(160, '-');
    s.resize(std::min(s.size(), kMaxDrawn));
  }
  for (const char* word : {"takeoff ", "type ", "call "})
    if (StartsWith(lower, word)) colour = kGreen;
  for (const char* word : {"label ", "if ", "goto "})
    if (StartsWith(lower, word)) colour = kYellow;
  // The added blank lets a bare "def" match while "define" does not.
  if (StartsWith(lower + " ", "def ")) colour = kRed;
  if (StartsWith(lower + " ", "call ")) colour = kGreen;
  MakeUpper(s, "scenario");
  if (hasText && s[firstText] == '[') colour = kYellow;
  return colour;
}

void glEditProc() {
  EditPanelX = 0;
  EditPanelY = 50;
  EditPanelZ = -110;
  EditCharWidth = 4.2;
  KeepCursorInText();  // the wheel and the paging strip may have put it past the text
  MapPointer();
  glTranslated(EditPanelX, -80 + EditPanelY, -350 + EditPanelZ);
  double tileState = 2.0;
  glTile(-340, -230, 310, 210, 3, tileState);
  // Two rows more than the text needs: 200 - 27 x 15.6 = -221.2.
  const double bottom = 200 - (EditVisibleLines + 2) * EditLineHeight;
  glLineWidth(1);
  ColorBlack();
  FillRect(-330, bottom, 300, 200);
  ColorYellow();
  glBox(-330, bottom, 300, 200);
  glBox(290, bottom, 300, 200);
  EditLineHeight = 15.6;
  EditTextSize = 10.4;
  EditVisibleLines = 25;
  DefineEditorGlyphs();

  ColorLightGrey();
  PushMatrix();
  glTranslated(-290, 190, 0);
  const auto n = EditLastLine();
  const int32_t last = Scroll(n);
  ColorYellow();
  FillRect(580, -(static_cast<double>(EditTopLine) / n) * 390, 590, -(static_cast<double>(last) / n) * 390);
  glBegin(GL_LINES);
  glVertex2d(580, 0);
  glVertex2d(590, 10);
  glVertex2d(580, 10);
  glVertex2d(590, 0);
  glEnd();
  glTextE("Editing " + EditFileName +
              " Press [Esc] to Save and Exit, Ctrl-F(ind), F3 repeat last find ",
          -30, 0, 10);
  // Row 0 holds the title, so the text starts at row 1.
  int row = 1;
  for (int32_t i = EditTopLine + 1; i <= last; ++i, ++row) DrawLine(i, row);
  if (!EditFindText.empty()) DrawFindBox();
  if (!EditPrompt.empty()) {
    // A view-only file gets no question: a prompt still set here is dropped and the editor closes.
    if (EditViewOnly()) {
      EditPrompt.clear();
      EditActive = false;
    } else {
      DrawSaveQuestion(bottom);
    }
  }
  PopMatrix();
}
