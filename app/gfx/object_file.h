// The reader of the 3-D scenery object files of .\objects\: line-oriented
// texts of keywords, read into the tables of objects_state.h. The reader
// only fills tables and boxes; object_lists.h compiles what it read.
//
// Line ends: a text with any CR is split at every CR and the next line
// starts two characters after it (CR LF), so a file of lone CRs loses the
// first character of every later line, as files of the original tools do;
// a text without CR is split at LF. Lines are cleaned (TAB, CR, LF to
// blanks, blank runs collapsed, trimmed); keywords are case-sensitive.
//
// Outside input is never trusted with memory or positions: a
// "POINT_COUNTS" line asking for more slots than the file could fill (more
// vertices than it has lines, more indices than ten per line) or for a
// negative count is skipped, and so is an "OBJECT" line naming a
// definition that does not exist; each skip is logged once per load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Empties the tables to their single empty entry and puts the box back to
// its start values (minimum 500000, maximum and extent -500000) and the
// geographic origin to not set. ObjectFile and the view are kept.
void ClearObjects();

// Extends the file's box by the point; ObjExtent follows (z only when
// ObjectFile contains ".obj").
void GrowBounds(double x, double y, double z);
// Extends the box of definition d of Objects by the placement (z only for
// ".obj" files) and its Size; a d outside Objects does nothing.
void ObjectExtents(int32_t d, double x, double y, double z);

// What a parse skipped as unusable.
struct ObjectParseSkips {
  int32_t counts = 0;      // "POINT_COUNTS" lines beyond the file's size or negative
  int32_t placements = 0;  // "OBJECT" lines naming no definition
};

// Reads the whole file text into the tables (after ClearObjects). Uses
// ObjectFile for the ".obj" test of the extents.
ObjectParseSkips ParseObjectText(std::string_view text);

// The same parse run a number of lines at a time, so that a large file can
// be read in slices with the event loop running in between. Steps that
// together cover the text leave exactly what one ParseObjectText leaves;
// nothing else may write the tables (or ObjectFile) between the steps.
class ObjectParse {
 public:
  explicit ObjectParse(std::string text);
  ~ObjectParse();
  ObjectParse(const ObjectParse&) = delete;
  ObjectParse& operator=(const ObjectParse&) = delete;

  // Reads at most maxLines further lines; true once the text is done.
  bool Step(int64_t maxLines);
  bool Done() const;
  int64_t LinesRead() const { return linesRead_; }
  const ObjectParseSkips& Skips() const;

 private:
  struct Parser;
  std::string whole_;  // the file's text
  bool cr_ = false;
  size_t at_ = 0;      // where the next line starts; beyond the text when done
  int64_t linesRead_ = 0;
  std::unique_ptr<Parser> p_;
};
