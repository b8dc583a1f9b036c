#!/usr/bin/env bash
# Builds a fresh embedded Firebird database from the schema scripts and
# checks it: every table of the data model, the key generators, the
# named constraints the upgrade scripts rely on, the diet-composition
# procedure on a hand-made diet, foreign keys and cascades, and the
# marking of saved scenarios whose library records change.
#
# Usage: schema_test.sh <schema-dir>
# Needs isql-fb (embedded engine); no server, no network.
set -u

SCHEMA_DIR=${1:?usage: schema_test.sh <schema-dir>}
ISQL=${ISQL:-isql-fb}
command -v "$ISQL" >/dev/null || { echo "schema: $ISQL not found"; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/ostrelina-schema.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# Keep the engine's lock files with the database, away from other runs.
export FIREBIRD_LOCK="$WORK/lock" FIREBIRD_TMP="$WORK/tmp"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"
DB="$WORK/ostrelina.fdb"

FAILURES=0
fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }

# Runs SQL from stdin on the test database and prints bare values.
sql() { "$ISQL" -user SYSDBA -password masterkey -q -bail "$DB" 2>&1; }
query() { { echo "SET HEADING OFF;"; cat; } | sql | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d'; }
# Expects the statements on stdin to be refused with a message matching $1.
expect_refused() {
  local pattern=$1 what=$2 out rc
  out=$({ echo "SET AUTODDL OFF;"; cat; echo "ROLLBACK;"; } | sql); rc=$?
  if [ $rc -eq 0 ] || ! grep -qi -- "$pattern" <<<"$out"; then
    fail "$what: expected refusal matching '$pattern', got rc=$rc: $out"
  fi
}
expect_equal() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }
# Compares a floating value with a hand-worked one to a relative 1e-5.
expect_near() {
  awk -v got="$2" -v want="$3" 'BEGIN {
    if (got == "" ) exit 1
    d = got - want; if (d < 0) d = -d
    tol = 1e-5 * (want < 0 ? -want : want); if (tol < 1e-6) tol = 1e-6
    exit !(d <= tol) }' || fail "$1: expected $3, got '$2'"
}

# ---------------------------------------------------------------- build
echo "CREATE DATABASE '$DB' USER 'SYSDBA' PASSWORD 'masterkey' DEFAULT CHARACTER SET UTF8;" \
  | "$ISQL" -q >"$WORK/create.log" 2>&1 || { cat "$WORK/create.log"; echo "schema: cannot create database"; exit 1; }

