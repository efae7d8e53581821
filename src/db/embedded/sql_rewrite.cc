// Token-level rewriting of Oracle statement texts (see sql_rewrite.h). The
// text is tokenized once; five passes then work on the token list, each
// producing a new one: qualifiers that name the connection's own databases,
// single words and operators, trunc of a date, concatenation chains, and
// comparisons. Parentheses are matched on the token list, so a pass can step
// over a whole parenthesised group or descend into it.
#include "db/embedded/sql_rewrite.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <utility>

#include "db/embedded/oracle_functions.h"

namespace embedded {
namespace {

using Tokens = std::vector<Token>;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool IsSignificant(const Token& t) { return t.kind != TokenKind::kSpace && t.kind != TokenKind::kComment; }
bool IsOp(const Token& t, std::string_view op) { return t.kind == TokenKind::kOperator && t.text == op; }
bool IsName(const Token& t) {
  return t.kind == TokenKind::kIdentifier || t.kind == TokenKind::kQuotedIdentifier;
}


// Keywords that end a comparison operand and that never start a primary
// expression (nor name a function before "(").
bool IsClauseWord(const Token& t) {
  static const std::set<std::string, std::less<>> kWords = {
      "ALL",    "AND",   "AS",     "ASC",     "BETWEEN", "BY",     "CASE",   "CROSS",     "DESC",
      "DISTINCT", "ELSE", "END",   "ESCAPE",  "EXCEPT",  "EXISTS", "FROM",   "FULL",      "GROUP",
      "HAVING", "IN",    "INNER",  "INTERSECT", "INTO",  "IS",     "JOIN",   "LEFT",      "LIKE",
      "LIMIT",  "MINUS", "NATURAL", "NOT",    "OFFSET",  "ON",     "OR",     "ORDER",     "OUTER",
      "RIGHT",  "SELECT", "SET",   "THEN",    "UNION",   "USING",  "VALUES", "WHEN",      "WHERE",
  };
  return t.kind == TokenKind::kIdentifier && kWords.count(UpperAscii(t.text)) > 0;
}

bool IsComparison(const Token& t) {
  if (t.kind != TokenKind::kOperator) return false;
  return t.text == "=" || t.text == "==" || t.text == "<>" || t.text == "!=" || t.text == "<" ||
         t.text == "<=" || t.text == ">" || t.text == ">=";
}

bool IsArithmetic(const Token& t) {
  return IsOp(t, "+") || IsOp(t, "-") || IsOp(t, "*") || IsOp(t, "/");
}

std::size_t NextSignificant(const Tokens& t, std::size_t i, std::size_t end) {
  while (i < end && !IsSignificant(t[i])) ++i;
  return i;
}

std::size_t PreviousSignificant(const Tokens& t, std::size_t i) {
  while (i > 0) {
    --i;
    if (IsSignificant(t[i])) return i;
  }
  return kNone;
}

// For every "(" the index of its ")" and the other way round; kNone for an
// unbalanced one.
std::vector<std::size_t> MatchParentheses(const Tokens& t) {
  std::vector<std::size_t> match(t.size(), kNone);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (IsOp(t[i], "(")) {
      open.push_back(i);
    } else if (IsOp(t[i], ")") && !open.empty()) {
      match[i] = open.back();
      match[open.back()] = i;
      open.pop_back();
    }
  }
  return match;
}

std::string Join(const Tokens& t) {
  std::string out;
  for (const Token& k : t) out += k.text;
  return out;
}

std::string NameOf(const Token& t) {
  if (t.kind != TokenKind::kQuotedIdentifier) return t.text;
  std::string name;
  for (std::size_t i = 1; i + 1 < t.text.size(); ++i) {
    name += t.text[i];
    if (t.text[i] == '"') ++i;  // "" stands for one quote
  }
  return name;
}

bool IsWord(const Token& t, std::string_view upper) {
  return t.kind == TokenKind::kIdentifier && UpperAscii(t.text) == upper;
}

bool AfterDot(const Tokens& t, std::size_t i) {
  std::size_t previous = PreviousSignificant(t, i);
  return previous != kNone && IsOp(t[previous], ".");
}

// The clause that the token `i` stands in: the nearest clause keyword before
// it at the same parenthesis depth, upper-cased; empty when there is none.
std::string ClauseOf(const Tokens& t, const std::vector<std::size_t>& match, std::size_t i) {
  static const std::set<std::string, std::less<>> kClauses = {
      "SELECT", "FROM",  "WHERE", "GROUP",  "HAVING", "ORDER",     "SET",
      "VALUES", "UNION", "MINUS", "EXCEPT", "LIMIT",  "INTERSECT",
  };
  while (i > 0) {
    --i;
    if (IsOp(t[i], ")") && match[i] != kNone) {
      i = match[i];
    } else if (IsOp(t[i], "(")) {
      return "";
    } else if (t[i].kind == TokenKind::kIdentifier && kClauses.count(UpperAscii(t[i].text)) > 0) {
      return UpperAscii(t[i].text);
    }
  }
  return "";
}

// ---- Pass 1: qualifiers that name the connection's own databases.

// True when the name t[i], followed by "." and a name, names a database to
// SQLite: as the first of three names (schema.table.column), or as the
// qualifier of a table in a FROM list, after JOIN or where a statement names
// its table. Elsewhere "x.y" is a column of the table or alias x.
bool NamesDatabase(const Tokens& t, const std::vector<std::size_t>& match, std::size_t i) {
  if (AfterDot(t, i)) return false;
  std::size_t dot = NextSignificant(t, i + 1, t.size());
  if (dot >= t.size() || !IsOp(t[dot], ".")) return false;
  std::size_t member = NextSignificant(t, dot + 1, t.size());
  if (member >= t.size() || !IsName(t[member])) return false;
  std::size_t second_dot = NextSignificant(t, member + 1, t.size());
  if (second_dot < t.size() && IsOp(t[second_dot], ".")) return true;
  static const std::set<std::string, std::less<>> kTableWords = {
      "FROM", "JOIN", "UPDATE", "INTO", "TABLE", "VIEW", "EXISTS", "PRAGMA",
  };
  std::size_t previous = PreviousSignificant(t, i);
  if (previous == kNone) return false;
  if (t[previous].kind == TokenKind::kIdentifier && kTableWords.count(UpperAscii(t[previous].text)) > 0) {
    return true;
  }
  return IsOp(t[previous], ",") && ClauseOf(t, match, previous) == "FROM";
}

// The backend keeps the views of the current schema in SQLite's "temp"
// database. A qualifier "temp." or "main." names no schema file (Oracle
// would look for a schema of that name), so it is renamed to a database
// that is never there.
Tokens HideInternalDatabases(const Tokens& in) {
  const std::vector<std::size_t> match = MatchParentheses(in);
  Tokens out = in;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (IsName(in[i]) && IsInternalDatabaseName(NameOf(in[i])) && NamesDatabase(in, match, i)) {
      out[i] = {TokenKind::kQuotedIdentifier, "\"(" + NameOf(in[i]) + ")\""};
    }
  }
  return out;
}

