#pragma once
// Reading the fields of one object of a validated JSON input file. The
// reader knows where the object sits in the document, so every message
// names the field ("feeds[1].composition.cp"), and it refuses wrong types,
// values out of range and unknown fields. E is the exception the file
// raises (built from the message text).
//
// Only for .cpp files of the core, which link the JSON library.

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "common/number_format.h"

namespace ostrelina {

template <class E>
class JsonFields {
public:
  using json = nlohmann::json;
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  // The most items a list of an input file may have (paddocks, rations,
  // feeding periods, feeds, ...): far beyond any farm, and a bound on the
  // work one file can ask for.
  static constexpr size_t kMaxItems = 1000;
  // The earliest date accepted: day numbers count from 30 December 1899.
  static constexpr int kFirstYear = 1900;

  JsonFields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Fail(path_.empty() ? "(documento)" : path_, "deve ser um objeto");
  }

  [[noreturn]] static void Fail(const std::string& field, const std::string& problem) {
    throw E("campo \"" + field + "\": " + problem);
  }

  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  bool Has(const std::string& key) const {
    const auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
  }
  // Present and written as null.
  bool IsNull(const std::string& key) const {
    const auto it = object_.find(key);
    return it != object_.end() && it->is_null();
  }
  const json& At(const std::string& key) const {
    if (!Has(key)) Fail(Path(key), "obrigatório");
    return object_.at(key);
  }

  // A number in [min, max] (the minimum excluded when openMin).
  double Number(const std::string& key, double min, double max, bool openMin = false) const {
    const json& v = At(key);
    if (!v.is_number()) Fail(Path(key), "deve ser um número");
    const double x = v.get<double>();
    const NumberFormat& f = NumberFormat::Plain();
    if (!std::isfinite(x) || (openMin ? x <= min : x < min) || x > max) {
      std::string range = openMin ? "maior que " + f.General(min) : "no mínimo " + f.General(min);
      if (max != kInf) range += " e no máximo " + f.General(max);
      Fail(Path(key), "deve ser " + range + " (informado: " + f.General(x) + ")");
    }
    return x;
  }
  double Number(const std::string& key, double min, double max, double fallback, bool openMin = false) const {
    return Has(key) ? Number(key, min, max, openMin) : fallback;
  }
  std::optional<double> OptionalNumber(const std::string& key, double min, double max,
                                       bool openMin = false) const {
    if (!Has(key)) return std::nullopt;
    return Number(key, min, max, openMin);
  }
  // A content that cannot be negative, at most max; a negative value is
  // named as such rather than as a range.
  double Content(const std::string& key, double max, std::optional<double> fallback) const {
    if (!Has(key) && fallback) return *fallback;
    const json& v = At(key);
    if (v.is_number() && v.get<double>() < 0) {
      Fail(Path(key), "o teor não pode ser negativo (informado: " + NumberFormat::Plain().General(v.get<double>()) + ")");
    }
    return Number(key, 0, max);
  }
  int Integer(const std::string& key, int min, int max) const {
    const json& v = At(key);
    if (!v.is_number_integer()) Fail(Path(key), "deve ser um número inteiro");
    // Above the largest signed value (2^64 - 1, say) it must not wrap to a
    // negative number in the message.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
      Fail(Path(key), "deve estar entre " + std::to_string(min) + " e " + std::to_string(max) +
                          " (informado: " + std::to_string(v.get<unsigned long long>()) + ")");
    }
    const auto x = v.get<long long>();
    if (x < min || x > max) {
      Fail(Path(key), "deve estar entre " + std::to_string(min) + " e " + std::to_string(max) +
                          " (informado: " + std::to_string(x) + ")");
    }
    return static_cast<int>(x);
  }
  std::string Text(const std::string& key, const std::string& fallback = "") const {
    if (!Has(key)) return fallback;
    const json& v = object_.at(key);
    if (!v.is_string()) Fail(Path(key), "deve ser um texto");
    return v.get<std::string>();
  }
  std::string RequiredText(const std::string& key) const {
    const json& v = At(key);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(Path(key), "deve ser um texto não vazio");
    return v.get<std::string>();
  }
  DateTime Date(const std::string& key) const {
    const json& v = At(key);
    if (!v.is_string()) Fail(Path(key), "deve ser uma data no formato aaaa-mm-dd");
    DateTime date = 0;
    try {
      date = ParseIsoDate(v.get<std::string>());
    } catch (const std::exception&) {
      Fail(Path(key), "data inválida \"" + v.get<std::string>() + "\" (use aaaa-mm-dd)");
    }
    if (v.get<std::string>().substr(0, 4) < std::to_string(kFirstYear)) {
      Fail(Path(key), "a data deve ser de " + std::to_string(kFirstYear) + " em diante (informado: \"" +
                          v.get<std::string>() + "\")");
    }
    return date;
  }
  bool Flag(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    const json& v = object_.at(key);
    if (!v.is_boolean()) Fail(Path(key), "deve ser true ou false");
    return v.get<bool>();
  }
  // The elements of an array field (empty when absent and not required).
  std::vector<const json*> Array(const std::string& key, bool required) const {
    std::vector<const json*> items;
    if (!Has(key)) {
      if (required) Fail(Path(key), "obrigatório");
      return items;
    }
    const json& v = object_.at(key);
    if (!v.is_array()) Fail(Path(key), "deve ser uma lista");
    if (v.size() > kMaxItems) {
      Fail(Path(key), "deve ter no máximo " + std::to_string(kMaxItems) + " itens (informado: " +
                          std::to_string(v.size()) + ")");
    }
    for (const json& item : v) items.push_back(&item);
    return items;
  }
  JsonFields Object(const std::string& key) const { return JsonFields(At(key), Path(key)); }
  // An optional object field: absent (or null) gives an empty object.
  JsonFields OptionalObject(const std::string& key) const {
    static const json kEmpty = json::object();
    return Has(key) ? Object(key) : JsonFields(kEmpty, Path(key));
  }
  void OnlyKnown(std::initializer_list<const char*> known) const {
    for (const auto& [key, value] : object_.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) Fail(Path(key), "campo desconhecido");
    }
  }
  const json& Raw() const { return object_; }

private:
  const json& object_;
  std::string path_;
};

inline std::string JsonIndexed(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

}  // namespace ostrelina
