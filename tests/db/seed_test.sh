#!/usr/bin/env bash
# Builds a fresh embedded Firebird database from the schema scripts and the
# seed scripts and checks the reference rows: states and municipalities,
# the result variables against the program's variable catalogue, scenario
# types, nutrient constraints, sexes, categories, breeds, soils, standard
# feeds and the formulation template (farm 0, scenario 0), and that every
# key generator hands out keys above the seeded ones.
# When the shared reference data and python3 are at hand it also checks that
# the committed scripts are what the generator writes.
#
# Usage: seed_test.sh <db-dir>   (the folder holding schema/ and seed/)
# Needs isql-fb (embedded engine); no server, no network.
set -u

DB_DIR=${1:?usage: seed_test.sh <db-dir>}
ROOT_DIR=$(cd "$DB_DIR/.." && pwd)
CATALOGUE="$ROOT_DIR/src/models/variable_catalogue.def"
GENERATOR="$ROOT_DIR/scripts/seed/generate_seed.py"
DATA_DIR=${OSTRELINA_DATA:-/work/shared/data}
ISQL=${ISQL:-isql-fb}
command -v "$ISQL" >/dev/null || { echo "seed: $ISQL not found"; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ostrelina-seed.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Keep the engine's lock files with the database, away from other runs.
export FIREBIRD_LOCK="$WORK/lock" FIREBIRD_TMP="$WORK/tmp"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"
DB="$WORK/ostrelina.fdb"

FAILURES=0
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }

