"""Demonstration rows: a farm that a newcomer can run at once.

One farm near Campo Grande (MS), on the climate of the INMET Campo Grande
station, with four paddocks, three pastures with their monthly accumulation
rates, two lots, two technologies, price series
and a price group, three diets (a dry-season supplement, a feedlot ration and
a diet to formulate) and three configured scenarios (status 2):

- a dry-season growing scenario on pasture with a protein supplement;
- a two-year cycle that grows on pasture (with supplement in the dry seasons)
  and finishes in the feedlot;
- a 100-day feedlot finishing.

Feeds and forage crops are named, not keyed: the generator resolves the
names against the standard feeds and crops it seeds, so a renamed feed fails
the generation instead of pointing at the wrong row.

The cattle price series are illustrative monthly quotations (R$ per arroba)
at the level and with the seasonal pattern of the markets in 2025-2026 (lower
in the harvest months of April-June, higher in the off-season of
October-November); they are there so that the demonstration scenarios value
the animals, and advisors replace them with the quotations they follow.
"""

import datetime

# The farm takes its climate from the INMET station of Campo Grande (MS),
# code 83611, seeded with the weather stations (its 1961-1990 normal: the
# 1991-2020 table has no Campo Grande station).
STATION = "83611"

# Keys of the demonstration rows (the reference rows use farm 0, lot 1 and
# scenario 0; the demonstration starts at 1 and 2).
FARM = 1
MUNICIPALITY = "5002704"        # Campo Grande (MS)

# Farm: dry season from 1 May, rainy season from 1 October.
FARM_ROW = (FARM, "Fazenda Demonstração", -20.4697, -54.6201, MUNICIPALITY, 1, 5, 1, 10)

CLIENT = (1, "Cliente demonstração", "Produtor demonstração", MUNICIPALITY)

# Paddocks: key, name, soil key (see the soil table), area (ha).
PADDOCKS = [
    (1, "Piquete 1 - Marandu", 3, 32),
    (2, "Piquete 2 - Marandu adubado", 3, 20),
    (3, "Piquete 3 - Mombaça", 5, 18),
    (4, "Piquete 4 - Decumbens", 2, 40),
]

# Pastures: key, name, crop name, paddock.
PASTURES = [
    (1, "Marandu (Piquete 1)", "Capim-marandu", 1),
    (2, "Marandu adubado (Piquete 2)", "Capim-marandu", 2),
    (3, "Mombaça (Piquete 3)", "Capim-mombaça", 3),
    (4, "Decumbens (Piquete 4)", "Braquiária decumbens", 4),
]

# Monthly herbage accumulation (kg DM/ha/day, January to December) of each
# pasture under the farm's climate: fast growth in the rains, little from
# June to August.
GROWTH_RATES = {
    1: [62, 60, 52, 34, 18, 11, 8, 9, 16, 38, 52, 60],
    2: [78, 76, 66, 44, 24, 14, 10, 12, 22, 50, 68, 76],
    3: [90, 88, 75, 48, 24, 13, 9, 11, 22, 55, 78, 88],
    4: [55, 54, 47, 31, 17, 10, 7, 8, 15, 34, 47, 53],
}

# Initial herbage mass (kg DM/ha: leaf, stem, dead) at the start of May.
INITIAL_MASS = {1: (1500, 2600, 1500), 2: (1700, 1900, 900), 3: (1800, 2400, 1200), 4: (1300, 2300, 1600)}

# Lots: key, name, breed key, category key (1 Bezerro ... 6 Vaca gorda).
LOTS = [
    (2, "Bezerros Nelore - desmama 2026", 1, 1),
    (3, "Bois magros Nelore - terminação", 1, 3),
]

# Technologies: key, name, factors in % (maintenance, intake, lean gain,
# mature weight, rumen efficiency); 100 % leaves the animal model unchanged.
TECHNOLOGIES = [
    (1, "Ionóforo (monensina sódica)", 100, 97, 100, 100, 105),
    (2, "Virginiamicina", 100, 100, 100, 100, 103),
]

# Price series: key, name, 24 monthly prices in R$/@ from January 2025.
def _series(base, swing):
    # Harvest low in May, off-season high in November.
    shape = [0.2, 0.0, -0.4, -0.8, -1.0, -0.8, -0.4, 0.1, 0.5, 0.9, 1.0, 0.6]
    return [round(base * (1 + swing * s) + year_step, 2)
            for year_step in (0.0, base * 0.04) for s in shape]


