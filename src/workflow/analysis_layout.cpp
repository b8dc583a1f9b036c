#include "workflow/analysis_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

#include "data/connection.h"
#include "data/database_error.h"

namespace ostrelina {

bool AnalysisLayout::Mostra(int tipo, int variavel) const {
  if (Tipos.empty() && Variaveis.empty()) return true;
  return std::find(Tipos.begin(), Tipos.end(), tipo) != Tipos.end() ||
         std::find(Variaveis.begin(), Variaveis.end(), variavel) != Variaveis.end();
}

AnalysisLayout LerLeiauteAnalise(const QByteArray& texto, int modelo) {
  const auto recusar = [modelo](const QString& motivo) {
    return EDatabaseError(QStringLiteral("O leiaute %1 da análise não pôde ser lido: %2.").arg(modelo).arg(motivo));
  };
  QJsonParseError erro;
  const QJsonDocument documento = QJsonDocument::fromJson(texto, &erro);
  if (erro.error != QJsonParseError::NoError) throw recusar(erro.errorString());
  if (!documento.isObject()) throw recusar(QStringLiteral("não é um objeto"));
  const QJsonObject objeto = documento.object();
  AnalysisLayout leiaute;
  const auto lerLista = [&](const char* campo, std::vector<int>& destino) {
    const QJsonValue valor = objeto.value(QLatin1String(campo));
    if (valor.isUndefined()) return;
    if (!valor.isArray()) throw recusar(QStringLiteral("\"%1\" não é uma lista").arg(QLatin1String(campo)));
    for (const QJsonValue item : valor.toArray()) {
      const double numero = item.toDouble(-1);
      if (!item.isDouble() || numero < 0 || numero != static_cast<int>(numero))
        throw recusar(QStringLiteral("\"%1\" deve conter números inteiros").arg(QLatin1String(campo)));
      destino.push_back(static_cast<int>(numero));
    }
  };
  lerLista("tipos", leiaute.Tipos);
  lerLista("variaveis", leiaute.Variaveis);
  return leiaute;
}

std::optional<AnalysisLayout> LeiauteGuardado(Connection& conexao, int modelo) {
  QSqlQuery q(conexao.Conexao());
  q.setForwardOnly(true);
  if (!q.prepare(QStringLiteral("SELECT\r\n    *\r\nFROM MODELO\r\nWHERE (MODELO.ID_MODELO = :ID_MODELO)")))
    throw EDatabaseError(q.lastError().text());
  q.bindValue(QStringLiteral(":ID_MODELO"), modelo);
  if (!q.exec()) throw EDatabaseError(q.lastError().text());
  if (!q.next()) return std::nullopt;
  const QVariant grade = q.value(q.record().indexOf(QStringLiteral("CONFIG_GRID")));
  if (grade.isNull() || grade.toByteArray().trimmed().isEmpty()) return std::nullopt;
  return LerLeiauteAnalise(grade.toByteArray(), modelo);
}

}  // namespace ostrelina