sql() { "$ISQL" -user SYSDBA -password masterkey -q -bail "$DB" 2>&1; }
# Runs SQL from stdin and prints bare values, one row a line.
query() { { echo "SET HEADING OFF;"; cat; } | sql | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'; }
expect_equal() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

# ---------------------------------------------------------------- build
echo "CREATE DATABASE '$DB' USER 'SYSDBA' PASSWORD 'masterkey' DEFAULT CHARACTER SET UTF8;" \
  | "$ISQL" -q >"$WORK/create.log" 2>&1 || { cat "$WORK/create.log"; echo "seed: cannot create database"; exit 1; }

shopt -s nullglob
seeds=("$DB_DIR"/seed/[0-9][0-9][0-9]_*.sql)
[ ${#seeds[@]} -gt 0 ] || { echo "seed: no scripts in $DB_DIR/seed"; exit 1; }
for script in "$DB_DIR"/schema/[0-9][0-9][0-9]_*.sql "${seeds[@]}"; do
  out=$("$ISQL" -user SYSDBA -password masterkey -q -bail -i "$script" "$DB" 2>&1)
  if [ $? -ne 0 ] || [ -n "$out" ]; then
    echo "$out"; echo "seed: $(basename "$script") failed"; exit 1
  fi
done

# ---------------------------------------------------------------- geography
expect_equal "states" "$(query <<<'SELECT COUNT(*) FROM ESTADO;')" "27"
# The municipality list holds 5,571 rows: the 5,570 of the 2022 census and
# Boa Esperança do Norte (MT), installed in 2025.
expect_equal "municipalities" "$(query <<<'SELECT COUNT(*) FROM MUNICIPIO;')" "5571"
expect_equal "states without municipalities" "$(query <<'SQL'
SELECT COUNT(*) FROM ESTADO E WHERE NOT EXISTS (SELECT 1 FROM MUNICIPIO M WHERE M.SIGLA_ESTADO = E.SIGLA_ESTADO);
SQL
)" "0"
# The key is the IBGE code as text; the first two digits are the state's code.
expect_equal "municipalities whose key is not their IBGE code" "$(query <<<"SELECT COUNT(*) FROM MUNICIPIO WHERE ID_MUNICIPIO <> CAST(COD_IBGE AS VARCHAR(16)) OR COD_IBGE < 1100000 OR COD_IBGE > 5399999;")" "0"
# Brazil lies between about 5.3 N and 33.8 S, 28.8 W and 74 W.
expect_equal "municipalities outside Brazil" "$(query <<<'SELECT COUNT(*) FROM MUNICIPIO WHERE LATITUDE NOT BETWEEN -34 AND 5.3 OR LONGITUDE NOT BETWEEN -74 AND -28.8;')" "0"
while IFS='#' read -r what statement want; do
  expect_equal "$what" "$(query <<<"$statement")" "$want"
done <<'GEO'
Campo Grande#SELECT MUNICIPIO || ' ' || SIGLA_ESTADO || ' ' || LATITUDE || ' ' || LONGITUDE FROM MUNICIPIO WHERE COD_IBGE = 5002704;#Campo Grande MS -20.44860 -54.62950
Distrito Federal is Brasília alone#SELECT CAST(LIST(MUNICIPIO) AS VARCHAR(200)) FROM MUNICIPIO WHERE SIGLA_ESTADO = 'DF';#Brasília
municipality names with an apostrophe#SELECT MUNICIPIO FROM MUNICIPIO WHERE COD_IBGE = 1100015;#Alta Floresta D'Oeste
state name#SELECT NOME_ESTADO FROM ESTADO WHERE SIGLA_ESTADO = 'MS';#Mato Grosso do Sul
municipalities of Mato Grosso#SELECT COUNT(*) FROM MUNICIPIO WHERE SIGLA_ESTADO = 'MT';#142
GEO

# ---------------------------------------------------------------- result variables
# One row per distinct catalogue Id, named after the Id's first catalogue row.
if [ -r "$CATALOGUE" ]; then
  sed -n 's/^OSTRELINA_CATALOGUE_ROW(\([0-9][0-9]*\),[[:space:]]*[A-Za-z0-9_]*,[[:space:]]*"\([^"]*\)".*/\1 \2/p' "$CATALOGUE" \
    | awk '!seen[$1]++' | sort -n >"$WORK/catalogue.txt"
  query <<<"SELECT ID_VARIAVEL || ' ' || NOME_VARIAVEL FROM VARIAVEL ORDER BY ID_VARIAVEL;" >"$WORK/variaveis.txt"
  [ -s "$WORK/catalogue.txt" ] || fail "no rows read from $CATALOGUE"
  diff -q "$WORK/catalogue.txt" "$WORK/variaveis.txt" >/dev/null \
    || fail "VARIAVEL differs from the catalogue: $(diff "$WORK/catalogue.txt" "$WORK/variaveis.txt" | head -5 | tr '\n' ' ')"
  variable_count=$(wc -l <"$WORK/catalogue.txt")
else
  fail "catalogue $CATALOGUE not readable"; variable_count=0
fi
while IFS='|' read -r id want; do
  expect_equal "variable $id" "$(query <<<"SELECT NOME_VARIAVEL || ' ' || TIPO_EST_DIN FROM VARIAVEL WHERE ID_VARIAVEL = $id;")" "$want"
done <<'VARS'
5002|GANHO_MEDIO_DIARIO E
5239|GMD E
201|Peso D
618|Vit_D D
2221|IngestaNa D
VARS

# ---------------------------------------------------------------- curated tables
expect_equal "scenario types" "$(query <<<"SELECT CAST(LIST(ID_TIPO_CENARIO || '=' || NOME_TIPO_CENARIO, ',') AS VARCHAR(2000)) FROM (SELECT * FROM TIPO_CENARIO ORDER BY 1);")" \
  "0=Formulação,1=Recria/Engorda,2=Otimização,3=Planejamento Alimentar"
expect_equal "categories in price-class order with their sex" "$(query <<'SQL'
SELECT CAST(LIST(C.ID_CATEGORIA || '=' || C.NOME_CATEGORIA || '/' || S.DESCRICAO_SEXO, ',') AS VARCHAR(2000))
  FROM (SELECT * FROM CATEGORIA ORDER BY ID_CATEGORIA) C JOIN SEXO S ON S.ID_SEXO = C.ID_SEXO;
SQL
)" "1=Bezerro/Macho,2=Bezerra/Fêmea,3=Boi magro/Macho,4=Vaca magra/Fêmea,5=Boi gordo/Macho,6=Vaca gorda/Fêmea"

# The labels the upgrade to 1.3 writes, by constraint code.
expect_equal "constraint labels" "$(query <<<"SELECT CAST(LIST(DESC_RESTRICAO, '|') AS VARCHAR(2000)) FROM (SELECT * FROM RESTRICAO_VARIAVEL ORDER BY ID_RESTRICAO_VARIAVEL);")" \
  "NDT (% da MS)|PB (% da MS)|MS (% da MO)|EE (% da MS)|FDN (% da MS)|NNP (% da PDR)|PDR(% da PB)|Ca (% da MS)|P (% da MS)|K (% da MS)|S (% da MS)|Na (% da MS)|Mg (% da MS)|Co (mg/kg MS)|Cu (mg/kg MS)|Fe (mg/kg MS)|I (mg/kg MS)|Mn (mg/kg MS)|Se (mg/kg MS)|Zn (mg/kg MS)"
expect_equal "constraint codes" "$(query <<<"SELECT MIN(ID_RESTRICAO_VARIAVEL) || ' ' || MAX(ID_RESTRICAO_VARIAVEL) || ' ' || COUNT(*) FROM RESTRICAO_VARIAVEL;")" "1 20 20"
expect_equal "default bounds outside the admissible range or reversed" "$(query <<<'SELECT COUNT(*) FROM RESTRICAO_VARIAVEL WHERE PADRAO_MIN < LIMITE_MIN OR PADRAO_MAX > LIMITE_MAX OR PADRAO_MIN > PADRAO_MAX;')" "0"
expect_equal "bounds of dry matter and zinc" "$(query <<<"SELECT CAST(LIST(PADRAO_MIN || '-' || PADRAO_MAX, ' ') AS VARCHAR(200)) FROM RESTRICAO_VARIAVEL WHERE ID_RESTRICAO_VARIAVEL IN (3, 20);")" "1.00-100.00 0.00-1000.00"

expect_equal "zebu, taurine and F1 maintenance" "$(query <<<"SELECT CAST(LIST(NOME_RACA || '=' || COEFICIENTE_MANTENCA, ',') AS VARCHAR(2000)) FROM (SELECT * FROM RACA WHERE NOME_RACA IN ('Nelore', 'Angus', '½ Angus × Nelore') ORDER BY ID_RACA);")" \
  "Nelore=0.90,Angus=1.00,½ Angus × Nelore=0.95"
expect_equal "breeds with a missing weight or coefficient" "$(query <<<'SELECT COUNT(*) FROM RACA WHERE PESO_MATURIDADE <= 0 OR COEFICIENTE_MANTENCA <= 0 OR COEFICIENTE_IMS <= 0 OR COEFICIENTE_PB <= 0;')" "0"
expect_equal "soils with water capacity" "$(query <<<'SELECT COUNT(*) FROM SOLO WHERE CAP_ARMAZENAMENTO > 0;')" "$(query <<<'SELECT COUNT(*) FROM SOLO;')"

expect_equal "male categories at the steers' factor, female at 1" "$(query <<<"SELECT CAST(LIST(NOME_CATEGORIA || '=' || FATOR_PESO_MATURIDADE, ',') AS VARCHAR(2000)) FROM (SELECT * FROM CATEGORIA ORDER BY ID_CATEGORIA);")" \
  "Bezerro=1.22,Bezerra=1.00,Boi magro=1.22,Vaca magra=1.00,Boi gordo=1.22,Vaca gorda=1.00"

# ---------------------------------------------------------------- weather stations
# INMET stations with their official normals: at least 200, each with the
# twelve months, a minimum below the mean below the maximum, and the
# demonstration farm on the Campo Grande station.
stations=$(query <<<'SELECT COUNT(*) FROM ESTACAO WHERE TIPO_REGISTRO = 1;')
[ "$stations" -ge 200 ] 2>/dev/null || fail "weather stations: expected at least 200, got '$stations'"
expect_equal "stations without twelve climate months" "$(query <<'SQL'
SELECT COUNT(*) FROM ESTACAO E
 WHERE (SELECT COUNT(DISTINCT EXTRACT(MONTH FROM C.DATA_CLIMA)) FROM CLIMA C WHERE C.ID_ESTACAO = E.ID_ESTACAO) <> 12;
SQL
)" "0"
expect_equal "climate months out of order" "$(query <<<'SELECT COUNT(*) FROM CLIMA WHERE NOT (TEMP_MIN < TEMP_MED AND TEMP_MED < TEMP_MAX) OR PRECIPTACAO < 0;')" "0"
expect_equal "Campo Grande station" "$(query <<<"SELECT E.NOME_ESTACAO || ' ' || M.MUNICIPIO || ' ' || C.TEMP_MIN || ' ' || C.PRECIPTACAO FROM ESTACAO E JOIN MUNICIPIO M ON M.ID_MUNICIPIO = E.ID_MUNICIPIO JOIN CLIMA C ON C.ID_ESTACAO = E.ID_ESTACAO WHERE E.ID_ESTACAO = '83611' AND EXTRACT(MONTH FROM C.DATA_CLIMA) = 7;")" \
  "Campo Grande - MS Campo Grande 14.50 41.00"
