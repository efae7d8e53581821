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
#ifndef SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_H_
#define SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_H_

#include <algorithm>
#include <cstddef>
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
    usable_ = true;
  }

  // Adds a row whose key arrived as `key` (a number when `number`).
  void Add(std::string_view key, bool number, const Answer& answer) {
    if (number) has_numbers_ = true;
    if (!number && blank_padded_) key = key.substr(0, key.find_last_not_of(' ') + 1);
    if (key.empty()) return;  // a CHAR of blanks equals no person (an empty one binds NULL)
    Entry entry;
    if (!entry.key.AssignIfFits(key)) return;
    entry.answer = answer;
    entries_.push_back(entry);
  }

  // Ends the reading: sorts the rows by key and folds the rows of a key.
  void Finish() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key.view() < b.key.view(); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (kept > 0 && entries_[kept - 1].key.view() == entries_[i].key.view()) {
        entries_[kept - 1].rows = 2;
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

  LookupFind Find(std::string_view person, const Answer*& answer) const {
    answer = nullptr;
    if (!usable_) return LookupFind::kAsk;
    if (has_numbers_ && !IsPlainWholeNumber(person)) return LookupFind::kAsk;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), person,
                               [](const Entry& e, std::string_view p) { return e.key.view() < p; });
    if (it == entries_.end() || it->key.view() != person) return LookupFind::kNoRow;
    if (it->rows > 1) return LookupFind::kSeveral;
    answer = &it->answer;
    return LookupFind::kRow;
  }

 private:
  struct Entry {
    LookupKeyText key;
    int rows = 1;
    Answer answer;
  };
  std::vector<Entry> entries_;
  bool blank_padded_ = false;
  bool has_numbers_ = false;
  bool usable_ = false;
};

#endif  // SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_H_
