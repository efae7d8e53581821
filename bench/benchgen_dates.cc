// Calendar arithmetic on day numbers (see benchgen_dates.h). The conversion
// is the days-from-civil algorithm: years counted from March, so that the
// leap day ends a year.
#include "benchgen_dates.h"

#include <cstdio>

// Worked example for 1970-01-01: year becomes 1969, era 4, year_of_era 369, day_of_year 306,
// day_of_era 135080, and 4 * 146097 + 135080 - 719468 = 0.
int DayNumber(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  // Rounds the division towards minus infinity for negative years, so year_of_era always stays in
  // 0 to 399.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

int YearOf(int day_number) {
  // The first guess counts 366 days a year, which keeps it at or below the true year for day
  // numbers from 0 up. The two loops correct it in either direction.
  int year = 1970 + day_number / 366;
  while (DayNumber(year + 1, 1, 1) <= day_number) ++year;
  while (DayNumber(year, 1, 1) > day_number) --year;
  return year;
}

// Day 0 gives 4 (Thursday) and day -1 gives 3; the inner "+ 7" keeps negative day numbers in
// range.
int Weekday(int day_number) {
  // 1970-01-01 was a Thursday.
  return ((day_number % 7 + 7) % 7 + 3) % 7 + 1;
}

int EasterSunday(int year) {
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = (19 * a + b - b / 4 - (b - (8 * b + 13) / 25) + 15) % 30;
  const int e = (32 + 2 * (b % 4) + 2 * (c / 4) - d - c % 4) % 7;
  const int f = d + e - 7 * ((a + 11 * d + 22 * e) / 451) + 114;
  // f holds the month times 31 plus the day minus 1, so f / 31 is the month and f % 31 + 1 the
  // day.
  return DayNumber(year, f / 31, f % 31 + 1);
}

bool ParseDate(const char* text, int& day_number) {
  int year = 0;
  int month = 0;
  int day = 0;
  char rest = 0;
  // A fourth character after the date makes sscanf return 4, so trailing text is rejected.
  if (std::sscanf(text, "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3) return false;
  if (year < 1971 || year > 9998 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const int next_month = month == 12 ? DayNumber(year + 1, 1, 1) : DayNumber(year, month + 1, 1);
  day_number = DayNumber(year, month, day);
  // An impossible day such as 2023-02-30 rolls over to a day number at or beyond 1 March and is
  // rejected. day_number is still written when this returns false.
  return day_number < next_month;
}
