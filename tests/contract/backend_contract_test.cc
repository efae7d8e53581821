// The backend contract: what the system's cursor operations rely on, run
// through the SQL runtime against every backend this build has. The same
// table of cases runs on the embedded database and on the ODBC backend with
// the SQLite ODBC driver, both reading the same SQLite file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "db/odbc/odbc_backend.h"
#include "db/odbc/odbc_openers.h"
#include "db/sql_runtime.h"
#include "export/common/client_lookup.h"
#include "odbc_test_config.h"

namespace fs = std::filesystem;

namespace {

// Ten items, a pair of equal names, a NULL, a quote and a long text.
constexpr char kSchema[] = R"sql(
create table items (id integer, name varchar(40), amount real, note varchar(40));
insert into items values (1, 'one', 1.5, 'abcdefghij');
insert into items values (2, 'two', 0.5, null);
insert into items values (3, 'O''Brien', -2, 'x');
insert into items values (4, 'twin', 10, 'x');
insert into items values (5, 'twin', 100.25, 'x');
insert into items values (6, 'six', 6, 'x');
insert into items values (7, 'seven', 7, 'x');
insert into items values (8, 'eight', 8, 'x');
insert into items values (9, 'nine', 9, 'x');
insert into items values (10, 'ten', 10, 'x');
create table pair (k integer);
insert into pair values (1);
insert into pair values (2);
create table narrow (v varchar(4));
insert into narrow values ('abcdefghij');
)sql";

// One backend under test: how to reach it, and whether its blocks can be
// counted.
struct BackendKind {
  const char* name;
  bool odbc;
};

// Names the backend in test output instead of dumping the struct's bytes.
void PrintTo(const BackendKind& kind, std::ostream* out) { *out << kind.name; }