expect_equal "demonstration farm station" "$(query <<<'SELECT ID_ESTACAO FROM FAZENDA WHERE ID_FAZENDA = 1;')" "83611"

# ---------------------------------------------------------------- feeds
feed_count=$(query <<<'SELECT COUNT(*) FROM ALIMENTO WHERE TIPO_REGISTRO = 1;')
[ "$feed_count" -ge 100 ] 2>/dev/null || fail "standard feeds: expected at least 100, got '$feed_count'"
expect_equal "feed names repeated regardless of case" "$(query <<<'SELECT COUNT(*) - COUNT(DISTINCT LOWER(NOME_ALIMENTO)) FROM ALIMENTO;')" "0"
# A value is either given (within its range) or -1. TDN passes 100 % in
# fat-rich seeds (canola seed 109.2 %).
expect_equal "feeds with a value out of range" "$(query <<'SQL'
SELECT COUNT(*) FROM ALIMENTO
 WHERE MS NOT BETWEEN 1 AND 100 OR NDT NOT BETWEEN 0 AND 150 OR PB < 0
    OR PDR NOT BETWEEN 0 AND 100 OR (N_FDA <> -1 AND N_FDA NOT BETWEEN 0 AND 100) OR I_FIBRA NOT BETWEEN 0 AND 100
    OR (NNP <> -1 AND NNP NOT BETWEEN 0 AND 100) OR (CA <> -1 AND CA < 0);
