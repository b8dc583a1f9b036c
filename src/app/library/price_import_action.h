#pragma once
// "Importar" of both price registries: the person picks another quotation
// and a range of its prices in the import window; those prices, moved into
// the chosen year and scaled, go into the receiving quotation's price rows
// (a date already priced takes the imported price). The rows that was
// current stays current.

#include <QVariant>

class QWidget;

namespace ostrelina {

class Connection;
class PriceRecords;

// False when nothing was imported (no other quotation, the window
// cancelled, or a row refused).
bool ImportPricesInto(QWidget* parent, Connection& conexao, PriceRecords& prices, const QVariant& receiving);

}  // namespace ostrelina