shopt -s nullglob
scripts=("$SCHEMA_DIR"/[0-9][0-9][0-9]_*.sql)
[ ${#scripts[@]} -gt 0 ] || { echo "schema: no scripts in $SCHEMA_DIR"; exit 1; }
for script in "${scripts[@]}"; do
  out=$("$ISQL" -user SYSDBA -password masterkey -q -bail -i "$script" "$DB" 2>&1)
  if [ $? -ne 0 ] || [ -n "$out" ]; then
    echo "$out"; echo "schema: $(basename "$script") failed"; exit 1
  fi
done

# ---------------------------------------------------------------- tables
# The tables of the data model, as the program's SQL names them.
EXPECTED_TABLES="OSTRELINA_INI VERSAO TIPO_CENARIO VARIAVEL RESTRICAO_VARIAVEL
FORMULARIO MODELO ESTADO MUNICIPIO CLIENTE ESTACAO CLIMA FAZENDA SOLO GLEBA
CULTURA FORRAGEIRA FORRAGEM FRACAO CULTIVO CENARIO_CULTIVO PASTAGEM
CONFIG_AC_FORRAGEM CONFIG_LAVOURA SEXO CATEGORIA RACA LOTE COTACAO PRECO
GRUPO_COTACAO GRUPO_CATEGORIA ALIMENTO DIETA INGREDIENTE TECNOLOGIA
TECNOLOGIA_USADA CENARIO CONFIG_SIMULACAO CENARIO_LOTE DESEMPENHO_ANIMAL
MANEJO_ALIMENTAR MA_DIETA MA_PASTEJO RESTRICAO CENARIO_DIETA CONFIG_CENARIO
EPOCA CONFIG_REPRODUCAO OBJETO RESULTADO CENARIO_VARIAVEL GRUPO_COMPARACAO
GRUPO_COMP_CENARIO"

actual_tables=$(query <<'SQL'
SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
 WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1;
SQL
)
missing=$(comm -23 <(tr -s ' \n' '\n\n' <<<"$EXPECTED_TABLES" | sed '/^$/d' | sort) <(sort <<<"$actual_tables"))
extra=$(comm -13 <(tr -s ' \n' '\n\n' <<<"$EXPECTED_TABLES" | sed '/^$/d' | sort) <(sort <<<"$actual_tables"))
[ -z "$missing" ] || fail "missing tables: $(echo $missing)"
[ -z "$extra" ] || fail "tables outside the data model: $(echo $extra)"
table_count=$(wc -l <<<"$actual_tables")

# Columns the program's SQL and the upgrade scripts name, with their types
# (field type code 8 integer or NUMERIC(9,x), 12 date, 14 char,
# 16 NUMERIC(15,x), 35 timestamp, 37 varchar, 261 blob) and nullability.
while read -r table column type notnull; do
  got=$(query <<SQL
SELECT F.RDB\$FIELD_TYPE || ' ' || COALESCE(RF.RDB\$NULL_FLAG, 0)
  FROM RDB\$RELATION_FIELDS RF JOIN RDB\$FIELDS F ON F.RDB\$FIELD_NAME = RF.RDB\$FIELD_SOURCE
 WHERE RF.RDB\$RELATION_NAME = '$table' AND RF.RDB\$FIELD_NAME = '$column';
SQL
)
  expect_equal "column $table.$column (type, not null)" "$got" "$type $notnull"
done <<'COLUMNS'
OSTRELINA_INI VERSAO 14 1
CENARIO DATA_CRIACAO 12 1
CENARIO DATA_ULTIMO_ACESSO 35 0
CENARIO ID_CLIENTE 8 0
CENARIO STATUS_CENARIO 8 1
MA_PASTEJO CUSTO_OPORT_PASTAGEM 16 1
MANEJO_ALIMENTAR CUSTO_OPER_EXCETO_ALIMENTACAO 16 1
CLIENTE NOME_PRODUTOR 37 0
CLIENTE ID_MUNICIPIO 37 0
ESTACAO ID_ESTACAO 37 1
MUNICIPIO ID_MUNICIPIO 37 1
ESTADO SIGLA_ESTADO 14 1
ALIMENTO I_FIBRA 16 1
INGREDIENTE PROPORCAO 8 1
RESULTADO TEMPO 16 1
MODELO CONFIG_GRID 261 0
COLUMNS

# Decimal scales that differ from the general two decimals.
while read -r table column scale; do
  got=$(query <<SQL
SELECT -F.RDB\$FIELD_SCALE FROM RDB\$RELATION_FIELDS RF
  JOIN RDB\$FIELDS F ON F.RDB\$FIELD_NAME = RF.RDB\$FIELD_SOURCE
 WHERE RF.RDB\$RELATION_NAME = '$table' AND RF.RDB\$FIELD_NAME = '$column';
SQL
)
  expect_equal "scale of $table.$column" "$got" "$scale"
done <<'SCALES'
MUNICIPIO LATITUDE 5
FAZENDA LONGITUDE 5
TECNOLOGIA FATOR_MANTENCA 3
TECNOLOGIA FATOR_GANHO_MAGRO 1
DESEMPENHO_ANIMAL GANHO_PESO_DIARIO 3
RESULTADO TEMPO 3
RESULTADO VALOR 2
SCALES

# ---------------------------------------------------------------- generators
EXPECTED_GENERATORS="ALIMENTO CATEGORIA CENARIO CLIENTE COTACAO CULTIVO DIETA
ESTACAO FAZENDA FORMULARIO GLEBA GRUPO_COMPARACAO GRUPO_COTACAO LOTE MODELO
OBJETO RACA RESULTADO SEXO SOLO TECNOLOGIA"
actual_generators=$(query <<'SQL'
SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;
SQL
)
for g in $EXPECTED_GENERATORS; do
  grep -qx "GERADOR_$g" <<<"$actual_generators" || fail "missing generator GERADOR_$g"
done
generator_count=$(grep -c '^GERADOR_' <<<"$actual_generators")
keys=$(query <<'SQL'
SELECT GEN_ID(GERADOR_CENARIO, 1) FROM RDB$DATABASE;
SELECT GEN_ID(GERADOR_CENARIO, 1) FROM RDB$DATABASE;
SQL
)
[ "$(sed -n 2p <<<"$keys")" -gt "$(sed -n 1p <<<"$keys")" ] 2>/dev/null \
  || fail "GERADOR_CENARIO does not hand out increasing keys: $keys"

# ---------------------------------------------------------------- named constraints
# The upgrade scripts find, drop and re-create these by name.
while read -r name table; do
  got=$(query <<SQL
SELECT TRIM(RDB\$RELATION_NAME) || ' ' || TRIM(RDB\$INDEX_NAME) FROM RDB\$RELATION_CONSTRAINTS
 WHERE RDB\$CONSTRAINT_NAME = '$name';
SQL
)
  expect_equal "constraint $name (table, index)" "$got" "$table $name"
done <<'NAMED'
CENARIO_CLIENTE_FK CENARIO
CLIENTE_MUNICIPIO_FK CLIENTE
MANEJO_ALIMENT_MA_PASTEJO_FK MA_PASTEJO
MANEJO_ALIMENT_MA_DIETA_FK MA_DIETA
CENARIO_LOTE_DESEMPENHO_ANI_FK DESEMPENHO_ANIMAL
NAMED
expect_equal "primary key names of CLIENTE and VERSAO" "$(query <<'SQL'
SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS
 WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
   AND ((RDB$CONSTRAINT_NAME = 'PK_CLIENTE' AND RDB$RELATION_NAME = 'CLIENTE')
     OR (RDB$CONSTRAINT_NAME = 'PK_VERSAO' AND RDB$RELATION_NAME = 'VERSAO'));
SQL
)" "2"

# ---------------------------------------------------------------- fixture
# A small library and one saved scenario: farm 1 with a station, a paddock
# and a pasture, a lot, a price group, two feeds and a diet of 60 % feed 1
# and 40 % feed 2, a feedlot period on that diet and a grazing period.
out=$(sql <<'SQL'
INSERT INTO ESTADO VALUES ('MS', 'Mato Grosso do Sul');
INSERT INTO MUNICIPIO VALUES ('5002704', 'Campo Grande', 'MS', 5002704, -20.44278, -54.64639);
INSERT INTO ESTACAO VALUES ('83612', 'Campo Grande', -20.45, -54.61, 530, '5002704', 1);
INSERT INTO CLIMA VALUES ('83612', '1900-01-15', 30, 20, 25, NULL, 200);
INSERT INTO FAZENDA VALUES (0, 'Formulação', 0, 0, NULL, NULL, 1, 5, 1, 10);
INSERT INTO FAZENDA VALUES (1, 'Fazenda Boa Vista', -20.4, -54.6, '83612', '5002704', 1, 5, 1, 10);
INSERT INTO SOLO VALUES (1, 'Latossolo', 100);
INSERT INTO GLEBA VALUES (1, 1, 'Piquete 1', 1, 10);
INSERT INTO ALIMENTO (ID_ALIMENTO, TIPO_ALIMENTO, NOME_ALIMENTO, MS, NDT, EE, PB, N_FDA, PDR, NNP,
  I_FIBRA, FDA, LIGNINA, CA, P, NA, CL, MG, K, S, CO, CU, FE, I, MN, SE, ZN,
  VITAMINA_A, VITAMINA_D, VITAMINA_E, TIPO_REGISTRO)
VALUES (1, 2, 'Milho grão', 90, 80, 4, 10, 5, 60, 20,
  20, 10, 2, 0.5, 0.3, 0.1, 0.1, 0.2, 0.6, 0.2, 0.1, 10, 100, 0.5, 20, 0.3, 30,
  1000, 200, 20, 1);
INSERT INTO ALIMENTO (ID_ALIMENTO, TIPO_ALIMENTO, NOME_ALIMENTO, MS, NDT, EE, PB, N_FDA, PDR, NNP,
  I_FIBRA, FDA, LIGNINA, CA, P, NA, CL, MG, K, S, CO, CU, FE, I, MN, SE, ZN,
  VITAMINA_A, VITAMINA_D, VITAMINA_E, TIPO_REGISTRO)
VALUES (2, 3, 'Silagem', 30, 60, 2, 20, 10, 80, 10,
  50, 30, 5, 1.5, 0.2, 0.05, 0.4, 0.3, 1.2, 0.1, 0.2, 5, 300, 0.2, 40, 0.1, 50,
  4000, 100, 50, 1);
INSERT INTO ALIMENTO (ID_ALIMENTO, NOME_ALIMENTO, MS, NDT, TIPO_REGISTRO) VALUES (3, 'Melaço', 80, 70, 1);
INSERT INTO DIETA (ID_DIETA, NOME_DIETA, CRESC_MICROBIANO) VALUES (1, 'Terminação', 13);
INSERT INTO INGREDIENTE VALUES (1, 1, 60, 0, 100, 500, 1);
INSERT INTO INGREDIENTE VALUES (1, 2, 40, 0, 100, 200, 2);
INSERT INTO DIETA (ID_DIETA, NOME_DIETA) VALUES (2, 'Sem ingredientes');
INSERT INTO DIETA (ID_DIETA, NOME_DIETA) VALUES (3, 'Sem proteína');
INSERT INTO INGREDIENTE VALUES (3, 3, 100, 0, 100, 300, 1);
INSERT INTO CULTURA VALUES (1, 'Brachiaria brizantha', 1);
INSERT INTO FORRAGEIRA VALUES (1, 15, 40, 30, 120, 1, 2, 2, 2, NULL, NULL);
INSERT INTO CULTIVO VALUES (1, 'Pasto do córrego', 1, 1, 1);
INSERT INTO SEXO VALUES (1, 'Macho');
INSERT INTO CATEGORIA VALUES (1, 'Garrote', 1, 1);
INSERT INTO RACA VALUES (1, 'Nelore', 500, 1, 1, 1);
INSERT INTO LOTE VALUES (1, 'Lote 1', 1, 1);
INSERT INTO COTACAO VALUES (1, 'Campo Grande', 1);
INSERT INTO PRECO VALUES (1, '2024-01-01', 250);
INSERT INTO GRUPO_COTACAO VALUES (1, 'Padrão');
INSERT INTO GRUPO_CATEGORIA VALUES (1, 1, 1);
INSERT INTO TIPO_CENARIO VALUES (1, 'Recria/Engorda', 1, 1, 1, 'E', 'N', 1);
INSERT INTO CLIENTE VALUES (1, 'Cliente', NULL, '5002704');
INSERT INTO TECNOLOGIA (ID_TECNOLOGIA, NOME_TECNOLOGIA) VALUES (1, 'Implante');
INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, ID_FAZENDA, ID_TIPO_CENARIO, ID_CLIENTE,
  ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA,
  STATUS_CENARIO, CONFIGURACAO_PADRAO, DATA_CRIACAO)
VALUES (10, 'Gravado', 1, 1, 1, 1, '2024-01-01', '2024-06-30', 6, 6, 0, 4, 'N', '2024-01-01');
INSERT INTO CENARIO (ID_CENARIO, NOME_CENARIO, ID_FAZENDA, ID_TIPO_CENARIO, ID_CLIENTE,
  ID_GRUPO_COTACAO, DATA_INICIO, DATA_FIM, TAXA_JUROS, TAXA_DESCONTO, PRECO_TERRA,
  STATUS_CENARIO, CONFIGURACAO_PADRAO, DATA_CRIACAO)
VALUES (11, 'Configurado', 1, 1, 1, 1, '2024-01-01', '2024-06-30', 6, 6, 0, 2, 'N', '2024-01-01');
INSERT INTO CENARIO_LOTE VALUES (10, 1, '2024-01-01', '2024-06-30', 100, 300, 450, 5, 52, 0, 0, 2000, 1, 2000);
INSERT INTO CENARIO_LOTE VALUES (11, 1, '2024-01-01', '2024-06-30', 100, 300, 450, 5, 52, 0, 0, 2000, 1, 2000);
INSERT INTO TECNOLOGIA_USADA VALUES (1, 10, 1, '2024-01-01', 180, 'S', 0.5, NULL);
INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO)
  VALUES (10, 1, '2024-01-01', 2, 90);
