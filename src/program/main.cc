// sstrxk: writes one Portavis interface file from the Velorium RXK database.
// Usage: sstrxk <Dateiname> <Dateityp> [/D]
#include "base/platform.h"
#include "program/dispatch.h"
#include "program/run_control.h"

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  return RunProgram(argc, argv, ProductionDispatch());
}
