// Build-time generator: turns a Hershey font file (.jhf) into a C++ header holding the
// glyphs of the printable ASCII characters 32 to 126, so that the program reads no font
// file at run time.  Usage: hershey_glyphs INPUT.jhf OUTPUT.h
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphCount = 95;  // ' ' to '~'

struct Glyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> points;  // x -128: lift the pen
};

// Reads one glyph at pos: a five-digit number, a three-digit count of coordinate pairs
// (the first pair being the left and right bounds), then the pairs; line breaks inside
// a glyph are skipped.
bool ReadGlyph(const std::string& text, size_t& pos, Glyph& glyph) {
  while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
  if (pos + 8 > text.size()) return false;
  int count = 0;
  for (size_t i = pos + 5; i < pos + 8; ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      count = count * 10 + (text[i] - '0');
    else if (text[i] != ' ')
      return false;
  }
  pos += 8;
  std::string pairs;
  while (pos < text.size() && pairs.size() < static_cast<size_t>(2 * count)) {
    if (text[pos] != '\n' && text[pos] != '\r') pairs += text[pos];
    ++pos;
  }
  if (count < 1 || pairs.size() != static_cast<size_t>(2 * count)) return false;
  glyph.left = pairs[0] - 'R';
  glyph.right = pairs[1] - 'R';
  for (size_t i = 2; i < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R')
      glyph.points.emplace_back(-128, 0);
    else
      glyph.points.emplace_back(pairs[i] - 'R', pairs[i + 1] - 'R');
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hershey_glyphs INPUT.jhf OUTPUT.h\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  std::vector<Glyph> glyphs(kGlyphCount);
  size_t pos = 0;
  for (Glyph& glyph : glyphs) {
    if (!ReadGlyph(text, pos, glyph)) {
      std::fprintf(stderr, "hershey_glyphs: %s: fewer than %d readable glyphs\n", argv[1], kGlyphCount);
      return 1;
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Generated at build time from " << argv[1] << " by tools/hershey_glyphs.cpp.\n"
      << "#pragma once\n#include <cstdint>\n\nnamespace platform::hershey {\n\n"
      << "inline constexpr int kGlyphCount = " << kGlyphCount << ";  // ' ' to '~'\n"
      << "inline constexpr int kPenUp = -128;  // x of a point that lifts the pen\n"
      << "// Left and right bounds of each glyph.\n"
      << "inline constexpr int8_t kBounds[kGlyphCount][2] = {\n";
  for (const Glyph& glyph : glyphs) out << "    {" << glyph.left << ", " << glyph.right << "},\n";
  out << "};\n// Glyph n's points are kPoints[kFirst[n]] to kPoints[kFirst[n + 1] - 1].\n"
      << "inline constexpr uint16_t kFirst[kGlyphCount + 1] = {\n   ";
  size_t first = 0;
  for (const Glyph& glyph : glyphs) {
    out << " " << first << ",";
    first += glyph.points.size();
  }
  out << " " << first << "};\n// Stroke points (x, y), y growing downwards.\n"
      << "inline constexpr int8_t kPoints[][2] = {\n";
  for (const Glyph& glyph : glyphs) {
    out << "   ";
    for (const auto& [x, y] : glyph.points) out << " {" << x << ", " << y << "},";
    out << "\n";
  }
  out << "};\n\n}  // namespace platform::hershey\n";
  return out.good() ? 0 : 1;
}