// ---- Pass 2: words and operators that are rewritten on their own.

Tokens RewriteWords(const Tokens& in) {
  Tokens out;
  out.reserve(in.size() + 8);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Token& t = in[i];
    if (t.kind == TokenKind::kString && t.text == "''") {
      out.push_back({TokenKind::kIdentifier, "NULL"});  // Oracle's empty text is NULL
      continue;
    }
    if (t.kind == TokenKind::kIdentifier) {
      const std::string upper = UpperAscii(t.text);
      if (upper == "SYSDATE" || upper == "CURRENT_DATE") {
        std::size_t next = NextSignificant(in, i + 1, in.size());
        bool called = next < in.size() && IsOp(in[next], "(");
        if (!AfterDot(in, i) && !called) {
          out.push_back({TokenKind::kIdentifier, kSysdateFunction});
          out.push_back({TokenKind::kOperator, "("});
          out.push_back({TokenKind::kOperator, ")"});
          continue;
        }
      }
      if (t.text.find_first_of("#$") != std::string::npos) {
        out.push_back({TokenKind::kQuotedIdentifier, "\"" + t.text + "\""});
        continue;
      }
    }
    if (IsOp(t, "/")) {
      out.push_back({TokenKind::kOperator, "*"});
      out.push_back({TokenKind::kNumber, "1.0"});
      out.push_back({TokenKind::kOperator, "/"});
      continue;
    }
    out.push_back(t);
  }
  return out;
}

