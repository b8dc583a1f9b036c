#pragma once
// Reading a person's JSON input file as one document, before any field is
// looked at: the file must be a regular file of bounded size, and the
// document must be valid JSON in which no object repeats a key (the JSON
// library would keep the last one silently) and every number fits a double
// (1e400 would otherwise come back as the library's own message, naming no
// field).
//
// Only for .cpp files that link the JSON library.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ostrelina {

// The largest input file read: far beyond any real scenario or diet (tens of
// KB), small enough that a wrong file (a disk image, /dev/zero) is refused
// at once rather than read until memory runs out.
inline constexpr std::uintmax_t kMaxInputFileBytes = 16u * 1024 * 1024;

// How deep objects and arrays may nest: the input files need four levels.
inline constexpr int kMaxJsonDepth = 64;

// Reads the whole of an input file. Throws std::runtime_error naming the
// file when it is missing, is not a regular file (a folder, a device, a
// FIFO) or is larger than kMaxInputFileBytes.
std::string ReadInputFile(const std::string& path);

// Parses a document with the checks above. Throws std::runtime_error:
// "o arquivo não é um JSON válido (posição N)", or naming the field:
// "campo \"animals.count\": ...".
nlohmann::json ParseJsonDocument(const std::string& text);

}  // namespace ostrelina
