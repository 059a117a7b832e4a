#include "batch/assigned_parameters.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "script/compaction.h"

namespace batch {

namespace {

// The statements of a compacted script: the texts between ";" outside quotes.
std::vector<std::string_view> Statements(std::string_view script) {
  std::vector<std::string_view> statements;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '"') quoted = !quoted;
    if (script[i] == ';' && !quoted) {
      statements.push_back(script.substr(start, i - start));
      start = i + 1;
    }
  }
  statements.push_back(script.substr(start));
  return statements;
}

}  // namespace

bool ConfigurationAssigns(std::string script, std::string_view name) {
  if (script.size() >= 2 && script.front() != '*') {
    script.push_back('.');
    std::vector<uint8_t> bytes(script.begin(), script.end());
    const uint16_t size = script::CompactScript(bytes.data(), static_cast<uint16_t>(std::min<size_t>(bytes.size(), 65535)));
    script.assign(bytes.begin(), bytes.begin() + size);
  }
  // The N section runs no data statements; the sections after a header are of its kind.
  bool input = false;
  for (const std::string_view statement : Statements(script)) {
    if (statement.empty()) continue;
    const char letter = statement[0];
    if (letter == 'K' && statement.size() >= 2) {
      const char kind = statement[1];
      input = kind == 'I' || kind == 'T' || kind == 'S';
      continue;
    }
    const size_t colon = statement.find(':');
    if (colon == std::string_view::npos || statement.substr(colon + 1, 2) != name) continue;
    const bool reply = (letter == '#' || letter == '$') && colon >= 2 && statement[1] == 'A';
    const bool read = input && std::string_view("BDHISUW").find(letter) != std::string_view::npos;
    if (letter == 'A' || letter == 'X' || reply || read) return true;
  }
  return false;
}

}  // namespace batch
