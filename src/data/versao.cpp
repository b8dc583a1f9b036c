/*
 * Compares the version text stored in the database with the expected version constant.
 */
#include "data/versao.h"

#include "data/data_conexao.h"
#include "data/database_schema.h"

namespace ostrelina {

bool VersionCheck::VerificarVersao() {
  return conexao_.RecuperarInfoBD() == QString::fromLatin1(kVersaoBancoEsperada);
}

}  // namespace ostrelina
