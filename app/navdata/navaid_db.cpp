#include "app/navdata/navaid_db.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/navdata/navdata_state.h"
#include "platform/files.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define VT_STREAM_STORES 1
#endif

namespace {

#if VT_STREAM_STORES
// The record's layout in memory, which StreamRecord writes in five 16-byte
// pieces: the texts, two bytes of padding, Lat, Lon, Freq, four bytes of
// padding, Heading, Value1, Value2.
static_assert(sizeof(NavaidRecord) == 80 && offsetof(NavaidRecord, Ident) == 33 &&
              offsetof(NavaidRecord, Lat) == 40 && offsetof(NavaidRecord, Lon) == 48 &&
              offsetof(NavaidRecord, Freq) == 56 && offsetof(NavaidRecord, Heading) == 64 &&
              offsetof(NavaidRecord, Value1) == 72 && offsetof(NavaidRecord, Value2) == 76);

// Writes the file's record at p into d (16-byte aligned) with stores that
// go straight to memory: the table is written once and not read during
// the load, so fetching each of its cache lines first (as an ordinary
// store does) would only double the memory traffic. The padding is zeroed.
inline void StreamRecord(const unsigned char* p, NavaidRecord* d) {
  using navaid_layout::Get;
  auto* out = reinterpret_cast<__m128i*>(d);
  auto in = [p](size_t off) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + off)); };
  // Bytes 0..31 as in the file: Kind and all of Name but its last byte.
  // Bytes 32..47: Name's last byte, Ident, two bytes of padding, Lat.
  const auto texts = static_cast<int64_t>(Get<uint64_t>(p, 32) & 0x0000FFFFFFFFFFFFull);
  const auto lat = static_cast<int64_t>(Get<uint64_t>(p, navaid_layout::kLat));
  // Bytes 48..63: Lon, Freq, four bytes of padding.
  const auto lon = static_cast<int64_t>(Get<uint64_t>(p, navaid_layout::kLon));
  const auto freq = static_cast<int64_t>(Get<uint32_t>(p, navaid_layout::kFreq));
  _mm_stream_si128(out + 0, in(0));
  _mm_stream_si128(out + 1, in(16));
  _mm_stream_si128(out + 2, _mm_set_epi64x(lat, texts));
  _mm_stream_si128(out + 3, _mm_set_epi64x(freq, lon));
  _mm_stream_si128(out + 4, in(navaid_layout::kHeading));  // Heading, Value1, Value2
}
#endif

// Builds a table record by record as the bytes arrive. Kinds follow each
// other at random in latitude order, so the lists are found with no branch
// per record: each record's index is written after every list's last entry
// in a scratch block and counts only where its kind and length say so.
class TableBuilder {
 public:
  TableBuilder(int32_t minRwyLen, size_t expectedRecords) : minRwyLen_(minRwyLen) {
    t_.navaids.reserve(expectedRecords + 2);
#if VT_STREAM_STORES
    stream_ = reinterpret_cast<uintptr_t>(t_.navaids.data()) % 16 == 0;
#endif
  }

#if VT_STREAM_STORES
  // The streamed stores are in memory before the table is handed on.
  ~TableBuilder() {
    _mm_sfence();
  }
#endif

  // n whole records at p.
  void Add(const unsigned char* p, size_t n) {
    while (n > 0) {
      const size_t k = std::min(n, kBlock);
      AddBlock(p, k);
      p += k * kNavaidRecordSize;
      n -= k;
    }
  }

  // Drops every record after the first n read (and its list entries).
  void KeepFirst(size_t n) {
    if (t_.navaids.size() <= n + 1) return;
    t_.navaids.resize(n + 1);
    const auto last = static_cast<int32_t>(n);
    for (std::vector<int32_t>* list : {&t_.airportIdx, &t_.ilsIdx, &t_.runwayIdx})
      while (list->size() > 1 && list->back() > last) list->pop_back();
  }

  NavaidTables Finish(size_t leftoverBytes) {
    if (t_.navaids.size() == 1) t_.navaids.emplace_back();  // at least one (blank) record
    t_.leftoverBytes = leftoverBytes;
    return std::move(t_);
  }

 private:
  static constexpr size_t kBlock = 2048;  // records: 150 KB of the file

  void AddBlock(const unsigned char* p, size_t n) {
    using namespace navaid_layout;
    size_t airports = 0, ils = 0, runways = 0;
    auto idx = static_cast<int32_t>(t_.navaids.size());
    for (size_t k = 0; k < n; ++k, p += kNavaidRecordSize, ++idx) {
#if VT_STREAM_STORES
      if (stream_) {
        StreamRecord(p, &t_.navaids.emplace_back(NavaidRecord::Unfilled{}));
      } else {
        t_.navaids.emplace_back(RawRecordBytes{p});
      }
#else
      t_.navaids.emplace_back(RawRecordBytes{p});
#endif
      const uint32_t kind = KindCode({reinterpret_cast<const char*>(p + kKind), 3});
      // Lengths in feet against the whole-feet minimum, as doubles (a NaN
      // length is never longer). Each test is 0 or 1, combined bitwise.
      const size_t longAirport = static_cast<double>(Get<float>(p, kValue1)) > minRwyLen_;
      const size_t longEnd = static_cast<double>(Get<float>(p, kValue2)) > minRwyLen_;
      const size_t isAirport = kind == KindCode("ICA"), isIls = kind == KindCode("ILS"),
                   isRunway = kind == KindCode("RWY"), isEnd = kind == KindCode("RWE");
      airportScratch_[airports] = idx;
      airports += isAirport & longAirport;
      ilsScratch_[ils] = idx;
      ils += isIls;
      runwayScratch_[runways] = idx;
      runways += isRunway | (isEnd & longEnd);
    }
    t_.airportIdx.insert(t_.airportIdx.end(), airportScratch_, airportScratch_ + airports);
    t_.ilsIdx.insert(t_.ilsIdx.end(), ilsScratch_, ilsScratch_ + ils);
    t_.runwayIdx.insert(t_.runwayIdx.end(), runwayScratch_, runwayScratch_ + runways);
  }