PRICE_SERIES = [
    (1, "Boi gordo - São Paulo", _series(318, 0.05)),
    (2, "Boi gordo - Mato Grosso do Sul", _series(305, 0.05)),
    (3, "Vaca gorda - Mato Grosso do Sul", _series(285, 0.05)),
    (4, "Boi magro - Mato Grosso do Sul", _series(322, 0.04)),
    (5, "Vaca magra - Mato Grosso do Sul", _series(290, 0.04)),
    (6, "Bezerro - Mato Grosso do Sul", _series(345, 0.04)),
    (7, "Bezerra - Mato Grosso do Sul", _series(315, 0.04)),
    (8, "Boi gordo - Goiás", _series(300, 0.05)),
    (9, "Boi gordo - Mato Grosso", _series(292, 0.05)),
]
PRICE_START = datetime.date(2025, 1, 1)

# Price groups: key, name, series key per category 1..6.
PRICE_GROUPS = [
    (1, "Mato Grosso do Sul", (6, 7, 4, 5, 2, 3)),
    (2, "São Paulo (boi gordo) e MS (reposição)", (6, 7, 4, 5, 1, 3)),
]

# Diets: key, name, description, optimization type, ingredients
# (feed name, % of DM, min %, max %, price R$/t as fed).
DIETS = [
    (1, "Proteinado 40% PB (seca)",
     "Suplemento proteico para a seca, oferecido a 0,1-0,2 % do peso vivo.", 1,
     [("Milho grão", 42, 20, 60, 1150),
      ("Farelo de soja 48", 30, 15, 45, 2150),
      ("Ureia pecuária", 8, 0, 10, 3600),
      ("Sal mineral (80 g P/kg)", 20, 10, 30, 4200)]),
    (2, "Ração de terminação (confinamento)",
     "Silagem de milho e concentrado de milho e farelo de soja, com núcleo mineral.", 1,
     [("Silagem de milho", 40, 25, 60, 260),
      ("Milho grão", 46, 25, 65, 1150),
      ("Farelo de soja 48", 10, 5, 20, 2150),
      ("Ureia pecuária", 1, 0, 1.5, 3600),
      ("Núcleo mineral confinamento", 3, 2, 4, 3200)]),
    (3, "Dieta de terminação (para formular)",
     "Ingredientes e limites de uma dieta de confinamento a formular pelo menor custo.", 1,
     [("Silagem de milho", 35, 20, 60, 260),
      ("Milho grão", 40, 0, 70, 1150),
      ("Polpa cítrica seca", 5, 0, 30, 1050),
      ("Caroço de algodão", 5, 0, 15, 1300),
      ("Farelo de soja 48", 10, 0, 25, 2150),
      ("Ureia pecuária", 1, 0, 1.5, 3600),
      ("Núcleo mineral confinamento", 4, 2, 5, 3200)]),
]