// ---- Pass 3: trunc of a date.
//
// Oracle's trunc cuts a number toward zero but a date down to its day, and
// SQLite sees a day number in both. The system truncates the clock
// (trunc(sysdate)) and quotients of minutes (TRUNC((ZUZVON/60),0)), so a
// date is told by its text: the clock, a function that gives a date, trunc
// of a date, in parentheses, give or take numbers. Any other trunc stays the
// number trunc.

bool IsDateExpression(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin, std::size_t end);

// True when t[begin, end) is a date in parentheses or one call of a function
// that gives a date.
bool IsDateTerm(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin, std::size_t end) {
  std::size_t first = NextSignificant(t, begin, end);
  if (first >= end) return false;
  std::size_t last = PreviousSignificant(t, end);
  if (IsOp(t[first], "(")) return match[first] == last && IsDateExpression(t, match, first + 1, last);
  std::size_t open = NextSignificant(t, first + 1, end);
  if (t[first].kind != TokenKind::kIdentifier || open >= end || !IsOp(t[open], "(") || match[open] != last) {
    return false;
  }
  static const std::set<std::string, std::less<>> kDateFunctions = {
      UpperAscii(kSysdateFunction), UpperAscii(kTruncDateFunction), "TO_DATE", "LAST_DAY", "ADD_MONTHS",
  };
  const std::string name = UpperAscii(t[first].text);
  if (kDateFunctions.count(name) > 0) return true;
  return name == "TRUNC" && IsDateExpression(t, match, open + 1, last);
}

// True when t[begin, end) holds numeric literals and arithmetic only.
bool IsNumberTerm(const Tokens& t, std::size_t begin, std::size_t end) {
  bool number = false;
  for (std::size_t j = begin; j < end; ++j) {
    if (!IsSignificant(t[j])) continue;
    if (t[j].kind == TokenKind::kNumber) {
      number = true;
    } else if (!IsArithmetic(t[j]) && !IsOp(t[j], "(") && !IsOp(t[j], ")")) {
      return false;
    }
  }
  return number;
}

// True when t[begin, end) is one date term with terms added or numbers
// subtracted. A date minus anything but a number may be the difference of
// two dates, a number.
bool IsDateExpression(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin, std::size_t end) {
  int dates = 0;
  bool minus = false;
  std::size_t term = NextSignificant(t, begin, end);
  while (term < end) {
    // The term runs up to the first "+" or "-" that follows an operand.
    std::size_t j = term;
    bool operand = false;
    for (; j < end; ++j) {
      const Token& k = t[j];
      if (!IsSignificant(k)) continue;
      if (IsOp(k, ",") || IsClauseWord(k)) return false;
      if (operand && (IsOp(k, "+") || IsOp(k, "-"))) break;
      if (IsOp(k, "(") && match[j] != kNone) j = match[j];
      operand = !IsArithmetic(k);
    }
    if (IsDateTerm(t, match, term, j)) {
      if (minus) return false;
      ++dates;
    } else if (minus && !IsNumberTerm(t, term, j)) {
      return false;
    }
    if (j >= end) break;
    minus = IsOp(t[j], "-");
    term = NextSignificant(t, j + 1, end);
  }
  return dates == 1;
}

