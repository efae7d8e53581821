// sstrxk-imp: shows, checks and compares the interface files the exporter
// writes, field by field, with the names of the exporter's field lists.
#ifndef SSTRXK_TOOLS_IMP_IMP_COMMAND_H_
#define SSTRXK_TOOLS_IMP_IMP_COMMAND_H_

#include <ostream>
#include <string>
#include <vector>

// Exit codes of sstrxk-imp, as diff has them.
enum ImpExit {
  kImpOk = 0,         // shown; the file is sound; the files are equal
  kImpDifferent = 1,  // check: a record is not sound; compare: the files differ
  kImpError = 2,      // bad arguments, a file that cannot be read, a type not known
};

// Runs one command of the tool; `args` are the arguments after the program
// name. Results go to `out`, usage text, errors and notes to `err`. Returns
// an ImpExit code.
//   show <file> [--type <T>] [--where <field>=<value>]... [--csv]
//   check <file> [--type <T>]
//   compare <old> <new> [--type <T>] [--where <field>=<value>]... [--csv]
//   --version, --help
int RunImp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif  // SSTRXK_TOOLS_IMP_IMP_COMMAND_H_
