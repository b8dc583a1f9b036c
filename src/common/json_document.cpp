#include "common/json_document.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace ostrelina {
namespace {

using nlohmann::json;

// Where the parser is in the document, to name the field of a problem.
class DocumentPath {
public:
  void Open(bool array) {
    frames_.push_back({array, 0, "", {}});
  }
  void Close() {
    if (!frames_.empty()) frames_.pop_back();
    ValueDone();
  }
  // A key of the innermost object; false when the object already has it.
  bool Key(const std::string& key) {
    Frame& top = frames_.back();
    top.key = key;
    return top.keys.insert(key).second;
  }
  // A value ended: in an array, the next one has the next index.
  void ValueDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  int Depth() const { return static_cast<int>(frames_.size()); }
  std::string Text() const {
    std::string text;
    for (const Frame& f : frames_) {
      if (f.array) {
        text += "[" + std::to_string(f.index) + "]";
      } else if (!f.key.empty()) {
        if (!text.empty()) text += ".";
        text += f.key;
      }
    }
    return text.empty() ? "(documento)" : text;
  }

private:
  struct Frame {
    bool array;
    size_t index;
    std::string key;
    std::set<std::string> keys;
  };
  std::vector<Frame> frames_;
};

std::runtime_error FieldError(const DocumentPath& path, const std::string& problem) {
  return std::runtime_error("campo \"" + path.Text() + "\": " + problem);
}

}  // namespace

std::string ReadInputFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    throw std::runtime_error("não foi possível abrir o arquivo \"" + path + "\": " + std::strerror(errno));
  }
  if (S_ISDIR(st.st_mode)) throw std::runtime_error("\"" + path + "\" é uma pasta, não um arquivo");
  if (!S_ISREG(st.st_mode)) {
    throw std::runtime_error("\"" + path + "\" não é um arquivo comum (um dispositivo, FIFO ou soquete não é lido)");
  }
  const auto tooLarge = [&] {
    return std::runtime_error("o arquivo \"" + path + "\" passa de 16 MB, o limite de um arquivo de entrada");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxInputFileBytes) throw tooLarge();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("não foi possível abrir o arquivo \"" + path + "\": " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  size_t n;
  // The limit holds also for a file that grows while it is read.
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, n);
    if (text.size() > kMaxInputFileBytes) {
      std::fclose(file);
      throw tooLarge();
    }
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw std::runtime_error("erro lendo o arquivo \"" + path + "\"");
  return text;
}

json ParseJsonDocument(const std::string& text) {
  DocumentPath path;
  const json::parser_callback_t check = [&path](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        path.Open(event == json::parse_event_t::array_start);
        if (path.Depth() > kMaxJsonDepth) {
          throw FieldError(path, "o documento passa de " + std::to_string(kMaxJsonDepth) + " níveis de listas e objetos");
        }
        break;
      case json::parse_event_t::key:
        if (!path.Key(parsed.get<std::string>())) throw FieldError(path, "aparece mais de uma vez no mesmo objeto");
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        path.Close();
        break;
      case json::parse_event_t::value:
        path.ValueDone();
        break;
    }
    return true;
  };
  try {
    return json::parse(text, check);
  } catch (const json::parse_error& e) {
    throw std::runtime_error("o arquivo não é um JSON válido (posição " + std::to_string(e.byte) + ")");
  } catch (const json::out_of_range&) {
    // The only range error of parsing: a number beyond a double (1e400).
    throw FieldError(path, "número fora do intervalo representável");
  }
}

}  // namespace ostrelina
