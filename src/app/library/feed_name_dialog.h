#pragma once
// `FeedNameDialog` ("Cadastrar alimento"): asks the name of a feed created
// from elsewhere (a formulated mixture saved as a feed, a pasture fraction
// changed by the person). It proposes the given name followed by the number
// of feeds whose name begins with it, and accepts only a name no other feed
// has, case ignored.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ostrelina {

class Connection;

class FeedNameDialog : public QDialog {
  Q_OBJECT
public:
  FeedNameDialog(Connection& conexao, const QString& proposed, QWidget* parent = nullptr);

  // The accepted name (after OK).
  QString NomeAlimento() const { return name_; }
  QLineEdit* Editor() const { return editor_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

private:
  Connection& conexao_;
  QLineEdit* editor_;
  QPushButton* ok_;
  QString name_;
};

// Shows the dialog modally: the accepted name, or "-1" when the person
// cancelled.
QString AskNewFeedName(Connection& conexao, const QString& proposed, QWidget* parent);

}  // namespace ostrelina