INSERT INTO MA_PASTEJO (ID_CENARIO, ID_LOTE, DATA_INICIO, ID_CULTIVO, EFICIENCIA_PASTEJO,
  MASSA_RESID_FORRAGEM, PERIODO_FIXO_PASTEJO) VALUES (10, 1, '2024-01-01', 1, 50, 1500, 'S');
INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO)
  VALUES (10, 1, '2024-04-01', 1, 90);
INSERT INTO MA_DIETA VALUES (10, 1, '2024-04-01', 1, 10, 'N');
INSERT INTO DESEMPENHO_ANIMAL VALUES (10, 1, '2024-01-01', 0.8);
INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO)
  VALUES (11, 1, '2024-01-01', 1, 180);
INSERT INTO MA_DIETA VALUES (11, 1, '2024-01-01', 1, 10, 'N');
INSERT INTO VARIAVEL VALUES (5002, 'GANHO_MEDIO_DIARIO', 'E');
INSERT INTO OBJETO VALUES (1, 10, 'TSimMob', 'Modelo.Lote');
INSERT INTO RESULTADO VALUES (1, 10, 1, 5002, 0, 0.85);
COMMIT;
SQL
) || { echo "$out"; echo "schema: fixture rows refused"; exit 1; }

# ---------------------------------------------------------------- procedure
# Diet 1: feed 1 (MS 90, PB 10, PDR 60, NNP 20, R$ 500/t) at 60 % and feed 2
# (MS 30, PB 20, PDR 80, NNP 10, R$ 200/t) at 40 %. By hand:
#   SMO = 60/90 + 40/30 = 2, MS = 100/2 = 50
#   PB = (10*60 + 20*40)/100 = 14
#   PDR_MS = (60*10*60 + 80*20*40)/100^2 = 10, PDR = 100*10/14
#   NNP_MS = (20*60*10*60 + 10*80*20*40)/100^3 = 1.36, NNP = 1.36/10*100 = 13.6
#   PRECO_MO = 500*(60/90/2) + 200*(40/30/2) = 300
#   PRECO_MS = 500*100/90*60/100 + 200*100/30*40/100 = 600
#   N_FDA = (5*60 + 10*40)/100 = 7; others X = (X1*60 + X2*40)/100
row=$(query <<'SQL'
SET LIST ON;
SELECT ID_DIETA, NOME_DIETA, CRESC_MICROBIANO, TOTAL_MS, MS, PB, PDR, PDR_MS, NNP, NNP_MS, NNP_PB,
       PRECO_MO, PRECO_MS, N_FDA, NDT, EE, I_FIBRA, FDA, LIGNINA, CA, P, K, S, NA, CL, MG,
       CO, CU, FE, I, MN, SE, ZN, VITAMINA_A, VITAMINA_D, VITAMINA_E
  FROM PROC_COMPOSICAO_DIETA(1);
SQL
)
value() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$row"; }
expect_equal "composition ID_DIETA" "$(value ID_DIETA)" "1"
expect_equal "composition NOME_DIETA" "$(value NOME_DIETA)" "Terminação"
while read -r column want; do
  expect_near "composition $column" "$(value "$column")" "$want"
