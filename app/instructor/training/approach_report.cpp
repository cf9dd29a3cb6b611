/*
 * Turns the points in ApproachPoints into an SVG drawing and shows it on the desktop.
 * ApproachReportSvg builds both panels through a local Svg object, which appends every element to
 * one string, while small scale functions convert miles and feet to drawing units.
 * WriteApproachReport checks for the reports folder, saves the drawing and only then opens the
 * HTML page, a separate file that it does not write. A step that fails ends the run with a log
 * line and a status message.
 */
#include "app/instructor/training/approach_report.h"

#include <filesystem>
#include <system_error>

#include "app/core/approach_state.h"
#include "app/core/convert.h"
#include "app/core/housekeeping_state.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/core/status_line.h"
#include "app/gfx/map_layer_state.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace {

constexpr const char* kLineColour = "55,55,55";
constexpr const char* kTextColour = "1,1,1";
constexpr const char* kTrackColour = "255,130,0";

class Svg {
 public:
  // Every line is written with apostrophes turned into double quotes and
  // then asterisks into apostrophes. Texts from outside (airport, runway)
  // also have "<", ">" and "&" escaped, so that the file stays well-formed.
  void Write(std::string_view text) {
    // A single pass over the input, so an apostrophe made from an asterisk is not turned into a
    // double quote in its turn: *Tahoma* inside a style attribute comes out in apostrophes.
    for (char c : text) {
      if (c == '\'') {
        out_ += '"';
      } else if (c == '*') {
        out_ += '\'';
      } else {
        out_ += c;
      }
    }
    out_ += "\r\n";
  }
  void Line(double x1, double y1, double x2, double y2, std::string colour = "", float width = 0) {
    // An empty colour and a width of 0 stand for the defaults, so a caller sets the width alone by
    // passing "" before it.
    if (colour.empty()) colour = kLineColour;
    if (width == 0) width = 1;
    Write("<line x1='" + StrNum(x1) + "' y1='" + StrNum(y1) + "' x2='" + StrNum(x2) + "' y2='" +
          StrNum(y2) + "' style='stroke:rgb(" + colour + ");stroke-width:" + StrSingle(width) +
          "'/>");
  }
  void Text(double x, double y, const std::string& text, int16_t size = 0, std::string colour = "") {
    if (colour.empty()) colour = kTextColour;
    if (size == 0) size = 8;
    Write("<text x='" + StrNum(x) + "' y='" + StrNum(y) +
          "' style='font-family: *Tahoma*; font-size: " + StrNum(size) +
          "; font-weight: bold; fill:rgb(" + colour + ");'>");
    Write(Escaped(text));
    Write("</text>");
  }
  std::string& Bytes() { return out_; }

 private:
  static std::string Escaped(const std::string& text) {
    std::string e;
    // Goes character by character, so the ampersand that begins an inserted entity is not escaped
    // a second time.
    for (char c : text) {
      if (c == '&') {
        e += "&amp;";
      } else if (c == '<') {
        e += "&lt;";
      } else if (c == '>') {
        e += "&gt;";
      } else {
        e += c;
      }
    }
    return e;
  }
  std::string out_;
};

double X(double distanceNm) { return 500 - 30 * distanceNm; }
// SVG's y grows downwards, so altitude is subtracted: 3200 ft gives 200 - 100 = 100.
double ProfileY(double radAltFt) { return 200 - radAltFt / 32; }
// A positive offset lies below the centreline: 3 NM gives 400 + 120 = 520, the outer end of the
// lower cone line.
double LateralY(double offsetNm) { return 400 + 40 * offsetNm; }

// Ticks and labels for 0 to 15 NM. The x here repeats the formula of X, so the two must change
// together or the tracks no longer match the scale.
void DistanceScale(Svg& svg, double axisY) {
  for (int k = 0; k <= 15; ++k) {
    const double x = 500 - 30 * k;
    svg.Line(x, axisY - 5, x, axisY + 5);
    svg.Text(x - 3, axisY + 15, NumText(k));
  }
}

}  // namespace

