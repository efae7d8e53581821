// Staged interface files (see staged_files.h).
#include "runctl/staged_files.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/env.h"
#include "runctl/open_failure_text.h"
#include "runctl/run_state.h"

namespace {

struct StagedFile {
  std::string final_path;
  PutInPlace put_in_place;
  bool failed = false;  // a write or the close failed
  // A file that goes in place with others is written by many short calls
  // (the selective writers, once per control area): between them its handle
  // is kept open here rather than closed and opened again.
  std::unique_ptr<WritableFile> parked = nullptr;
  std::uint64_t size = 0;        // bytes appended since the file was created
  std::uint64_t generation = 0;  // which creation it is; 0: not created here
  // Reads back what the file holds for CopyWithinStaged, opened at the first
  // copy and kept for the next; closed before the file is created anew,
  // renamed or removed (Windows renames and removes no open file).
  std::unique_ptr<RandomAccessFile> reader = nullptr;
};

std::uint64_t g_generations = 0;

// The staged files of the running attempt, and which of them OutputFile is.
std::vector<StagedFile> g_staged;
StagedFile* g_open = nullptr;

// Why the last staged file could not be created or opened, for the log.
std::string g_open_failure;

StagedFile* Find(const char* final_path) {
  for (StagedFile& file : g_staged) {
    if (file.final_path == final_path) return &file;
  }
  return nullptr;
}

void RemovePath(const std::string& path) { CurrentEnv().RemoveFile(path); }

void CloseReader(StagedFile& file) { file.reader.reset(); }

bool Open(StagedFile& file, bool append) {
  if (file.parked != nullptr && !append) {
    file.parked->Close();  // emptied anyway
    file.parked.reset();
  }
  errno = 0;
  OutputFile = file.parked != nullptr ? std::move(file.parked)
                                      : CurrentEnv().OpenWritableFile(StagedPath(file.final_path.c_str()), append);
  const int error = errno;
  g_open = OutputFile != nullptr ? &file : nullptr;
  if (OutputFile == nullptr) g_open_failure = OpenFailureText(file.final_path, error);
  return OutputFile != nullptr;
}

// Puts the file's content on its storage device and closes it.
bool Sync(StagedFile& file) {
  CloseReader(file);
  std::unique_ptr<WritableFile> handle = std::move(file.parked);
  if (file.failed) return false;
  if (handle == nullptr) handle = CurrentEnv().OpenWritableFile(StagedPath(file.final_path.c_str()), true);
  if (handle == nullptr) return false;
  bool synced = handle->Sync();
  return handle->Close() && synced;
}

bool Rename(const StagedFile& file) {
  return CurrentEnv().RenameFile(StagedPath(file.final_path.c_str()), file.final_path);
}

void Forget(StagedFile* file) {
  CloseReader(*file);
  RemovePath(StagedPath(file->final_path.c_str()));
  g_staged.erase(g_staged.begin() + (file - g_staged.data()));
}

}  // namespace

std::string StagedPath(const char* final_path) { return std::string(final_path) + ".tmp"; }

bool CreateStagedFile(const char* final_path, PutInPlace put_in_place) {
  CloseStaged();
  RemovePath(final_path);
  // What still stands there (a directory, a file that could not be
  // deleted) would keep the file from being put in place: fail now, as
  // creating the file under its final name would have.
  if (CurrentEnv().KindOfPath(final_path) != PathKind::kNothing) {
    g_open_failure = OpenFailureText(final_path, 0);
    return false;
  }
  StagedFile* file = Find(final_path);
  if (file == nullptr) {
    g_staged.push_back(StagedFile{.final_path = final_path, .put_in_place = put_in_place});
    file = &g_staged.back();
  }
  CloseReader(*file);
  file->put_in_place = put_in_place;
  file->failed = false;
  file->size = 0;
  file->generation = ++g_generations;
  return Open(*file, false);
}

const std::string& StagedOpenFailure() { return g_open_failure; }