done <<'COMPOSITION'
CRESC_MICROBIANO 13
TOTAL_MS 100
MS 50
PB 14
PDR 71.4285714
PDR_MS 10
NNP 13.6
NNP_MS 1.36
NNP_PB 0.0971428571
PRECO_MO 300
PRECO_MS 600
N_FDA 7
NDT 72
EE 3.2
I_FIBRA 32
FDA 18
LIGNINA 3.2
CA 0.9
P 0.26
K 0.84
S 0.16
NA 0.08
CL 0.22
MG 0.24
CO 0.14
CU 8
FE 180
I 0.38
MN 28
SE 0.22
ZN 38
VITAMINA_A 2200
VITAMINA_D 160
VITAMINA_E 32
COMPOSITION

expect_equal "diet without ingredients gives no row" \
  "$(query <<<'SELECT COUNT(*) FROM PROC_COMPOSICAO_DIETA(2);')" "0"
expect_equal "unknown diet gives no row" \
  "$(query <<<'SELECT COUNT(*) FROM PROC_COMPOSICAO_DIETA(999);')" "0"

# Diet 3 has no crude protein: the protein fractions are 0, nothing divides by 0.
row=$(query <<'SQL'
SET LIST ON;
SELECT PB, PDR, PDR_MS, NNP, NNP_MS, NNP_PB, MS, NDT, PRECO_MO, PRECO_MS FROM PROC_COMPOSICAO_DIETA(3);
SQL
)
while read -r column want; do
  expect_near "protein-free diet $column" "$(value "$column")" "$want"
