#pragma once
// A database parameter block for the engine's native attach and create
// calls: the login first and, after it, further items.

#include <ibase.h>

#include <QByteArray>

#include "data/database_login.h"

namespace ostrelina {

class DatabaseParameterBlock {
public:
  explicit DatabaseParameterBlock(const DatabaseLogin& login) {
    bytes_.push_back(char(isc_dpb_version1));
    AddText(isc_dpb_user_name, login.UserName.toUtf8());
    AddText(isc_dpb_password, login.Password.toUtf8());
  }
  void AddText(char item, const QByteArray& value) {
    bytes_.push_back(item);
    bytes_.push_back(char(value.size()));
    bytes_.append(value);
  }
  void AddByte(char item, char value) {
    bytes_.push_back(item);
    bytes_.push_back(char(1));
    bytes_.push_back(value);
  }
  void AddInt(char item, quint32 value) {
    bytes_.push_back(item);
    bytes_.push_back(char(4));
    for (int i = 0; i < 4; ++i) bytes_.push_back(char((value >> (8 * i)) & 0xff));
  }
  const QByteArray& Bytes() const { return bytes_; }

private:
  QByteArray bytes_;
};

}  // namespace ostrelina