bool ReopenStagedFile(const char* final_path) {
  CloseStaged();
  StagedFile* file = Find(final_path);
  if (file == nullptr) {
    g_staged.push_back(StagedFile{.final_path = final_path, .put_in_place = PutInPlace::kAllTogether});
    file = &g_staged.back();
  }
  return Open(*file, true);
}

void WriteStaged(std::string_view data) {
  if (OutputFile == nullptr) return;
  bool written = OutputFile->Append(data);
  if (g_open == nullptr) return;
  if (written) {
    g_open->size += data.size();
  } else {
    g_open->failed = true;
  }
}

std::uint64_t StagedSize(const char* final_path) {
  const StagedFile* file = Find(final_path);
  return file != nullptr ? file->size : 0;
}

std::uint64_t StagedGeneration(const char* final_path) {
  const StagedFile* file = Find(final_path);
  return file != nullptr ? file->generation : 0;
}

void CopyWithinStaged(std::uint64_t offset, std::uint64_t length) {
  if (OutputFile == nullptr || g_open == nullptr) return;
  StagedFile& file = *g_open;
  bool ok = !file.failed && offset + length <= file.size && OutputFile->Flush();
  if (ok && file.reader == nullptr) file.reader = CurrentEnv().OpenRandomAccessFile(StagedPath(file.final_path.c_str()));
  ok = ok && file.reader != nullptr;
  static std::vector<char> buffer(64 * 1024);
  while (ok && length > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
    ok = file.reader->Read(offset, chunk, buffer.data());
    if (ok) WriteStaged(std::string_view(buffer.data(), chunk));
    offset += chunk;
    length -= chunk;
  }
  if (!ok) {
    file.failed = true;
    CloseReader(file);
  }
}

void CloseStaged() {
  if (OutputFile == nullptr) return;
  if (g_open != nullptr && g_open->put_in_place == PutInPlace::kAllTogether && !g_open->failed) {
    // Flushed, so that the file holds what was written; a close failure
    // shows when the file is put in place.
    if (!OutputFile->Flush()) g_open->failed = true;
    g_open->parked = std::move(OutputFile);
    g_open = nullptr;
    return;
  }
  if (!OutputFile->Close() && g_open != nullptr) g_open->failed = true;
  OutputFile.reset();
  g_open = nullptr;
}

bool FinishStagedFile(const char* final_path) {
  StagedFile* file = Find(final_path);
  if (file == nullptr) return false;
  if (file == g_open) CloseStaged();
  // A file that goes in place with others stays staged, failed or not, so
  // that its failure also fails their commit.
  if (file->put_in_place == PutInPlace::kAllTogether) return !file->failed;
  if (!file->failed && Sync(*file) && Rename(*file)) {
    g_staged.erase(g_staged.begin() + (file - g_staged.data()));
    return true;
  }
  Forget(file);
  return false;
}

bool CommitAllStagedFiles(std::string& failed_path) {
  CloseStaged();
  // Everything on disk first, so that a full disk stops the commit before
  // any file is in place.
  for (StagedFile& file : g_staged) {
    if (!Sync(file)) {
      failed_path = file.final_path;
      DiscardStagedFiles();
      return false;
    }
  }
  for (std::size_t i = 0; i < g_staged.size(); ++i) {
    if (!Rename(g_staged[i])) {
      // Take back what went in place already: all or none.
      failed_path = g_staged[i].final_path;
      for (std::size_t k = 0; k < i; ++k) RemovePath(g_staged[k].final_path);
      g_staged.erase(g_staged.begin(), g_staged.begin() + static_cast<std::ptrdiff_t>(i));
      DiscardStagedFiles();
      return false;
    }
  }
  g_staged.clear();
  return true;
}

void DiscardStagedFiles() {
  CloseStaged();
  for (StagedFile& file : g_staged) {
    if (file.parked != nullptr) file.parked->Close();
    file.parked.reset();
    CloseReader(file);
    RemovePath(StagedPath(file.final_path.c_str()));
  }
  g_staged.clear();
}
