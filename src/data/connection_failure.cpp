#include "data/connection_failure.h"

namespace ostrelina {

namespace {

bool Has(const QString& text, const char* fragment) {
  return text.contains(QLatin1String(fragment), Qt::CaseInsensitive);
}

bool IsLockConflict(const QString& detail) {
  return Has(detail, "engine instance, incompatible") || Has(detail, "\"lock\" operation");
}

bool IsWriteRefused(const QString& detail) {
  return Has(detail, "Permission denied") || Has(detail, "no permission for read-write access") ||
         Has(detail, "read-only");
}

bool IsDiskFull(const QString& detail) {
  return Has(detail, "No space left on device") || Has(detail, "Disk quota exceeded");
}

QString DiskFull(const QString& location) {
  return QStringLiteral("Não há espaço livre no disco do banco de dados \"%1\". Libere espaço e tente de novo.")
      .arg(location);
}

QString WriteRefused(const QString& location) {
  return QStringLiteral(
             "Sem permissão para gravar no banco de dados \"%1\" (o arquivo, a pasta ou o disco em que ele está "
             "só permitem leitura). Verifique as permissões e tente de novo.")
      .arg(location);
}

}  // namespace

QString ExplicarFalhaGravacao(const QString& detail, const QString& location) {
  if (IsDiskFull(detail)) return DiskFull(location);
  if (IsWriteRefused(detail)) return WriteRefused(location);
  if (IsLockConflict(detail)) {
    return QStringLiteral("O banco de dados \"%1\" está bloqueado por outro programa. Feche-o e tente de novo.")
        .arg(location);
  }
  return detail;
}

bool IsMissingDatabaseError(const QString& detail) {
  return Has(detail, "\"open\" operation") && Has(detail, "No such file or directory");
}

QString ExplicarFalhaConexao(const QString& detail, const QString& location) {
  if (IsLockConflict(detail)) {
    return QStringLiteral(
               "O banco de dados \"%1\" está aberto por outro programa que não permite o uso ao mesmo tempo "
               "(por exemplo, uma ferramenta do Firebird aberta sobre o arquivo). Feche esse programa e tente "
               "de novo; o Ostrelina e a linha de comando podem ficar abertos juntos.")
        .arg(location);
  }
  if (Has(detail, "not a valid database") || Has(detail, "unsupported on-disk structure") ||
      Has(detail, "File size is less than expected") ||
      Has(detail, "database file appears corrupt") || Has(detail, "wrong page type")) {
    return QStringLiteral(
               "O arquivo \"%1\" não é um banco de dados do Ostrelina (ou está danificado). Nada foi alterado "
               "nele. Indique outro arquivo em OSTRELINA_DB, ou mova este para outro lugar para que um banco "
               "novo seja criado.")
        .arg(location);
  }
  if (IsWriteRefused(detail)) return WriteRefused(location);
  if (IsDiskFull(detail)) return DiskFull(location);
  if (Has(detail, "Unable to complete network request") || Has(detail, "Connection refused")) {
    return QStringLiteral(
               "O servidor do banco de dados \"%1\" não respondeu. Verifique se o servidor Firebird está em "
               "funcionamento e se o endereço e a porta estão corretos.\n\nDetalhe técnico: %2")
        .arg(location, detail);
  }
  if (Has(detail, "password") && Has(detail, "user name")) {
    return QStringLiteral(
               "O usuário ou a senha do banco de dados \"%1\" não foram aceitos. Verifique OSTRELINA_DB_USER e "
               "OSTRELINA_DB_PASSWORD ou o arquivo de configuração.")
        .arg(location);
  }
  return detail;
}

}  // namespace ostrelina
