// The file types of the program and their jobs. A code listed without a job
// is a file type not built yet: it is matched first, so it never falls
// through to the selective export, and then ends like an invalid type.
#include "program/dispatch.h"

#include <cstring>

#include "export/20p/20p.h"
#include "export/35p/35p.h"
#include "export/41p/41p.h"
#include "export/bkl/bkl.h"
#include "export/fcd/fcd.h"
#include "export/ftg/ftg.h"
#include "export/idn/idn.h"
#include "export/kst/kst.h"
#include "export/mdt/mdt.h"
#include "export/mnd/mnd.h"
#include "export/mst/mst.h"
#include "export/sel/sel.h"
#include "export/sld/sld.h"

namespace {

// Adding a file type: its job here, one line.
constexpr JobEntry kJobs[] = {
    {"20P", Fill_MGSST20P, "20p  f. Datei MGSST20P"},     // time-zone plan file
    {"35P", Fill_MGSST35P, "35p  f. Datei MGSST35P"},     // permission file
    {"41P", Fill_MGSST41P, "41p  f. Datei MGSST41P"},     // weekly plan file
    {"MND", Fill_MNDSTAMM, "Mnd  f. Datei MNDSTAMM"},     // client master file
    {"IDN", Fill_IDSTAMM, "IDN  f. Datei IDStamm"},       // badge master file
    {"SLD", Fill_SALDO, "SLD  f. Datei SALDO"},           // balance file
    {"KST", Fill_KST, "KST  f. Datei Kostenst"},          // cost-centre file
    {"BKL", Fill_AswBkl, "BKL  f. Berechtigungsklassen"},  // badge permission classes
    {"FTG", Fill_FTG, "FTG  f. Feiertage"},               // holidays
    {"MST", Fill_MST, "MST  f. Mitarbeiterstatus"},       // employee status
    {"MDT", Fill_MDT, "MDT  f. Mitarbeiterdetail"},       // employee detail
    {"FCD", Fill_FCD, "FCD  f. Funktionscodes"},          // function codes
};

constexpr std::size_t kDownloadKeyLength = 14;

}  // namespace

const DispatchTable& ProductionDispatch() {
  static const DispatchTable table{kJobs, Fill_Selektiv};
  return table;
}

bool Dispatch(const char* type_code, const DispatchTable& table, ExportJob& job, SelectiveJob& selective) {
  job = nullptr;
  selective = nullptr;
  for (const JobEntry& entry : table.jobs) {
    if (std::strncmp(type_code, entry.code, 3) == 0) {
      job = entry.job;
      return job != nullptr;
    }
  }
  if (std::strlen(type_code) == kDownloadKeyLength) {
    selective = table.selective;
    return selective != nullptr;
  }
  return false;
}
