#include "workflow/configurar_recria_engorda.h"


#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/currency.h"
#include "data/data_conexao.h"
#include "kernel/user_interaction.h"
#include "models/nrc2000.h"
#include "scenario/sc_stocking_finishing.h"
#include "workflow/sql_rows.h"

namespace ostrelina {
namespace {

using sql::Executar;
using sql::Numero;

// Everything a run needs, read and checked before the builder sees any of
// it, so that a scenario refused half-way leaves the builder untouched.

struct Composicao {
  int codigo = 0;
  QString nome;
  double precoMO = 0;
  double ms = 0, ndt = 0, ee = 0, pb = 0, nFda = 0, pdr = 0, nnp = 0, fdn = 0, fda = 0, lignina = 0;
  double ca = 0, p = 0, k = 0, s = 0, na = 0, cl = 0, mg = 0, co = 0, cu = 0, fe = 0, i = 0, mn = 0, se = 0,
         zn = 0;
  double vitA = 0, vitD = 0, vitE = 0;
  double crescimentoMicrobiano = 0;
};

struct Pastagem {
  int codigo = 0;
  double area = 0, tempBase = 0, tempOtima = 0, inclinacao = 0;
  double folhas = 0, colmo = 0, morto = 0;
  std::vector<std::pair<int, double>> acumulo;  // month, kg DM/ha/day
  Composicao folha, haste, materialMorto;
};

struct PeriodoAlimentar {
  int tipo = 0;
  QDate inicio;
  double custoOperacional = 0;
  int dieta = 0;
  double oferta = -1;  // -1: at will
  int pastagem = 0;
  double eficiencia = 0;
  double residuo = -1;  // -1: continuous grazing
  double custoOportunidade = 0;
};

struct Tecnologia {
  int inicio = 0, fim = 0;
  double preco = 0, ims = 0, ganhoMagro = 0, pesoAdulto = 0, mantenca = 0, eficienciaRuminal = 0;
};

struct Configuracao {
  QString nomeCenario;
  QDate inicio, fim;
  int status = 0;
  // ID_LOTE, FATOR_PESO_MATURIDADE, ID_RACA, PESO_MATURIDADE, the three
  // breed coefficients, PESO_INIC_MED, COND_CORP_MED, RED_MED_CARC, IMS, PB,
  // PESO_FINAL_ANIMAL, QTDE_ANIMAIS, in the lot query's order.
  std::vector<QVariant> lote;
  std::vector<Tecnologia> tecnologias;
  double precoCompra = 0, capital = 0, custoDiario = 0, taxaDesconto = 0;
  std::vector<std::pair<int, std::vector<std::pair<int, Currency>>>> precos;  // category → (day, price)
  struct Mes {
    int mes;
    double tmin, tmed, tmax, chuva, radiacao;
  };
  std::vector<Mes> clima;
  std::vector<PeriodoAlimentar> periodos;
  std::map<int, Composicao> dietas;
  std::map<int, Pastagem> pastagens;
  int unidadeTempo = 1;
  double passo = 1, intervalo = 1;
};

// "S"/"N" flags. A CHAR(1) column of a UTF-8 database may come back padded
// with blanks to its byte length, so the blanks are not part of the flag.
bool Sim(const QVariant& flag) { return flag.toString().trimmed() == QLatin1String("S"); }
bool Nao(const QVariant& flag) { return flag.toString().trimmed() == QLatin1String("N"); }

QString DataBr(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

[[noreturn]] void Recusar(const QString& message) { throw EScenarioConfiguration(message); }

// The composition columns, in the order LerComposicao reads them. Rows are
// read by position: asking the driver for a row's record by name costs a
// look-up of the column descriptions for every row.
const char* const kColunasComposicao =
    "MS, NDT, EE, PB, N_FDA, PDR, NNP, I_FIBRA, FDA, LIGNINA, CA, P, K, S, NA, CL, MG, CO, CU, FE, I, MN, SE, ZN, "
    "VITAMINA_A, VITAMINA_D, VITAMINA_E";

// Reads a row of "key, name, OM price, microbial growth, <composition>".
Composicao LerComposicao(const QSqlQuery& q) {
  Composicao c;
  int i = 0;
  auto v = [&] { return Numero(q.value(i++)); };
  c.codigo = q.value(i++).toInt();
  c.nome = q.value(i++).toString();
  c.precoMO = v();
  c.crescimentoMicrobiano = v();
  c.ms = v();
  c.ndt = v();
  c.ee = v();
  c.pb = v();
  c.nFda = v();
  c.pdr = v();
  c.nnp = v();
  c.fdn = v();
  c.fda = v();
  c.lignina = v();
  c.ca = v();
  c.p = v();
  c.k = v();
  c.s = v();
  c.na = v();
  c.cl = v();
  c.mg = v();
  c.co = v();
  c.cu = v();
  c.fe = v();
  c.i = v();
  c.mn = v();
  c.se = v();
  c.zn = v();
  c.vitA = v();
  c.vitD = v();
  c.vitE = v();
  return c;
}

class Leitor {
public:
  Leitor(const QSqlDatabase& db, int cenario) : db_(db), cenario_(cenario) {}

  Configuracao Ler(bool adicionarDieta) {
    Configuracao c;
    LerCenario(c);
    LerLote(c);
    LerTecnologias(c);
    LerEconomia(c);
    LerPrecos(c);
    LerClima(c);
    LerAlimentacao(c, adicionarDieta);
    LerConfiguracaoSimulacao(c);
    return c;
  }

private:
  void LerCenario(Configuracao& c) {
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT NOME_CENARIO, DATA_INICIO, DATA_FIM, STATUS_CENARIO, ID_FAZENDA, "
                                          "ID_TIPO_CENARIO, ID_GRUPO_COTACAO FROM CENARIO WHERE ID_CENARIO = ?"),
                           {cenario_});
    if (!q.next()) Recusar(QStringLiteral("O cenário %1 não existe no banco de dados.").arg(cenario_));
    c.nomeCenario = q.value(0).toString();
    c.inicio = q.value(1).toDate();
    c.fim = q.value(2).toDate();
    c.status = q.value(3).toInt();
    fazenda_ = q.value(4).toInt();
    tipo_ = q.value(5).toInt();
    grupo_ = q.value(6).toInt();
    nome_ = c.nomeCenario;
    if (!(c.inicio < c.fim))
      Recusar(QStringLiteral("O cenário \"%1\" termina (%2) antes de começar (%3): corrija as datas do cenário.")
                  .arg(nome_, DataBr(c.fim), DataBr(c.inicio)));
    inicio_ = c.inicio;
    fim_ = c.fim;
  }