Tokens RewriteDateTrunc(const Tokens& in) {
  const std::vector<std::size_t> match = MatchParentheses(in);
  Tokens out = in;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (!IsWord(in[i], "TRUNC") || AfterDot(in, i)) continue;
    std::size_t open = NextSignificant(in, i + 1, in.size());
    if (open >= in.size() || !IsOp(in[open], "(") || match[open] == kNone) continue;
    if (IsDateTerm(in, match, i, match[open] + 1)) out[i] = {TokenKind::kIdentifier, kTruncDateFunction};
  }
  return out;
}

// ---- Pass 4: concatenation chains.

// The end (exclusive) of the primary expression that starts with the
// significant token `i`: a literal, a bind variable, a parenthesised group,
// a (qualified) name, or a function call. `i` itself when none starts there.
std::size_t PrimaryEnd(const Tokens& t, const std::vector<std::size_t>& match, std::size_t i) {
  const Token& k = t[i];
  switch (k.kind) {
    case TokenKind::kString:
    case TokenKind::kNumber:
    case TokenKind::kBind:
      return i + 1;
    case TokenKind::kOperator:
      return IsOp(k, "(") && match[i] != kNone ? match[i] + 1 : i;
    case TokenKind::kIdentifier:
    case TokenKind::kQuotedIdentifier:
      break;
    default:
      return i;
  }
  if (IsClauseWord(k)) return i;
  std::size_t end = i + 1;
  for (;;) {
    std::size_t dot = NextSignificant(t, end, t.size());
    if (dot >= t.size() || !IsOp(t[dot], ".")) break;
    std::size_t name = NextSignificant(t, dot + 1, t.size());
    if (name >= t.size() || !IsName(t[name])) break;
    end = name + 1;
  }
  std::size_t open = NextSignificant(t, end, t.size());
  if (open < t.size() && IsOp(t[open], "(") && match[open] != kNone) return match[open] + 1;
  return end;
}

void RewriteConcatRange(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin,
                        std::size_t end, Tokens& out);

// Copies t[begin, end) and rewrites inside each parenthesised group.
void EmitUnit(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin, std::size_t end,
              Tokens& out) {
  for (std::size_t j = begin; j < end; ++j) {
    if (IsOp(t[j], "(") && match[j] != kNone && match[j] < end) {
      out.push_back(t[j]);
      RewriteConcatRange(t, match, j + 1, match[j], out);
      out.push_back(t[match[j]]);
      j = match[j];
    } else {
      out.push_back(t[j]);
    }
  }
}

void RewriteConcatRange(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin,
                        std::size_t end, Tokens& out) {
  std::size_t i = begin;
  while (i < end) {
    if (!IsSignificant(t[i])) {
      out.push_back(t[i++]);
      continue;
    }
    std::size_t primary_end = std::min(PrimaryEnd(t, match, i), end);
    if (primary_end == i) {
      out.push_back(t[i++]);
      continue;
    }
    std::vector<std::pair<std::size_t, std::size_t>> operands = {{i, primary_end}};
    std::size_t op = NextSignificant(t, primary_end, end);
    while (op < end && IsOp(t[op], "||")) {
      std::size_t a = NextSignificant(t, op + 1, end);
      std::size_t z = a < end ? std::min(PrimaryEnd(t, match, a), end) : a;
      if (z == a) break;  // not a primary: this "||" stays as it is
      operands.push_back({a, z});
      op = NextSignificant(t, z, end);
    }
    if (operands.size() == 1) {
      EmitUnit(t, match, i, primary_end, out);
      i = primary_end;
      continue;
    }
    out.push_back({TokenKind::kIdentifier, kConcatFunction});
    out.push_back({TokenKind::kOperator, "("});
    for (std::size_t n = 0; n < operands.size(); ++n) {
      if (n > 0) {
        out.push_back({TokenKind::kOperator, ","});
        out.push_back({TokenKind::kSpace, " "});
      }
      EmitUnit(t, match, operands[n].first, operands[n].second, out);
    }
    out.push_back({TokenKind::kOperator, ")"});
    i = operands.back().second;
  }
}

