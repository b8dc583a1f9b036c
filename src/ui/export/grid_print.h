#pragma once
// Printing a grid: the same table as its web page, paginated by the printer.

#include <QAbstractItemModel>
#include <QString>

class QPrinter;
class QWidget;

namespace ostrelina {

// Prints the grid under `title` on the printer (or into its PDF file).
void PrintGrid(const QAbstractItemModel& model, const QString& title, QPrinter& printer);

// Shows the grid in the print preview window, from which it can be printed.
void PreviewGrid(const QAbstractItemModel& model, const QString& title, QWidget* parent);

}  // namespace ostrelina
