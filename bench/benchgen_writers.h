// The writers of the generated database, one per group of tables. Each
// fills an open schema file from the settings alone (keys from
// benchgen_shape.h, values from its own random stream), so their order
// does not change what any of them writes.
#ifndef SSTRXK_BENCH_BENCHGEN_WRITERS_H_
#define SSTRXK_BENCH_BENCHGEN_WRITERS_H_

#include "benchgen_schema_file.h"
#include "benchgen_shape.h"

// VLSYSTEM: clients, licences, the day table and the system calendars.
void WriteSystemTables(SchemaFile& file, const Settings& settings);

// VLSYSTEM: time zones, control areas, terminals, readers and the
// permission rules of the door-release and access classes.
void WriteAccessControl(SchemaFile& file, const Settings& settings);

// VLSYSTEM: badges, their site data and permission classes, and the
// download queue.
void WriteBadges(SchemaFile& file, const Settings& settings);

// A client schema: cost centres, calendars, day types, dictionary, function
// codes and working-time models.
void WriteClientTables(SchemaFile& file, const Settings& settings, int client);

// A client schema: the persons and everything kept per person (validity
// periods, departments, absences, daily models, vacation, shift time-off,
// daily balances, traffic-light account).
void WritePersons(SchemaFile& file, const Settings& settings, int client);

// The indexes a production schema keys its lookups with; optional, since
// the sample database has none.
void WriteSystemIndexes(SchemaFile& file);
void WriteClientIndexes(SchemaFile& file);

#endif  // SSTRXK_BENCH_BENCHGEN_WRITERS_H_
