// The result of an export job, of the selective export and of each of its
// writers. The numbers are the ones logged ("RC: 2") and the ones callers
// of the jobs have always been given.
#ifndef SSTRXK_RUNCTL_JOB_RESULT_H_
#define SSTRXK_RUNCTL_JOB_RESULT_H_

enum class JobResult : int {
  kDone = 0,
  kFileNotOpened = 1,  // also: a write, close or the final rename failed
  kDatabaseError = 2,
  kNoMemory = 3,       // the badge's class list could not grow (selective export)
};

// The number of a result, for messages and exit decisions.
constexpr int ResultNumber(JobResult result) { return static_cast<int>(result); }

#endif  // SSTRXK_RUNCTL_JOB_RESULT_H_
