#pragma once
// Archives made to order for the restore tests (well-formed 7z archives
// whose contents a hostile or careless sender chose), and a database file
// damaged the way a process killed in the middle of a save leaves one.

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace ostrelina::testing {

struct ArchiveItem {
  ArchiveItem(std::string entryName, std::string content, unsigned entryType = AE_IFREG, std::string target = {})
      : name(std::move(entryName)), data(std::move(content)), type(entryType), link(std::move(target)) {}
  std::string name;
  std::string data;  // content of a regular file
  unsigned type;     // AE_IFREG, AE_IFLNK, AE_IFDIR
  std::string link;  // target of a symbolic link
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Writes a 7z archive holding `items` in order; false when libarchive fails.
inline bool Write7z(const std::string& path, const std::vector<ArchiveItem>& items) {
  archive* a = archive_write_new();
  bool ok = archive_write_set_format_7zip(a) == ARCHIVE_OK && archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  for (const ArchiveItem& item : items) {
    if (!ok) break;
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, item.name.c_str());
    archive_entry_set_filetype(e, item.type);
    archive_entry_set_perm(e, 0644);
    if (item.type == AE_IFLNK) archive_entry_set_symlink(e, item.link.c_str());
    archive_entry_set_size(e, item.type == AE_IFREG ? la_int64_t(item.data.size()) : 0);
    ok = archive_write_header(a, e) == ARCHIVE_OK;
    if (ok && item.type == AE_IFREG && !item.data.empty()) {
      ok = archive_write_data(a, item.data.data(), item.data.size()) == la_ssize_t(item.data.size());
    }
    archive_entry_free(e);
  }
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

// Marks one free page of a closed database file as in use in its first page
// inventory page, so that nothing reaches it: an orphan page, what the
// engine leaves when a process dies between allocating a page and linking
// it. Returns the page's number, or 0 when the file has no free page in
// the first inventory's range. (On-disk structure 12: the page size is at
// byte 16 of the header page; page 1 is the first inventory page, whose
// bitmap starts at byte 28 and has a bit set for each free page.)
inline std::uint32_t MakeOrphanPage(const std::string& file) {
  std::string bytes = ReadBytes(file);
  if (bytes.size() < 64) return 0;
  const std::uint32_t pageSize = std::uint8_t(bytes[16]) | (std::uint32_t(std::uint8_t(bytes[17])) << 8);
  if (pageSize < 1024 || bytes.size() < 2 * size_t(pageSize)) return 0;
  const std::uint32_t pages = std::uint32_t(bytes.size() / pageSize);
  const size_t bitmap = size_t(pageSize) + 28;
  for (std::uint32_t page = 2; page < pages && page < (pageSize - 28) * 8; ++page) {
    char& byte = bytes[bitmap + page / 8];
    const char bit = char(1 << (page % 8));
    if (byte & bit) {
      byte = char(byte & ~bit);
      WriteBytes(file, bytes);
      return page;
    }
  }
  return 0;
}

}  // namespace ostrelina::testing
