#include "ui/forms/close_question.h"

#include "ui/dialogs/message_boxes.h"
#include "ui/forms/registry_data.h"
#include "ui/forms/standard_window.h"

namespace ostrelina {

bool PodeFecharDuranteEdicao(QWidget* window, RegistryData* dados, const std::function<bool()>& gravar) {
  if (!dados || !dados->EmEdicao()) return true;
  switch (ConfirmarComCancelamento(window, QString::fromUtf8(StandardWindow::kPerguntaFechamento))) {
    case Answer::Cancelar:
      return false;
    case Answer::Sim:
      return gravar();
    case Answer::Nao:
      dados->CancelarAlteracoes();
      return true;
  }
  return false;
}

}  // namespace ostrelina
