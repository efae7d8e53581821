// sstrxk-imp: the administrator's viewer of interface files (see
// imp/imp_command.h for its commands).
#include <iostream>
#include <string>
#include <vector>

#include "imp/imp_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunImp(args, std::cout, std::cerr);
}