Tokens RewriteConcatenation(const Tokens& in) {
  Tokens out;
  out.reserve(in.size());
  RewriteConcatRange(in, MatchParentheses(in), 0, in.size(), out);
  return out;
}

// ---- Pass 5: comparisons.

bool EndsOperand(const Token& t) {
  return IsOp(t, ",") || IsOp(t, ";") || IsComparison(t) || IsClauseWord(t);
}

// The operand left of the comparison at `op`: [begin, end), empty when none.
std::pair<std::size_t, std::size_t> LeftOperand(const Tokens& t, const std::vector<std::size_t>& match,
                                                std::size_t op) {
  std::size_t begin = op;
  std::size_t j = op;
  while (j > 0) {
    const Token& k = t[j - 1];
    if (!IsSignificant(k)) {
      --j;
      continue;
    }
    if (IsOp(k, ")")) {
      if (match[j - 1] == kNone) break;
      j = match[j - 1];
      begin = j;
      continue;
    }
    if (IsOp(k, "(") || EndsOperand(k)) break;
    --j;
    begin = j;
  }
  std::size_t last = PreviousSignificant(t, op);
  if (begin == op || last == kNone || last < begin) return {op, op};
  return {begin, last + 1};
}

// The operand right of the comparison at `op`: [begin, end), empty when none.
std::pair<std::size_t, std::size_t> RightOperand(const Tokens& t, const std::vector<std::size_t>& match,
                                                 std::size_t op) {
  std::size_t begin = kNone;
  std::size_t end = op + 1;
  std::size_t j = op + 1;
  while (j < t.size()) {
    const Token& k = t[j];
    if (!IsSignificant(k)) {
      ++j;
      continue;
    }
    if (IsOp(k, "(")) {
      if (match[j] == kNone) break;
      if (begin == kNone) begin = j;
      j = match[j] + 1;
      end = j;
      continue;
    }
    if (IsOp(k, ")") || EndsOperand(k)) break;
    if (begin == kNone) begin = j;
    ++j;
    end = j;
  }
  if (begin == kNone) return {op, op};
  return {begin, end};
}

// True when Oracle sees the operand t[begin, end) as a number: a numeric
// literal with an optional sign, an expression with an arithmetic operator
// outside parentheses, or such an expression in parentheses.
bool IsNumericOperand(const Tokens& t, const std::vector<std::size_t>& match, std::size_t begin,
                      std::size_t end) {
  std::vector<std::size_t> significant;
  for (std::size_t j = begin; j < end; ++j) {
    if (IsSignificant(t[j])) significant.push_back(j);
  }
  if (significant.empty()) return false;
  const Token& first = t[significant[0]];
  if (significant.size() == 1 && first.kind == TokenKind::kNumber) return true;
  if (significant.size() == 2 && (IsOp(first, "+") || IsOp(first, "-")) &&
      t[significant[1]].kind == TokenKind::kNumber) {
    return true;
  }
  if (IsOp(first, "(") && match[significant[0]] == significant.back()) {
    return IsNumericOperand(t, match, significant[0] + 1, significant.back());
  }
  // A keyword, comma or comparison outside parentheses means that this is
  // no plain expression (a parenthesised subquery, a row value).
  bool arithmetic = false;
  for (std::size_t j = begin; j < end; ++j) {
    if (IsOp(t[j], "(") && match[j] != kNone) {
      j = match[j];
    } else if (EndsOperand(t[j])) {
      return false;
    } else if (IsArithmetic(t[j])) {
      arithmetic = true;
    }
  }
  return arithmetic;
}