SQL
)" "0"
# Soybean meal, high CP, of the feed library: DM 89.24 % as fed; CP 52.85,
# fat 1.88, NDF 11.33, lignin 1.167, TDN 79.55 % of DM; ADICP 10.17 and RUP
# 29.45 % of CP, so PDR = 100 - 29.45 = 70.55. ADF 7.187, Ca 0.40, P 0.739 %
# and Zn 52.92 mg/kg of DM from the composition table; Co, I and vitamins
# are not given.
expect_equal "soybean meal 48" "$(query <<'SQL'
SELECT TIPO_ALIMENTO || ' ' || MS || ' ' || NDT || ' ' || EE || ' ' || PB || ' ' || N_FDA || ' ' || PDR || ' ' ||
       NNP || ' ' || I_FIBRA || ' ' || FDA || ' ' || LIGNINA || ' ' || CA || ' ' || P || ' ' || ZN || ' ' ||
       CO || ' ' || I || ' ' || VITAMINA_E
  FROM ALIMENTO WHERE NOME_ALIMENTO = 'Farelo de soja 48';
SQL
)" "2 89.24 79.55 1.88 52.85 10.17 70.55 -1.00 11.33 7.19 1.17 0.40 0.74 52.92 -1.00 -1.00 -1.00"
# A nutrient is given (0 or more) or not given (-1); nothing else is negative.
expect_equal "feeds with a negative value other than -1" "$(query <<'SQL'
SELECT COUNT(*) FROM ALIMENTO
 WHERE (MS < 0 AND MS <> -1) OR (NDT < 0 AND NDT <> -1) OR (EE < 0 AND EE <> -1) OR (PB < 0 AND PB <> -1)
    OR (N_FDA < 0 AND N_FDA <> -1) OR (PDR < 0 AND PDR <> -1) OR (NNP < 0 AND NNP <> -1)
    OR (I_FIBRA < 0 AND I_FIBRA <> -1) OR (FDA < 0 AND FDA <> -1) OR (LIGNINA < 0 AND LIGNINA <> -1)
    OR (CA < 0 AND CA <> -1) OR (P < 0 AND P <> -1) OR (NA < 0 AND NA <> -1) OR (CL < 0 AND CL <> -1)
    OR (MG < 0 AND MG <> -1) OR (K < 0 AND K <> -1) OR (S < 0 AND S <> -1) OR (CO < 0 AND CO <> -1)
    OR (CU < 0 AND CU <> -1) OR (FE < 0 AND FE <> -1) OR (I < 0 AND I <> -1) OR (MN < 0 AND MN <> -1)
    OR (SE < 0 AND SE <> -1) OR (ZN < 0 AND ZN <> -1) OR (VITAMINA_A < 0 AND VITAMINA_A <> -1)
    OR (VITAMINA_D < 0 AND VITAMINA_D <> -1) OR (VITAMINA_E < 0 AND VITAMINA_E <> -1);
