// Output files and stdout of ostrelina-cli against targets that are not a
// plain file in a roomy folder: devices, if_os_, links, folders, a person's
// own "<name>.tmp", a full disk, one file named by two options. The target
// keeps its kind, nothing is left half-written, and the exit status says
// what happened.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/run_program.h"

namespace ostrelina {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::RunCli;
using testing::RunCliWithStdout;

std::string Example(const std::string& relative) { return std::string(OSTRELINA_EXAMPLES_DIR) + "/" + relative; }

const std::string kFeedlot = Example("scenarios/terminacao-confinamento.json");

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// What lies at a path, without following a last link.
std::string KindAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISREG(st.st_mode)) return "regular";
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISCHR(st.st_mode)) return "character device";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  return "other";
}

// A fresh folder of the test's own, removed afterwards.
class Folder {
public:
  Folder() {
    std::string pattern = ::testing::TempDir() + "output-files-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }
  // Names in the folder, staging files (hidden names) included.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  std::string path_;
};

// A tmpfs of 16 KB mounted for the test, where a series (tens of KB) cannot
// fit: a full disk. Empty Path() when this system does not let the test
// mount one.
class FullDisk {
public:
  FullDisk() {
    if (::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=16k") == 0) mounted_ = true;
  }
  ~FullDisk() {
    if (mounted_) ::umount(folder_.Path().c_str());
  }
  bool Mounted() const { return mounted_; }
  const Folder& At() const { return folder_; }

private:
  Folder folder_;
  bool mounted_ = false;
};

// Reads a FIFO to its end on a thread of its own while the program writes it.
class FifoReader {
public:
  explicit FifoReader(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_RDONLY);
      if (fd < 0) return;
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text_.append(buffer, static_cast<size_t>(n));
      ::close(fd);
    });
  }
  // Everything read; unblocks the reader first if the program never opened
  // the FIFO.
  std::string Finish() {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    thread_.join();
    return text_;
  }
  ~FifoReader() {
    if (thread_.joinable()) Finish();
  }

private:
  std::string path_;
  std::string text_;
  std::thread thread_;
};

