// The fault sweep: every file type and the selective export on the sample
// database, run in this process with the fake environment (no real waits),
// once clean and then once for every database call of the clean run made to
// fail: that call only, and that call and every later one. The same for
// every write, sync and close of the interface files. Whatever fails, a run
// ends either with exit 0 and the clean run's files, byte for byte, or with
// exit 99 and no file under a final name. Never anything else.
#include <gtest/gtest.h>

#include <filesystem>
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
  std::map<std::string, std::string> clean;
  g_fault = CallFault();
  tree_->append_fault = tree_->sync_fault = tree_->close_fault = CallFault();
  ASSERT_EQ(Run(e, clean), 0) << tree_->Log();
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
  g_fault = CallFault();
}

TEST_P(FaultSweep, EveryWriteSyncAndCloseFailingOnceOrForGood) {
  const Export& e = GetParam();
  std::map<std::string, std::string> clean;
  g_fault = CallFault();
  tree_->append_fault = tree_->sync_fault = tree_->close_fault = CallFault();
  ASSERT_EQ(Run(e, clean), 0) << tree_->Log();
  const long counts[] = {tree_->append_fault.calls, tree_->sync_fault.calls, tree_->close_fault.calls};
  const char* kinds[] = {"write", "sync", "close"};
  ASSERT_GT(counts[0], 0);

  for (int kind = 0; kind < 3; ++kind) {
    for (bool from_then_on : {false, true}) {
      for (long n = 1; n <= counts[kind]; ++n) {
        tree_->append_fault = tree_->sync_fault = tree_->close_fault = CallFault();
        CallFault& fault = kind == 0 ? tree_->append_fault : kind == 1 ? tree_->sync_fault : tree_->close_fault;
        fault.at = n;
        fault.from_then_on = from_then_on;
        std::map<std::string, std::string> files;
        int code = Run(e, files);
        ExpectCleanOrNothing(code, files, clean,
                             std::string(e.type) + ": " + kinds[kind] + " " + std::to_string(n) +
                                 (from_then_on ? " on" : " once"));
        if (HasFailure()) return;
      }
    }
  }
  tree_->append_fault = tree_->sync_fault = tree_->close_fault = CallFault();
}

INSTANTIATE_TEST_SUITE_P(SampleDatabase, FaultSweep, ::testing::ValuesIn(Exports()),
                         [](const ::testing::TestParamInfo<Export>& p) {
                           return p.param.selective ? std::string("Selective") : "Type" + std::string(p.param.type);
                         });

}  // namespace
