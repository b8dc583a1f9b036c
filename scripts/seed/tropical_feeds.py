"""Tropical grasses, sugarcane, cottonseed cake and mineral mixes of the
standard feed library, with their composition on a dry-matter basis.

The beef-cattle feed library lacks the forages and supplements of Brazilian
pasture-based beef production. These rows follow:

- Whole plant of the tropical grasses in the rainy season ("águas") and in
  the dry season ("seca"), sugarcane and cottonseed cake: the averages of
  the Brazilian feed composition tables (Valadares Filho et al., Tabelas
  brasileiras de composição de alimentos para bovinos, CQBAL 3.0/4.0) and
  Euclides & Medeiros (2003, Valor nutritivo das principais gramíneas
  cultivadas no Brasil, Embrapa Gado de Corte, Documentos 139), rounded.
- Leaf, stem and dead material of the grasses: the pasture literature on the
  morphological fractions of Urochloa, Megathyrsus and Cynodon swards
  (leaf richer in protein and more digestible than stem; standing dead
  material with 4-5 % crude protein, the highest fibre and lignin and most
  of its nitrogen bound to the fibre), typical values rounded. Their
  minerals are those of the genus, by fraction.
- Mineral mixes and the dry-season supplement: typical label guarantees of
  the Brazilian products of each kind, per kg of product; chlorine is the
  chlorine of the salt that brings the sodium (Cl = 1.54 Na), potassium is 0
  in mixes without a potassium source, vitamins in IU/kg.

Units as in ALIMENTO: MS % as fed; NDT, EE, PB, FDN (I_FIBRA), FDA, lignin,
Ca, P, Na, Cl, Mg, K, S % DM; N_FDA and PDR % of PB; NNP % of PDR; Co, Cu,
Fe, I, Mn, Se, Zn mg/kg DM. -1 marks a value the sources do not give
(cobalt, iodine, selenium and chlorine of the forages, iron of the mixes,
the vitamins of every feed but the feedlot premix).
"""

FORRAGEIRA, CONCENTRADO, VOLUMOSO, MINERAL = 1, 2, 3, 4
NOT_GIVEN = -1

# Column order of a feed row after its name and feed type, as in ALIMENTO.
COLUMNS = ("MS", "NDT", "EE", "PB", "N_FDA", "PDR", "NNP", "I_FIBRA", "FDA", "LIGNINA",
           "CA", "P", "NA", "CL", "MG", "K", "S", "CO", "CU", "FE", "I", "MN", "SE", "ZN",
           "VITAMINA_A", "VITAMINA_D", "VITAMINA_E")

# Minerals of the forages by genus and fraction:
# (Ca, P, Na, Mg, K, S, Cu, Fe, Mn, Zn); Cl, Co, I and Se are not given.
GENUS_MINERALS = {
    "Urochloa": {
        "águas": (0.40, 0.20, 0.02, 0.30, 1.70, 0.15, 7, 180, 90, 25),
        "seca": (0.35, 0.12, 0.02, 0.25, 1.00, 0.10, 5, 220, 80, 20),
        "folha": (0.45, 0.22, 0.02, 0.32, 2.00, 0.17, 8, 150, 100, 28),
        "colmo": (0.30, 0.15, 0.02, 0.24, 1.60, 0.12, 5, 120, 60, 20),
        "material morto": (0.35, 0.07, 0.01, 0.18, 0.35, 0.08, 4, 260, 80, 15),
    },
    "Megathyrsus": {
        "águas": (0.55, 0.22, 0.02, 0.30, 1.90, 0.16, 8, 200, 100, 28),
        "seca": (0.45, 0.14, 0.02, 0.26, 1.10, 0.11, 5, 240, 90, 22),
        "folha": (0.60, 0.24, 0.02, 0.33, 2.10, 0.18, 9, 170, 110, 30),
        "colmo": (0.40, 0.16, 0.02, 0.25, 1.80, 0.12, 5, 130, 70, 22),
        "material morto": (0.45, 0.08, 0.01, 0.20, 0.40, 0.08, 4, 280, 90, 16),
    },
    "Cynodon": {
        "águas": (0.45, 0.25, 0.05, 0.25, 2.00, 0.25, 8, 200, 80, 30),
        "seca": (0.40, 0.18, 0.04, 0.22, 1.40, 0.18, 6, 230, 70, 25),
        "folha": (0.50, 0.28, 0.05, 0.28, 2.20, 0.28, 9, 170, 90, 33),
        "colmo": (0.35, 0.20, 0.04, 0.20, 1.70, 0.20, 6, 150, 60, 24),
        "material morto": (0.40, 0.09, 0.02, 0.17, 0.45, 0.12, 4, 280, 70, 18),
    },
}

