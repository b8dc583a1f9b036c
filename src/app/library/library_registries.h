#pragma once
// The library's registries as the main window and other windows open
// them: farms, weather stations, lots, technologies, clients, price series,
// quotation groups, feeds. A window that
// needs a new record (a scenario wizard needing a lot) opens the registry on
// a new record and gets the saved key back.

#include <memory>

#include <QVariant>

class QWidget;

namespace ostrelina {

struct SimpleRegistry;
class Connection;
class ActiveFarm;
class StandardWindow;

enum class LibraryRegistry { Farm, Station, Lot, Technology, Client, PriceSeries, Feed, QuotationGroup };

SimpleRegistry LotRegistry();
SimpleRegistry TechnologyRegistry();
SimpleRegistry ClientRegistry();

// The registry's window; `activeFarm` (may be null) is protected from
// deletion and read again after a farm is saved.
std::unique_ptr<StandardWindow> MakeLibraryRegistry(LibraryRegistry registry, Connection& conexao,
                                                ActiveFarm* activeFarm, QWidget* parent);

// Shows the registry modally for browsing and editing.
void OpenLibraryRegistry(LibraryRegistry registry, Connection& conexao, ActiveFarm* activeFarm,
                         QWidget* parent);

// Opens the registry on a new record; returns its key once saved, or -1
// when the person cancelled or left.
int CreateLibraryRecord(LibraryRegistry registry, Connection& conexao, ActiveFarm* activeFarm,
                        QWidget* parent);

// Opens the registry straight on editing the record of `key` (the active
// farm from the main window); the window closes once the edit is saved or
// cancelled. True when it was saved; false as well when the record is not
// listed.
bool EditLibraryRecord(LibraryRegistry registry, Connection& conexao, ActiveFarm* activeFarm, const QVariant& key,
                       QWidget* parent);

}  // namespace ostrelina
