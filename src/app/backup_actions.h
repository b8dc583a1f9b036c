#pragma once
// The main window's "Cópia de segurança" and "Restaurar": the file dialogs,
// the question before a restore, the progress window (which can cancel
// until the new file is swapped in) and the messages. The work itself is
// the data layer's (data/database_backup.h, data/database_restore.h).

#include <QString>

class QWidget;

namespace ostrelina {

class Connection;

inline constexpr const char* kTituloDestinoBackup = "Selecione o local de destino do backup";
inline constexpr const char* kTituloArquivoRestauracao = "Selecione o arquivo de backup que deseja restaurar";
inline constexpr const char* kFiltroBackup = "Backup do Ostrelina (*.obk);;Arquivo 7z (*.7z)";
inline constexpr const char* kPerguntaRestauracao =
    "O Ostrelina irá sobrescrever o banco de dados atual. Os dados atuais serão substituídos. Aconselha-se fazer "
    "uma cópia de segurança antes de prosseguir.\n\nDeseja continuar a restauração?";
inline constexpr const char* kBackupGerado = "Arquivo de backup gerado com sucesso.";
inline constexpr const char* kFalhaBackup = "Não foi possível gerar o arquivo de backup.\nErro: ";
inline constexpr const char* kBackupRestaurado = "Arquivo de backup restaurado com sucesso.";
inline constexpr const char* kFalhaRestauracao = "Não foi possível restaurar o arquivo de backup.\nErro: ";

// Asks where to write the backup (proposing the default name in the
// person's documents folder) and writes it, the database staying open.
void BackUpFromWindow(QWidget* parent, Connection& conexao);

// Asks for the archive and for confirmation, then restores it: the
// connection is closed before the swap and opened again after, on the
// restored database or, after a failure, on the current one. True when the
// database was replaced; the program should then end, so that the next start
// checks and upgrades the restored database.
bool RestoreFromWindow(QWidget* parent, Connection& conexao);

}  // namespace ostrelina
