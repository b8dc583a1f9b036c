#pragma once
// `PastureEstimateDialog` ("Estimativa da Taxa de Acúmulo"): the estimated
// rate of each month beside the rate the pasture has now, so that the
// person sees what changes before accepting it ("Aceitar") or keeping the
// current rates ("Cancelar").

#include <array>

#include <QDialog>

class QTableWidget;

namespace ostrelina {

class PastureEstimateDialog : public QDialog {
  Q_OBJECT
public:
  // `title` names the estimate ("Sequeiro", "Irrigado").
  PastureEstimateDialog(const std::array<double, 12>& current, const std::array<double, 12>& estimated,
                        const QString& title, QWidget* parent = nullptr);
  QTableWidget* Table() const { return table_; }

private:
  QTableWidget* table_;
};

}  // namespace ostrelina
