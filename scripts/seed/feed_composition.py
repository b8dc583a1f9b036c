"""ADF and minerals of the standard feeds, keyed by the feed-library row ID.

The beef-cattle feed library these feeds come from gives no acid-detergent
fibre and no minerals. Those values follow the feed library of the 2021
dairy-cattle nutrient requirements (NASEM, Nutrient Requirements of Dairy
Cattle, 8th revised edition), the published composition table at hand with
ADF and minerals for the same feeds; the beef-cattle tables of 2016 and 2000
were not available in machine-readable form. Each entry names the row of
that table it follows:

- the same feed where the table has it (grains, meals, by-products, most
  hays and silages);
- for a feed that differs only by processing (flaked, rolled or
  high-moisture grain), the row of the same grain: processing does not
  change the minerals of the dry matter;
- for a forage the table splits by maturity, the maturity whose crude
  protein is nearest the feed library's (alfalfa cubes and hay, haylage,
  Bermudagrass, barley, triticale and wheat silages, sorghum silages);
- fresh and green-chopped alfalfa follow "Pasture, legume"; the hays of
  cool-season grasses (bluegrass, bromegrass, fescue, meadow, orchardgrass,
  timothy) follow "Cool season grass hay" of the nearest maturity;
  earlage and snaplage follow the ear-with-husk rows of nearest NDF; dry
  corn stalks follow the high-dry-matter ensiled stalks.

A feed the table does not cover (the fresh warm-season grasses, straws,
grape pomace, kochia, onions, potato culls and peels, beet molasses, rye-
grass, soybean meal 44, protected soybean meal, sugarcane hay and silage,
and others) is not listed: all its values stay -1 (not given).

Values are as the table gives them, in % of dry matter (ADF, Ca, P, Mg, K,
S, Na, Cl) and mg/kg of dry matter (Co, Cu, Fe, I, Mn, Se, Zn). A blank or a
0 in the table marks a mineral that was not analysed (cobalt and iodine of
almost every feed, selenium of many) and is kept as -1; urea carries no
minerals by its chemistry and has 0. The table gives no vitamin contents for
these feeds, so vitamins A, D and E stay -1.
"""

# Order of the values after the source row's name.
FIELDS = ("FDA", "CA", "P", "MG", "K", "S", "NA", "CL", "CO", "CU", "FE", "I", "MN", "SE", "ZN")