std::string ApproachReportSvg() {
  Svg svg;
  svg.Write("<?xml version='1.0' encoding='UTF-8' standalone='no'?>");
  svg.Write("<!DOCTYPE svg>");
  svg.Write("<svg width='210mm' height='279mm' viewBox='1 1 800 565.6566'>");
  svg.Write("<title>Approach Graph</title>");
  svg.Write("<desc>Display of Things</desc>");
  // Profile panel: reference descent (4800 ft at 15 NM), axis, runway, scale.
  svg.Line(50, 50, 500, 200);
  svg.Line(30, 200, 500, 200, "", 2);
  svg.Line(510, 200, 590, 200, "", 2);
  svg.Line(515, 210, 585, 210, "", 2);
  DistanceScale(svg, 200);
  // Lateral panel: centreline, cone of 3 NM each side at 15 NM, runway, scale.
  svg.Line(30, 400, 500, 400, "", 2);
  svg.Line(50, 280, 500, 400, "11,11,11");
  svg.Line(50, 520, 500, 400);
  svg.Line(515, 390, 585, 390, "", 2);
  svg.Line(510, 400, 590, 400, "", 2);
  svg.Line(515, 410, 585, 410, "", 2);
  DistanceScale(svg, 400);

  // Index of the last point, as element 0 is not drawn. The empty case is tested first because
  // size() - 1 would wrap round. With four elements n is 3, giving the segments 1-2 and 2-3.
  const size_t n = ApproachPoints.empty() ? 0 : ApproachPoints.size() - 1;
  for (size_t i = 1; i < n; ++i) {
    const ApproachPoint& a = ApproachPoints[i];
    const ApproachPoint& b = ApproachPoints[i + 1];
    svg.Line(X(a.Distance), LateralY(a.CrossTrack), X(b.Distance), LateralY(b.CrossTrack),
             kTrackColour, 2);
  }
  for (size_t i = 1; i < n; ++i) {
    const ApproachPoint& a = ApproachPoints[i];
    const ApproachPoint& b = ApproachPoints[i + 1];
    svg.Line(X(a.Distance), ProfileY(a.RadAlt), X(b.Distance), ProfileY(b.RadAlt), kTrackColour, 2);
  }
  svg.Text(500, 50, "ILS Report", 12);
  svg.Text(500, 65, RefAirport, 12);
  svg.Text(500, 80, "RWY " + RefRunway, 12);
  if (n == 0) svg.Text(500, 95, "No approach data", 12, "255,00,00");
  svg.Write("</svg>");
  // Bytes returns a reference to the member, so without the move the whole text would be copied;
  // svg is not used afterwards.
  return std::move(svg.Bytes());
}

bool WriteApproachReport() {
  const std::string folder = plat::ResolvePath(".\\reports");
  if (!plat::IsFolder(folder)) {
    WriteLog("approach report: no folder " + folder);
    ShowStatus("NO REPORTS FOLDER");
    return false;
  }
  const std::string svg = plat::ResolvePath(".\\reports\\output.svg");
  // A failed write returns before the page is opened, so an older drawing is not presented as the
  // new report.
  if (!plat::WriteFileAtomic(svg, ApproachReportSvg())) {
    const std::string why = plat::LastFileError();
    WriteLog("approach report: " + svg + " not written: " + why);
    ShowNotSaved("REPORT NOT WRITTEN", why, svg);
    return false;
  }
  const std::string page = plat::ResolvePath(".\\reports\\ILSReport.html");
  // The opener gets the full path: it may resolve relative names elsewhere.
  std::error_code ec;
  const std::string full = std::filesystem::absolute(page, ec).string();
  if (!plat::ShellOpen(full)) {
    // Without a desktop opener the user opens the page by hand: its path as
    // it is spelt.
    WriteLog("approach report: no opener for " + full);
    ShowStatusPath("REPORT NOT OPENED: ", full);
    return false;
  }
  return true;
}

void ApproachReportItem() {
  WriteApproachReport();
}
