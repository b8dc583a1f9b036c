#pragma once
// Reads a PDF back the way a person's viewer would, through poppler's
// command-line tools (Debian poppler-utils): its text, with every run of
// blanks and line breaks made one blank so that a phrase wrapped over two
// lines is still found, and its page count.

#include <cstdio>
#include <string>

namespace ostrelina::testing {

inline std::string PdfToolOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline std::string Quoted(const std::string& path) {
  std::string q = "'";
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The text of pages [first, last] (1-based; 0: all).
inline std::string PdfText(const std::string& path, int first = 0, int last = 0) {
  std::string range;
  if (first > 0) range = " -f " + std::to_string(first) + " -l " + std::to_string(last > 0 ? last : first);
  const std::string raw = PdfToolOutput("pdftotext -enc UTF-8" + range + " " + Quoted(path) + " - 2>/dev/null");
  std::string text;
  bool blank = false;
  for (char c : raw) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (space) {
      blank = !text.empty();
      continue;
    }
    if (blank) text += ' ';
    blank = false;
    text += c;
  }
  return text;
}

// The page count pdfinfo reads, or -1 when it cannot read the file.
inline int PdfPages(const std::string& path) {
  const std::string info = PdfToolOutput("pdfinfo " + Quoted(path) + " 2>/dev/null");
  const auto at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.substr(at + 6));
}

}  // namespace ostrelina::testing