COMPOSITION = {
    1: ('Legume hay, mature', 37.19, 1.365, 0.282, 0.293, 2.342, 0.122, 0.11, 0.66, -1, 9.707, 380.094, -1, 44.048, 0.18, 24.341),  # Alfafa em cubos
    2: ('Alfalfa meal', 33.88, 1.496, 0.266, 0.3, 2.327, 0.257, 0.122, 0.671, -1, 8.834, 951.066, -1, 49.516, 0.4, 23.12),  # Alfafa desidratada
    3: ('Pasture, legume', 25.9, 1.304, 0.349, 0.325, 2.792, 0.217, 0.16, 0.799, -1, 11.436, 685.344, -1, 61.595, 0.18, 30.447),  # Alfafa fresca
    4: ('Pasture, legume', 25.9, 1.304, 0.349, 0.325, 2.792, 0.217, 0.16, 0.799, -1, 11.436, 685.344, -1, 61.595, 0.18, 30.447),  # Alfafa verde picada
    5: ('Legume hay, mid-maturity', 32.07, 1.402, 0.282, 0.323, 2.385, 0.179, 0.211, 0.765, -1, 9.691, 421.332, -1, 38.495, 0.19, 26.216),  # Feno de alfafa
    6: ('Legume silage, mid-maturity', 33.68, 1.254, 0.351, 0.298, 2.817, 0.138, 0.124, 0.635, -1, 10.591, 534.382, -1, 54.79, 0.18, 28.855),  # Pré-secado de alfafa
    7: ('Almond hulls', 27.64, 0.267, 0.117, 0.119, 2.822, 0.041, 0.023, 0.078, -1, 5.803, 290.851, -1, 16.795, 0.07, 15.847),  # Casca de amêndoa
    8: ('Apple pomace or byproduct, wet', 38.58, 0.146, 0.144, 0.083, 0.844, 0.075, 0.021, 0.038, -1, 8.908, 172.237, -1, 12.417, -1, 8.175),  # Bagaço de maçã
    9: ('Bakery byproduct', 5.61, 0.369, 0.348, 0.147, 0.471, 0.168, 0.601, 0.621, -1, 6.17, 236.617, -1, 30.332, 0.2, 31.446),  # Resíduo de panificação
    10: ('Barley grain, dry, ground', 7.33, 0.115, 0.381, 0.14, 0.59, 0.137, 0.021, 0.15, -1, 5.527, 89.425, -1, 20.391, 0.11, 33.79),  # Cevada grão
    11: ('Barley grain, steam rolled', 7.33, 0.115, 0.381, 0.14, 0.59, 0.137, 0.021, 0.15, -1, 5.527, 89.425, -1, 20.391, 0.11, 33.79),  # Cevada grão floculada
    12: ('Barley hay', 34.09, 0.38, 0.254, 0.167, 1.96, 0.166, 0.378, 0.947, -1, 6.781, 422.304, -1, 35.884, 0.1, 30.365),  # Feno de cevada
    13: ('Barley silage, mid-maturity', 34.05, 0.464, 0.312, 0.188, 1.996, 0.181, 0.179, 0.646, -1, 7.879, 272.488, -1, 40.212, 0.1, 29.685),  # Silagem de cevada
    15: ('Beet pulp, dry', 28.25, 0.773, 0.083, 0.261, 0.494, 0.197, 0.114, 0.076, -1, 8.098, 588.18, -1, 78.412, 0.14, 20.673),  # Polpa de beterraba seca
    16: ('Beet pulp, wet', 27.22, 1.125, 0.131, 0.259, 0.569, 0.243, 0.097, 0.108, -1, 9.397, 698.903, -1, 59.871, 0.14, 25.708),  # Polpa de beterraba úmida
    18: ('Bermudagrass hay', 34.94, 0.491, 0.195, 0.208, 1.709, 0.405, 0.154, 0.739, -1, 9.762, 220.846, -1, 58.755, 0.27, 33.948),  # Feno de capim-bermuda (Tifton/Coastcross)
    19: ('Bermudagrass silage, mid-mtr', 38.96, 0.506, 0.308, 0.237, 2.41, 0.249, 0.059, 0.749, -1, 12.706, 386.102, -1, 74.597, 0.27, 44.357),  # Silagem de capim-bermuda
    20: ('Blood meal, low dRUP', 0, 0.135, 0.276, 0.048, 0.425, 0.736, 0.415, 0.351, -1, 6.051, 2266.57, -1, 4.492, 0.7, 33.261),  # Farinha de sangue
    21: ('Cool season grass hay, mature', 41.45, 0.438, 0.214, 0.196, 1.633, 0.153, 0.061, 0.58, -1, 8.33, 195.91, -1, 92.684, 0.06, 25.551),  # Feno de capim-azul (Poa)
    24: ('Brewers grains, dry', 24.74, 0.304, 0.643, 0.225, 0.234, 0.295, 0.02, 0.089, -1, 15.975, 350, -1, 54.2, 1.06, 85.706),  # Resíduo de cervejaria seco
    25: ('Brewers grains, wet', 23.77, 0.362, 0.688, 0.232, 0.12, 0.321, 0.025, 0.058, -1, 10.38, 223.475, -1, 53.025, 1.06, 93.881),  # Resíduo de cervejaria úmido
    26: ('Cool season grass hay, mature', 41.45, 0.438, 0.214, 0.196, 1.633, 0.153, 0.061, 0.58, -1, 8.33, 195.91, -1, 92.684, 0.06, 25.551),  # Feno de capim-bromo
    27: ('Cool season grass silage', 38.97, 0.553, 0.307, 0.211, 2.288, 0.2, 0.077, 0.671, -1, 9.457, 449.658, -1, 95.481, 0.06, 32.549),  # Silagem de capim-bromo
    32: ('Canola seed, ground', 20.21, 0.443, 0.69, 0.335, 0.85, 0.426, 0.013, 0.077, -1, 3.944, 298.056, -1, 47.444, 0.56, 40.167),  # Canola grão
    33: ('Canola meal', 20.34, 0.79, 1.152, 0.621, 1.358, 0.768, 0.077, 0.102, -1, 5.776, 253.246, -1, 73.327, 1.01, 64.39),  # Farelo de canola
    34: ('Citrus pulp, dry', 20.14, 1.858, 0.124, 0.136, 1.063, 0.104, 0.058, 0.114, -1, 6.854, 107.741, -1, 10.175, -1, 12.841),  # Polpa cítrica seca
    35: ('Citrus pulp, wet', 23.18, 1.267, 0.157, 0.122, 1.249, 0.107, 0.046, 0.12, -1, 5.483, 153.261, -1, 12.112, -1, 11.492),  # Polpa cítrica úmida
    36: ('Corn cobs', 46.3, 0.043, 0.059, 0.036, 0.962, 0.037, 0.008, 0.278, -1, 5.6, 188.319, -1, 8.495, 0.08, 21.879),  # Sabugo de milho
    37: ('Corn and cob meal, dry', 8.76, 0.045, 0.29, 0.117, 0.462, 0.099, 0.009, 0.095, -1, 3.884, 114, -1, 11.322, 0.07, 26.862),  # Milho espiga (grão e sabugo)
    38: ('Corn, ear, huks, stlk, low fbr', 8.43, 0.043, 0.279, 0.113, 0.452, 0.099, 0.011, 0.129, -1, 2.46, 55.872, -1, 8.312, 0.06, 23.096),  # Silagem de espiga de milho com palha
    39: ('Corn germ meal', 15.22, 0.039, 0.834, 0.249, 0.462, 0.329, 0.043, 0.062, -1, 6.46, 134.911, -1, 15.665, 0.2, 79.351),  # Farelo de gérmen de milho
    41: ('Corn gluten feed, wet', 12.13, 0.096, 1.069, 0.451, 1.574, 0.503, 0.196, 0.251, -1, 6.537, 179.449, -1, 22.838, 0.19, 77.143),  # Farelo de glúten de milho 21 úmido
    43: ('Corn gluten feed, dry', 11.52, 0.068, 1.074, 0.427, 1.466, 0.496, 0.329, 0.288, -1, 5.573, 146.061, -1, 21.237, 0.19, 73.623),  # Farelo de glúten de milho 21 seco
    44: ('Corn gluten meal', 3.71, 0.043, 0.494, 0.065, 0.222, 0.971, 0.054, 0.076, -1, 5.23, 122.482, -1, 6.134, 0.34, 29.446),  # Farelo de glúten de milho 60
    45: ('Corn grain dry, medium grind', 3.55, 0.035, 0.309, 0.132, 0.557, 0.104, 0.018, 0.104, -1, 2.069, 39.026, -1, 7.152, 0.07, 23.428),  # Milho grão
    46: ('Corn grain HM, coarse grind', 3.52, 0.041, 0.313, 0.128, 0.445, 0.112, 0.016, 0.117, -1, 1.602, 37.916, -1, 5.943, 0.07, 22.714),  # Milho grão úmido
    47: ('Corn grain, steam-flaked', 3.37, 0.06, 0.242, 0.098, 0.403, 0.093, 0.005, 0.081, -1, 2.077, 31.775, -1, 5.176, 0.07, 17.095),  # Milho floculado
    49: ('Corn grain screenings', 4.39, 0.18, 0.32, 0.147, 0.666, 0.113, 0.021, 0.088, -1, 3.211, 164.987, -1, 12.248, 0.07, 30.045),  # Quirera de milho (resíduo de limpeza)
    50: ('Corn silage, typical', 24.33, 0.237, 0.232, 0.168, 0.986, 0.105, 0.026, 0.262, -1, 6.217, 165.057, -1, 29.55, 0.04, 27.401),  # Silagem de milho
    51: ('Corn, ear w husk, stlk, hi fbr', 12.26, 0.073, 0.261, 0.115, 0.521, 0.099, 0.01, 0.142, -1, 3.344, 84.957, -1, 12.004, 0.06, 24.868),  # Silagem de grão e espiga de milho (snaplage)
    52: ('Corn stalks, ensiled, low DM', 44.78, 0.478, 0.186, 0.232, 1.351, 0.108, 0.027, 0.471, -1, 9.702, 1302.87, -1, 71.781, 0.04, 32.521),  # Silagem de restolho de milho
    53: ('Corn stalks, ensiled, high DM', 46.93, 0.386, 0.145, 0.221, 1.097, 0.089, 0.133, 0.434, -1, 9.996, 1182.33, -1, 71.246, 0.04, 28.861),  # Palhada de milho
    56: ('Cotton gin trash', 50.97, 1.688, 0.243, 0.323, 1.963, 0.399, 0.065, 0.546, -1, 9.014, 930.496, -1, 63.748, 0.1, 25.697),  # Resíduo de beneficiamento de algodão
    57: ('Cottonseed hulls', 65.96, 0.235, 0.151, 0.215, 1.205, 0.104, 0.022, 0.074, -1, 5.18, 83.11, -1, 25.751, 0.04, 18.751),  # Casca de caroço de algodão
    58: ('Cottonseed meal', 19.16, 0.254, 1.306, 0.697, 1.743, 0.482, 0.166, 0.08, -1, 12.475, 208.058, -1, 23.158, 0.3, 66.181),  # Farelo de algodão
    59: ('Cottonseed, whole', 38.57, 0.173, 0.622, 0.382, 1.176, 0.238, 0.016, 0.081, -1, 7.556, 71.795, -1, 17.431, 0.14, 36.386),  # Caroço de algodão
    60: ('DDGS, low fat', 14.81, 0.113, 0.893, 0.336, 1.205, 0.708, 0.242, 0.22, -1, 5.633, 101.657, -1, 18.51, 0.4, 69.949),  # DDGS de milho (grãos secos de destilaria)
    61: ('DGS modified', 14.44, 0.207, 0.858, 0.347, 1.45, 0.631, 0.271, 0.234, -1, 6.709, 120.704, -1, 19.392, 0.4, 71.858),  # Grãos de destilaria de milho semiúmidos
    62: ('DGS wet', 16.08, 0.125, 0.758, 0.282, 1.099, 0.666, 0.15, 0.133, -1, 4.697, 110.208, -1, 14.986, 0.4, 59.537),  # Grãos úmidos de destilaria de milho (WDG)
    63: ('Distillers solubles', 3.2, 0.125, 1.821, 0.768, 2.778, 1.153, 0.654, 0.499, -1, 9.261, 148.03, -1, 32.034, 0.4, 108.439),  # Solúveis de destilaria de milho
    64: ('Feather meal', 0, 0.503, 0.317, 0.04, 0.183, 1.779, 0.164, 0.229, -1, 9.12, 346.849, -1, 11.785, 0.7, 86.915),  # Farinha de penas hidrolisada
    65: ('Cool season grass hay, mature', 41.45, 0.438, 0.214, 0.196, 1.633, 0.153, 0.061, 0.58, -1, 8.33, 195.91, -1, 92.684, 0.06, 25.551),  # Feno de festuca
    66: ('Peas', 7.86, 0.108, 0.434, 0.144, 1.096, 0.191, 0.008, 0.12, -1, 8.473, 118.767, -1, 16.721, -1, 38.496),  # Ervilha forrageira grão (PB alta)
    67: ('Pea hay', 31.98, 1.041, 0.282, 0.275, 2.048, 0.198, 0.112, 0.553, -1, 9.273, 1169.09, -1, 45.091, -1, 31.5),  # Ervilha forrageira (PB baixa)
    68: ('Fish meal', 0, 5.559, 3.161, 0.235, 0.934, 0.876, 0.821, 1.057, -1, 6.016, 803.864, -1, 44.4, 1.5, 91.765),  # Farinha de peixe
    69: ('Flaxseed', 19.06, 0.244, 0.593, 0.366, 0.789, 0.238, 0.045, 0.082, -1, 12.637, 98.343, -1, 29.731, -1, 45.096),  # Linhaça grão
    70: ('Sorghum forage silage, immature', 36.4, 0.434, 0.246, 0.244, 1.911, 0.146, 0.029, 0.702, -1, 11.834, 890.728, -1, 66.749, -1, 43.568),  # Silagem de sorgo forrageiro
    72: ('Sorghum-sudangrass hay', 39.34, 0.368, 0.24, 0.254, 1.998, 0.144, 0.028, 0.982, -1, 9.393, 358.683, -1, 62.067, -1, 38.645),  # Feno de sorgo × capim-sudão
    73: ('Sorghum-sudangrass silage', 38.91, 0.524, 0.296, 0.258, 2.462, 0.164, 0.058, 0.815, -1, 11.423, 899.465, -1, 76.71, -1, 38.982),  # Silagem de sorgo × capim-sudão
    75: ('Sorghum hay', 38.81, 0.391, 0.219, 0.289, 2.055, 0.145, 0.038, 0.943, -1, 8.631, 381.081, -1, 43.708, -1, 36.961),  # Feno de sorgo forrageiro
    78: ('Glycerol', 0, 0.08, 0.19, 0.07, 0.53, 1.18, 2.48, 4.49, -1, 5.08, -1, -1, 22.3, -1, 7.22),  # Glicerina bruta
    79: ('Sorghum grain, dry, ground', 3.93, 0.097, 0.381, 0.154, 0.408, 0.115, 0.033, 0.166, -1, 8.74, 71.15, -1, 26.59, 0.12, 23.273),  # Sorgo grão
    80: ('Grain sorghum hay', 30.58, 0.284, 0.218, 0.219, 1.24, 0.107, 0.016, 0.427, -1, 8.173, 223.943, -1, 38.907, 0.04, 45.191),  # Feno de sorgo granífero
    81: ('Grain sorghum silage, mature', 28.9, 0.282, 0.224, 0.204, 1.268, 0.115, 0.018, 0.399, -1, 7.881, 275.987, -1, 45.837, 0.04, 33.335),  # Silagem de sorgo granífero
    83: ('Sorghum grain, steam flaked', 3.93, 0.097, 0.381, 0.154, 0.408, 0.115, 0.033, 0.166, -1, 8.74, 71.15, -1, 26.59, 0.12, 23.273),  # Sorgo grão floculado
    84: ('Sorghum grain, dry, ground', 3.93, 0.097, 0.381, 0.154, 0.408, 0.115, 0.033, 0.166, -1, 8.74, 71.15, -1, 26.59, 0.12, 23.273),  # Sorgo grão úmido
    87: ('Corn hominy feed', 5.69, 0.061, 0.523, 0.206, 0.664, 0.125, 0.017, 0.098, -1, 3.791, 76.623, -1, 11.758, 0.1, 39.689),  # Farelo de hominy (milho)
    91: ('Flaxseed meal', 16.93, 0.437, 0.95, 0.651, 1.304, 0.399, 0.131, 0.066, -1, 21.008, 312.493, -1, 52.453, -1, 75.296),  # Farelo de linhaça
    92: ('Cool season grass hay, mature', 41.45, 0.438, 0.214, 0.196, 1.633, 0.153, 0.061, 0.58, -1, 8.33, 195.91, -1, 92.684, 0.06, 25.551),  # Feno de campo (pastagem mista)
    94: ('Millet hay', 39.72, 0.537, 0.285, 0.313, 2.708, 0.184, 0.028, 1.07, -1, 9.118, 285.676, -1, 104.706, -1, 42.727),  # Feno de milheto
    96: ('Millet silage', 39.21, 0.55, 0.328, 0.338, 2.876, 0.198, 0.058, 1.049, -1, 11.655, 490.745, -1, 109.704, -1, 46.196),  # Silagem de milheto
    98: ('Molasses', 0.18, 0.729, 0.263, 0.278, 4.486, 0.641, 1.512, 2.015, -1, 36.714, 216, -1, 73.714, 0.13, 112.286),  # Melaço de cana
    101: ('Oat grain', 14.48, 0.135, 0.38, 0.145, 0.561, 0.165, 0.014, 0.135, -1, 6.576, 128.986, -1, 52.554, 0.4, 33.023),  # Aveia grão
    102: ('Oat hay mid-maturity', 37.49, 0.318, 0.211, 0.143, 1.705, 0.132, 0.422, 0.941, -1, 6.77, 257.479, -1, 65.644, -1, 20.379),  # Feno de aveia
    103: ('Oat hulls', 39.63, 0.157, 0.152, 0.109, 0.563, 0.087, 0.018, 0.131, -1, 7.625, 197.625, -1, 48.75, -1, 21.917),  # Casca de aveia
    105: ('Oat silage, mid-maturity', 38.84, 0.509, 0.343, 0.196, 2.68, 0.193, 0.231, 0.897, -1, 8.421, 611.351, -1, 69.586, -1, 30.095),  # Silagem de aveia
    107: ('Cool season grass hay, mid-mtr', 35.52, 0.482, 0.281, 0.226, 2.265, 0.197, 0.105, 0.781, -1, 9.211, 216.806, -1, 86.037, 0.06, 26.556),  # Feno de capim-dos-pomares (Dactylis)
    109: ('Peanut hay', 37.89, 1.337, 0.174, 0.481, 1.678, 0.154, 0.036, 0.632, -1, 9.91, 578.283, -1, 68.836, -1, 29.347),  # Feno de amendoim forrageiro
    110: ('Peanut hulls', 59.76, 0.255, 0.09, 0.116, 0.644, 0.093, 0.015, 0.116, -1, 12.52, 647.139, -1, 50.621, -1, 16.327),  # Casca de amendoim
    111: ('Peanut meal, expellers', 15.87, 0.351, 0.573, 0.413, 1.19, 0.302, 0.067, 0.259, -1, 13.214, 621.5, -1, 34.357, 0.2, 48.357),  # Farelo de amendoim
    113: ('Peas', 7.86, 0.108, 0.434, 0.144, 1.096, 0.191, 0.008, 0.12, -1, 8.473, 118.767, -1, 16.721, -1, 38.496),  # Ervilha grão
    115: ('Pea hay', 31.98, 1.041, 0.282, 0.275, 2.048, 0.198, 0.112, 0.553, -1, 9.273, 1169.09, -1, 45.091, -1, 31.5),  # Feno de rama de ervilha
    116: ('Pea silage', 37.13, 0.877, 0.343, 0.241, 2.861, 0.211, 0.045, 0.717, -1, 11.062, 1204.5, -1, 55.812, -1, 34.938),  # Silagem de rama de ervilha
    119: ('Potato byproduct', 10.71, 0.174, 0.252, 0.108, 1.395, 0.152, 0.125, 0.286, -1, 6.933, 348.013, -1, 16.601, -1, 21.976),  # Resíduo de batata úmido
    122: ('Rice bran', 13.84, 0.779, 1.774, 0.784, 1.402, 0.174, 0.02, 0.133, -1, 8.645, 215.993, -1, 182.668, 0.17, 60.923),  # Farelo de arroz
    123: ('Rice, grain', 4.59, 0.023, 0.26, 0.096, 0.254, 0.096, 0.007, 0.075, -1, 3.955, 83.429, -1, 37.26, -1, 21.375),  # Arroz grão
    125: ('Rice hulls', 64.98, 0.24, 0.124, 0.09, 0.442, 0.094, 0.068, 0.097, -1, 57.357, 389.143, -1, 281.357, -1, 340.357),  # Casca de arroz
    126: ('Rice silage, headed', 31.82, 0.21, 0.227, 0.14, 1.17, 0.111, 0.023, 0.343, -1, 11.772, 407.946, -1, 507.526, -1, 35.845),  # Silagem de arroz (planta inteira)
    127: ('Rye annual fresh, mid-maturity', 28.21, 0.51, 0.388, 0.271, 2.638, 0.302, 0.15, 1, -1, 8, 400, -1, 90, 0.09, 35),  # Centeio forrageiro fresco
    130: ('Rye grain', 5.4, 0.252, 0.381, 0.175, 0.971, 0.14, 0.007, 0.05, -1, 5, 52, -1, 40.333, -1, 38),  # Centeio grão
    131: ('Safflower meal', 40.14, 0.324, 0.646, 0.34, 1.027, 0.248, 0.033, 0.23, -1, 21.667, 240.35, -1, 29, 0.15, 66.444),  # Farelo de cártamo
    132: ('Soybean hay', 31.3, 1.408, 0.28, 0.415, 1.853, 0.237, 0.013, 0.403, -1, 8.762, 418.927, -1, 70.708, -1, 36.327),  # Feno de soja
    133: ('Soybean hulls', 47.94, 0.636, 0.132, 0.276, 1.403, 0.117, 0.011, 0.041, -1, 7.583, 463.849, -1, 20.505, 0.2, 47.266),  # Casca de soja
    134: ('Soybean meal, solvent 48CP', 7.19, 0.4, 0.739, 0.327, 2.421, 0.413, 0.019, 0.062, -1, 16.058, 187.015, -1, 41.372, 0.2, 52.924),  # Farelo de soja 48
    137: ('Soybean silage', 35.59, 1.329, 0.322, 0.366, 1.995, 0.226, 0.021, 0.473, -1, 11.44, 664.135, -1, 79.188, -1, 39.881),  # Silagem de soja
    139: ('Soybean meal, expellers', 10.11, 0.335, 0.724, 0.312, 2.241, 0.397, 0.014, 0.06, -1, 15.119, 195.591, -1, 39.335, 0.2, 52.892),  # Torta de soja (prensada)
    140: ('Soybean meal, extruded', 10.65, 0.274, 0.631, 0.252, 1.898, 0.33, 0.008, 0.067, -1, 13.197, 119.332, -1, 29.425, 0.2, 44.248),  # Soja extrusada
    141: ('Soybeans, whole roasted', 10.07, 0.277, 0.63, 0.261, 1.901, 0.318, 0.016, 0.065, -1, 13.659, 130.956, -1, 31.483, 0.3, 46.001),  # Soja grão tostada
    142: ('Soybeans, whole raw', 6.99, 0.272, 0.654, 0.274, 2.028, 0.344, 0.011, 0.039, -1, 11.865, 102.792, -1, 26.014, 0.3, 50.932),  # Soja grão crua
    144: ('Sudangrass hay, mature', 41.59, 0.451, 0.211, 0.299, 2.107, 0.13, 0.032, 1.19, -1, 8.202, 264.018, -1, 39.531, -1, 31.618),  # Feno de capim-sudão
    145: ('Sudangrass silage, mid-maturity', 38.99, 0.515, 0.317, 0.281, 2.852, 0.197, 0.041, 0.965, -1, 12.057, 1078.68, -1, 74.309, -1, 43.329),  # Silagem de capim-sudão
    146: ('Sugarcane bagasse silage', 54.98, 0.246, 0.073, 0.098, 0.795, 0.138, 0.026, 0.287, -1, 6.838, 820.532, -1, 58.185, -1, 15.766),  # Silagem de bagaço de cana
    150: ('Sunflower meal', 29.03, 0.462, 1.127, 0.601, 1.615, 0.447, 0.038, 0.152, -1, 32.866, 274.993, -1, 48.318, 0.5, 83.774),  # Farelo de girassol
    152: ('Sunflower silage', 36.63, 1.118, 0.375, 0.712, 3.908, 0.241, 0.022, 1.376, -1, 11.147, 398.912, -1, 24.941, -1, 34.44),  # Silagem de girassol
    153: ('Sunflower seed', 24.38, 0.203, 0.727, 0.387, 0.978, 0.255, 0.011, 0.099, -1, 20.105, 104.211, -1, 29.684, -1, 56.263),  # Girassol grão
    156: ('Cool season grass hay, mature', 41.45, 0.438, 0.214, 0.196, 1.633, 0.153, 0.061, 0.58, -1, 8.33, 195.91, -1, 92.684, 0.06, 25.551),  # Feno de capim-timóteo
    158: ('Triticale grain', 4.42, 0.087, 0.348, 0.126, 0.506, 0.143, 0.008, 0.118, -1, 5.19, 51.357, -1, 43.214, -1, 28.857),  # Triticale grão
    159: ('Triticale hay', 38.26, 0.329, 0.236, 0.154, 1.994, 0.153, 0.04, 0.772, -1, 6.262, 184.458, -1, 38.2, -1, 24.508),  # Feno de triticale
    160: ('Triticale silage, mature', 37.16, 0.384, 0.337, 0.172, 2.823, 0.196, 0.051, 0.863, -1, 8.913, 455.422, -1, 47.687, -1, 35.402),  # Silagem de triticale
    161: ('Wheat bran', 13.81, 0.132, 1.055, 0.429, 1.221, 0.191, 0.031, 0.109, -1, 10.756, 163.089, -1, 132.641, 0.5, 76.583),  # Farelo de trigo
    163: ('Wheat grain', 4.19, 0.1, 0.359, 0.135, 0.473, 0.148, 0.011, 0.126, -1, 4.453, 71.062, -1, 42.595, 0.3, 31.688),  # Trigo grão
    164: ('Wheat grain', 4.19, 0.1, 0.359, 0.135, 0.473, 0.148, 0.011, 0.126, -1, 4.453, 71.062, -1, 42.595, 0.3, 31.688),  # Trigo grão floculado
    165: ('Wheat hay, headed', 33.58, 0.308, 0.233, 0.143, 1.653, 0.158, 0.051, 0.624, -1, 7.518, 303.336, -1, 51.346, -1, 24.962),  # Feno de trigo
    166: ('Wheat middlings', 13.17, 0.137, 1.215, 0.447, 1.226, 0.204, 0.016, 0.1, -1, 11.507, 153.487, -1, 132.825, 0.5, 90.181),  # Farelinho de trigo
    167: ('Wheat silage, VEGETATIVE', 36.98, 0.426, 0.322, 0.167, 2.531, 0.194, 0.066, 0.825, -1, 9.005, 624.752, -1, 63.177, -1, 31.678),  # Silagem de trigo
    168: ('Wheat straw', 53.13, 0.376, 0.119, 0.123, 1.41, 0.106, 0.075, 0.485, -1, 6.195, 223.915, -1, 50.488, -1, 16.622),  # Palha de trigo
    169: ('Whey, wet', 0.92, 1.26, 1.285, 0.225, 4.006, 0.195, 1.434, 3.001, -1, 5.141, 74.434, -1, 2.739, 0.06, 38.832),  # Soro de leite líquido
    170: ('Whey, dry', 0.3, 0.923, 0.892, 0.145, 2.603, 0.24, 0.742, 1.646, -1, 1.242, 10.652, -1, 1.241, 0.06, 4.511),  # Soro de leite em pó
    845: ('Urea', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),  # Ureia pecuária
}
