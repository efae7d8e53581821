// SSTRxkSQL, balance file (see sld.h).
//
// A client's value sources are read once for all its persons
// (ReadSaldoClientTables); a source whose table cannot answer a person runs
// its single-row query for that badge. The database layer keeps a prepared
// statement per text, so each single-row query simply opens, fetches and
// closes its own cursor. A statement that does not open reports the open's
// status, which names the cause (-942, -904, a lost connection), not the
// -1002 of a fetch on a cursor that is not open. A row is fetched with an
// indicator per column and stored only when it came whole, so a NULL column
// keeps the value it had, and an error changes nothing.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "db/sql_runtime.h"
#include "export/common/client_lookup_read.h"
#include "export/common/schema_statement.h"
#include "export/sld/number_format.h"
#include "export/sld/sld.h"

namespace {

bool IsRow(long status) { return status == sql::kOk || status == sql::kNullFetched; }

// The host variables of a row, in select-list order.
template <std::size_t N>
void AddOutputs(SaldoNumberRow<N>& row, std::vector<sql::Out>& outputs) {
  for (std::size_t i = 0; i < N; ++i) outputs.push_back(sql::Double(row.value[i], &row.indicator[i]));
}
void AddOutputs(SaldoBalanceRow& row, std::vector<sql::Out>& outputs) {
  outputs.push_back(sql::Text(row.date, &row.indicator[0]));
  for (std::size_t i = 0; i < row.sum.size(); ++i)
    outputs.push_back(sql::Int32(row.sum[i], &row.indicator[i + 1]));
}
void AddOutputs(SaldoAmpelRow& row, std::vector<sql::Out>& outputs) {
  outputs.push_back(sql::Int32(row.value, &row.indicator));
}

// A single-row query: opens a cursor over `text` in `schema` with the
// person bound `person_binds` times, fetches one row into `row` and closes
// the cursor. Returns the fetch status, or the status of a statement text
// that cannot be built or does not open.
template <class Row>
long FetchFirstRow(const char* schema, const char* text, const char* person, int person_binds, Row& row) {
  std::string statement;
  long status = BuildSchemaStatement(text, schema, statement);
  if (status != sql::kOk) return status;
  const std::vector<sql::Value> binds(static_cast<std::size_t>(person_binds), sql::In(person));
  sql::Cursor cursor;
  status = sql::Open(cursor, statement, binds);
  if (status != sql::kOk) return status;
  std::vector<sql::Out> outputs;
  AddOutputs(row, outputs);
  status = sql::Fetch(cursor, outputs);
  sql::Close(cursor);
  return status;
}

// The answer for `person`: from the table where it is certain, else from
// the single-row query. 0 (or -1405) with `row` filled, 1403 without a
// row, or the query's failure.
template <class Row>
long ReadSource(const ClientLookup<Row>* table, const char* schema, const char* text, int person_binds,
                const char* person, Row& row) {
  const Row* answer = nullptr;
  switch (table != nullptr ? table->Find(person, answer) : LookupFind::kAsk) {
    case LookupFind::kRow:
      row = *answer;
      return sql::kOk;
    case LookupFind::kNoRow:
      return sql::kNoData;
    case LookupFind::kSeveral:  // the query's first row counts
    case LookupFind::kAsk:
      break;
  }
  return FetchFirstRow(schema, text, person, person_binds, row);
}

// Reads the table of one source: the client statement `text`, whose first
// column is the person's number.
template <class Row>
void ReadClientTable(const char* schema, const char* text, ClientLookup<Row>& table) {
  std::string statement;
  if (BuildSchemaStatement(text, schema, statement) != sql::kOk) {
    table.Abandon();
    return;
  }
  Row row;
  std::vector<sql::Out> outputs;
  AddOutputs(row, outputs);
  ReadClientLookup(statement, table, row, outputs);
}

// The values a row read stores: a NULL column leaves its value as it was.
template <std::size_t N>
void Store(const SaldoNumberRow<N>& row, std::array<double SaldoValues::*, N> fields, SaldoValues& values) {
  for (std::size_t i = 0; i < N; ++i) {
    if (row.indicator[i] != -1) values.*fields[i] = row.value[i];
  }
}

constexpr std::array<double SaldoValues::*, 3> kVortragFields{&SaldoValues::UVJ, &SaldoValues::UAN,
                                                              &SaldoValues::ULJ};
constexpr std::array<double SaldoValues::*, 3> kTageFields{&SaldoValues::UGE, &SaldoValues::UVP,
                                                           &SaldoValues::URS};
constexpr std::array<double SaldoValues::*, 5> kSchichtFields{
    &SaldoValues::SAN, &SaldoValues::SGE, &SaldoValues::SRS, &SaldoValues::SVP, &SaldoValues::SAT};
constexpr std::array<double SaldoValues::*, 1> kSchichtJahrFields{&SaldoValues::SVJ};

long Urlaubsvortraege(const SaldoClientTables* tables, const char* schema, const char* person,
                      SaldoRecord& record, SaldoValues& values) {
  SaldoNumberRow<3> row;
  long status = ReadSource(tables ? &tables->urlaubsvortraege : nullptr, schema, stmt::kUrlaubsvortraege, 1,
                           person, row);
  if (!IsRow(status)) return status;
  Store(row, kVortragFields, values);
  record.W03.Assign(SignedDecimalField(values.UVJ));
  record.W08.Assign(SignedDecimalField(values.UAN));
  record.W04.Assign(SignedDecimalField(values.ULJ));
  return sql::kOk;
}

long Urlaubstage(const SaldoClientTables* tables, const char* schema, const char* person, SaldoRecord& record,
                 SaldoValues& values) {
  SaldoNumberRow<3> row;
  long status =
      ReadSource(tables ? &tables->urlaubstage : nullptr, schema, stmt::kUrlaubstage, 2, person, row);
  if (!IsRow(status)) return status;
  Store(row, kTageFields, values);
  record.W05.Assign(SignedDecimalField(values.UGE));
  record.W06.Assign(SignedDecimalField(values.UVP));
  record.W07.Assign(SignedDecimalField(values.URS));
  return sql::kOk;
}

// Yesterday's row first; the yearly value only with it, whose status is
// then the source's.
long Schichtfreizeit(const SaldoClientTables* tables, const char* schema, const char* person,
                     SaldoValues& values) {
  SaldoNumberRow<5> day;
  long status =
      ReadSource(tables ? &tables->schichtfreizeit : nullptr, schema, stmt::kSchichtfreizeit, 1, person, day);
  if (!IsRow(status)) return status;
  Store(day, kSchichtFields, values);
  SaldoNumberRow<1> year;
  status = ReadSource(tables ? &tables->schichtfreizeit_jahr : nullptr, schema, stmt::kSchichtfreizeitJahr, 1,
                      person, year);
  if (!IsRow(status)) return status;
  Store(year, kSchichtJahrFields, values);
  return sql::kOk;
}

long Saldenwerte(const SaldoClientTables* tables, const char* schema, const char* person, SaldoRecord& record,
                 SaldoValues& values) {
  SaldoBalanceRow row;
  long status =
      ReadSource(tables ? &tables->saldenwerte : nullptr, schema, stmt::kSaldenwerte, 2, person, row);
  if (!IsRow(status)) return status;
  if (row.indicator[0] != -1) values.BalanceDate = row.date;
  std::int32_t* sums[] = {&values.SA1, &values.SA2, &values.SA3, &values.SA4,
                          &values.SA5, &values.SA6, &values.SA7};
  for (std::size_t i = 0; i < row.sum.size(); ++i) {
    if (row.indicator[i + 1] != -1) *sums[i] = row.sum[i];
  }
  record.W01.Assign(values.BalanceDate.view());
  record.W02.Assign(SignedHoursMinutesField(values.SA1));
  record.W09.Assign(SignedHoursMinutesField(values.SA2));
  record.W10.Assign(SignedHoursMinutesField(values.SA3));
  record.W11.Assign(SignedHoursMinutesField(values.SA4));
  record.W12.Assign(SignedHoursMinutesField(values.SA5));
  record.W13.Assign(SignedHoursMinutesField(values.SA6));
  record.W14.Assign(SignedHoursMinutesField(values.SA7));
  // The sums in 64 bits: two 32-bit sums near their limit must not overflow.
  record.W15.Assign(SignedHoursMinutesField(std::int64_t{values.SA1} + values.SA2));
  record.W16.Assign(SignedHoursMinutesField(std::int64_t{values.SA2} + values.SA3));
  return sql::kOk;
}

long Ampelkonto(const SaldoClientTables* tables, const char* schema, const char* person, SaldoRecord& record,
                SaldoValues& values) {
  SaldoAmpelRow row;
  long status = ReadSource(tables ? &tables->ampelkonto : nullptr, schema, stmt::kAmpelkonto, 2, person, row);
  if (!IsRow(status)) return status;
  if (row.indicator != -1) values.AmpValue = row.value;
  record.Amp.Assign(TrafficLightField(values.AmpValue));
  return sql::kOk;
}

}  // namespace