SQL
)" "0"
# Tropical feeds follow the feed library (keys from 167); the fibre of a
# grass rises and its protein falls from leaf to stem to dead material.
expect_equal "tropical feeds" "$(query <<'SQL'
SELECT CAST(LIST(ID_ALIMENTO || '=' || NOME_ALIMENTO || ' ' || TIPO_ALIMENTO || ' ' || PB || ' ' || I_FIBRA, '|') AS VARCHAR(2000))
  FROM (SELECT * FROM ALIMENTO WHERE NOME_ALIMENTO STARTING WITH 'Capim-marandu' OR NOME_ALIMENTO = 'Cana-de-açúcar picada'
         ORDER BY ID_ALIMENTO);
SQL
)" "167=Capim-marandu, planta inteira (águas) 1 10.00 66.00|168=Capim-marandu, planta inteira (seca) 1 6.00 73.00|169=Capim-marandu, folha 1 13.00 62.00|170=Capim-marandu, colmo 1 6.50 73.00|171=Capim-marandu, material morto 1 4.50 79.00|207=Cana-de-açúcar picada 1 2.80 50.00"
# Urea: 99 % DM, CP 281 % of DM, all of it degradable non-protein nitrogen.
expect_equal "urea" "$(query <<<"SELECT MS || ' ' || PB || ' ' || PDR || ' ' || NNP FROM ALIMENTO WHERE NOME_ALIMENTO = 'Ureia pecuária';")" \
  "99.00 281.00 100.00 100.00"
expect_equal "forage feeds offered for pastures" "$(query <<<"SELECT COUNT(*) FROM ALIMENTO WHERE TIPO_ALIMENTO = 1 AND NOME_ALIMENTO STARTING WITH 'Capim-bermuda';")" "1"

# A feedlot diet of seeded feeds (60 % corn grain, 10 % soybean meal 48,
# 27 % corn silage, 3 % feedlot mineral premix, of the DM) has the Ca and P
# of its feeds: (0.04×60 + 0.40×10 + 0.24×27 + 20×3) / 100 = 0.73 % Ca and
# (0.31×60 + 0.74×10 + 0.23×27 + 2.5×3) / 100 = 0.40 % P. A feed left at -1
# would pull them down, below zero for a large share.
diet_composition=$(query <<'SQL'
INSERT INTO DIETA (ID_DIETA, NOME_DIETA) VALUES (900001, 'Dieta de verificação');
INSERT INTO INGREDIENTE (ID_DIETA, ID_ALIMENTO, PROPORCAO, PROPORCAO_MIN, PROPORCAO_MAX, PRECO)
  SELECT 900001, ID_ALIMENTO, CASE NOME_ALIMENTO WHEN 'Milho grão' THEN 60 WHEN 'Farelo de soja 48' THEN 10
                                                 WHEN 'Silagem de milho' THEN 27 ELSE 3 END, 0, 100, 0
    FROM ALIMENTO
   WHERE NOME_ALIMENTO IN ('Milho grão', 'Farelo de soja 48', 'Silagem de milho', 'Núcleo mineral confinamento');
SELECT CAST(CA AS NUMERIC(9,2)) || ' ' || CAST(P AS NUMERIC(9,2)) FROM PROC_COMPOSICAO_DIETA(900001);
ROLLBACK;
SQL
)
expect_equal "Ca and P of a diet of seeded feeds" "$diet_composition" "0.73 0.40"

# A nutrient one ingredient does not give (-1) is not given for the diet;
# non-protein N not given counts as none, so the urea of a mix shows.
not_given=$(query <<'SQL'
INSERT INTO DIETA (ID_DIETA, NOME_DIETA) VALUES (900002, 'Dieta com valor não informado');
INSERT INTO INGREDIENTE (ID_DIETA, ID_ALIMENTO, PROPORCAO, PROPORCAO_MIN, PROPORCAO_MAX, PRECO)
  SELECT 900002, ID_ALIMENTO, CASE NOME_ALIMENTO WHEN 'Milho grão' THEN 97 ELSE 3 END, 0, 100, 0
    FROM ALIMENTO WHERE NOME_ALIMENTO IN ('Milho grão', 'Ureia pecuária');
UPDATE ALIMENTO SET CO = -1, I = 5 WHERE NOME_ALIMENTO = 'Milho grão';
UPDATE ALIMENTO SET I = -1 WHERE NOME_ALIMENTO = 'Ureia pecuária';
SELECT CAST(CO AS NUMERIC(9,2)) || ' ' || CAST(I AS NUMERIC(9,2)) || ' ' || IIF(NNP > 0, 'nnp', 'sem nnp')
  FROM PROC_COMPOSICAO_DIETA(900002);
ROLLBACK;
SQL
)
expect_equal "nutrients not given in a diet" "$not_given" "-1.00 -1.00 nnp"

