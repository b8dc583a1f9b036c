/*
 * Reads and writes whole text files through C stdio in binary mode, so no newline translation
 * happens. Each failure becomes a std::runtime_error naming the path and, where errno gives one,
 * the system's reason.
 */
#include "kernel/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ostrelina {

void WriteTextFile(const std::string& path, std::string_view text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    throw std::runtime_error("Não foi possível criar o arquivo \"" + path + "\": " +
                             std::strerror(errno));
  }
  const size_t written = std::fwrite(text.data(), 1, text.size(), file);
  // Saved before fclose, which may change errno.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  // A failed close counts as an error too, since closing flushes what fwrite buffered.
  if (written != text.size() || !closed) {
    throw std::runtime_error("Erro gravando o arquivo \"" + path + "\": " +
                             std::strerror(written != text.size() ? writeErrno : errno));
  }
}

std::vector<std::string> ReadTextLines(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    throw std::runtime_error("Não foi possível abrir o arquivo \"" + path + "\": " +
                             std::strerror(errno));
  }
  std::string content;
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw std::runtime_error("Erro lendo o arquivo \"" + path + "\"");

  std::vector<std::string> lines;
  size_t start = 0;
  // A final newline adds no empty line: "a\r\nb\n" gives {"a","b"}, "a\n\n" gives {"a",""}, and an
  // empty file gives none.
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The last line ends with CRLF too; an empty list gives an empty string.
std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace ostrelina
