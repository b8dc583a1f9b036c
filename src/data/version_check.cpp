/*
 * Compares the version text stored in the database with the expected version constant.
 */
#include "data/version_check.h"

#include "data/connection.h"
#include "data/database_schema.h"

namespace ostrelina {

bool VersionCheck::VerificarVersao() {
  return conexao_.RecuperarInfoBD() == QString::fromLatin1(kVersaoBancoEsperada);
}

}  // namespace ostrelina
