// Calendar arithmetic on the database's day numbers (days since 1970-01-01):
// the days of the calendars, the weekday table and the holidays.
#ifndef SSTRXK_BENCH_BENCHGEN_DATES_H_
#define SSTRXK_BENCH_BENCHGEN_DATES_H_

// The day number of a date of the proleptic Gregorian calendar.
int DayNumber(int year, int month, int day);

// The year of a day number.
int YearOf(int day_number);

// 1 Monday ... 7 Sunday, as the weekday table numbers them.
int Weekday(int day_number);

// Easter Sunday of `year` (Gregorian computus).
int EasterSunday(int year);

// Reads "YYYY-MM-DD" into a day number; false when it is no such date.
bool ParseDate(const char* text, int& day_number);

#endif  // SSTRXK_BENCH_BENCHGEN_DATES_H_