// A comparison "left op right", or a test "left IS [NOT] NULL" (`right` is
// then the rest of the test).
struct Comparison {
  std::pair<std::size_t, std::size_t> left;
  std::pair<std::size_t, std::size_t> right;
  bool null_test = false;
  bool assignment = false;  // "SET x = ..." of an UPDATE: no comparison at all
};

// The comparisons of `t` by the first token of their left operand.
std::map<std::size_t, Comparison> FindComparisons(const Tokens& t, const std::vector<std::size_t>& match) {
  std::map<std::size_t, Comparison> found;
  for (std::size_t i = 0; i < t.size(); ++i) {
    Comparison c;
    if (IsComparison(t[i])) {
      c.right = RightOperand(t, match, i);
      if (c.right.first == c.right.second) continue;
    } else if (IsWord(t[i], "IS")) {
      std::size_t word = NextSignificant(t, i + 1, t.size());
      if (word < t.size() && IsWord(t[word], "NOT")) word = NextSignificant(t, word + 1, t.size());
      if (word >= t.size() || !IsWord(t[word], "NULL")) continue;
      c.right = {i, word + 1};
      c.null_test = true;
    } else {
      continue;
    }
    c.left = LeftOperand(t, match, i);
    if (c.left.first == c.left.second) continue;
    c.assignment = !c.null_test && ClauseOf(t, match, c.left.first) == "SET";
    found.emplace(c.left.first, c);
  }
  return found;
}

// The statement with its comparisons found, as the writing below needs it.
struct ComparisonText {
  const Tokens& in;
  std::vector<std::size_t> match;
  std::map<std::size_t, Comparison> comparisons;
};

void Push(Tokens& out, TokenKind kind, std::string text) { out.push_back({kind, std::move(text)}); }

void WriteComparisons(const ComparisonText& text, std::size_t begin, std::size_t end, Tokens& out);

// An operand that Oracle sees as a number makes SQLite convert the other side
// to a number as well once it is a CAST ... AS NUMERIC.
void WriteOperand(const ComparisonText& text, std::pair<std::size_t, std::size_t> operand, Tokens& out) {
  const bool numeric = IsNumericOperand(text.in, text.match, operand.first, operand.second);
  if (numeric) {
    Push(out, TokenKind::kIdentifier, "CAST");
    Push(out, TokenKind::kOperator, "(");
    Push(out, TokenKind::kOperator, "(");
  }
  WriteComparisons(text, operand.first, operand.second, out);
  if (numeric) {
    Push(out, TokenKind::kOperator, ")");
    Push(out, TokenKind::kSpace, " ");
    Push(out, TokenKind::kIdentifier, "AS");
    Push(out, TokenKind::kSpace, " ");
    Push(out, TokenKind::kIdentifier, "NUMERIC");
    Push(out, TokenKind::kOperator, ")");
  }
}

void WriteComparison(const ComparisonText& text, const Comparison& c, Tokens& out) {
  WriteOperand(text, c.left, out);
  WriteComparisons(text, c.left.second, c.right.first, out);
  WriteOperand(text, c.right, out);
}

// "(guard(left, right) AND left op right)": the guard comes first so that it
// is evaluated whatever the comparison gives, and the comparison stays a term
// of its own, which SQLite can still look up in an index.
void WriteGuarded(const ComparisonText& text, const Comparison& c, Tokens& out) {
  Push(out, TokenKind::kOperator, "(");
  Push(out, TokenKind::kIdentifier, kCompareFunction);
  Push(out, TokenKind::kOperator, "(");
  WriteOperand(text, c.left, out);
  Push(out, TokenKind::kOperator, ",");
  Push(out, TokenKind::kSpace, " ");
  WriteOperand(text, c.right, out);
  Push(out, TokenKind::kOperator, ")");
  Push(out, TokenKind::kSpace, " ");
  Push(out, TokenKind::kIdentifier, "AND");
  Push(out, TokenKind::kSpace, " ");
  WriteComparison(text, c, out);
  Push(out, TokenKind::kOperator, ")");
}

