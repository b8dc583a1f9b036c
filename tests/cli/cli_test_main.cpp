// The programs these tests start keep the engine's lock and shared-memory
// files in a folder of this run: a process killed elsewhere can leave files
// behind that a later database with the same file identity would map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "ostrelina-cli-tests-XXXXXX").string();
  const bool own = ::mkdtemp(folder.data()) != nullptr;
  if (own && std::getenv("FIREBIRD_LOCK") == nullptr) ::setenv("FIREBIRD_LOCK", folder.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (own) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  return result;
}
