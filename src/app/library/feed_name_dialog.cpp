/*
 * A dialog that asks the name of a new feed. It fills the editor with a proposed name and, on OK,
 * checks the typed name against the library before it closes. The proposal and the check each run
 * through ExecutarAcao, and a false result from the check keeps the dialog open. AskNewFeedName
 * runs the dialog modally and returns the accepted name.
 */
#include "app/library/feed_name_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/connection.h"
#include "ui/dialogs/message_boxes.h"
#include "workflow/feed_library.h"

namespace ostrelina {

FeedNameDialog::FeedNameDialog(Connection& conexao, const QString& proposed, QWidget* parent)
    : QDialog(parent), conexao_(conexao) {
  setWindowTitle(QStringLiteral("Cadastrar alimento"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Informe no nome do novo alimento"), this));
  editor_ = new QLineEdit(this);
  editor_->setObjectName(QStringLiteral("nome"));
  // This is the same limit FeedRecords::Check enforces, so a name typed here cannot exceed it.
  editor_->setMaxLength(kFeedNameLength);
  layout->addWidget(editor_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &FeedNameDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FeedNameDialog::reject);
  layout->addWidget(buttons);
  ExecutarAcao(this, [&] {
    // The proposal is the trimmed name, a space and the number FeedsNamedLike returns: "Silagem"
    // with 3 such feeds proposes "Silagem 3".
    editor_->setText(QStringLiteral("%1 %2").arg(proposed.trimmed()).arg(FeedsNamedLike(conexao_.Conexao(), proposed)));
  });
  // The proposal is selected so that typing replaces it at once.
  editor_->selectAll();
  editor_->setFocus();
  resize(420, sizeHint().height());
}

void FeedNameDialog::accept() {
  const QString name = editor_->text().trimmed();
  bool taken = false;
  // The database is asked only for a non-empty name. A failed lookup returns here with the dialog
  // still open.
  if (!ExecutarAcao(this, [&] { taken = !name.isEmpty() && FeedNameTaken(conexao_.Conexao(), name); })) return;
  if (name.isEmpty() || taken) {
    MostrarInformacao(this, name.isEmpty() ? QStringLiteral("O campo Nome do Alimento deve ser informado.")
                                           : QStringLiteral("Já existe um alimento cadastrado com o nome informado."));
    editor_->setFocus();
    return;
  }
  // The name is stored only once it is accepted, so NomeAlimento stays empty after a refusal or a
  // cancel.
  name_ = name;
  QDialog::accept();
}

QString AskNewFeedName(Connection& conexao, const QString& proposed, QWidget* parent) {
  FeedNameDialog dialog(conexao, proposed, parent);
  // A cancel returns the text "-1" rather than an empty string, and callers must test for that
  // string.
  return dialog.exec() == QDialog::Accepted ? dialog.NomeAlimento() : QStringLiteral("-1");
}

}  // namespace ostrelina