# Scenarios, all of the demonstration farm, type 1 (growing/finishing),
# status 2 (configured). Rates in % a year; capital in R$ per head.
SCENARIOS = [
    dict(key=1, name="Recria a pasto com proteinado na seca",
         description="Bezerros desmamados em maio recriados no Marandu, com proteinado de maio a outubro.",
         group=1, start="2026-05-01", end="2026-10-31", interest=12.0, discount=10.0, capital=250.0,
         lot=dict(lot=2, count=60, weight=190, final=310, condition=5, dressing=50, price=2700.0,
                  daily=0.35, initial=2700.0),
         technologies=[],
         feeding=[dict(kind=3, start="2026-05-01", days=184, cost=0.35, diet=1, offered=0.3,
                       pasture=1, efficiency=60, residual=1500, continuous="N", opportunity=25.0)]),
    dict(key=2, name="Ciclo de dois anos com terminação em confinamento",
         description="Recria a pasto (proteinado na primeira seca, concentrado na segunda), águas "
                     "a pasto e terminação em confinamento até abril de 2028.",
         group=1, start="2026-05-01", end="2028-04-30", interest=12.0, discount=10.0, capital=250.0,
         lot=dict(lot=2, count=80, weight=190, final=540, condition=5, dressing=52, price=2700.0,
                  daily=0.30, initial=2700.0),
         technologies=[dict(tech=1, start="2028-02-01", days=89, whole="N", price=0.09)],
         feeding=[dict(kind=3, start="2026-05-01", days=184, cost=0.35, diet=1, offered=0.2,
                       pasture=1, efficiency=60, residual=1500, continuous="N", opportunity=25.0),
                  dict(kind=2, start="2026-11-01", days=181, cost=0.30, pasture=2, efficiency=65,
                       residual=1500, continuous="S", opportunity=35.0),
                  dict(kind=3, start="2027-05-01", days=184, cost=0.40, diet=1, offered=0.3,
                       pasture=3, efficiency=60, residual=1500, continuous="N", opportunity=30.0),
                  dict(kind=2, start="2027-11-01", days=92, cost=0.30, pasture=2, efficiency=65,
                       residual=1500, continuous="N", opportunity=35.0),
                  dict(kind=1, start="2028-02-01", days=89, cost=1.10, diet=2, offered=None)]),
    dict(key=3, name="Terminação em confinamento (100 dias)",
         description="Bois magros de 380 kg terminados em confinamento com ração de silagem de milho e concentrado.",
         group=2, start="2026-06-01", end="2026-09-09", interest=12.0, discount=10.0, capital=150.0,
         lot=dict(lot=3, count=120, weight=380, final=520, condition=5, dressing=54, price=4100.0,
                  daily=1.10, initial=4100.0),
         technologies=[dict(tech=1, start="2026-06-01", days=100, whole="S", price=0.09)],
         feeding=[dict(kind=1, start="2026-06-01", days=100, cost=1.10, diet=2, offered=None)]),
]


def _date(text):
    return datetime.date.fromisoformat(text)


def _month_dates(start, count):
    year, month = start.year, start.month
    for _ in range(count):
        yield datetime.date(year, month, 1)
        month += 1
        if month > 12:
            year, month = year + 1, 1


