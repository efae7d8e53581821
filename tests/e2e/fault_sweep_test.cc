// The fault sweep: every file type and the selective export on the sample
// database, run in this process with the fake environment (no real waits),
// once clean and then once for every database call of the clean run made to
// fail: that call only, and that call and every later one. The same for
// every write, sync and close of the interface files. Whatever fails, a run
// ends either with exit 0 and the clean run's files, byte for byte, or with
// exit 99 and no file under a final name. Never anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "db/embedded/embedded_backend.h"
#include "db/sql_runtime.h"
#include "install_tree.h"
#include "runctl/staged_files.h"

namespace fs = std::filesystem;

namespace {

// Hands every call to the embedded database and fails the chosen one,
// counting over the whole run, reconnects included.
CallFault g_fault;

// The status of a failed call: a lost connection, as a database restart
// or a network fault gives it.
constexpr long kFailure = -3113;

class SweepBackend : public sql::Backend {
 public:
  explicit SweepBackend(std::unique_ptr<sql::Backend> inner) : inner_(std::move(inner)) {}

  long Execute(std::string_view statement) override {
    return g_fault.Fails() ? kFailure : inner_->Execute(statement);
  }
  long Open(sql::CursorId cursor, std::string_view statement, std::span<const sql::Value> binds) override {
    return g_fault.Fails() ? kFailure : inner_->Open(cursor, statement, binds);
  }
  long Fetch(sql::CursorId cursor, std::vector<sql::Value>& row) override {
    return g_fault.Fails() ? kFailure : inner_->Fetch(cursor, row);
  }
  long Close(sql::CursorId cursor) override {
    long status = inner_->Close(cursor);  // the cursor is closed either way
    return g_fault.Fails() ? kFailure : status;
  }
  long SelectOne(std::string_view statement, std::span<const sql::Value> binds,
                 std::vector<sql::Value>& row) override {
    return g_fault.Fails() ? kFailure : inner_->SelectOne(statement, binds, row);
  }
  long Describe(std::string_view statement, bool single_row,
                std::vector<sql::ColumnDescription>& columns) override {
    return inner_->Describe(statement, single_row, columns);
  }
  std::string_view Message() const override { return inner_->Message(); }

 private:
  std::unique_ptr<sql::Backend> inner_;
};

// One export of the sweep: its type argument and the files it writes.
struct Export {
  const char* type;
  std::vector<const char*> files;  // one for a full export; the update files for the selective one
  bool selective = false;
};

void PrintTo(const Export& e, std::ostream* out) { *out << e.type; }

const std::vector<Export>& Exports() {
  static const std::vector<Export> kExports = {
      {"MND", {"mndstamm.imp"}},
      {"IDN", {"idstamm.imp"}},
      {"KST", {"kostenst.imp"}},
      {"FTG", {"feiertage.imp"}},
      {"MST", {"mitarbeiterstatus.imp"}},
      {"MDT", {"mitarbeiterdetail.imp"}},
      {"FCD", {"funktionscodes.imp"}},
      {"SLD", {"saldo.imp"}},
      {"20P", {"mgsst20p.imp"}},
      {"35P", {"mgsst35p.imp"}},
      {"41P", {"mgsst41p.imp"}},
      {"BKL", {"aswbkl.imp"}},
      {"DEMOKEY0000002",
       {"idstamm_upd.imp", "aswbkl_upd.imp", "mgsst20p_upd.imp", "mgsst35p_upd.imp", "mgsst41p_upd.imp"},
       true},
  };
  return kExports;
}

// A kind of file call the fake environment can fail.
struct FileCall {
  const char* name;
  CallFault InstallTree::*fault;
};

constexpr FileCall kWrite{"write", &InstallTree::append_fault};
constexpr FileCall kSync{"sync", &InstallTree::sync_fault};
constexpr FileCall kClose{"close", &InstallTree::close_fault};
constexpr FileCall kRename{"rename", &InstallTree::rename_fault};
constexpr FileCall kFileCalls[] = {kWrite, kSync, kClose, kRename};

void ClearFileFaults(InstallTree& tree) {
  for (const FileCall& call : kFileCalls) tree.*call.fault = CallFault();
}

bool IsLog(const std::string& path) { return fs::path(path).filename() == "sstrxk.log"; }

class FaultSweep : public ::testing::TestWithParam<Export> {
 protected:
  static void SetUpTestSuite() {
    tree_ = new InstallTree();
    std::string error;
    ASSERT_TRUE(tree_->LaySampleSite(SSTRXK_SAMPLE_DIR, &error)) << error;
    sql::SetConnectorForTesting([](const sql::ConnectRequest& request, std::unique_ptr<sql::Backend>& out) {
      std::unique_ptr<sql::Backend> inner;
      std::string_view target = request.target;
      if (target.starts_with("sqlite:")) target.remove_prefix(7);
      long status = embedded::OpenEmbeddedDatabase(target, inner);
      if (status == sql::kOk) out = std::make_unique<SweepBackend>(std::move(inner));
      return status;
    });
  }
  static void TearDownTestSuite() {
    sql::SetConnectorForTesting(nullptr);
    delete tree_;
    tree_ = nullptr;
  }

  static fs::path Transfer() { return tree_->root() / "transfer"; }

  // Runs the export with the faults as set; what it left, by file name
  // ("" for a file not there; a staged file left behind is a failure).
  int Run(const Export& e, std::map<std::string, std::string>& files) {
    for (const char* name : e.files) {
      fs::remove(Transfer() / name);
      fs::remove(StagedPath((Transfer() / name).string().c_str()));
    }
    fs::remove(tree_->log_file());
    std::string target = e.selective ? Transfer().string() : (Transfer() / e.files[0]).string();
    int code = tree_->RunInProcess({target, e.type}, "2024-06-17 09:00:00");
    files.clear();
    for (const char* name : e.files) {
      EXPECT_FALSE(fs::exists(StagedPath((Transfer() / name).string().c_str()))) << name << " left staged";
      files[name] = fs::exists(Transfer() / name) ? tree_->ReadFile(Transfer() / name) : "";
    }
    return code;
  }