class BackendContract : public ::testing::TestWithParam<BackendKind> {
 protected:
  static void SetUpTestSuite() {
    dir_ = NewOdbcTestDirectory("sstrxk-contract-");
    ASSERT_EQ(CreateSqliteFile(dir_ / "T.db", kSchema), "");
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void TearDown() override {
    sql::SetConnectorForTesting(nullptr);
    sql::Connect("");  // drops the session
  }

  // Connects to the backend with `fetch_rows` rows per block.
  void Connect(std::size_t fetch_rows = odbc::kDefaultFetchRows) {
    odbc_ = nullptr;
    if (GetParam().odbc) {
      ASSERT_NE(*kSqliteOdbcDriverPath, '\0') << "the SQLite ODBC driver (libsqliteodbc) is not installed";
      const std::string connect = std::string("Driver={") + kSqliteDriverName + "};Database=" + DriverPath(dir_ / "T.db");
      sql::SetConnectorForTesting([this, connect, fetch_rows](const sql::ConnectRequest&,
                                                              std::unique_ptr<sql::Backend>& out) {
        std::unique_ptr<odbc::OdbcBackend> backend;
        std::string message;
        long status = odbc::OdbcBackend::Connect(connect, fetch_rows, backend, message);
        EXPECT_EQ(status, sql::kOk) << message;
        odbc_ = backend.get();
        out = std::move(backend);
        return status;
      });
      ASSERT_EQ(sql::Connect("u/p@contract"), sql::kOk);
    } else {
      ASSERT_EQ(sql::Connect("u/p@sqlite:" + dir_.string()), sql::kOk) << sql::LastMessage();
      ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=T"), sql::kOk);
    }
  }

  // The names of the query's rows, read into a 20-byte buffer.
  std::vector<std::string> Names(const std::string& query, std::initializer_list<sql::Value> binds = {}) {
    sql::Cursor c;
    std::vector<std::string> names;
    EXPECT_EQ(sql::Open(c, query, binds), sql::kOk) << query << ": " << sql::LastMessage();
    FixedText<20> name;
    long status;
    while ((status = sql::Fetch(c, {sql::Text(name)})) == sql::kOk) {
      names.emplace_back(name.view());
      name.Clear();
    }
    EXPECT_EQ(status, sql::kNoData) << query;
    sql::Close(c);
    return names;
  }

  static fs::path dir_;
  odbc::OdbcBackend* odbc_ = nullptr;
};

fs::path BackendContract::dir_;

TEST_P(BackendContract, BindsQuotesRepeatedNamesAndNull) {
  Connect();
  EXPECT_EQ(Names("select name from items where name = :n", {sql::In("O'Brien")}),
            std::vector<std::string>{"O'Brien"});
  // a name used twice takes its one value at both places
  EXPECT_EQ(Names("select name from items where id >= :k and id <= :k order by id", {sql::In(4)}),
            std::vector<std::string>{"twin"});
  EXPECT_EQ(Names("select name from items where id = :a or id = :b or id = :a order by id",
                  {sql::In(2), sql::In(6)}),
            (std::vector<std::string>{"two", "six"}));
  // a NULL value matches nothing, as in Oracle
  EXPECT_TRUE(Names("select name from items where name = :n", {sql::Value::Null()}).empty());
  // a quote in a value is a value, not the end of a literal
  EXPECT_TRUE(Names("select name from items where name = :n", {sql::In("x' or '1'='1")}).empty());
}

TEST_P(BackendContract, TextsAreCutToTheirBufferAndNumbersReadAsOracleWritesThem) {
  Connect();
  sql::Cursor c;
  ASSERT_EQ(sql::Open(c, "select note, amount, amount, id from items where id = :k", {sql::In(1)}), sql::kOk);
  FixedText<5> note;
  FixedText<12> amount_text;
  double amount = 0;
  std::int32_t id = 0;
  std::int16_t indicator = 0;
  EXPECT_EQ(sql::Fetch(c, {sql::Text(note, &indicator), sql::Text(amount_text), sql::Double(amount), sql::Int32(id)}),
            sql::kOk);
  EXPECT_EQ(note.view(), "abcd");
  EXPECT_EQ(indicator, 10);  // the length before the cut
  EXPECT_EQ(amount_text.view(), "1.5");
  EXPECT_EQ(amount, 1.5);
  EXPECT_EQ(id, 1);
  sql::Close(c);
  struct Case {
    int id;
    const char* text;
  } cases[] = {{2, ".5"}, {3, "-2"}, {5, "100.25"}};
  for (const Case& k : cases) {
    FixedText<12> text;
    ASSERT_EQ(sql::SelectInto("select amount into :h from items where id = :k", {sql::In(k.id)}, {sql::Text(text)}),
              sql::kOk);
    EXPECT_EQ(text.view(), k.text) << k.id;
  }
}

TEST_P(BackendContract, NullWithAndWithoutIndicator) {
  Connect();
  sql::Cursor c;
  FixedText<8> name("keep");
  FixedText<8> note("keep");
  std::int16_t indicator = 0;
  ASSERT_EQ(sql::Open(c, "select name, note from items where id = 2"), sql::kOk);
  EXPECT_EQ(sql::Fetch(c, {sql::Text(name), sql::Text(note, &indicator)}), sql::kOk);
  EXPECT_EQ(indicator, -1);
  EXPECT_EQ(note.view(), "keep");  // a NULL leaves its target as it was
  EXPECT_EQ(name.view(), "two");
  ASSERT_EQ(sql::Open(c, "select note, name from items where id = 2"), sql::kOk);
  name.Clear();
  EXPECT_EQ(sql::Fetch(c, {sql::TextWithoutIndicator(note), sql::Text(name)}), sql::kNullFetched);
  EXPECT_EQ(name.view(), "two");  // the row still arrives
  sql::Close(c);
}

TEST_P(BackendContract, EndOfRowsThenOutOfSequence) {
  Connect();
  sql::Cursor c;
  FixedText<8> name;
  ASSERT_EQ(sql::Open(c, "select name from items where id = 1"), sql::kOk);
  EXPECT_EQ(sql::Fetch(c, {sql::Text(name)}), sql::kOk);
  EXPECT_EQ(sql::Fetch(c, {sql::Text(name)}), sql::kNoData);
  EXPECT_EQ(sql::Fetch(c, {sql::Text(name)}), sql::kFetchOutOfSequence);
  EXPECT_EQ(sql::Close(c), sql::kOk);
  EXPECT_EQ(sql::Fetch(c, {sql::Text(name)}), sql::kFetchOutOfSequence);  // closed
  sql::Cursor never_opened;
  EXPECT_EQ(sql::Fetch(never_opened, {sql::Text(name)}), sql::kFetchOutOfSequence);
  EXPECT_EQ(sql::Close(never_opened), sql::kOk);
}

TEST_P(BackendContract, TwoCursorsOpenAtOnceAndReopening) {
  Connect(3);
  sql::Cursor outer;
  sql::Cursor inner;
  std::int32_t k = 0;
  std::vector<std::string> seen;
  ASSERT_EQ(sql::Open(outer, "select k from pair order by k"), sql::kOk);
  while (sql::Fetch(outer, {sql::Int32(k)}) == sql::kOk) {
    // the inner cursor runs while the outer one is open, as the client
    // cursor stays open under every per-client cursor
    ASSERT_EQ(sql::Open(inner, "select name from items where id > :k * 4 order by id", {sql::In(k)}), sql::kOk);
    FixedText<20> name;
    while (sql::Fetch(inner, {sql::Text(name)}) == sql::kOk) seen.push_back(std::to_string(k) + name.c_str());
    sql::Close(inner);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1twin", "1six", "1seven", "1eight", "1nine", "1ten", "2nine", "2ten"}));
  // opening an open cursor starts it again from its first row
  FixedText<20> name;
  ASSERT_EQ(sql::Open(inner, "select name from items order by id"), sql::kOk);
  ASSERT_EQ(sql::Fetch(inner, {sql::Text(name)}), sql::kOk);
  ASSERT_EQ(sql::Fetch(inner, {sql::Text(name)}), sql::kOk);
  ASSERT_EQ(sql::Open(inner, "select name from items order by id"), sql::kOk);
  ASSERT_EQ(sql::Fetch(inner, {sql::Text(name)}), sql::kOk);
  EXPECT_EQ(name.view(), "one");
  sql::Close(inner);
}

TEST_P(BackendContract, SingleRowReadWithNoneOneAndTwoRows) {
  Connect();
  struct Case {
    const char* name;
    long status;
    std::int32_t id;
  } cases[] = {{"none", sql::kNoData, 0}, {"six", sql::kOk, 6}, {"twin", sql::kTooManyRows, 0}};
  for (const Case& c : cases) {
    std::int32_t id = 0;
    EXPECT_EQ(sql::SelectInto("select id into :b0:b1 from items where name = :b2", {sql::In(c.name)},
                              {sql::Int32(id)}),
              c.status)
        << c.name;
    EXPECT_EQ(id, c.id) << c.name;
  }
}

TEST_P(BackendContract, ErrorsAreNegativeAndCarryTheDriversWords) {
  Connect();
  sql::Cursor c;
  FixedText<8> name;
  const char* bad[] = {"select nothing_here from items", "select name from no_such_table"};
  for (const char* query : bad) {
    long status = sql::Open(c, query);
    EXPECT_LT(status, 0) << query;
    EXPECT_NE(status, sql::kFetchOutOfSequence) << query;
    EXPECT_FALSE(sql::LastMessage().empty()) << query;
    EXPECT_EQ(sql::Fetch(c, {sql::Text(name)}), sql::kFetchOutOfSequence) << query;
  }
  // a wrong number of values for the placeholders
  EXPECT_EQ(sql::Open(c, "select name from items where id = :a and name = :b", {sql::In(1)}),
            sql::kNotAllVariablesBound);
  EXPECT_EQ(sql::Open(c, "select name from items where id = :a", {sql::In(1), sql::In(2)}),
            sql::kBindVariableDoesNotExist);
  // the connection stays usable
  EXPECT_EQ(Names("select name from items where id = 7"), std::vector<std::string>{"seven"});
}

TEST_P(BackendContract, FetchAcrossBlockBoundaries) {
  struct Case {
    std::size_t block;
    const char* query;
    std::size_t rows;
    long driver_calls;  // SQLFetch calls of the ODBC backend
  } cases[] = {
      // The rows end where the driver says SQL_NO_DATA, also after a short
      // block: an error may follow one.
      {3, "select name from items order by id", 10, 5},  // 3+3+3+1, then the end
      {2, "select k from pair order by k", 2, 2},        // a full block, then the end
      {1, "select k from pair order by k", 2, 3},
      {500, "select name from items order by id", 10, 2},
  };
  for (const Case& c : cases) {
    Connect(c.block);
    std::vector<std::string> rows = Names(c.query);
    EXPECT_EQ(rows.size(), c.rows) << c.block;
    if (c.rows == 10) {
      EXPECT_EQ(rows.front(), "one");
      EXPECT_EQ(rows.back(), "ten");
    }
    if (odbc_ != nullptr) {
      EXPECT_EQ(odbc_->driver_fetch_calls(), c.driver_calls) << c.block;
    }
  }
}

TEST_P(BackendContract, StatementsArePreparedOncePerConnection) {
  Connect();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Names("select name from items where id = :k", {sql::In(i + 1)}).size(), 1u);
  if (odbc_ != nullptr) {
    EXPECT_EQ(odbc_->prepare_count(), 1);
  }
}

// The selective export's holder tables join a person column to a lookup's
// key column and are used only where both describe as texts compared
// without padding: read through a DISTINCT subquery and from the outer
// side of a LEFT JOIN, a text column must still describe so, and a number
// must not.
TEST_P(BackendContract, TextColumnsThroughASubqueryAndAnOuterJoinDescribeAsUnpaddedTexts) {
  Connect();
  std::vector<sql::ColumnDescription> columns;
  ASSERT_EQ(sql::Describe(
                "select a.name, n.v, a.amount from (select distinct name, amount from items where id < 3) a "
                "left join narrow n on n.v = a.name",
                false, columns),
            sql::kOk)
      << sql::LastMessage();
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_TRUE(IsUnpaddedTextType(columns[0].type)) << columns[0].type;
  EXPECT_TRUE(IsUnpaddedTextType(columns[1].type)) << columns[1].type;
  EXPECT_FALSE(IsUnpaddedTextType(columns[2].type)) << columns[2].type;
}

TEST_P(BackendContract, ConnectFailureIsUnresolvableWithAMessage) {
  std::string alias = GetParam().odbc ? "u/p@odbc:no_such_data_source" : "u/p@sqlite:" + (dir_ / "missing").string();
  sql::SetConnectorForTesting(nullptr);
  EXPECT_EQ(sql::Connect(alias), sql::kDatabaseNotFound);
  EXPECT_FALSE(sql::LastMessage().empty());
  sql::Cursor c;
  EXPECT_EQ(sql::Open(c, "select name from items"), sql::kNotConnected);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendContract,
                         ::testing::Values(
#ifdef SSTRXK_HAVE_EMBEDDED
                             BackendKind{"Embedded", false},
#endif
                             BackendKind{"OdbcSqlite", true}),
                         [](const ::testing::TestParamInfo<BackendKind>& p) { return p.param.name; });

}  // namespace