done <<'NOPROTEIN'
PB 0
PDR 0
PDR_MS 0
NNP 0
NNP_MS 0
NNP_PB 0
MS 80
NDT 70
PRECO_MO 300
PRECO_MS 375
NOPROTEIN

# ---------------------------------------------------------------- foreign keys
while IFS='|' read -r what statement; do
  expect_refused "FOREIGN KEY" "$what" <<<"$statement"
done <<'DANGLING'
municipality of an unknown state|INSERT INTO MUNICIPIO VALUES ('1', 'X', 'ZZ', 1, 0, 0);
ingredient of an unknown feed|INSERT INTO INGREDIENTE VALUES (1, 99, 10, 0, 100, 0, 3);
feeding period of a lot outside the scenario|INSERT INTO MANEJO_ALIMENTAR (ID_CENARIO, ID_LOTE, DATA_INICIO, TIPO_MANEJO, DURACAO) VALUES (11, 99, '2024-01-01', 1, 10);
result of an unknown variable|INSERT INTO RESULTADO VALUES (2, 10, 1, 1, 0, 0);
scenario of an unknown farm|UPDATE CENARIO SET ID_FAZENDA = 99 WHERE ID_CENARIO = 11;
deleting a feed used by a diet|DELETE FROM ALIMENTO WHERE ID_ALIMENTO = 2;
deleting a diet used by a feeding period|DELETE FROM DIETA WHERE ID_DIETA = 1;
deleting a farm that has scenarios|DELETE FROM FAZENDA WHERE ID_FAZENDA = 1;
deleting a lot used by a scenario|DELETE FROM LOTE WHERE ID_LOTE = 1;
DANGLING