  // Every test starts and ends without faults.
  void SetUp() override { ClearFaults(); }
  void TearDown() override { ClearFaults(); }
  static void ClearFaults() {
    g_fault = CallFault();
    ClearFileFaults(*tree_);
    tree_->fault_scope = nullptr;
  }

  // The files of a run without faults, which must succeed.
  std::map<std::string, std::string> CleanFiles(const Export& e) {
    std::map<std::string, std::string> clean;
    EXPECT_EQ(Run(e, clean), 0) << tree_->Log();
    return clean;
  }

  // The outcome of a faulty run: the clean files, or none at all.
  void ExpectCleanOrNothing(int code, const std::map<std::string, std::string>& files,
                            const std::map<std::string, std::string>& clean, const std::string& what) {
    if (code == 0) {
      EXPECT_EQ(files, clean) << what << ": exit 0 with other files than the clean run's";
      return;
    }
    EXPECT_EQ(code, 99) << what;
    for (const auto& [name, bytes] : files) {
      EXPECT_FALSE(fs::exists(Transfer() / name)) << what << ": exit 99 left " << name;
    }
  }

  static InstallTree* tree_;
};

InstallTree* FaultSweep::tree_ = nullptr;

TEST_P(FaultSweep, EveryDatabaseCallFailingOnceOrForGood) {
  const Export& e = GetParam();
  const std::map<std::string, std::string> clean = CleanFiles(e);
  ASSERT_FALSE(HasFailure());
  const long calls = g_fault.calls;
  ASSERT_GT(calls, 0);
  bool any_written = false;
  for (const auto& [name, bytes] : clean) any_written = any_written || !bytes.empty();
  EXPECT_TRUE(any_written) << "the sample database gives this export no records to protect";

  for (bool from_then_on : {false, true}) {
    for (long n = 1; n <= calls; ++n) {
      g_fault = CallFault{n, from_then_on, 0};
      std::map<std::string, std::string> files;
      int code = Run(e, files);
      ExpectCleanOrNothing(code, files, clean,
                           std::string(e.type) + ": call " + std::to_string(n) + (from_then_on ? " on" : " once"));
      if (HasFailure()) return;  // one broken case says enough
    }
  }
}

// Counts the calls of `calls` on the paths `scope` accepts in a clean run,
// then fails each of them once and from then on, handing every outcome to
// `expect` with a description of the case.
template <class Expect>
void SweepFileCalls(InstallTree& tree, const std::function<bool(const std::string&)>& scope,
                    std::initializer_list<FileCall> calls, Expect expect, const std::function<int()>& run) {
  ClearFileFaults(tree);
  tree.fault_scope = scope;
  ASSERT_EQ(run(), 0) << tree.Log();
  std::vector<long> counts;
  for (const FileCall& call : calls) counts.push_back((tree.*call.fault).calls);
  ASSERT_GT(counts[0], 0);
  std::size_t kind = 0;
  for (const FileCall& call : calls) {
    for (bool from_then_on : {false, true}) {
      for (long n = 1; n <= counts[kind]; ++n) {
        ClearFileFaults(tree);
        tree.*call.fault = CallFault{n, from_then_on, 0};
        const int code = run();
        expect(code, std::string(call.name) + " " + std::to_string(n) + (from_then_on ? " on" : " once"));
        if (::testing::Test::HasFailure()) return;
      }
    }
    ++kind;
  }
}

// Writes, syncs, closes and renames of the interface files: the run ends
// with the clean run's files or with none.
TEST_P(FaultSweep, EveryFileWriteSyncCloseAndRenameFailingOnceOrForGood) {
  const Export& e = GetParam();
  const std::map<std::string, std::string> clean = CleanFiles(e);
  std::map<std::string, std::string> files;
  SweepFileCalls(
      *tree_, [](const std::string& path) { return !IsLog(path); }, {kWrite, kSync, kClose, kRename},
      [&](int code, const std::string& what) { ExpectCleanOrNothing(code, files, clean, e.type + (": " + what)); },
      [&] { return Run(e, files); });
}

// The run log's writes: a log that cannot be written changes nothing of the
// run's outcome (exit code and files are the clean run's); standard error
// says so and gets the lines instead.
TEST_P(FaultSweep, EveryLogWriteFailingOnceOrForGoodLeavesTheOutcomeAlone) {
  const Export& e = GetParam();
  const std::map<std::string, std::string> clean = CleanFiles(e);
  std::map<std::string, std::string> files;
  SweepFileCalls(
      *tree_, IsLog, {kWrite, kClose},
      [&](int code, const std::string& what) {
        EXPECT_EQ(code, 0) << e.type << ": log " << what;
        EXPECT_EQ(files, clean) << e.type << ": log " << what;
        EXPECT_NE(tree_->errors.find("kann nicht geschrieben werden (Schreiben fehlgeschlagen)"), std::string::npos)
            << e.type << ": log " << what << ": " << tree_->errors;
      },
      [&] { return Run(e, files); });
}

INSTANTIATE_TEST_SUITE_P(SampleDatabase, FaultSweep, ::testing::ValuesIn(Exports()),
                         [](const ::testing::TestParamInfo<Export>& p) {
                           return p.param.selective ? std::string("Selective") : "Type" + std::string(p.param.type);
                         });

}  // namespace