# Organic composition of each grass by part:
# (MS, NDT, EE, PB, N_FDA, PDR, FDN, FDA, lignin).
GRASSES = [
    ("Capim-marandu", "Urochloa", {
        "águas": (24, 58, 2.0, 10.0, 10, 70, 66, 34, 4.5),
        "seca": (40, 51, 1.5, 6.0, 16, 60, 73, 40, 6.0),
        "folha": (25, 62, 2.5, 13.0, 8, 75, 62, 30, 3.5),
        "colmo": (28, 52, 1.4, 6.5, 15, 65, 73, 41, 6.5),
        "material morto": (65, 40, 1.0, 4.5, 30, 45, 79, 50, 9.0),
    }),
    ("Capim-xaraés", "Urochloa", {
        "águas": (23, 57, 2.0, 10.5, 10, 70, 67, 35, 4.6),
        "seca": (38, 50, 1.5, 6.5, 16, 60, 74, 41, 6.0),
        "folha": (24, 61, 2.5, 13.5, 8, 75, 63, 31, 3.6),
        "colmo": (27, 51, 1.4, 6.5, 15, 65, 74, 42, 6.5),
        "material morto": (65, 40, 1.0, 4.5, 30, 45, 79, 50, 9.0),
    }),
    ("Braquiária decumbens", "Urochloa", {
        "águas": (26, 55, 1.8, 8.5, 11, 68, 68, 36, 5.0),
        "seca": (45, 48, 1.4, 5.0, 18, 58, 75, 42, 6.5),
        "folha": (26, 60, 2.3, 11.0, 9, 73, 64, 32, 4.0),
        "colmo": (30, 50, 1.3, 5.5, 16, 63, 74, 43, 7.0),
        "material morto": (68, 39, 1.0, 4.2, 30, 45, 80, 51, 9.5),
    }),
    ("Braquiária humidicola", "Urochloa", {
        "águas": (28, 52, 1.6, 7.0, 12, 66, 72, 38, 5.5),
        "seca": (45, 46, 1.3, 4.5, 18, 56, 77, 43, 7.0),
        "folha": (27, 56, 2.0, 9.0, 10, 70, 69, 35, 4.5),
        "colmo": (32, 48, 1.2, 4.8, 17, 60, 76, 44, 7.5),
        "material morto": (70, 38, 0.9, 4.0, 32, 42, 80, 52, 10.0),
    }),
    ("Capim-mombaça", "Megathyrsus", {
        "águas": (22, 58, 2.0, 11.5, 9, 72, 68, 37, 4.5),
        "seca": (35, 50, 1.5, 7.0, 15, 62, 74, 42, 6.0),
        "folha": (22, 61, 2.4, 14.0, 8, 76, 67, 34, 4.0),
        "colmo": (26, 50, 1.3, 6.5, 15, 65, 76, 45, 7.0),
        "material morto": (60, 40, 1.0, 4.5, 30, 45, 80, 50, 9.0),
    }),
    ("Capim-tanzânia", "Megathyrsus", {
        "águas": (23, 58, 2.0, 11.0, 9, 72, 68, 37, 4.5),
        "seca": (36, 50, 1.5, 6.5, 15, 62, 74, 42, 6.0),
        "folha": (23, 61, 2.4, 13.5, 8, 76, 67, 34, 4.0),
        "colmo": (27, 50, 1.3, 6.0, 15, 65, 76, 45, 7.0),
        "material morto": (60, 40, 1.0, 4.5, 30, 45, 80, 50, 9.0),
    }),
    ("Capim-massai", "Megathyrsus", {
        "águas": (26, 56, 1.9, 10.0, 10, 70, 70, 37, 4.8),
        "seca": (40, 49, 1.4, 6.0, 16, 60, 75, 42, 6.3),
        "folha": (26, 59, 2.3, 12.5, 8, 74, 68, 34, 4.2),
        "colmo": (30, 49, 1.3, 5.8, 15, 64, 77, 45, 7.2),
        "material morto": (62, 39, 1.0, 4.3, 30, 45, 80, 50, 9.2),
    }),
    ("Tifton 85", "Cynodon", {
        "águas": (28, 60, 2.2, 13.5, 9, 72, 70, 33, 5.0),
        "seca": (40, 52, 1.8, 9.0, 14, 62, 75, 37, 6.5),
        "folha": (27, 63, 2.6, 16.0, 7, 76, 66, 30, 4.0),
        "colmo": (32, 52, 1.4, 7.0, 14, 65, 78, 40, 7.5),
        "material morto": (65, 40, 1.0, 5.0, 28, 45, 80, 46, 9.5),
    }),
]