# ---------------------------------------------------------------- forage crops
expect_equal "forage crops" "$(query <<<"SELECT COUNT(*) FROM CULTURA C JOIN FORRAGEIRA F ON F.ID_CULTURA = C.ID_CULTURA WHERE C.ID_TIPO_CULTURA = 1;")" "8"
expect_equal "forage crops whose optimum is not between the base temperatures or that do not grow" \
  "$(query <<<'SELECT COUNT(*) FROM FORRAGEIRA WHERE NOT (TEMP_BASE_INF < TEMP_OTIMA AND TEMP_OTIMA < TEMP_BASE_SUP) OR TAXA_ACM_MAX <= 0 OR RESP_NITROGENIO <= 0;')" "0"
# Every default feed exists and sits in its column: leaf richer in protein
# than stem, stem than dead material, rainy-season plant than dry-season.
expect_equal "forage crops with a missing or misplaced default feed" "$(query <<'SQL'
SELECT COUNT(*) FROM FORRAGEIRA F
  LEFT JOIN ALIMENTO L ON L.ID_ALIMENTO = F.ID_FOLHA_PADRAO
  LEFT JOIN ALIMENTO S ON S.ID_ALIMENTO = F.ID_COLMO_PADRAO
  LEFT JOIN ALIMENTO D ON D.ID_ALIMENTO = F.ID_MATERIAL_MORTO_PADRAO
  LEFT JOIN ALIMENTO W ON W.ID_ALIMENTO = F.ID_PLANTA_PADRAO_AGUA
  LEFT JOIN ALIMENTO Y ON Y.ID_ALIMENTO = F.ID_PLANTA_PADRAO_SECA
 WHERE L.ID_ALIMENTO IS NULL OR S.ID_ALIMENTO IS NULL OR D.ID_ALIMENTO IS NULL
    OR W.ID_ALIMENTO IS NULL OR Y.ID_ALIMENTO IS NULL
    OR NOT (L.PB > S.PB AND S.PB > D.PB AND W.PB > Y.PB);
SQL
)" "0"
expect_equal "Marandu" "$(query <<'SQL'
SELECT C.NOME_CULTURA || ' ' || F.TEMP_BASE_INF || ' ' || F.TEMP_OTIMA || ' ' || F.TEMP_BASE_SUP || ' ' || F.TAXA_ACM_MAX || ' ' ||
       L.NOME_ALIMENTO || ' / ' || D.NOME_ALIMENTO || ' / ' || W.NOME_ALIMENTO
  FROM CULTURA C JOIN FORRAGEIRA F ON F.ID_CULTURA = C.ID_CULTURA
  JOIN ALIMENTO L ON L.ID_ALIMENTO = F.ID_FOLHA_PADRAO JOIN ALIMENTO D ON D.ID_ALIMENTO = F.ID_MATERIAL_MORTO_PADRAO
  JOIN ALIMENTO W ON W.ID_ALIMENTO = F.ID_PLANTA_PADRAO_AGUA
 WHERE C.ID_CULTURA = 1;
SQL
)" "Capim-marandu 15.00 32.00 40.00 100.00 Capim-marandu, folha / Capim-marandu, material morto / Capim-marandu, planta inteira (águas)"

