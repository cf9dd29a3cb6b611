#include "app/core/convert.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool IsSkippable(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

double ValRadix(std::string_view s, size_t i, int radix) {
  // Digits of the given radix, blanks skipped; the classic runtime keeps the
  // result as a 16-bit value when it fits 16 bits, else 32 bits.
  uint64_t acc = 0;
  bool any = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsSkippable(c)) continue;
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (d >= radix) break;
    acc = acc * radix + d;
    any = true;
    if (acc > 0xFFFFFFFFull) acc &= 0xFFFFFFFFull;
  }
  if (!any) return 0;
  if (acc <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(acc)));
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(acc)));
}

// Decimal digits of |v| rounded to 15 significant digits: digits (no point)
// and the decimal exponent of the first digit.
struct Decimal {
  std::string digits;  // e.g. "785000000000000"
  int exp10 = 0;       // value = 0.d1d2d3... * 10^(exp10)
};

Decimal ToDecimal15(double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", a);  // d.dddddddddddddde±XX
  Decimal d;
  d.digits.push_back(buf[0]);
  char* p = buf + 2;
  while (*p && *p != 'e') d.digits.push_back(*p++);
  int e = std::atoi(p + 1);
  d.exp10 = e + 1;
  return d;
}

}  // namespace

namespace {
// Val with a number too large for a Double given as an infinity of its sign.
double ValUnlimited(std::string_view s);
}  // namespace

double Val(std::string_view s) {
  const double v = ValUnlimited(s);
  return std::isfinite(v) ? v : 0;
}

double ValLimited(std::string_view text, bool* overflowed) {
  const double v = ValUnlimited(text);
  if (overflowed) *overflowed = !std::isfinite(v);
  if (std::isfinite(v)) return v;
  return v < 0 ? -DBL_MAX : DBL_MAX;
}

namespace {
double ValUnlimited(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSkippable(s[i])) ++i;
  if (i + 1 < s.size() && s[i] == '&') {
    char k = s[i + 1];
    if (k == 'h' || k == 'H') return ValRadix(s, i + 2, 16);
    if (k == 'o' || k == 'O') return ValRadix(s, i + 2, 8);
  }
  std::string num;
  bool sign = false, digits = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsSkippable(c)) continue;
    if ((c == '+' || c == '-') && !sign && !digits && !point) {
      sign = true;
      num.push_back(c);
    } else if (c >= '0' && c <= '9') {
      digits = true;
      num.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      num.push_back(c);
    } else {
      break;
    }
  }
  if (!digits) return 0;
  // Optional exponent: e/d, optional sign, digits (blanks still skipped).
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::string ex = "e";
    size_t j = i + 1;
    bool esign = false, edigits = false;
    for (; j < s.size(); ++j) {
      char c = s[j];
      if (IsSkippable(c)) continue;
      if ((c == '+' || c == '-') && !esign && !edigits) {
        esign = true;
        ex.push_back(c);
      } else if (c >= '0' && c <= '9') {
        edigits = true;
        ex.push_back(c);
      } else {
        break;
      }
    }
    if (edigits) num += ex;
  }
  // Too large for a Double: strtod gives an infinity of the number's sign.
  return std::strtod(num.c_str(), nullptr);
}
}  // namespace

bool IsWholeNumberText(std::string_view s) {
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && IsSkippable(s[i])) ++i;
  };
  // Digits of the kind `isDigit` takes, blanks between them skipped; true
  // when there was at least one.
  auto digits = [&](auto isDigit) {
    bool any = false;
    for (skip(); i < s.size() && isDigit(s[i]); skip()) {
      ++i;
      any = true;
    }
    return any;
  };
  const auto decimal = [](char c) { return c >= '0' && c <= '9'; };
  skip();
  if (i + 1 < s.size() && s[i] == '&' && (s[i + 1] == 'h' || s[i + 1] == 'H')) {
    i += 2;
    return digits([](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }) &&
           i == s.size();
  }
  if (i + 1 < s.size() && s[i] == '&' && (s[i + 1] == 'o' || s[i + 1] == 'O')) {
    i += 2;
    return digits([](char c) { return c >= '0' && c <= '7'; }) && i == s.size();
  }
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool any = digits(decimal);
  if (i < s.size() && s[i] == '.') {
    ++i;
    any |= digits(decimal);
  }
  if (!any) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    ++i;
    skip();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits(decimal)) return false;
  }
  skip();
  return i == s.size();
}

