/*
 * PROC_COMPOSICAO_DIETA: nutrient composition of one diet, from its
 * INGREDIENTE rows (share p of the diet's dry matter) and the ALIMENTO
 * rows they name. One row per diet; no row for a diet without
 * ingredients.
 *
 *   Stotal = sum p, kept as NUMERIC(15,2)
 *   S      = sum p                    SMO   = sum p / MS
 *   PDRMS  = sum PDR*PB*p / Stotal^2  (rumen-degradable protein, % DM)
 *   NNPMS  = sum NNP*PDR*PB*p / Stotal^3 (non-protein N, % DM)
 *   PBt    = sum PB*p / S
 *   other nutrients X = sum X*p / S
 *
 * With no crude protein in the diet (PBt = 0) the protein fractions are
 * 0 and the divisors fall back to 1. The sums are taken in double
 * precision: dialect-3 division of two NUMERIC(15,2) values keeps only
 * four decimals, which would round the shares away.
 *
 * A diet whose shares add up to 0 has no dry matter to describe and
 * gives no row, as a diet without ingredients does.
 */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PROC_COMPOSICAO_DIETA (PAR_ID_DIETA INTEGER)
RETURNS (
  ID_DIETA         INTEGER,
  NOME_DIETA       VARCHAR(50),
  CRESC_MICROBIANO FLOAT,
  PRECO_MO         FLOAT,
  PRECO_MS         FLOAT,
  TOTAL_MS         FLOAT,
  MS               FLOAT,
  NDT              FLOAT,
  EE               FLOAT,
  PB               FLOAT,
  N_FDA            FLOAT,
  PDR              FLOAT,
  FDA              FLOAT,
  LIGNINA          FLOAT,
  NNP              FLOAT,
  I_FIBRA          FLOAT,
  CA               FLOAT,
  P                FLOAT,
  K                FLOAT,
  S                FLOAT,
  NA               FLOAT,
  CL               FLOAT,
  MG               FLOAT,
  CO               FLOAT,
  CU               FLOAT,
  FE               FLOAT,
  I                FLOAT,
  MN               FLOAT,
  VITAMINA_A       FLOAT,
  VITAMINA_D       FLOAT,
  VITAMINA_E       FLOAT,
  SE               FLOAT,
  ZN               FLOAT,
  NNP_PB           FLOAT,
  PDR_MS           FLOAT,
  NNP_MS           FLOAT)
AS
  DECLARE VARIABLE V_STOTAL NUMERIC(15,2);
  DECLARE VARIABLE V_S DOUBLE PRECISION;
  DECLARE VARIABLE V_SMO DOUBLE PRECISION;
  DECLARE VARIABLE V_PDRMS DOUBLE PRECISION;
  DECLARE VARIABLE V_NNPMS DOUBLE PRECISION;
  DECLARE VARIABLE V_PBT DOUBLE PRECISION;
  DECLARE VARIABLE V_PBSAFE DOUBLE PRECISION;
  DECLARE VARIABLE V_PDRSAFE DOUBLE PRECISION;
  DECLARE VARIABLE V_PDRPB DOUBLE PRECISION;