  void LerLote(Configuracao& c) {
    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT CL.ID_LOTE, C.FATOR_PESO_MATURIDADE, R.ID_RACA, R.PESO_MATURIDADE, "
                       "R.COEFICIENTE_MANTENCA, R.COEFICIENTE_IMS, R.COEFICIENTE_PB, CL.PESO_INIC_MED, "
                       "CL.COND_CORP_MED, CL.RED_MED_CARC, CL.IMS, CL.PB, CL.PESO_FINAL_ANIMAL, CL.QTDE_ANIMAIS "
                       "FROM CENARIO_LOTE CL JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE "
                       "JOIN RACA R ON R.ID_RACA = L.ID_RACA JOIN CATEGORIA C ON C.ID_CATEGORIA = L.ID_CATEGORIA "
                       "WHERE CL.ID_CENARIO = ?"),
        {cenario_});
    if (!q.next())
      Recusar(QStringLiteral("O cenário \"%1\" não tem lote de animais: informe o lote na configuração do cenário.")
                  .arg(nome_));
    for (int i = 0; i < 14; ++i) c.lote.push_back(q.value(i));
    lote_ = c.lote[0].toInt();
  }

  void LerTecnologias(Configuracao& c) {
    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT TU.DATA_INICIO, TU.DURACAO, C.DATA_FIM - C.DATA_INICIO AS DURACAO_CENARIO, TU.PRECO, "
                       "TU.PERIODO_COMPLETO, T.FATOR_MANTENCA, T.FATOR_IMS, T.FATOR_GANHO_MAGRO, "
                       "T.FATOR_PESO_ADULTO, T.FATOR_EFICIENCIA_RUMINAL "
                       "FROM TECNOLOGIA_USADA TU JOIN CENARIO C ON C.ID_CENARIO = TU.ID_CENARIO "
                       "JOIN TECNOLOGIA T ON T.ID_TECNOLOGIA = TU.ID_TECNOLOGIA "
                       "WHERE TU.ID_CENARIO = ? ORDER BY TU.DATA_INICIO, TU.ID_TECNOLOGIA"),
        {cenario_});
    while (q.next()) {
      Tecnologia t;
      t.inicio = static_cast<int>(inicio_.daysTo(q.value(0).toDate()));
      t.fim = Sim(q.value(4)) ? q.value(2).toInt() : t.inicio + q.value(1).toInt();
      t.preco = Numero(q.value(3));
      // The factors are kept in percent; the model multiplies by the fraction.
      t.mantenca = Numero(q.value(5)) / 100;
      t.ims = Numero(q.value(6)) / 100;
      t.ganhoMagro = Numero(q.value(7)) / 100;
      t.pesoAdulto = Numero(q.value(8)) / 100;
      t.eficienciaRuminal = Numero(q.value(9)) / 100;
      c.tecnologias.push_back(t);
    }
  }

  void LerEconomia(Configuracao& c) {
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT CL.PRECO_COMP, C.PRECO_TERRA, CL.CUSTO_DIA_ANIMAL, C.TAXA_DESCONTO "
                                          "FROM CENARIO_LOTE CL JOIN CENARIO C ON C.ID_CENARIO = CL.ID_CENARIO "
                                          "WHERE CL.ID_CENARIO = ?"),
                           {cenario_});
    if (!q.next()) return;
    c.precoCompra = Numero(q.value(0));
    c.capital = Numero(q.value(1));
    c.custoDiario = Numero(q.value(2));
    // Stored in % a year; economics discounts with the annual fraction.
    c.taxaDesconto = Numero(q.value(3)) / 100;
  }

  void LerPrecos(Configuracao& c) {
    QSqlQuery categorias =
        Executar(db_, QStringLiteral("SELECT ID_CATEGORIA FROM CATEGORIA ORDER BY ID_CATEGORIA"));
    std::vector<int> codigos;
    while (categorias.next()) codigos.push_back(categorias.value(0).toInt());
    for (int categoria : codigos) {
      std::vector<std::pair<int, Currency>> precos;
      // The latest quotation before the start stands for day 0.
      QSqlQuery antes = Executar(
          db_,
          QStringLiteral("SELECT FIRST 1 P.PRECO_VENDA FROM PRECO P JOIN GRUPO_CATEGORIA G ON G.ID_COTACAO = "
                         "P.ID_COTACAO WHERE G.ID_GRUPO_COTACAO = ? AND G.ID_CATEGORIA = ? AND P.DATA_COTACAO < ? "
                         "ORDER BY P.DATA_COTACAO DESC"),
          {grupo_, categoria, inicio_});
      if (antes.next()) precos.emplace_back(0, Currency::FromDouble(Numero(antes.value(0))));
      QSqlQuery durante = Executar(
          db_,
          QStringLiteral("SELECT P.DATA_COTACAO, P.PRECO_VENDA FROM PRECO P JOIN GRUPO_CATEGORIA G ON "
                         "G.ID_COTACAO = P.ID_COTACAO WHERE G.ID_GRUPO_COTACAO = ? AND G.ID_CATEGORIA = ? AND "
                         "P.DATA_COTACAO BETWEEN ? AND ? ORDER BY P.DATA_COTACAO"),
          {grupo_, categoria, inicio_, fim_});
      while (durante.next()) {
        precos.emplace_back(static_cast<int>(inicio_.daysTo(durante.value(0).toDate())),
                            Currency::FromDouble(Numero(durante.value(1))));
      }
      if (precos.empty()) continue;
      // No price before the start: the class is worth 0 until its first one.
      if (precos.front().first != 0) precos.insert(precos.begin(), {0, Currency()});
      c.precos.emplace_back(categoria, std::move(precos));
    }
  }

  void LerClima(Configuracao& c) {
    QSqlQuery estacao = Executar(
        db_,
        QStringLiteral("SELECT F.NOME_FAZENDA, F.ID_ESTACAO, E.NOME_ESTACAO FROM FAZENDA F LEFT JOIN ESTACAO E ON "
                       "E.ID_ESTACAO = F.ID_ESTACAO WHERE F.ID_FAZENDA = ?"),
        {fazenda_});
    if (!estacao.next()) Recusar(QStringLiteral("A fazenda do cenário \"%1\" não existe.").arg(nome_));
    const QString fazenda = estacao.value(0).toString();
    if (estacao.value(1).isNull())
      Recusar(QStringLiteral("A fazenda \"%1\" não tem estação meteorológica: informe a estação no cadastro da "
                             "fazenda.")
                  .arg(fazenda));
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT DATA_CLIMA, TEMP_MIN, TEMP_MED, TEMP_MAX, PRECIPTACAO, RADIACAO_SOLAR "
                                          "FROM CLIMA WHERE ID_ESTACAO = ? ORDER BY DATA_CLIMA"),
                           {estacao.value(1)});
    while (q.next()) {
      c.clima.push_back({q.value(0).toDate().month(), Numero(q.value(1)), Numero(q.value(2)), Numero(q.value(3)),
                         Numero(q.value(4)), Numero(q.value(5))});
    }
    if (c.clima.empty())
      Recusar(QStringLiteral("A estação meteorológica \"%1\" da fazenda \"%2\" não tem dados de clima.")
                  .arg(estacao.value(2).toString(), fazenda));
  }

  void LerAlimentacao(Configuracao& c, bool adicionarDieta) {
    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT M.TIPO_MANEJO, M.DATA_INICIO, M.CUSTO_OPER_EXCETO_ALIMENTACAO, D.ID_DIETA, "
                       "D.QTDE_MATERIA_ORIGINAL, D.INGESTAO_VOLUNTARIA, P.ID_CULTIVO, P.EFICIENCIA_PASTEJO, "
                       "P.MASSA_RESID_FORRAGEM, P.CUSTO_OPORT_PASTAGEM, P.PERIODO_FIXO_PASTEJO, C.ID_FAZENDA "
                       "FROM MANEJO_ALIMENTAR M "
                       "LEFT JOIN MA_DIETA D ON D.ID_CENARIO = M.ID_CENARIO AND D.ID_LOTE = M.ID_LOTE AND "
                       "D.DATA_INICIO = M.DATA_INICIO "
                       "LEFT JOIN MA_PASTEJO P ON P.ID_CENARIO = M.ID_CENARIO AND P.ID_LOTE = M.ID_LOTE AND "
                       "P.DATA_INICIO = M.DATA_INICIO "
                       "JOIN CENARIO C ON C.ID_CENARIO = M.ID_CENARIO "
                       "WHERE M.ID_CENARIO = ? AND M.ID_LOTE = ? ORDER BY M.DATA_INICIO"),
        {cenario_, lote_});
    while (q.next()) {
      PeriodoAlimentar p;
      p.tipo = q.value(0).toInt();
      p.inicio = q.value(1).toDate();
      p.custoOperacional = Numero(q.value(2));
      if (p.inicio < inicio_ || p.inicio > fim_)
        Recusar(QStringLiteral("O período de alimentação iniciado em %1 está fora do período do cenário "
                               "\"%2\" (%3 a %4).")
                    .arg(DataBr(p.inicio), nome_, DataBr(inicio_), DataBr(fim_)));
      const bool comDieta = p.tipo == 1 || p.tipo == 3;
      const bool comPasto = p.tipo == 2 || p.tipo == 3;
      if (comDieta) {
        if (q.value(3).isNull())
          Recusar(QStringLiteral("O período de alimentação iniciado em %1 não tem ração ou suplemento.")
                      .arg(DataBr(p.inicio)));
        p.dieta = q.value(3).toInt();
        if (Nao(q.value(5))) p.oferta = Numero(q.value(4));
        if (p.tipo == 3 || adicionarDieta) LerDieta(c, p.dieta, p.inicio);
      }
      if (comPasto) {
        if (q.value(6).isNull())
          Recusar(QStringLiteral("O período de alimentação iniciado em %1 não tem pastagem.").arg(DataBr(p.inicio)));
        p.pastagem = q.value(6).toInt();
        p.eficiencia = Numero(q.value(7));
        if (Nao(q.value(10))) p.residuo = Numero(q.value(8));
        p.custoOportunidade = Numero(q.value(9));
        LerPastagem(c, p.pastagem, p.inicio);
      }
      c.periodos.push_back(p);
    }
  }

  void LerDieta(Configuracao& c, int dieta, const QDate& periodo) {
    if (c.dietas.count(dieta)) return;
    QSqlQuery q = Executar(db_,
                           QStringLiteral("SELECT ID_DIETA, NOME_DIETA, PRECO_MO, CRESC_MICROBIANO, %1 FROM "
                                          "PROC_COMPOSICAO_DIETA(?)")
                               .arg(QLatin1String(kColunasComposicao)),
                           {dieta});
    if (!q.next()) {
      QSqlQuery nome = Executar(db_, QStringLiteral("SELECT NOME_DIETA FROM DIETA WHERE ID_DIETA = ?"), {dieta});
      if (!nome.next())
        Recusar(QStringLiteral("A ração ou suplemento %1 do período iniciado em %2 não existe mais.")
                    .arg(dieta)
                    .arg(DataBr(periodo)));
      Recusar(QStringLiteral("A ração ou suplemento \"%1\" do período iniciado em %2 não tem ingredientes.")
                  .arg(nome.value(0).toString(), DataBr(periodo)));
    }
    c.dietas.emplace(dieta, LerComposicao(q));
  }

  void LerPastagem(Configuracao& c, int cultivo, const QDate& periodo) {
    if (c.pastagens.count(cultivo)) return;
    QSqlQuery nome = Executar(db_,
                              QStringLiteral("SELECT CU.NOME_CULTIVO, CU.ID_CULTURA, G.AREA FROM CULTIVO CU "
                                             "LEFT JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA WHERE CU.ID_CULTIVO = ?"),
                              {cultivo});
    if (!nome.next())
      Recusar(QStringLiteral("A pastagem %1 do período iniciado em %2 não existe mais.")
                  .arg(cultivo)
                  .arg(DataBr(periodo)));
    const QString nomePasto = nome.value(0).toString();
    const QVariant cultura = nome.value(1);

    QSqlQuery q = Executar(
        db_,
        QStringLiteral("SELECT G.ID_GLEBA, G.AREA, F.TEMP_BASE_INF, F.TEMP_OTIMA, F.TAXA_ACM_MAX, "
                       "PA.MASSA_INICIAL_FOLHAS, PA.MASSA_INICIAL_COLMO, PA.MASSA_INICIAL_MORTO, "
                       "F.ID_FOLHA_PADRAO, F.ID_COLMO_PADRAO, F.ID_MATERIAL_MORTO_PADRAO "
                       "FROM CULTIVO CU JOIN GLEBA G ON G.ID_GLEBA = CU.ID_GLEBA "
                       "JOIN PASTAGEM PA ON PA.ID_CULTIVO = CU.ID_CULTIVO AND PA.ID_CENARIO = ? "
                       "JOIN CULTURA CT ON CT.ID_CULTURA = CU.ID_CULTURA "
                       "JOIN FORRAGEIRA F ON F.ID_CULTURA = CU.ID_CULTURA WHERE CU.ID_CULTIVO = ?"),
        {cenario_, cultivo});
    if (!q.next())
      Recusar(QStringLiteral("A pastagem \"%1\" não está configurada no cenário \"%2\": faltam o piquete, a "
                             "forrageira ou as massas iniciais de forragem.")
                  .arg(nomePasto, nome_));
    Pastagem p;
    p.codigo = cultivo;
    p.area = Numero(q.value(1));
    p.tempBase = Numero(q.value(2));
    p.tempOtima = Numero(q.value(3));
    if (!(p.tempOtima > p.tempBase))
      Recusar(QStringLiteral("A forrageira da pastagem \"%1\" tem temperatura ótima (%2 °C) que não supera a "
                             "temperatura base (%3 °C).")
                  .arg(nomePasto)
                  .arg(p.tempOtima)
                  .arg(p.tempBase));
    // Growth per degree-day above the base: the maximum rate reached at the
    // optimum temperature.
    p.inclinacao = Numero(q.value(4)) / (p.tempOtima - p.tempBase);
    p.folhas = Numero(q.value(5));
    p.colmo = Numero(q.value(6));
    p.morto = Numero(q.value(7));

    QSqlQuery acumulo = Executar(db_,
                                 QStringLiteral("SELECT DATA_CONF, TAXA_ACM_FORRAGEM FROM CONFIG_AC_FORRAGEM "
                                                "WHERE ID_CENARIO = ? AND ID_CULTIVO = ? ORDER BY DATA_CONF"),
                                 {cenario_, cultivo});
    while (acumulo.next()) p.acumulo.emplace_back(acumulo.value(0).toDate().month(), Numero(acumulo.value(1)));

    // The scenario's own fraction feeds for the crop, else the crop's.
    QVariant folha = q.value(8), haste = q.value(9), morto = q.value(10);
    QSqlQuery fracao = Executar(db_,
                                QStringLiteral("SELECT ID_FOLHA, ID_COLMO, ID_MATERIAL_MORTO FROM FRACAO "
                                               "WHERE ID_CENARIO = ? AND ID_CULTURA = ?"),
                                {cenario_, cultura});
    if (fracao.next()) {
      folha = fracao.value(0);
      haste = fracao.value(1);
      morto = fracao.value(2);
    }
    p.folha = LerFracao(folha, QStringLiteral("folhas"), nomePasto);
    p.haste = LerFracao(haste, QStringLiteral("hastes"), nomePasto);
    p.materialMorto = LerFracao(morto, QStringLiteral("material morto"), nomePasto);
    c.pastagens.emplace(cultivo, std::move(p));
  }

  Composicao LerFracao(const QVariant& alimento, const QString& fracao, const QString& pastagem) {
    if (!alimento.isNull()) {
      QSqlQuery q = Executar(db_,
                             QStringLiteral("SELECT ID_ALIMENTO, NOME_ALIMENTO, 0, 0, %1 FROM ALIMENTO WHERE "
                                            "ID_ALIMENTO = ?")
                                 .arg(QLatin1String(kColunasComposicao)),
                             {alimento});
      if (q.next()) return LerComposicao(q);
    }
    Recusar(QStringLiteral("A fração %1 da pastagem \"%2\" não tem alimento que a descreva.").arg(fracao, pastagem));
  }

  void LerConfiguracaoSimulacao(Configuracao& c) {
    const QString colunas = QStringLiteral(
        "UNIDADE_TEMPO, PASSO_TEMPO_SIM, PASSO_TEMPO_GRAVA, METODO_INTEGRACAO, GRAVACAO_AUTOMATICA, "
        "MODO_APRESENTACAO");
    QSqlQuery q = Executar(db_, QStringLiteral("SELECT %1 FROM CONFIG_SIMULACAO WHERE ID_CENARIO = ?").arg(colunas),
                           {cenario_});
    if (!q.next()) {
      q = Executar(db_, QStringLiteral("SELECT %1 FROM TIPO_CENARIO WHERE ID_TIPO_CENARIO = ?").arg(colunas),
                   {tipo_});
      if (!q.next()) return;
    }
    c.unidadeTempo = q.value(0).toInt();
    c.passo = Numero(q.value(1));
    c.intervalo = Numero(q.value(2));
    if (!(c.passo > 0))
      Recusar(QStringLiteral("O passo de simulação do cenário \"%1\" deve ser maior que zero.").arg(nome_));
  }

  const QSqlDatabase& db_;
  int cenario_;
  QString nome_;
  QDate inicio_, fim_;
  int fazenda_ = 0, tipo_ = 0, grupo_ = 0, lote_ = 0;
};

