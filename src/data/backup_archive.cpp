#include "data/backup_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "common/sim_exceptions.h"
#include "common/work_progress.h"

namespace ostrelina {

namespace {

constexpr qint64 kChunk = 256 * 1024;

struct ReaderDeleter {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriterDeleter {
  void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

QString LibraryText(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? QString::fromUtf8(text) : QStringLiteral("erro desconhecido");
}

[[noreturn]] void Fail(const QString& message) { throw Exception(message.toStdString()); }

int Percent(qint64 done, qint64 total) { return total > 0 ? int(done * 100 / total) : 0; }

// A plain file name: no folder part, not "." or "..", nothing the
// operating system would read as a path.
bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':')) &&
         !name.contains(QChar(0));
}

}  // namespace

void WriteBackupArchive(const QString& file, const QString& entryName, const QString& archivePath,
                        WorkProgress* progress) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) Fail(QStringLiteral("Não foi possível ler \"%1\": %2").arg(file, in.errorString()));
  std::unique_ptr<archive, WriterDeleter> writer(archive_write_new());
  archive* a = writer.get();
  if (archive_write_set_format_7zip(a) != ARCHIVE_OK ||
      archive_write_set_format_option(a, "7zip", "compression", "lzma1") != ARCHIVE_OK ||
      archive_write_set_format_option(a, "7zip", "compression-level", "9") != ARCHIVE_OK ||
      archive_write_open_filename(a, QFile::encodeName(archivePath).constData()) != ARCHIVE_OK) {
    Fail(LibraryText(a));
  }
  std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
  const qint64 size = in.size();
  archive_entry_set_pathname_utf8(entry.get(), entryName.toUtf8().constData());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0600);
  archive_entry_set_size(entry.get(), size);
  archive_entry_set_mtime(entry.get(), QFileInfo(file).lastModified().toSecsSinceEpoch(), 0);
  if (archive_write_header(a, entry.get()) != ARCHIVE_OK) Fail(LibraryText(a));
  std::vector<char> buffer(kChunk);
  qint64 done = 0;
  for (;;) {
    if (progress != nullptr && progress->CancelRequested()) throw EAbort();
    const qint64 read = in.read(buffer.data(), qint64(buffer.size()));
    if (read < 0) Fail(QStringLiteral("Não foi possível ler \"%1\": %2").arg(file, in.errorString()));
    if (read == 0) break;
    if (archive_write_data(a, buffer.data(), size_t(read)) != read) Fail(LibraryText(a));
    done += read;
    if (progress != nullptr) progress->Report("Compactando a cópia", Percent(done, size), 100);
  }
  if (done != size) Fail(QStringLiteral("O arquivo \"%1\" mudou enquanto era compactado.").arg(file));
  // The 7z format writes its index at the end: only a clean close makes a
  // readable archive.
  if (archive_write_close(a) != ARCHIVE_OK) Fail(LibraryText(a));
}

QString ExtractBackupArchive(const QString& archivePath, const QString& destination, WorkProgress* progress) {
  std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
  archive* a = reader.get();
  archive_read_support_format_7zip(a);
  if (archive_read_open_filename(a, QFile::encodeName(archivePath).constData(), kChunk) != ARCHIVE_OK) {
    Fail(QStringLiteral("O arquivo não é uma cópia de segurança do Ostrelina ou está danificado: %1").arg(LibraryText(a)));
  }
  archive_entry* entry = nullptr;
  const int first = archive_read_next_header(a, &entry);
  if (first == ARCHIVE_EOF) Fail(QStringLiteral("A cópia de segurança está vazia."));
  if (first != ARCHIVE_OK && first != ARCHIVE_WARN) {
    Fail(QStringLiteral("O arquivo não é uma cópia de segurança do Ostrelina ou está danificado: %1").arg(LibraryText(a)));
  }
  const char* utf8 = archive_entry_pathname_utf8(entry);
  const QString name = utf8 != nullptr ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
  if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_symlink(entry) != nullptr ||
      archive_entry_hardlink(entry) != nullptr) {
    Fail(QStringLiteral("A cópia de segurança foi recusada: \"%1\" não é um arquivo comum (é uma pasta, um link ou um "
                        "dispositivo).")
             .arg(name));
  }
  if (!IsPlainName(name)) {
    Fail(QStringLiteral("A cópia de segurança foi recusada: o nome \"%1\" aponta para fora da pasta de restauração.")
             .arg(name));
  }
  const qint64 size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;

  QFile out(destination);
  if (!out.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
    Fail(QStringLiteral("Não foi possível criar \"%1\": %2").arg(destination, out.errorString()));
  }
  qint64 done = 0;
  for (;;) {
    if (progress != nullptr && progress->CancelRequested()) throw EAbort();
    const void* block = nullptr;
    size_t length = 0;
    la_int64_t offset = 0;
    const int r = archive_read_data_block(a, &block, &length, &offset);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
      Fail(QStringLiteral("A cópia de segurança está danificada ou incompleta: %1").arg(LibraryText(a)));
    }
    // Sparse blocks: the gap is zeros.
    if (offset != done && !out.seek(offset)) Fail(out.errorString());
    if (out.write(static_cast<const char*>(block), qint64(length)) != qint64(length)) {
      Fail(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(destination, out.errorString()));
    }
    done = offset + qint64(length);
    if (progress != nullptr) progress->Report("Descompactando a cópia", Percent(done, size), 100);
  }
  if (!out.flush()) Fail(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(destination, out.errorString()));
  if (size > 0 && out.size() != size) Fail(QStringLiteral("A cópia de segurança está incompleta."));
  out.close();
  entry = nullptr;
  const int next = archive_read_next_header(a, &entry);
  if (next != ARCHIVE_EOF) {
    Fail(next == ARCHIVE_OK || next == ARCHIVE_WARN
             ? QStringLiteral("A cópia de segurança foi recusada: ela contém mais de um arquivo.")
             : QStringLiteral("A cópia de segurança está danificada: %1").arg(LibraryText(a)));
  }
  return name;
}

}  // namespace ostrelina