  double minRwyLen_;
  bool stream_ = false;  // the table's records start 16-byte aligned
  NavaidTables t_;
  int32_t airportScratch_[kBlock], ilsScratch_[kBlock], runwayScratch_[kBlock];
};

// The file as a mapping: decoded straight from the system's pages, with no
// copy of its bytes, a window at a time: brought in with one call, decoded,
// given back, so that the file's pages never add more than a window to the
// process's memory (the table itself is 32 MB for a world database). A file
// cut by another program meanwhile, or a page the disk could not deliver,
// keeps the records read before that place.
NavaidTables LoadMapped(const plat::MappedFile& file, int32_t minRwyLen, const std::string& path) {
  constexpr size_t kWindow = 16384;  // records: 1.2 MB of the file
  const size_t whole = file.size() / kNavaidRecordSize;
  auto b = std::make_unique<TableBuilder>(minRwyLen, whole);
  for (size_t first = 0; first < whole; first += kWindow) {
    const size_t n = std::min(kWindow, whole - first);
    const size_t from = first * kNavaidRecordSize, to = from + n * kNavaidRecordSize;
    file.Prepare(from, to);
    b->Add(file.data() + from, n);
    file.Release(to);
  }
  size_t tail = file.size() % kNavaidRecordSize;
  const size_t readable = file.ReadableBytes();
  if (readable < file.size()) {
    WriteLog("navaid database unreadable: " + path);
    b->KeepFirst(readable / kNavaidRecordSize);
    tail = 0;
  }
  return b->Finish(tail);
}

// The file read in slices of whole records, each decoded at once, so that
// its bytes never sit in memory whole: for what cannot be mapped (an empty
// file, a system file that gives no length).
NavaidTables LoadRead(plat::InputFile& f, int32_t minRwyLen, const std::string& path) {
  const auto size = std::max<int64_t>(f.Size(), 0);
  auto b = std::make_unique<TableBuilder>(minRwyLen, static_cast<size_t>(size) / kNavaidRecordSize);
  std::vector<unsigned char> buf(kNavaidRecordSize * 1024);
  size_t tail = 0, have = 0;
  int64_t got = 0;
  // Whole slices: a read may give less than asked before the end.
  while ((got = f.Read(buf.data() + have, buf.size() - have)) > 0) {
    have += static_cast<size_t>(got);
    if (have < buf.size()) continue;
    b->Add(buf.data(), have / kNavaidRecordSize);
    have = 0;
  }
  b->Add(buf.data(), have / kNavaidRecordSize);
  tail = have % kNavaidRecordSize;  // only the last slice can end short
  if (got < 0) {
    // The records read before the failure stand, and the table stays
    // whole (at least one blank record), so that the map's layers and
    // the world outline still work; this is the one line said of it.
    WriteLog("navaid database unreadable: " + path);
    tail = 0;
  }
  return b->Finish(tail);
}

}  // namespace

NavaidTables BuildNavaidTables(std::string_view bytes, int32_t minRwyLen) {
  const size_t whole = bytes.size() / kNavaidRecordSize;
  auto b = std::make_unique<TableBuilder>(minRwyLen, whole);
  b->Add(reinterpret_cast<const unsigned char*>(bytes.data()), whole);
  return b->Finish(bytes.size() % kNavaidRecordSize);
}

void LoadNavaidsFrom(const std::string& path, int32_t minRwyLen) {
  // New lists rather than emptied ones: their old room is given back.
  AirportIdx = std::vector<int32_t>{0};
  IlsIdx = std::vector<int32_t>{0};
  RunwayIdx = std::vector<int32_t>{0};
  WriteLog("loading navaids");
  if (Navaids.size() > 1) return;  // callers empty the table first
  // An emptied table keeps its room (32 MB for a world database): given
  // back before the new one is built, so a reload never holds two.
  Navaids = std::vector<NavaidRecord>(1);

  // Opened first and looked at on the open file (a named pipe is refused,
  // never waited on); "missing" only when nothing is there.
  NavaidTables t;
  plat::MappedFile file;
  plat::InputFile in;
  if (file.Open(path) && file.size() > 0) {
    t = LoadMapped(file, minRwyLen, path);
  } else if (in.Open(path)) {
    t = LoadRead(in, minRwyLen, path);
  } else if (!plat::FileExists(path)) {
    WriteLogOnce("navaid database missing: " + path);
    t = BuildNavaidTables({}, minRwyLen);
  } else {
    // Once per run for the same file and reason, as a reload finds it again.
    WriteLogOnce("navaid database not read: " + path + ": " + plat::LastFileError());
    t = BuildNavaidTables({}, minRwyLen);
  }
  file.Close();
  in.Close();
  if (t.leftoverBytes != 0) {
    WriteLog("navaid database: " + std::to_string(t.leftoverBytes) +
             " bytes after the last whole record ignored");
  }
  Navaids = std::move(t.navaids);
  AirportIdx = std::move(t.airportIdx);
  IlsIdx = std::move(t.ilsIdx);
  RunwayIdx = std::move(t.runwayIdx);
}

void LoadNavaids() {
  LoadNavaidsFrom(plat::ResolvePath(".\\data\\" + BaseName + ".dat"), MinRwyLen);
}