// The composition as the models take it: ME from TDN, DIP in % of CP and
// NPN in % of DIP, as stored.
NutrientProfile Teores(const Composicao& c) {
  return {c.ms, nrc2000::TDNToME(c.ndt), c.ee, c.pb, c.nFda, c.pdr, c.nnp, c.fdn, c.fda, c.lignina,
          c.ca, c.p, c.k, c.s, c.na, c.cl, c.mg, c.co, c.cu, c.fe, c.i, c.mn, c.se, c.zn, c.vitA,
          c.vitD, c.vitE};
}

template <class Operation>
void ConfigurarFracao(Operation operation, int pastagem, const Composicao& c) {
  operation(pastagem, c.codigo, Teores(c));
}

void AdicionarDieta(TScStockingFinishing& b, const Composicao& c) {
  b.AddDiet(c.codigo, c.nome.toStdString(), Currency::FromDouble(c.precoMO), Teores(c),
            c.crescimentoMicrobiano);
}

void AdicionarPastagem(TScStockingFinishing& b, const Pastagem& p) {
  if (!b.ExistPaddock(p.codigo)) {
    b.AddPaddock(p.codigo, p.area, p.tempBase, p.tempOtima, p.inclinacao, p.folhas, p.colmo, p.morto);
  }
  // Every grazing period on the pasture adds its rates and fractions again,
  // as stored; the later ones replace the same months and feeds.
  for (const auto& [mes, taxa] : p.acumulo) b.AddPastureAccumulationRecord(p.codigo, mes, taxa);
  ConfigurarFracao([&](auto... args) { b.ConfigLeaf(args...); }, p.codigo, p.folha);
  ConfigurarFracao([&](auto... args) { b.ConfigStem(args...); }, p.codigo, p.haste);
  ConfigurarFracao([&](auto... args) { b.ConfigDead(args...); }, p.codigo, p.materialMorto);
}

}  // namespace