while IFS='|' read -r what pattern statement; do
  expect_refused "$pattern" "$what" <<<"$statement"
done <<'CHECKS'
second paddock with the same name on a farm|UNIQUE|INSERT INTO GLEBA VALUES (2, 1, 'Piquete 1', 1, 5);
flag other than S or N|CK_MA_DIETA_VOLUNTARIA|UPDATE MA_DIETA SET INGESTAO_VOLUNTARIA = 'X';
unknown scenario status|CK_CENARIO_STATUS|UPDATE CENARIO SET STATUS_CENARIO = 6 WHERE ID_CENARIO = 11;
feeding period of 0 days|CK_MANEJO_ALIMENTAR_DURACAO|UPDATE MANEJO_ALIMENTAR SET DURACAO = 0;
residual mass off the 500 kg steps|CK_MA_PASTEJO_RESIDUO|UPDATE MA_PASTEJO SET MASSA_RESID_FORRAGEM = 1250;
CHECKS

# ---------------------------------------------------------------- library changes
# Changing a value that scenario 10 (saved) was run on marks it 5; scenario
# 11 (configured, not saved) keeps its status; a rename marks nothing.
status_after() {
  query <<SQL
SET AUTODDL OFF;
$1
SELECT CAST(LIST(ID_CENARIO || ':' || STATUS_CENARIO) AS VARCHAR(200)) FROM (SELECT ID_CENARIO, STATUS_CENARIO FROM CENARIO ORDER BY ID_CENARIO);
ROLLBACK;
SQL
}
while IFS='|' read -r what want statement; do
  expect_equal "status after $what" "$(status_after "$statement")" "$want"