// The daily series of the feedlot example, as a plain file receives it.
const std::string& ExpectedSeries() {
  static const std::string text = [] {
    Folder folder;
    const ProgramResult r = RunCli({"run-file", kFeedlot, "--series", folder / "series.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadFile(folder / "series.txt");
  }();
  return text;
}

TEST(CliOutputFiles, HostileTargetsKeepTheirKindAndAreWrittenWholeOrNotAtAll) {
  ASSERT_GT(ExpectedSeries().size(), 16u * 1024) << "the full-disk case needs a series larger than the disk";
  struct Case {
    const char* what;
    // Sets the folder up and gives the output options.
    std::function<std::vector<std::string>(const Folder&)> prepare;
    int exitCode;
    std::function<void(const Folder&, const ProgramResult&)> check;
  };
  const std::vector<Case> cases = {
      {"a missing file is created",
       [](const Folder&) -> std::vector<std::string> { return {"--series", "series.txt"}; }, 0,
       [](const Folder& f, const ProgramResult&) {
         EXPECT_EQ(ReadFile(f / "series.txt"), ExpectedSeries());
         EXPECT_EQ(f.Entries(), std::vector<std::string>({"series.txt"}));
       }},
      {"a regular file is replaced and keeps its permissions",
       [](const Folder& f) -> std::vector<std::string> {
         WriteFile(f / "series.txt", "old");
         ::chmod((f / "series.txt").c_str(), 0640);
         return {"--series", "series.txt"};
       },
       0,
       [](const Folder& f, const ProgramResult&) {
         EXPECT_EQ(ReadFile(f / "series.txt"), ExpectedSeries());
         struct stat st {};
         ::stat((f / "series.txt").c_str(), &st);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
       }},
      {"a person's own .tmp beside the target is left alone",
       [](const Folder& f) -> std::vector<std::string> {
         WriteFile(f / "series.txt.tmp", "mine");
         return {"--series", "series.txt"};
       },
       0,
       [](const Folder& f, const ProgramResult&) {
         EXPECT_EQ(ReadFile(f / "series.txt.tmp"), "mine");
         EXPECT_EQ(ReadFile(f / "series.txt"), ExpectedSeries());
         EXPECT_EQ(f.Entries(), std::vector<std::string>({"series.txt", "series.txt.tmp"}));
       }},
      {"a link is followed and stays a link",
       [](const Folder& f) -> std::vector<std::string> {
         WriteFile(f / "real.txt", "old");
         fs::create_symlink("real.txt", f / "link.txt");
         return {"--series", "link.txt"};
       },
       0,
       [](const Folder& f, const ProgramResult&) {
         EXPECT_EQ(KindAt(f / "link.txt"), "link");
         EXPECT_EQ(fs::read_symlink(f / "link.txt"), "real.txt");
         EXPECT_EQ(ReadFile(f / "real.txt"), ExpectedSeries());
       }},
      {"a link to a file not there yet creates that file",
       [](const Folder& f) -> std::vector<std::string> {
         fs::create_symlink("new.txt", f / "link.txt");
         return {"--series", "link.txt"};
       },
       0,
       [](const Folder& f, const ProgramResult&) {
         EXPECT_EQ(KindAt(f / "link.txt"), "link");
         EXPECT_EQ(KindAt(f / "new.txt"), "regular");
         EXPECT_EQ(ReadFile(f / "new.txt"), ExpectedSeries());
       }},
      {"a device is written through",
       [](const Folder&) -> std::vector<std::string> { return {"--series", "/dev/null"}; }, 0,
       [](const Folder& f, const ProgramResult&) {
         EXPECT_EQ(KindAt("/dev/null"), "character device");
         EXPECT_TRUE(f.Entries().empty());
       }},
      {"a full device fails and shows no results",
       [](const Folder&) -> std::vector<std::string> { return {"--series", "/dev/full"}; }, 1,
       [](const Folder& f, const ProgramResult& r) {
         EXPECT_EQ(KindAt("/dev/full"), "character device");
         EXPECT_NE(r.err.find("\"/dev/full\""), std::string::npos) << r.err;
         EXPECT_TRUE(r.out.empty());
         EXPECT_TRUE(f.Entries().empty());
       }},
      {"a good file is not put in place when another output fails",
       [](const Folder&) -> std::vector<std::string> {
         return {"--series", "series.txt", "--state", "/dev/full"};
       },
       1,
       [](const Folder& f, const ProgramResult& r) {
         EXPECT_TRUE(f.Entries().empty());
         EXPECT_TRUE(r.out.empty());
       }},
      {"a folder is refused by option",
       [](const Folder& f) -> std::vector<std::string> {
         fs::create_directory(f / "dir");
         return {"--state", "dir"};
       },
       1,
       [](const Folder& f, const ProgramResult& r) {
         EXPECT_EQ(KindAt(f / "dir"), "folder");
         EXPECT_TRUE(fs::is_empty(f / "dir"));
         EXPECT_NE(r.err.find("--state"), std::string::npos) << r.err;
         EXPECT_TRUE(r.out.empty());
       }},
      {"one file named by two options is refused",
       [](const Folder&) -> std::vector<std::string> { return {"--series", "same.txt", "--state", "./same.txt"}; },
       1,
       [](const Folder& f, const ProgramResult& r) {
         EXPECT_TRUE(f.Entries().empty());
         EXPECT_NE(r.err.find("--series"), std::string::npos) << r.err;
         EXPECT_NE(r.err.find("--state"), std::string::npos) << r.err;
       }},
      {"one file named by two options through a link is refused",
       [](const Folder& f) -> std::vector<std::string> {
         WriteFile(f / "real.txt", "old");
         fs::create_symlink("real.txt", f / "link.txt");
         return {"--series", "link.txt", "--state", "real.txt"};
       },
       1,
       [](const Folder& f, const ProgramResult&) { EXPECT_EQ(ReadFile(f / "real.txt"), "old"); }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    std::vector<std::string> args = {"run-file", kFeedlot};
    for (std::string option : c.prepare(folder)) {
      // Relative names are the folder's.
      args.push_back(option.rfind("--", 0) == 0 || option[0] == '/' ? option : folder / option);
    }
    const ProgramResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    c.check(folder, result);
    for (const std::string& name : folder.Entries()) EXPECT_NE(name[0], '.') << "staging file left: " << name;
  }
}

TEST(CliOutputFiles, AFifoReceivesTheOutputAndStaysAFifo) {
  const Folder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  FifoReader reader(folder / "pipe");
  const ProgramResult result = RunCli({"run-file", kFeedlot, "--series", folder / "pipe"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(reader.Finish(), ExpectedSeries());
  EXPECT_EQ(KindAt(folder / "pipe"), "fifo");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>({"pipe"}));
}

TEST(CliOutputFiles, AFullDiskLeavesTheOldFileWhole) {
  const FullDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "this system does not let the test mount a small tmpfs";
  const Folder& folder = disk.At();
  WriteFile(folder / "series.txt", "old");
  const ProgramResult result = RunCli({"run-file", kFeedlot, "--json", "--series", folder / "series.txt"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("series.txt"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty());
  EXPECT_EQ(ReadFile(folder / "series.txt"), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>({"series.txt"}));
}

TEST(CliOutputFiles, EveryCommandFailsWhenStdoutIsFull) {
  const std::vector<std::vector<std::string>> commands = {
      {"run-file", kFeedlot},
      {"run-file", kFeedlot, "--json"},
      {"formulate-file", Example("diets/suplemento-proteico-seca.json")},
      {"tdn-sweep-file", Example("diets/curva-ndt-confinamento.json"), "--json"},
      {"requirements", "--weight", "350", "--mature-weight", "550", "--gain", "1", "--tdn", "70"},
      {"estimate-growth", Example("growth/marandu-campo-grande.json")},
      {"catalogue"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + (args.size() > 2 ? " " + args.back() : ""));
    const ProgramResult result = RunCliWithStdout(args, "/dev/full");
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("saída padrão"), std::string::npos) << result.err;
  }
}

TEST(CliOutputFiles, TheLinearProgramIsCheckedToItsLastByte) {
  const Folder folder;
  const std::string diet = Example("diets/suplemento-proteico-seca.json");
  const ProgramResult full = RunCli({"formulate-file", diet, "--lp", "/dev/full", "--report", folder / "r.txt"});
  EXPECT_EQ(full.exitCode, 1) << full.err;
  EXPECT_TRUE(full.out.empty());
  EXPECT_TRUE(folder.Entries().empty());

  const ProgramResult written = RunCli({"formulate-file", diet, "--lp", folder / "d.lp", "--report", folder / "r.txt"});
  ASSERT_EQ(written.exitCode, 0) << written.err;
  const std::string lp = ReadFile(folder / "d.lp");
  EXPECT_NE(lp.find("/* Objective function */"), std::string::npos) << lp.substr(0, 200);
  EXPECT_NE(lp.find("min:"), std::string::npos);
  EXPECT_FALSE(ReadFile(folder / "r.txt").empty());
}

// A name with an escape sequence and a line break (as a database or a file
// may hold) must neither recolour the terminal nor draw a row of its own in
// a table; JSON carries it escaped, as given.
TEST(CliTables, ControlCharactersOfNamesStayOutOfTablesAndInJson) {
  std::ifstream in(Example("diets/suplemento-proteico-seca.json"));
  nlohmann::json diet = nlohmann::json::parse(in);
  const std::string hostile = "Milho\x1b[2J\nFalso  100,0";
  diet["name"] = hostile;
  diet["feeds"][0]["name"] = hostile;
  const Folder folder;
  WriteFile(folder / "diet.json", diet.dump());

  const ProgramResult table = RunCli({"formulate-file", folder / "diet.json"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(table.out.find("\nFalso"), std::string::npos) << "a name broke its line";
  EXPECT_NE(table.out.find("Milho[2JFalso"), std::string::npos) << table.out.substr(0, 400);

  const ProgramResult json = RunCli({"formulate-file", folder / "diet.json", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\\u001b[2J\\n"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(json.out)["ingredients"][0]["name"], hostile);
}

}  // namespace
}  // namespace ostrelina
