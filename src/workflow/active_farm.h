#pragma once
// `ActiveFarm`: the farm the person works on, kept in the
// configuration row (`OSTRELINA_INI.FAZENDA_ATIVA`), and the list of farms
// (farm 0, the diet-formulation workbench, is never listed).

#include <QString>

#include <vector>

namespace ostrelina {

class Connection;

struct FarmListItem {
  int ID_FAZENDA = 0;
  QString NOME_FAZENDA;
  QString MUNICIPIO;
  QString SIGLA_ESTADO;
  QString ID_MUNICIPIO;
  double LATITUDE = 0, LONGITUDE = 0;
  QString LATITUDEGRID, LONGITUDEGRID;  // degrees, minutes and seconds
  QString ID_ESTACAO;
};

class ActiveFarm {
public:
  explicit ActiveFarm(Connection& conexao);

  int FazendaAtiva() const { return fazenda_ativa_; }
  void SetFazendaAtiva(int codigo);
  QString NomeFazendaAtiva() const;
  // The farm kept in the configuration row, -1 when none or gone.
  int FazendaGuardada() const;

  void RecuperarFazendas();
  const std::vector<FarmListItem>& Lista() const { return lista_; }
  const FarmListItem* Fazenda(int codigo) const;

private:
  Connection& conexao_;
  int fazenda_ativa_ = -1;
  std::vector<FarmListItem> lista_;
};

}  // namespace ostrelina
