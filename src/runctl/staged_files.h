// Staged interface files. The terminal software imports whatever file it
// finds under an interface file's name, so a file is written under a
// temporary name beside its final one and put in place only complete: a
// run that fails, is killed or finds the disk full leaves no file under the
// final name rather than a wrong one.
//
// A full export's file is put in place when its job finishes without
// failure (FinishStagedFile). The selective export's update files are
// written by many writer calls and put in place together when the whole
// export succeeded (CommitAllStagedFiles); between the writers' calls their
// handles stay open, so each is opened once per attempt. Whatever an attempt
// leaves staged is removed when it ends (DiscardStagedFiles).
#ifndef SSTRXK_RUNCTL_STAGED_FILES_H_
#define SSTRXK_RUNCTL_STAGED_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

// The temporary name of `final_path`: in the same directory, so that the
// rename that puts it in place is one step of the file system.
std::string StagedPath(const char* final_path);

// How a staged file gets to its final name.
enum class PutInPlace {
  kWhenFinished,  // by FinishStagedFile, when its job succeeds
  kAllTogether,   // by CommitAllStagedFiles
};

// Removes the file at `final_path` (a directory of that name is left alone)
// and creates its staged file anew as OutputFile. False when it cannot be
// created, or when something still stands under the final name.
bool CreateStagedFile(const char* final_path, PutInPlace put_in_place);

// Why the last CreateStagedFile or ReopenStagedFile failed, in words for
// the log ("Verzeichnis /x nicht vorhanden", "keine Schreibberechtigung in
// /x", or the system's own).
const std::string& StagedOpenFailure();

// Opens the staged file of `final_path` again, for appending, as OutputFile.
// False when it cannot be opened.
bool ReopenStagedFile(const char* final_path);

// Appends `data` to OutputFile; a failure is kept with the staged file.
void WriteStaged(std::string_view data);

// The bytes appended to the staged file of `final_path` since it was
// created, and which creation it is (a new number for every
// CreateStagedFile); both 0 when the file is not staged.
std::uint64_t StagedSize(const char* final_path);
std::uint64_t StagedGeneration(const char* final_path);

// Appends to OutputFile the `length` bytes at `offset` of its own staged
// file, which it wrote before; a failure is kept with the staged file.
void CopyWithinStaged(std::uint64_t offset, std::uint64_t length);

// Closes OutputFile; a failure is kept with the staged file.
void CloseStaged();

// After its job wrote it without failure: false when a write or close of
// `final_path`'s staged file failed, or, for a file put in place when
// finished, when it cannot be put on disk and renamed; such a file is
// removed. A file put in place with others stays staged either way, and its
// failure fails their commit too.
bool FinishStagedFile(const char* final_path);

// Puts every staged file in place: all on disk first, then renamed in the
// order they were created. False when one fails, whose final name then goes
// to `failed_path`; then none stays in place and every staged file is
// removed.
bool CommitAllStagedFiles(std::string& failed_path);

// Closes OutputFile and removes every staged file not put in place.
void DiscardStagedFiles();

#endif  // SSTRXK_RUNCTL_STAGED_FILES_H_
