// A client's lookup table in memory: the rows a per-person lookup would
// find, read for all persons of the client by one statement, so that a
// client costs a handful of round trips to the database instead of one per
// person and lookup.
//
// The table answers a person only where it is certain to answer as the
// database would have answered the single-row read, which compares the
// key column with the person bound as a text:
// - a key that arrived as a text equals the person when the texts are the
//   same; a CHAR column's key (blank-padded, as the database describes the
//   column) when they are the same but for the padding, as Oracle compares
//   a CHAR column with a text bound as CHAR;
// - a key that arrived as a number equals the person's text read as a
//   number. Where the table holds such keys, a person whose text is not a
//   plain whole number (a leading zero, a sign, blanks, letters) is left to
//   the single-row read: the database compares it by its value or fails
//   with -1722, and the table does not decide which;
// - for a person with several rows the table says so and keeps none of
//   them: which row the single-row read takes is the database's choice.
//
// A covering table (StartCovering) is read for some persons only, by a
// statement that joins them to the lookup's table: it holds each of those
// persons, with its rows or with none, and leaves every other person to the
// single-row read.
#ifndef SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_H_
#define SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"

// What the table says of a person.
enum class LookupFind {
  kRow,      // exactly one row: the answer
  kNoRow,    // no row: the single-row read finds none
  kSeveral,  // two rows or more: the single-row read decides which counts
  kAsk,      // the single-row read must decide
};

// True for a column type as the database describes it ("CHAR(8)") whose
// values are blank-padded to their width.
bool IsBlankPaddedType(std::string_view type);

// True for a column type as the database describes it ("VARCHAR(8)",
// "TEXT") whose values are texts compared as they are, without padding.
bool IsUnpaddedTextType(std::string_view type);

// True for "0" and for digits without a leading zero: a text that reads as
// a number in one way only, which a number's key text shows as it is.
bool IsPlainWholeNumber(std::string_view text);

// A key as the table holds it: the longest person number, 8 characters. A
// key longer than that, once a CHAR key's padding is taken off, can equal
// no person.
using LookupKeyText = FixedText<9>;

// The table of one lookup for one client. `Answer` holds what the
// single-row read fetches of a row.
template <class Answer>
class ClientLookup {
 public:
  // Starts a table whose key column is blank-padded (IsBlankPaddedType).
  void Start(bool blank_padded) {
    entries_.clear();
    blank_padded_ = blank_padded;
    has_numbers_ = false;
    covering_ = false;
    max_entries_ = SIZE_MAX;
    usable_ = true;
  }

  // Starts a covering table of at most `max_entries` rows; one that would
  // hold more is abandoned.
  void StartCovering(std::size_t max_entries) {
    Start(false);
    covering_ = true;
    max_entries_ = max_entries;
  }

  // Adds a row whose key arrived as `key` (a number when `number`).
  void Add(std::string_view key, bool number, const Answer& answer) {
    if (number) has_numbers_ = true;
    if (!number && blank_padded_) key = key.substr(0, key.find_last_not_of(' ') + 1);
    AddEntry(key, 1, answer);
  }

  // Adds a covered person as the join delivered it: with one of its rows
  // (`answer`), or, where the join found none, without a row.
  void AddCovered(std::string_view person, bool has_row, const Answer& answer) {
    AddEntry(person, has_row ? 1 : 0, has_row ? answer : Answer());
  }

  // Ends the reading: sorts the rows by key and folds the rows of a key.
  void Finish() {
    if (!usable_) return;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key.view() < b.key.view(); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (kept > 0 && entries_[kept - 1].key.view() == entries_[i].key.view()) {
        Entry& folded = entries_[kept - 1];
        // A person both with and without rows is one the join saw twice
        // in ways the table cannot reconcile.
        folded.rows = folded.rows > 0 && entries_[i].rows > 0 ? 2 : kUnsure;
        continue;
      }
      entries_[kept++] = entries_[i];
    }
    entries_.resize(kept);
    entries_.shrink_to_fit();
  }

  // The table could not be read: every person is left to the single-row
  // read.
  void Abandon() {
    std::vector<Entry>().swap(entries_);
    usable_ = false;
  }

  bool usable() const { return usable_; }
  std::size_t size() const { return entries_.size(); }

  LookupFind Find(std::string_view person, const Answer*& answer) const {
    answer = nullptr;
    if (!usable_) return LookupFind::kAsk;
    if (has_numbers_ && !IsPlainWholeNumber(person)) return LookupFind::kAsk;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), person,
                               [](const Entry& e, std::string_view p) { return e.key.view() < p; });
    if (it == entries_.end() || it->key.view() != person)
      return covering_ ? LookupFind::kAsk : LookupFind::kNoRow;
    if (it->rows == kUnsure) return LookupFind::kAsk;
    if (it->rows == 0) return LookupFind::kNoRow;
    if (it->rows > 1) return LookupFind::kSeveral;
    answer = &it->answer;
    return LookupFind::kRow;
  }

 private:
  static constexpr int kUnsure = -1;  // rows: left to the single-row read

  struct Entry {
    LookupKeyText key;
    int rows = 1;  // 0 (a covered person without a row), 1, 2 for several, or kUnsure
    Answer answer;
  };

  void AddEntry(std::string_view key, int rows, const Answer& answer) {
    if (!usable_) return;
    if (key.empty()) return;  // equals no person (an empty one binds NULL)
    Entry entry;
    if (!entry.key.AssignIfFits(key)) return;
    if (entries_.size() >= max_entries_) {
      Abandon();
      return;
    }
    entry.rows = rows;
    entry.answer = answer;
    entries_.push_back(entry);
  }

  std::vector<Entry> entries_;
  bool blank_padded_ = false;
  bool has_numbers_ = false;
  bool covering_ = false;
  std::size_t max_entries_ = SIZE_MAX;
  bool usable_ = false;
};

#endif  // SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_H_
