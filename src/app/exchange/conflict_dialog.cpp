#include "app/exchange/conflict_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ostrelina {

ConflictDialog::ConflictDialog(const ImportConflict& conflict, std::function<bool(const QString&)> nameTaken,
                               QWidget* parent)
    : QDialog(parent), name_taken_(std::move(nameTaken)) {
  setObjectName(QStringLiteral("frmValidacaoRegistros"));
  setWindowTitle(QStringLiteral("Validação de Registros"));
  auto* mensagem = new QLabel(conflict.Message, this);
  mensagem->setWordWrap(true);

  // The package's record beside the existing one, field by field.
  QStringList fields = conflict.Incoming.keys();
  for (const QString& f : conflict.Existing.keys()) {
    if (!fields.contains(f)) fields << f;
  }
  campos_ = new QTableWidget(static_cast<int>(fields.size()), 3, this);
  campos_->setObjectName(QStringLiteral("grdCampos"));
  campos_->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Registro importado"),
                                      QStringLiteral("Registro existente")});
  campos_->verticalHeader()->hide();
  campos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int i = 0; i < fields.size(); ++i) {
    campos_->setItem(i, 0, new QTableWidgetItem(fields[i]));
    campos_->setItem(i, 1, new QTableWidgetItem(conflict.Incoming.value(fields[i])));
    campos_->setItem(i, 2, new QTableWidgetItem(conflict.Existing.value(fields[i])));
  }
  campos_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

  auto* pergunta = new QLabel(QStringLiteral("O que deseja fazer?"), this);
  manter_ = new QRadioButton(QStringLiteral("Manter registro existente (recomendado)"), this);
  manter_->setObjectName(QStringLiteral("rbManter"));
  importar_ = new QRadioButton(QStringLiteral("Realizar a importação do registro"), this);
  importar_->setObjectName(QStringLiteral("rbImportar"));
  ignorar_ = new QRadioButton(QStringLiteral("Não importar este registro"), this);
  ignorar_->setObjectName(QStringLiteral("rbIgnorar"));
  nome_ = new QLineEdit(conflict.SuggestedName, this);
  nome_->setObjectName(QStringLiteral("edtNovoNome"));
  problema_ = new QLabel(QString(conflict.Problem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
  problema_->setObjectName(QStringLiteral("lblProblema"));
  problema_->setStyleSheet(QStringLiteral("color: #b00020"));
  problema_->setWordWrap(true);
  // Two text lines are reserved so the layout does not jump when accept() later writes a message
  // here.
  problema_->setMinimumHeight(2 * problema_->fontMetrics().lineSpacing() + 4);
  aplicar_todos_ = new QCheckBox(QStringLiteral("Aplicar a todos"), this);
  aplicar_todos_->setObjectName(QStringLiteral("chkAplicarTodos"));

  // Keeping the existing record is the default. A NewCopyOnly conflict instead forces the import
  // choice and locks the other two out, so Answer() can only return NewCopy.
  manter_->setChecked(true);
  if (conflict.NewCopyOnly) {
    // A diet after a feed came in under a new name is another diet.
    importar_->setChecked(true);
    manter_->setEnabled(false);
    ignorar_->setEnabled(false);
  }
  // The name box is editable only while the import choice is checked; it is set once here and then
  // kept in step by the toggled signal.
  nome_->setEnabled(importar_->isChecked());
  connect(importar_, &QRadioButton::toggled, nome_, &QLineEdit::setEnabled);

  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar importação"));
  connect(botoes, &QDialogButtonBox::accepted, this, &ConflictDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &ConflictDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mensagem);
  layout->addWidget(campos_, 1);
  layout->addWidget(pergunta);
  layout->addWidget(manter_);
  layout->addWidget(importar_);
  layout->addWidget(nome_);
  layout->addWidget(ignorar_);
  layout->addWidget(problema_);
  layout->addWidget(aplicar_todos_);
  layout->addWidget(botoes);
  campos_->setMinimumHeight(120);
  resize(560, 480);
}

ConflictAnswer ConflictDialog::Answer() const {
  // The name is trimmed just as accept() trimmed it when checking, so the returned name is the one
  // that passed validation. Reuse is the fallback when neither of the other two choices is
  // checked.
  if (importar_->isChecked()) return {ConflictChoice::NewCopy, nome_->text().trimmed()};
  if (ignorar_->isChecked()) return {ConflictChoice::Skip, QString()};
  return {ConflictChoice::Reuse, QString()};
}

bool ConflictDialog::ApplyToAll() const { return aplicar_todos_->isChecked(); }

// Only the import choice needs validation; keep and skip close at once. name_taken_ may be an
// empty function, in which case only the non-empty rule applies.
void ConflictDialog::accept() {
  if (importar_->isChecked()) {
    const QString name = nome_->text().trimmed();
    if (name.isEmpty()) {
      problema_->setText(QStringLiteral("O nome do registro deve ser informado."));
      return;
    }
    if (name_taken_ && name_taken_(name)) {
      problema_->setText(
          QStringLiteral("Já existe um registro cadastro com o nome informado.\nPorfavor, informe outro nome."));
      return;
    }
  }
  QDialog::accept();
}

}  // namespace ostrelina
