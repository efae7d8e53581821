// Tests of the statuses made from ODBC diagnostics.
#include "db/odbc/odbc_status.h"

#include <gtest/gtest.h>

#include "db/sql_backend.h"

namespace odbc {
namespace {

TEST(OdbcStatus, ErrorsAreMinusTheNativeNumberOrFollowTheState) {
  struct Case {
    const char* sqlstate;
    long native;
    long status;
  } cases[] = {
      {"42S02", 942, -942},                  // ORA-00942 stays -942
      {"HY000", 12541, -12541},              // no listener
      {"08S01", 3113, -3113},                // lost connection with its number
      {"08S01", 0, kConnectionLost},         // lost connection from a driver without numbers
      {"08001", 0, kConnectionLost},         // cannot connect
      {"IM002", 0, sql::kDatabaseNotFound},  // data source not found
      {"IM003", 0, sql::kDatabaseNotFound},  // driver cannot be loaded
      {"42000", -7, -7},                     // a negative native number is kept
      {"HY000", 0, kUnknownError},           // nothing to go by: still an error
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorStatus(c.sqlstate, c.native), c.status) << c.sqlstate << " " << c.native;
    EXPECT_LT(ErrorStatus(c.sqlstate, c.native), 0);
  }
}

TEST(OdbcStatus, ConnectionFailures) {
  EXPECT_TRUE(IsConnectionFailure("08S01", 0));
  EXPECT_TRUE(IsConnectionFailure("HY000", 3114));
  EXPECT_TRUE(IsConnectionFailure("HY000", 12541));
  EXPECT_FALSE(IsConnectionFailure("42S02", 942));
  EXPECT_FALSE(IsConnectionFailure("HY000", 0));
}

}  // namespace
}  // namespace odbc