PARTS = ("águas", "seca", "folha", "colmo", "material morto")


def grass_feed_name(grass, part):
    """Name of the feed of one part of a grass, e.g. 'Capim-marandu, folha'."""
    if part in ("águas", "seca"):
        return f"{grass}, planta inteira ({part})"
    return f"{grass}, {part}"


def _grass_rows():
    rows = []
    for grass, genus, parts in GRASSES:
        for part in PARTS:
            ms, ndt, ee, pb, n_fda, pdr, fdn, fda, lig = parts[part]
            ca, p, na, mg, k, s, cu, fe, mn, zn = GENUS_MINERALS[genus][part]
            rows.append((grass_feed_name(grass, part), FORRAGEIRA,
                         ms, ndt, ee, pb, n_fda, pdr, NOT_GIVEN, fdn, fda, lig,
                         ca, p, na, NOT_GIVEN, mg, k, s,
                         NOT_GIVEN, cu, fe, NOT_GIVEN, mn, NOT_GIVEN, zn,
                         NOT_GIVEN, NOT_GIVEN, NOT_GIVEN))
    return rows


# Other feeds, in COLUMNS order after name and type.
OTHER_FEEDS = [
    # Fresh chopped sugarcane: rich in sucrose, very poor in protein, most of
    # it bound to the fibre; high in the poorly digested fibre of the stalk.
    ("Cana-de-açúcar picada", FORRAGEIRA,
     29, 62, 1.0, 2.8, 20, 65, NOT_GIVEN, 50, 30, 6.5,
     0.25, 0.07, 0.03, NOT_GIVEN, 0.12, 0.90, 0.10,
     NOT_GIVEN, 4, 100, NOT_GIVEN, 60, NOT_GIVEN, 15,
     NOT_GIVEN, NOT_GIVEN, NOT_GIVEN),
    # Cottonseed cake (expeller, with residual oil and lint).
    ("Torta de algodão", CONCENTRADO,
     91, 70, 8.0, 30.0, 10, 60, NOT_GIVEN, 45, 32, 9.0,
     0.20, 0.70, 0.05, NOT_GIVEN, 0.45, 1.30, 0.30,
     NOT_GIVEN, 10, 200, NOT_GIVEN, 20, NOT_GIVEN, 45,
     NOT_GIVEN, NOT_GIVEN, NOT_GIVEN),
    # Mineral mix for grazing cattle, 80 g P/kg: 160 g Ca, 130 g Na, 15 g S,
    # 5 g Mg; Co 70, Cu 1250, I 70, Mn 1200, Se 18, Zn 4000 mg/kg.
    ("Sal mineral (80 g P/kg)", MINERAL,
     99, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     16.0, 8.0, 13.0, 20.0, 0.5, 0, 1.5,
     70, 1250, NOT_GIVEN, 70, 1200, 18, 4000,
     NOT_GIVEN, NOT_GIVEN, NOT_GIVEN),
    # Protein-energy supplement for the dry season (fed at 0.1-0.3 % of live
    # weight): 40 % crude protein, of which 15 points from urea (NNP 15 of the
    # 31 % degradable points = 48 % of PDR), 62 % TDN, salt as intake limiter.
    ("Suplemento proteico-energético (seca)", CONCENTRADO,
     90, 62, 2.5, 40.0, 5, 78, 48, 15, 6, 1.5,
     3.0, 1.5, 4.5, 7.0, 0.4, 0.8, 0.8,
     10, 200, NOT_GIVEN, 10, 200, 3, 700,
     NOT_GIVEN, NOT_GIVEN, NOT_GIVEN),
    # Mineral and vitamin premix of feedlot rations (2-4 % of the ration DM):
    # 200 g Ca, 25 g P, 70 g Na, 20 g Mg, 20 g S; Co 30, Cu 600, I 40, Mn 800,
    # Se 10, Zn 2000 mg/kg; vitamins A 150000, D 25000, E 500 IU/kg.
    ("Núcleo mineral confinamento", MINERAL,
     98, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     20.0, 2.5, 7.0, 10.8, 2.0, 0, 2.0,
     30, 600, NOT_GIVEN, 40, 800, 10, 2000,
     150000, 25000, 500),
]

# The tropical feeds in key order: the grasses crop by crop, then the rest.
TROPICAL_FEEDS = _grass_rows() + OTHER_FEEDS