std::string NumText(double v, int sigDigits) {
  if (std::isnan(v)) return "0";
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", sigDigits, v);
  std::string s = buf;
  // %G keeps trailing zeros out already, but keeps "0." before fractions.
  size_t e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string expo = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  if (mant.rfind("0.", 0) == 0) mant.erase(0, 1);
  else if (mant.rfind("-0.", 0) == 0) mant.erase(1, 1);
  if (!expo.empty()) {
    // "E+05" -> "E+05"; the runtime writes at least two exponent digits,
    // which %G also does.
  }
  return mant + expo;
}

std::string StrNum(double v, int sigDigits) {
  std::string t = NumText(v, sigDigits);
  if (t[0] != '-') t.insert(t.begin(), ' ');
  return t;
}

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

std::optional<int16_t> CIntChecked(double v) {
  if (std::isnan(v)) return std::nullopt;
  double r = RoundHalfEven(v);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::optional<int32_t> CLngChecked(double v) {
  if (std::isnan(v)) return std::nullopt;
  double r = RoundHalfEven(v);
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(r);
}

std::optional<float> CSngChecked(double v) {
  if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(v);
}

int16_t CIntClamped(double v) {
  if (std::isnan(v)) return 0;
  double r = RoundHalfEven(v);
  if (r < -32768.0) return -32768;
  if (r > 32767.0) return 32767;
  return static_cast<int16_t>(r);
}

int32_t CLngClamped(double v) {
  if (std::isnan(v)) return 0;
  double r = RoundHalfEven(v);
  if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

std::string FormatPattern(double v, std::string_view pattern) {
  size_t dot = pattern.find('.');
  std::string_view ip = pattern.substr(0, dot);
  std::string_view fp = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  int minInt = 0;
  for (char c : ip) minInt += c == '0';
  int minFrac = 0, maxFrac = 0;
  for (char c : fp) {
    if (c == '0') ++minFrac, ++maxFrac;
    else if (c == '#') ++maxFrac;
  }
  if (!std::isfinite(v)) v = 0;
  bool neg = v < 0;
  double a = std::fabs(v);

  // Integer and fraction digits of |v| rounded half away from zero at
  // maxFrac places, worked on the 15-digit decimal form.
  std::string intDigits, fracDigits;
  if (a != 0) {
    Decimal d = ToDecimal15(a);
    // Place the digits: position k (0-based) has weight 10^(exp10-1-k).
    int keep = d.exp10 + maxFrac;  // digits kept before rounding
    std::string digs = d.digits;
    if (keep < 0) {
      digs = "";
    } else {
      bool up = keep < static_cast<int>(digs.size()) && digs[keep] >= '5';
      if (keep < static_cast<int>(digs.size())) digs.resize(keep);
      while (static_cast<int>(digs.size()) < keep) digs.push_back('0');
      if (up) {
        int k = static_cast<int>(digs.size()) - 1;
        while (k >= 0 && digs[k] == '9') digs[k--] = '0';
        if (k >= 0) {
          digs[k]++;
        } else {
          digs.insert(digs.begin(), '1');
          ++keep;
          d.exp10++;
        }
      }
    }
    int nInt = d.exp10;  // digits before the point
    if (nInt > 0) {
      intDigits = digs.substr(0, std::min<size_t>(nInt, digs.size()));
      fracDigits = nInt < static_cast<int>(digs.size()) ? digs.substr(nInt) : "";
    } else {
      fracDigits = std::string(-nInt, '0') + digs;
      if (static_cast<int>(fracDigits.size()) > maxFrac) fracDigits.resize(maxFrac);
    }
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? "" : intDigits.substr(nz);
  }
  while (static_cast<int>(fracDigits.size()) < maxFrac) fracDigits.push_back('0');
  // Optional ("#") decimals drop trailing zeros down to the required ones.
  while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0') fracDigits.pop_back();
  while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');

  bool zero = intDigits.find_first_not_of('0') == std::string::npos &&
              fracDigits.find_first_not_of('0') == std::string::npos;
  std::string out;
  if (neg && !zero) out.push_back('-');
  out += intDigits;
  if (dot != std::string_view::npos && (!fracDigits.empty() || maxFrac == 0)) {
    if (!fracDigits.empty()) out += "." + fracDigits;
    else if (fp.empty()) out += ".";
  }
  return out;
}

std::string HexText(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%X", static_cast<uint32_t>(v));
  return buf;
}