# ---------------------------------------------------------------- template scenario
# Scenario 0 of farm 0 is the formulation template: type 0, status 1,
# 100 days, one Nelore steer ("Boi gordo") from 350 kg to 480 kg, BCS 5,
# dressing 52 %.
expect_equal "template scenario" "$(query <<'SQL'
SELECT C.ID_FAZENDA || ' ' || C.ID_TIPO_CENARIO || ' ' || C.STATUS_CENARIO || ' ' || (C.DATA_FIM - C.DATA_INICIO) || ' ' ||
       CL.QTDE_ANIMAIS || ' ' || CL.PESO_INIC_MED || ' ' || CL.PESO_FINAL_ANIMAL || ' ' || CL.COND_CORP_MED || ' ' ||
       CL.RED_MED_CARC || ' ' || (CL.DT_COMPRA - C.DATA_INICIO) || ' ' || (CL.DT_VENDA - C.DATA_FIM) || ' ' ||
       R.NOME_RACA || ' ' || K.NOME_CATEGORIA
  FROM CENARIO C JOIN CENARIO_LOTE CL ON CL.ID_CENARIO = C.ID_CENARIO
  JOIN LOTE L ON L.ID_LOTE = CL.ID_LOTE JOIN RACA R ON R.ID_RACA = L.ID_RACA
  JOIN CATEGORIA K ON K.ID_CATEGORIA = L.ID_CATEGORIA
 WHERE C.ID_CENARIO = 0;
SQL
)" "0 0 1 100 1 350.00 480.00 5.00 52.00 0 0 Nelore Boi gordo"
expect_equal "template lot rows" "$(query <<<'SELECT COUNT(*) FROM CENARIO_LOTE WHERE ID_CENARIO = 0;')" "1"
expect_equal "farm 0" "$(query <<<'SELECT COUNT(*) FROM FAZENDA WHERE ID_FAZENDA = 0;')" "1"
# The template has no diet: every diet gets its own formulation scenario.
expect_equal "template feeding periods" "$(query <<<'SELECT COUNT(*) FROM MANEJO_ALIMENTAR WHERE ID_CENARIO = 0;')" "0"

# ---------------------------------------------------------------- generators
# Keys are only ever taken from the generators: each must hand out a key
# above the largest seeded one.
while read -r generator table key; do
  got=$(query <<SQL
SELECT CASE WHEN GEN_ID($generator, 1) > (SELECT COALESCE(MAX($key), 0) FROM $table) THEN 'above' ELSE 'clash' END
  FROM RDB\$DATABASE;
SQL
)
  expect_equal "$generator after the seed" "$got" "above"
done <<'GENERATORS'
GERADOR_ALIMENTO ALIMENTO ID_ALIMENTO
GERADOR_CATEGORIA CATEGORIA ID_CATEGORIA
GERADOR_CULTURA CULTURA ID_CULTURA
GERADOR_RACA RACA ID_RACA
GERADOR_SEXO SEXO ID_SEXO
GERADOR_SOLO SOLO ID_SOLO
GERADOR_TIPO_CENARIO TIPO_CENARIO ID_TIPO_CENARIO
GERADOR_RESTRICAO_VARIAVEL RESTRICAO_VARIAVEL ID_RESTRICAO_VARIAVEL
GERADOR_VARIAVEL VARIAVEL ID_VARIAVEL
GERADOR_FAZENDA FAZENDA ID_FAZENDA
GERADOR_GRUPO_COTACAO GRUPO_COTACAO ID_GRUPO_COTACAO
GERADOR_LOTE LOTE ID_LOTE
GERADOR_CENARIO CENARIO ID_CENARIO
GERADOR_FORMULARIO FORMULARIO ID_FORMULARIO
GERADOR_MODELO MODELO ID_MODELO
GENERATORS

# ---------------------------------------------------------------- generator output
# The committed scripts must be what the generator writes from its inputs.
if command -v python3 >/dev/null && [ -d "$DATA_DIR/geo" ] && [ -d "$DATA_DIR/feeds" ]; then
  if python3 "$GENERATOR" --data "$DATA_DIR" --catalogue "$CATALOGUE" --out "$WORK/regenerated" >/dev/null; then
    for script in "${seeds[@]}"; do
      cmp -s "$script" "$WORK/regenerated/$(basename "$script")" \
        || fail "$(basename "$script") is not what scripts/seed/generate_seed.py writes; run it again"
    done
    regenerated="in sync with the generator"
  else
    fail "scripts/seed/generate_seed.py failed"; regenerated="generator failed"
  fi
else
  regenerated="generator not re-run (no python3 or no reference data)"
fi

# ---------------------------------------------------------------- summary
if [ "$FAILURES" -ne 0 ]; then
  echo "seed: $FAILURES check(s) failed"
  exit 1
fi
echo "seed: 27 states, 5571 municipalities, $variable_count variables, $feed_count standard feeds, 8 forage crops, 6 categories, 20 constraints, template scenario 0, generators above seeded keys, $regenerated"