long SQLOpenSald(sql::Cursor& cursor, const char* schema, const char* client_number) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kSald, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement, {sql::In(client_number)});
}

long SQLFetchSald(sql::Cursor& cursor, SaldoRecord& record, SaldoPerson& person) {
  SaldoRecord fetched;
  SaldoPerson fetched_person;
  long status = sql::Fetch(cursor, {sql::Text(fetched.Idn), sql::Text(fetched.Sto), sql::Text(fetched.Liz),
                                    sql::Text(fetched.Mnd), sql::Key(fetched_person)});
  status = sql::FoldFetch(status);
  if (status != sql::kOk) return status;
  record.Idn = fetched.Idn;
  record.Sto = fetched.Sto;
  record.Liz = fetched.Liz;
  record.Mnd = fetched.Mnd;
  person = fetched_person;
  return sql::kOk;
}

long SQLCloseSald(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLGetUrlaubsvortraege(const char* schema, const char* person, SaldoRecord& record,
                            SaldoValues& values) {
  return Urlaubsvortraege(nullptr, schema, person, record, values);
}

long SQLGetUrlaubstage(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values) {
  return Urlaubstage(nullptr, schema, person, record, values);
}

long SQLGetSchichtfreizeit(const char* schema, const char* person, SaldoRecord& /*record*/,
                           SaldoValues& values) {
  return Schichtfreizeit(nullptr, schema, person, values);
}

long SQLGetSaldenwerte(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values) {
  return Saldenwerte(nullptr, schema, person, record, values);
}

long SQLGetAmpelkonto(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values) {
  return Ampelkonto(nullptr, schema, person, record, values);
}

void ReadSaldoClientTables(const char* schema, SaldoClientTables& tables) {
  sql::HeldFailure failure;
  sql::HoldFailures hold(failure);
  ReadClientTable(schema, stmt::kUrlaubsvortraegeClient, tables.urlaubsvortraege);
  ReadClientTable(schema, stmt::kUrlaubstageClient, tables.urlaubstage);
  ReadClientTable(schema, stmt::kSchichtfreizeitClient, tables.schichtfreizeit);
  ReadClientTable(schema, stmt::kSchichtfreizeitJahrClient, tables.schichtfreizeit_jahr);
  ReadClientTable(schema, stmt::kSaldenwerteClient, tables.saldenwerte);
  ReadClientTable(schema, stmt::kAmpelkontoClient, tables.ampelkonto);
}

long GetSaldoSource(SaldoSource source, const SaldoClientTables& tables, const char* schema,
                    const char* person, SaldoRecord& record, SaldoValues& values) {
  switch (source) {
    case SaldoSource::kUrlaubsvortraege:
      return Urlaubsvortraege(&tables, schema, person, record, values);
    case SaldoSource::kUrlaubstage:
      return Urlaubstage(&tables, schema, person, record, values);
    case SaldoSource::kSchichtfreizeit:
      return Schichtfreizeit(&tables, schema, person, values);
    case SaldoSource::kSaldenwerte:
      return Saldenwerte(&tables, schema, person, record, values);
    case SaldoSource::kAmpelkonto:
      return Ampelkonto(&tables, schema, person, record, values);
  }
  return sql::kOk;
}