def demo_tables(feed_key, crop_key):
    """(table, columns, rows) in insertion order. feed_key/crop_key map
    names to keys."""
    tables = []
    station_key = STATION
    tables.append(("CLIENTE", ("ID_CLIENTE", "NOME_CLIENTE", "NOME_PRODUTOR", "ID_MUNICIPIO"), [CLIENT]))
    key, name, lat, lon, municipality, dry_day, dry_month, wet_day, wet_month = FARM_ROW
    tables.append(("FAZENDA", ("ID_FAZENDA", "NOME_FAZENDA", "LATITUDE", "LONGITUDE", "ID_ESTACAO",
                               "ID_MUNICIPIO", "DIA_INICIO_SECA_PADRAO", "MES_INICIO_SECA_PADRAO",
                               "DIA_INICIO_AGUA_PADRAO", "MES_INICIO_AGUA_PADRAO"),
                   [(key, name, lat, lon, station_key, municipality, dry_day, dry_month, wet_day, wet_month)]))
    tables.append(("GLEBA", ("ID_GLEBA", "ID_FAZENDA", "NOME_GLEBA", "ID_SOLO", "AREA"),
                   [(k, FARM, n, soil, float(area)) for k, n, soil, area in PADDOCKS]))
    tables.append(("CULTIVO", ("ID_CULTIVO", "NOME_CULTIVO", "ID_CULTURA", "ID_FAZENDA", "ID_GLEBA"),
                   [(k, n, crop_key(crop), FARM, paddock) for k, n, crop, paddock in PASTURES]))
    tables.append(("LOTE", ("ID_LOTE", "IDENTIFICACAO_LOTE", "ID_RACA", "ID_CATEGORIA"), LOTS))
    tables.append(("TECNOLOGIA", ("ID_TECNOLOGIA", "NOME_TECNOLOGIA", "FATOR_MANTENCA", "FATOR_IMS",
                                  "FATOR_GANHO_MAGRO", "FATOR_PESO_ADULTO", "FATOR_EFICIENCIA_RUMINAL"),
                   [(k, n, float(a), float(b), float(c), float(d), float(e))
                    for k, n, a, b, c, d, e in TECHNOLOGIES]))
    tables.append(("COTACAO", ("ID_COTACAO", "NOME_COTACAO", "TIPO_COTACAO"),
                   [(k, n, 1) for k, n, _ in PRICE_SERIES]))
    tables.append(("PRECO", ("ID_COTACAO", "DATA_COTACAO", "PRECO_VENDA"),
                   [(k, day.isoformat(), price)
                    for k, _, prices in PRICE_SERIES
                    for day, price in zip(_month_dates(PRICE_START, len(prices)), prices)]))
    tables.append(("GRUPO_COTACAO", ("ID_GRUPO_COTACAO", "NOME_GRUPO_COTACAO"),
                   [(k, n) for k, n, _ in PRICE_GROUPS]))
    tables.append(("GRUPO_CATEGORIA", ("ID_GRUPO_COTACAO", "ID_CATEGORIA", "ID_COTACAO"),
                   [(k, category, series) for k, _, by_category in PRICE_GROUPS
                    for category, series in enumerate(by_category, start=1)]))
    tables.append(("DIETA", ("ID_DIETA", "NOME_DIETA", "DESCRICAO", "PROMOTOR_CRESCIMENTO", "TIPO_OTIMIZACAO",
                             "CRESC_MICROBIANO"),
                   [(k, n, d, 0, kind, 13.0) for k, n, d, kind, _ in DIETS]))
    tables.append(("INGREDIENTE", ("ID_DIETA", "ID_ALIMENTO", "PROPORCAO", "PROPORCAO_MIN", "PROPORCAO_MAX",
                                   "PRECO", "ORDEM_IMPRESSAO"),
                   [(k, feed_key(feed), float(share), float(low), float(high), float(price), order)
                    for k, _, _, _, ingredients in DIETS
                    for order, (feed, share, low, high, price) in enumerate(ingredients, start=1)]))

    scenario_rows, settings, lot_rows, tech_rows = [], [], [], []
    periods, period_diets, period_pastures, scenario_pastures, masses, rates = [], [], [], [], [], []
    for s in SCENARIOS:
        start, end = _date(s["start"]), _date(s["end"])
        scenario_rows.append((s["key"], s["name"], s["description"], FARM, 1, CLIENT[0], s["group"], s["start"],
                              s["end"], s["interest"], s["discount"], s["capital"], 2, None, "N", s["start"]))
        settings.append((s["key"], 1, 1.0, 1.0, "E", "N", 1))
        lot = s["lot"]
        lot_rows.append((s["key"], lot["lot"], s["start"], s["end"], lot["count"], float(lot["weight"]),
                         float(lot["final"]), float(lot["condition"]), float(lot["dressing"]), 100.0, 100.0,
                         lot["price"], lot["daily"], lot["initial"]))
        for t in s["technologies"]:
            t_start = _date(t["start"])
            tech_rows.append((t["tech"], s["key"], lot["lot"], t["start"], t["days"], t["whole"], t["price"],
                              (t_start + datetime.timedelta(days=t["days"])).isoformat()))
        used = []
        for f in s["feeding"]:
            periods.append((s["key"], lot["lot"], f["start"], f["kind"], f["days"], f["cost"]))
            if f["kind"] in (1, 3):
                offered = f.get("offered")
                period_diets.append((s["key"], lot["lot"], f["start"], f["diet"],
                                     float(offered) if offered is not None else 0.0,
                                     "N" if offered is not None else "S"))
            if f["kind"] in (2, 3):
                period_pastures.append((s["key"], lot["lot"], f["start"], f["pasture"], float(f["efficiency"]),
                                        f["residual"], f["continuous"], f["opportunity"]))
                if f["pasture"] not in used:
                    used.append(f["pasture"])
        for pasture in used:
            scenario_pastures.append((s["key"], pasture, 1.0, s["start"], s["end"], s["end"], None, None, None, None))
            leaf, stem, dead = INITIAL_MASS[pasture]
            masses.append((s["key"], pasture, float(leaf), float(stem), float(dead)))
            for month, rate in enumerate(GROWTH_RATES[pasture], start=1):
                day = datetime.date(start.year, month, 1)
                rates.append((s["key"], pasture, day.isoformat(), float(rate), None))
        assert end > start

    tables.append(("CENARIO", ("ID_CENARIO", "NOME_CENARIO", "DESCRICAO", "ID_FAZENDA", "ID_TIPO_CENARIO",
                               "ID_CLIENTE", "ID_GRUPO_COTACAO", "DATA_INICIO", "DATA_FIM", "TAXA_JUROS",
                               "TAXA_DESCONTO", "PRECO_TERRA", "STATUS_CENARIO", "MOMENTO_SIMULACAO",
                               "CONFIGURACAO_PADRAO", "DATA_CRIACAO"), scenario_rows))
    tables.append(("CONFIG_SIMULACAO", ("ID_CENARIO", "UNIDADE_TEMPO", "PASSO_TEMPO_SIM", "PASSO_TEMPO_GRAVA",
                                        "METODO_INTEGRACAO", "GRAVACAO_AUTOMATICA", "MODO_APRESENTACAO"),
                   settings))
    tables.append(("CENARIO_LOTE", ("ID_CENARIO", "ID_LOTE", "DT_COMPRA", "DT_VENDA", "QTDE_ANIMAIS",
                                    "PESO_INIC_MED", "PESO_FINAL_ANIMAL", "COND_CORP_MED", "RED_MED_CARC", "IMS",
                                    "PB", "PRECO_COMP", "CUSTO_DIA_ANIMAL", "CUSTO_INICIAL_ANIMAL"), lot_rows))
    tables.append(("TECNOLOGIA_USADA", ("ID_TECNOLOGIA", "ID_CENARIO", "ID_LOTE", "DATA_INICIO", "DURACAO",
                                        "PERIODO_COMPLETO", "PRECO", "DATA_FIM"), tech_rows))
    tables.append(("MANEJO_ALIMENTAR", ("ID_CENARIO", "ID_LOTE", "DATA_INICIO", "TIPO_MANEJO", "DURACAO",
                                        "CUSTO_OPER_EXCETO_ALIMENTACAO"), periods))
    tables.append(("MA_DIETA", ("ID_CENARIO", "ID_LOTE", "DATA_INICIO", "ID_DIETA", "QTDE_MATERIA_ORIGINAL",
                                "INGESTAO_VOLUNTARIA"), period_diets))
    tables.append(("MA_PASTEJO", ("ID_CENARIO", "ID_LOTE", "DATA_INICIO", "ID_CULTIVO", "EFICIENCIA_PASTEJO",
                                  "MASSA_RESID_FORRAGEM", "PERIODO_FIXO_PASTEJO", "CUSTO_OPORT_PASTAGEM"),
                   period_pastures))
    tables.append(("CENARIO_CULTIVO", ("ID_CENARIO", "ID_CULTIVO", "COEFICIENTE_MAGNITUDE", "DATA_PREP_SOLO",
                                       "DATA_COLHEITA", "DATA_VENDA_PROD", "PRODUTIVIDADE", "PRECO_VENDA_PROD",
                                       "DOSE_NITROGENIO", "CUSTO_CULTIVO"), scenario_pastures))
    tables.append(("PASTAGEM", ("ID_CENARIO", "ID_CULTIVO", "MASSA_INICIAL_FOLHAS", "MASSA_INICIAL_COLMO",
                                "MASSA_INICIAL_MORTO"), masses))
    tables.append(("CONFIG_AC_FORRAGEM", ("ID_CENARIO", "ID_CULTIVO", "DATA_CONF", "TAXA_ACM_FORRAGEM", "DOSE_N"),
                   rates))
    return tables


# Generators to restart above the demonstration keys.
GENERATORS = {
    "GERADOR_CLIENTE": CLIENT[0],
    "GERADOR_FAZENDA": FARM,
    "GERADOR_GLEBA": max(p[0] for p in PADDOCKS),
    "GERADOR_CULTIVO": max(p[0] for p in PASTURES),
    "GERADOR_LOTE": max(l[0] for l in LOTS),
    "GERADOR_TECNOLOGIA": max(t[0] for t in TECHNOLOGIES),
    "GERADOR_COTACAO": max(p[0] for p in PRICE_SERIES),
    "GERADOR_GRUPO_COTACAO": max(g[0] for g in PRICE_GROUPS),
    "GERADOR_DIETA": max(d[0] for d in DIETS),
    "GERADOR_CENARIO": max(s["key"] for s in SCENARIOS),
}