BEGIN
  /* A nutrient that one ingredient of the diet does not give (-1) is not
     given for the diet either (-1): averaged in, the mark would pull the
     figure down, even below zero. Non-protein N not given counts as none,
     so that the urea of a mix still shows. */
  /* Stotal, S and SMO first: the protein fractions divide by Stotal. */
  SELECT D.ID_DIETA, D.NOME_DIETA, D.CRESC_MICROBIANO,
         SUM(IG.PROPORCAO),
         SUM(CAST(IG.PROPORCAO AS DOUBLE PRECISION)),
         SUM(CAST(IG.PROPORCAO AS DOUBLE PRECISION) / A.MS)
    FROM DIETA D
    JOIN INGREDIENTE IG ON IG.ID_DIETA = D.ID_DIETA
    JOIN ALIMENTO A ON A.ID_ALIMENTO = IG.ID_ALIMENTO
   WHERE D.ID_DIETA = :PAR_ID_DIETA
   GROUP BY D.ID_DIETA, D.NOME_DIETA, D.CRESC_MICROBIANO
    INTO :ID_DIETA, :NOME_DIETA, :CRESC_MICROBIANO, :V_STOTAL, :V_S, :V_SMO;

  IF (ID_DIETA IS NULL OR V_S = 0) THEN
    EXIT;

  SELECT SUM(CAST(A.PDR AS DOUBLE PRECISION) * A.PB * IG.PROPORCAO
             / (CAST(:V_STOTAL AS DOUBLE PRECISION) * :V_STOTAL)),
         SUM(CAST(MAXVALUE(A.NNP, 0) AS DOUBLE PRECISION) * A.PDR * A.PB * IG.PROPORCAO
             / (CAST(:V_STOTAL AS DOUBLE PRECISION) * :V_STOTAL * :V_STOTAL)),
         SUM(CAST(A.PB AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S),
         SUM(CAST(IG.PRECO AS DOUBLE PRECISION) * (IG.PROPORCAO / CAST(A.MS AS DOUBLE PRECISION) / :V_SMO)),
         SUM(CAST(IG.PRECO AS DOUBLE PRECISION) * 100 / A.MS * IG.PROPORCAO / :V_S),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.N_FDA, 0)) < 0, -1, SUM(CAST(A.N_FDA AS DOUBLE PRECISION) * IG.PROPORCAO / 100)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.NDT, 0)) < 0, -1, SUM(CAST(A.NDT AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.EE, 0)) < 0, -1, SUM(CAST(A.EE AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.FDA, 0)) < 0, -1, SUM(CAST(A.FDA AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.LIGNINA, 0)) < 0, -1, SUM(CAST(A.LIGNINA AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.I_FIBRA, 0)) < 0, -1, SUM(CAST(A.I_FIBRA AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.CA, 0)) < 0, -1, SUM(CAST(A.CA AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.P, 0)) < 0, -1, SUM(CAST(A.P AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.K, 0)) < 0, -1, SUM(CAST(A.K AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.S, 0)) < 0, -1, SUM(CAST(A.S AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.NA, 0)) < 0, -1, SUM(CAST(A.NA AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.CL, 0)) < 0, -1, SUM(CAST(A.CL AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.MG, 0)) < 0, -1, SUM(CAST(A.MG AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.CO, 0)) < 0, -1, SUM(CAST(A.CO AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.CU, 0)) < 0, -1, SUM(CAST(A.CU AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.FE, 0)) < 0, -1, SUM(CAST(A.FE AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.I, 0)) < 0, -1, SUM(CAST(A.I AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.MN, 0)) < 0, -1, SUM(CAST(A.MN AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.VITAMINA_A, 0)) < 0, -1, SUM(CAST(A.VITAMINA_A AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.VITAMINA_D, 0)) < 0, -1, SUM(CAST(A.VITAMINA_D AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.VITAMINA_E, 0)) < 0, -1, SUM(CAST(A.VITAMINA_E AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.SE, 0)) < 0, -1, SUM(CAST(A.SE AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S)),
         IIF(MIN(IIF(IG.PROPORCAO > 0, A.ZN, 0)) < 0, -1, SUM(CAST(A.ZN AS DOUBLE PRECISION) * IG.PROPORCAO / :V_S))
    FROM INGREDIENTE IG
    JOIN ALIMENTO A ON A.ID_ALIMENTO = IG.ID_ALIMENTO
   WHERE IG.ID_DIETA = :PAR_ID_DIETA
    INTO :V_PDRMS, :V_NNPMS, :V_PBT, :PRECO_MO, :PRECO_MS, :N_FDA,
         :NDT, :EE, :FDA, :LIGNINA, :I_FIBRA, :CA, :P, :K, :S, :NA, :CL, :MG,
         :CO, :CU, :FE, :I, :MN, :VITAMINA_A, :VITAMINA_D, :VITAMINA_E, :SE, :ZN;

  IF (V_PBT = 0) THEN
  BEGIN
    V_PBSAFE = 1;
    V_PDRSAFE = 1;
    V_PDRMS = 0;
    V_NNPMS = 0;
    V_PDRPB = 0;
  END
  ELSE
  BEGIN
    V_PBSAFE = V_PBT;
    V_PDRPB = 100 * V_PDRMS / V_PBT;
    IF (V_PDRMS = 0) THEN
      V_PDRSAFE = 1;
    ELSE
      V_PDRSAFE = V_PDRMS;
  END

  TOTAL_MS = V_STOTAL;
  MS = V_S / V_SMO;
  PB = V_PBT;
  PDR = V_PDRPB;
  NNP = V_NNPMS / V_PDRSAFE * 100;
  NNP_PB = V_NNPMS / V_PBSAFE;
  PDR_MS = V_PDRMS;
  NNP_MS = V_NNPMS;
  SUSPEND;
END^

SET TERM ; ^

COMMIT;
