"""Forage crops (CULTURA, ID_TIPO_CULTURA 1) and their growth parameters
(FORRAGEIRA) for the pastures of the standard library.

Growth parameters follow the degree-day models of tropical grass growth
(base temperatures of Urochloa and Megathyrsus cultivars fitted in Brazil,
e.g. Cruz et al. 2011 and Moreno et al. 2014; Cynodon from the Tifton 85
and Coastcross literature) and the accumulation rates of well-fertilised,
rotationally grazed swards in the rainy season (Embrapa and university
grazing trials); typical values, rounded:

- TEMP_BASE_INF: lower base temperature (°C), below which the grass does not
  grow: about 15 °C for the Urochloa grasses, 16-17 °C for Megathyrsus,
  12 °C for Tifton 85;
- TEMP_BASE_SUP: upper base temperature (°C), above which growth stops;
- TEMP_OTIMA: optimum temperature (°C), where accumulation reaches
  TAXA_ACM_MAX; the pasture growth slope is
  TAXA_ACM_MAX / (TEMP_OTIMA - TEMP_BASE_INF) kg DM/ha/°C/day;
- TAXA_ACM_MAX: maximum herbage accumulation rate, kg DM/ha/day;
- RESP_NITROGENIO: response to nitrogen fertiliser, kg DM per kg N.

The default feeds name the tropical feeds of tropical_feeds.py; the
generator turns the names into ALIMENTO keys.
"""

from tropical_feeds import grass_feed_name

FORAGE_CROP = 1  # CULTURA.ID_TIPO_CULTURA of the crops offered for pastures

# (key, name, base inf., base sup., optimum, max. accumulation, N response)
CROPS = [
    (1, "Capim-marandu", 15, 40, 32, 100, 25),
    (2, "Capim-xaraés", 15, 40, 32, 110, 25),
    (3, "Braquiária decumbens", 15, 40, 31, 80, 22),
    (4, "Braquiária humidicola", 15, 40, 31, 65, 20),
    (5, "Capim-mombaça", 17, 42, 33, 135, 30),
    (6, "Capim-tanzânia", 17, 42, 33, 120, 28),
    (7, "Capim-massai", 16, 42, 32, 95, 25),
    (8, "Tifton 85", 12, 40, 30, 110, 30),
]


def default_feeds(crop_name):
    """Names of the five default feeds of a crop, in FORRAGEIRA column order:
    leaf, stem, dead material, whole plant dry season, whole plant rainy season."""
    return tuple(grass_feed_name(crop_name, part)
                 for part in ("folha", "colmo", "material morto", "seca", "águas"))