done <<'LIBRARY'
nothing|10:4,11:2|
renaming a feed|10:4,11:2|UPDATE ALIMENTO SET NOME_ALIMENTO = 'Milho moído' WHERE ID_ALIMENTO = 1;
changing a diet feed's protein|10:5,11:2|UPDATE ALIMENTO SET PB = 11 WHERE ID_ALIMENTO = 1;
changing an ingredient share|10:5,11:2|UPDATE INGREDIENTE SET PROPORCAO = 50 WHERE ID_DIETA = 1 AND ID_ALIMENTO = 1;
changing the grazed crop's default leaf feed|10:5,11:2|UPDATE FORRAGEIRA SET ID_FOLHA_PADRAO = 1 WHERE ID_CULTURA = 1;
changing the paddock area|10:5,11:2|UPDATE GLEBA SET AREA = 12 WHERE ID_GLEBA = 1;
changing the breed's mature weight|10:5,11:2|UPDATE RACA SET PESO_MATURIDADE = 520 WHERE ID_RACA = 1;
changing the technology|10:5,11:2|UPDATE TECNOLOGIA SET FATOR_IMS = 5 WHERE ID_TECNOLOGIA = 1;
adding a climate month|10:5,11:2|INSERT INTO CLIMA VALUES ('83612', '1900-02-15', 30, 20, 25, NULL, 180);
changing a price|10:5,11:2|UPDATE PRECO SET PRECO_VENDA = 260;
changing a feed no scenario uses|10:4,11:2|UPDATE ALIMENTO SET PB = 5 WHERE ID_ALIMENTO = 3;
LIBRARY

# ---------------------------------------------------------------- cascades
cascade=$(query <<'SQL'
SET AUTODDL OFF;
DELETE FROM CENARIO_LOTE WHERE ID_CENARIO = 10 AND ID_LOTE = 1;
SELECT (SELECT COUNT(*) FROM MANEJO_ALIMENTAR WHERE ID_CENARIO = 10) || ' ' ||
       (SELECT COUNT(*) FROM MA_DIETA WHERE ID_CENARIO = 10) || ' ' ||
       (SELECT COUNT(*) FROM MA_PASTEJO WHERE ID_CENARIO = 10) || ' ' ||
       (SELECT COUNT(*) FROM DESEMPENHO_ANIMAL WHERE ID_CENARIO = 10)
  FROM RDB$DATABASE;
ROLLBACK;
SQL
)
expect_equal "removing a lot from a scenario removes its periods, diets, grazing and gains" "$cascade" "0 0 0 0"

cascade=$(query <<'SQL'
SET AUTODDL OFF;
DELETE FROM MANEJO_ALIMENTAR WHERE ID_CENARIO = 10 AND DATA_INICIO = '2024-04-01';
SELECT (SELECT COUNT(*) FROM MA_DIETA WHERE ID_CENARIO = 10) || ' ' ||
       (SELECT COUNT(*) FROM MA_PASTEJO WHERE ID_CENARIO = 10)
  FROM RDB$DATABASE;
ROLLBACK;
SQL
)
expect_equal "removing a feedlot period removes its diet row only" "$cascade" "0 1"

cascade=$(query <<'SQL'
SET AUTODDL OFF;
UPDATE CLIENTE SET ID_CLIENTE = 7 WHERE ID_CLIENTE = 1;
SELECT CAST(LIST(DISTINCT ID_CLIENTE) AS VARCHAR(200)) FROM CENARIO;
ROLLBACK;
SQL
)
expect_equal "changing a client's key follows into its scenarios" "$cascade" "7"

# A formulation diet goes away as the diet module deletes it: the scenario
# first (its rows cascade), then the diet with its ingredients.
cascade=$(query <<'SQL'
SET AUTODDL OFF;
DELETE FROM CENARIO WHERE ID_CENARIO = 11;
DELETE FROM CENARIO WHERE ID_CENARIO = 10;
DELETE FROM DIETA WHERE ID_DIETA = 1;
SELECT (SELECT COUNT(*) FROM CENARIO_LOTE) || ' ' || (SELECT COUNT(*) FROM TECNOLOGIA_USADA) || ' ' ||
       (SELECT COUNT(*) FROM RESULTADO) || ' ' || (SELECT COUNT(*) FROM OBJETO) || ' ' ||
       (SELECT COUNT(*) FROM INGREDIENTE WHERE ID_DIETA = 1)
  FROM RDB$DATABASE;
ROLLBACK;
SQL
)
expect_equal "deleting scenarios and a diet takes their dependent rows" "$cascade" "0 0 0 0 0"

# ---------------------------------------------------------------- summary
if [ "$FAILURES" -ne 0 ]; then
  echo "schema: $FAILURES check(s) failed"
  exit 1
fi
echo "schema: $table_count tables, $generator_count generators, procedure ok, foreign keys ok, status marking ok"
