#pragma once
// The exception family of the simulation layer. Messages are the fixed
// Portuguese texts users see; line breaks inside them are "\n\r".

#include <exception>
#include <string>
#include <vector>

namespace ostrelina {

// Base of every error the system raises with a message meant for a person.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }

protected:
  std::string message_;
};

// The silent abort: ends an operation without anything being shown. Code
// that swallows it must check for exactly this type, not a subclass.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
};

// Raised by the discounted-cash-flow measures for arguments they cannot use;
// the message names the routine ("NetPresentValue", "InternalRateOfReturn").
class EInvalidArgument : public Exception {
public:
  using Exception::Exception;
};

// A failure inside a model's daily calculation, carrying the model's class
// name and its output states at the moment of failure.
class ESimCalculationException : public Exception {
public:
  using Exception::Exception;

  // Appends "\n\r" and the description to the message.
  void AddDescription(const std::string& description);

  const std::string& SimObjectClassName() const { return sim_object_class_name_; }
  void SetSimObjectClassName(std::string name) { sim_object_class_name_ = std::move(name); }

  // Further details, such as the message of the error that was wrapped.
  const std::vector<std::string>& Detalhe() const { return detalhe_; }
  void AddDetalhe(std::string line) { detalhe_.push_back(std::move(line)); }

private:
  std::vector<std::string> detalhe_;
  std::string sim_object_class_name_;
};

}  // namespace ostrelina