void TdtmdlConfigurarRegriaEngorda::ConfigurarSimulacao(TScStockingFinishing& b, TNotifyEvent aMetodoProgresso,
                                                         int aCodCenario, bool aAdicionarDieta) {
  // Every row is read in one transaction: one consistent view of the
  // scenario, and one start and commit instead of one per query.
  QSqlDatabase db = FConexao.Conexao();
  const bool transacaoPropria = db.transaction();
  Configuracao c;
  try {
    c = Leitor(db, aCodCenario).Ler(aAdicionarDieta);
  } catch (...) {
    if (transacaoPropria) db.rollback();
    throw;
  }
  if (transacaoPropria) db.commit();

  // The run length and the store interval are settled (and, when needed,
  // agreed) before the builder receives anything.
  const double dias = static_cast<double>(c.inicio.daysTo(c.fim));
  double intervalo = c.intervalo;
  if (c.status != 4 && intervalo > dias) {
    if (!CurrentUserInteraction().Confirm(
            "O tempo de simulação é menor que o passo de gravação. Somente os registros inicial e final serão "
            "gravados. Você deseja continuar?"))
      throw EAbort();
    intervalo = dias;
  }

  // 1. Lot.
  auto lote = [&](int i) { return Numero(c.lote[static_cast<size_t>(i)]); };
  b.ConfigBovine("ID_LOTE=" + c.lote[0].toString().toStdString(), lote(1), static_cast<int>(lote(3)), lote(4),
                 lote(5), lote(6), lote(7), lote(8), lote(9), lote(10) / 100, lote(11) / 100, lote(12),
                 static_cast<int>(lote(13)));

  // 2. Technologies.
  for (const Tecnologia& t : c.tecnologias) {
    b.addTech(t.inicio, t.fim, t.preco, t.ims, t.ganhoMagro, t.pesoAdulto, t.mantenca, t.eficienciaRuminal);
  }

  // 3. Economics.
  b.ConfigEconomics(c.precoCompra, c.capital, c.custoDiario, c.taxaDesconto);

  // 4. Slaughter prices. The price tables are read by calendar date, so each
  // price goes in at its day's date.
  const TDateTime inicio = sql::ParaDiaModelo(c.inicio);
  for (const auto& [categoria, precos] : c.precos) {
    for (const auto& [dia, preco] : precos) b.AddCattleSlaughterPrice(categoria, inicio + dia, preco);
  }

  // 5. Climate.
  for (const Configuracao::Mes& m : c.clima) b.AddClimateRecord(m.mes, m.tmin, m.tmed, m.tmax, m.chuva, m.radiacao);

  // 6. Feeding periods in date order, each with what it feeds.
  for (const PeriodoAlimentar& p : c.periodos) {
    const double inicioPeriodo = static_cast<double>(c.inicio.daysTo(p.inicio));
    switch (p.tipo) {
      case 1:
        b.AddFeedingRecFeedlot(TFeedingType::ftFeedlot, inicioPeriodo, p.dieta, p.oferta, 0, p.custoOperacional);
        if (aAdicionarDieta) AdicionarDieta(b, c.dietas.at(p.dieta));
        break;
      case 2:
        b.AddFeedingRecGrazing(TFeedingType::ftGrazing, inicioPeriodo, p.pastagem, p.eficiencia, p.residuo,
                               p.custoOportunidade, p.custoOperacional);
        AdicionarPastagem(b, c.pastagens.at(p.pastagem));
        break;
      case 3:
        b.AddFeedingRecSupplGrazing(TFeedingType::ftGrazingAndSuppl, inicioPeriodo, p.pastagem, false,
                                    p.eficiencia, p.residuo, p.dieta, p.oferta, 0, p.custoOportunidade,
                                    p.custoOperacional);
        AdicionarPastagem(b, c.pastagens.at(p.pastagem));
        AdicionarDieta(b, c.dietas.at(p.dieta));
        break;
      default:
        break;
    }
  }

  // 7. The clock.
  std::string unidade;
  switch (c.unidadeTempo) {
    case 1: unidade = "Dias"; break;
    case 2: unidade = "Semanas"; break;
    case 3: unidade = "Meses"; break;
    default: break;
  }
  // The stored integration method is not read: every run advances in
  // explicit Euler steps.
  b.ConfigSim(inicio, c.passo, unidade, intervalo, dias, std::move(aMetodoProgresso));
}

}  // namespace ostrelina
