#pragma once
// Whole-file text reading and writing for the kernel's text outputs.

#include <string>
#include <string_view>
#include <vector>

namespace ostrelina {

// Replaces the file's contents with `text`. Throws std::runtime_error whose
// message says why the file could not be written.
void WriteTextFile(const std::string& path, std::string_view text);

// Lines of the file without their line breaks (LF or CRLF). Throws
// std::runtime_error when the file cannot be opened or read.
std::vector<std::string> ReadTextLines(const std::string& path);

// Joins lines with CRLF after every line, the layout of the text files the
// system writes line by line.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace ostrelina
