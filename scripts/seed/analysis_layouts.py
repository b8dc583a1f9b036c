"""The eight saved layouts of the results analysis (the pivot of a run's
per-period and whole-run results in the main window).

Each layout is stored in MODELO.CONFIG_GRID as a small JSON document that
the analysis reads when its page is chosen:

  {"tipos": [...], "variaveis": [...]}

"tipos" are the variable types shown (0 Geral, 1 Animal, 2 Economia,
3 Pastagem, 4 Nutrição, 5 Confinamento) and "variaveis" the result
variables shown (catalogue Ids). A row is shown when its type is listed or
its variable is listed; a layout with both lists empty shows every row.
"""

# The grid that owns the layouts (FORMULARIO row): form name and grid name.
FORM_KEY = 1
FORM_NAME = "TframInfoRegriaEngorda.cxdbpvtgrdAnalise"

_MINERALS_AND_VITAMINS = range(5240, 5320, 4)  # 5240 PB, 5244 PDR, 5248 Ca, ... 5316 vitamin E


def _ids(*groups):
    out = []
    for group in groups:
        for i in group:
            if i not in out:
                out.append(i)
    return out


# (layout key, page caption, types, variables), in page order.
LAYOUTS = [
    (1, "Desempenho", [], _ids(
        [5236, 5237, 5043, 5044, 5038, 5039, 5002, 5239, 5003, 5042, 5006, 5238, 5218,
         5054, 5055, 5058, 5056, 5057, 5018, 5022])),
    (2, "Animal", [1], []),
    (3, "Pastagem por Período", [3], [5223, 5051, 5228]),
    (4, "Avaliação Nutricional", [], _ids(
        [5224, 5225, 5226, 5227, 5240, 5244, 5062, 5217, 5218],
        range(5228, 5236))),
    (5, "Níveis Nutricionais", [], _ids([5224, 5225, 5226, 5227], _MINERALS_AND_VITAMINS)),
    (6, "Exigências Nutricionais", [], _ids(
        *[[i + 1, i + 2, i + 3] for i in _MINERALS_AND_VITAMINS])),
    (7, "Manejo da Pastagem", [], _ids(
        [5051, 5223, 5202, 5203, 5204, 5205, 5222, 5228, 5045, 5040, 5041, 5046, 5052, 5053])),
    (8, "Geral", [], []),
]


def config_grid(types, variables):
    """The stored text of a layout: compact JSON, keys in a fixed order."""
    return ('{"tipos": [' + ", ".join(str(t) for t in types) + '], "variaveis": ['
            + ", ".join(str(v) for v in variables) + "]}")