// A stored empty text is NULL in Oracle's eyes as well.
void WriteNullTest(const ComparisonText& text, const Comparison& c, Tokens& out) {
  Push(out, TokenKind::kIdentifier, "NULLIF");
  Push(out, TokenKind::kOperator, "(");
  WriteComparisons(text, c.left.first, c.left.second, out);
  Push(out, TokenKind::kOperator, ",");
  Push(out, TokenKind::kSpace, " ");
  Push(out, TokenKind::kString, "''");
  Push(out, TokenKind::kOperator, ")");
  WriteComparisons(text, c.left.second, c.right.second, out);
}

// Writes in[begin, end) with each comparison that lies wholly inside.
void WriteComparisons(const ComparisonText& text, std::size_t begin, std::size_t end, Tokens& out) {
  std::size_t i = begin;
  while (i < end) {
    auto it = text.comparisons.find(i);
    if (it == text.comparisons.end() || it->second.right.second > end) {
      out.push_back(text.in[i++]);
      continue;
    }
    const Comparison& c = it->second;
    if (c.null_test) {
      WriteNullTest(text, c, out);
    } else if (c.assignment) {
      WriteComparison(text, c, out);
    } else {
      WriteGuarded(text, c, out);
    }
    i = c.right.second;
  }
}

Tokens RewriteComparisons(const Tokens& in) {
  std::vector<std::size_t> match = MatchParentheses(in);
  std::map<std::size_t, Comparison> comparisons = FindComparisons(in, match);
  const ComparisonText text{in, std::move(match), std::move(comparisons)};
  Tokens out;
  out.reserve(in.size() + text.comparisons.size() * 16);
  WriteComparisons(text, 0, in.size(), out);
  return out;
}

}  // namespace

std::string RewriteOracleSql(std::string_view oracle_sql) {
  Tokens tokens = Tokenize(oracle_sql);
  tokens = HideInternalDatabases(tokens);
  tokens = RewriteWords(tokens);
  tokens = RewriteDateTrunc(tokens);
  tokens = RewriteConcatenation(tokens);
  tokens = RewriteComparisons(tokens);
  return Join(tokens);
}

std::vector<std::string> Qualifiers(std::string_view sql) {
  const Tokens tokens = Tokenize(sql);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!IsName(tokens[i])) continue;
    std::size_t previous = PreviousSignificant(tokens, i);
    if (previous != kNone && IsOp(tokens[previous], ".")) continue;
    std::size_t dot = NextSignificant(tokens, i + 1, tokens.size());
    if (dot >= tokens.size() || !IsOp(tokens[dot], ".")) continue;
    std::size_t member = NextSignificant(tokens, dot + 1, tokens.size());
    if (member >= tokens.size() || !(IsName(tokens[member]) || IsOp(tokens[member], "*"))) continue;
    std::string name = NameOf(tokens[i]);
    if (!IsIdentifierName(name)) continue;
    name = UpperAscii(name);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::vector<std::string> Names(std::string_view sql) {
  std::vector<std::string> names;
  for (const Token& token : Tokenize(sql)) {
    if (!IsName(token)) continue;
    std::string name = UpperAscii(NameOf(token));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

bool IsIdentifierName(std::string_view name) {
  if (name.empty() || !IsAsciiLetter(name[0])) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (!IsAsciiLetter(u) && !IsDigit(u) && c != '_' && c != '$' && c != '#') return false;
  }
  return true;
}

bool IsInternalDatabaseName(std::string_view name) {
  const std::string upper = UpperAscii(name);
  return upper == "TEMP" || upper == "MAIN";
}

std::string UpperAscii(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace embedded
