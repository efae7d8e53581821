// The statement catalogue (see statement_catalogue.h).
#include "export/catalogue/statement_catalogue.h"

#include <array>

#include "db/db_statements.h"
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

constexpr StatementScope kSystem = StatementScope::kSystem;
constexpr StatementScope kClient = StatementScope::kClient;
constexpr bool kSingleRow = true;
constexpr bool kCursor = false;

// What the exports do without the table or column of the lookups whose
// absence has a defined outcome (sql::IsAbsence): run control reads no
// version as 0.00, the badge file leaves field 22 empty, the holiday file
// keeps the day type's own text.
constexpr char kNoVersion[] = "the exporter reads version 0.00";
constexpr char kNoBsvMap[] = "field 22 of IDSTAMM stays empty";
constexpr char kNoTranslation[] = "holidays keep their day type's text";

// The three unqualified lookups of the badge file read the session's
// schema, which the client loop has switched to the client: client
// statements without a placeholder.
constexpr std::array kCatalogue = {
    CatalogueStatement{"kVls112Mnd", stmt::kVls112Mnd, 0, 0, kSystem, kCursor},
    CatalogueStatement{"kProductVersion", stmt::kProductVersion, 0, 1, kSystem, kSingleRow, kNoVersion},
    CatalogueStatement{"kSald", stmt::kSald, 1, 1, kClient, kCursor},
    CatalogueStatement{"kUrlaubsvortraege", stmt::kUrlaubsvortraege, 1, 1, kClient, kCursor},
    CatalogueStatement{"kUrlaubstage", stmt::kUrlaubstage, 2, 2, kClient, kCursor},
    CatalogueStatement{"kSchichtfreizeit", stmt::kSchichtfreizeit, 1, 1, kClient, kCursor},
    CatalogueStatement{"kSchichtfreizeitJahr", stmt::kSchichtfreizeitJahr, 1, 1, kClient, kCursor},
    CatalogueStatement{"kSaldenwerte", stmt::kSaldenwerte, 2, 2, kClient, kCursor},
    CatalogueStatement{"kAmpelkonto", stmt::kAmpelkonto, 2, 2, kClient, kCursor},
    // The value sources read once for all persons of a client; what holds
    // for their single-row queries holds for them.
    CatalogueStatement{"kUrlaubsvortraegeClient", stmt::kUrlaubsvortraegeClient, 1, 0, kClient, kCursor},
    CatalogueStatement{"kUrlaubstageClient", stmt::kUrlaubstageClient, 2, 0, kClient, kCursor},
    CatalogueStatement{"kSchichtfreizeitClient", stmt::kSchichtfreizeitClient, 1, 0, kClient, kCursor},
    CatalogueStatement{"kSchichtfreizeitJahrClient", stmt::kSchichtfreizeitJahrClient, 1, 0, kClient,
                       kCursor},
    CatalogueStatement{"kSaldenwerteClient", stmt::kSaldenwerteClient, 2, 0, kClient, kCursor},
    CatalogueStatement{"kAmpelkontoClient", stmt::kAmpelkontoClient, 2, 0, kClient, kCursor},
    CatalogueStatement{"k112Mnd", stmt::k112Mnd, 0, 0, kSystem, kCursor},
    CatalogueStatement{"kIDS", stmt::kIDS, 1, 1, kClient, kCursor},
    CatalogueStatement{"kIDS_Sel", stmt::kIDS_Sel, 1, 2, kClient, kCursor},
    CatalogueStatement{"kBsvMap", stmt::kBsvMap, 0, 1, kClient, kSingleRow, kNoBsvMap},
    CatalogueStatement{"kReadKst", stmt::kReadKst, 0, 1, kClient, kSingleRow},
    CatalogueStatement{"kReadKstKal", stmt::kReadKstKal, 0, 1, kClient, kSingleRow, nullptr,
                       kCalendarLookupVersion},
    // The full export's lookups read once for all persons of a client;
    // what holds for their single-row lookups holds for them.
    CatalogueStatement{"kBsvMapClient", stmt::kBsvMapClient, 0, 0, kClient, kCursor, kNoBsvMap},
    CatalogueStatement{"kReadKstClient", stmt::kReadKstClient, 0, 0, kClient, kCursor, nullptr,
                       kCostCentreLookupVersion},
    CatalogueStatement{"kReadKstKalClient", stmt::kReadKstKalClient, 0, 0, kClient, kCursor, nullptr,
                       kCalendarLookupVersion},
    // The selective writer's lookups read once an attempt for the queued
    // persons of a client; what holds for their single-row lookups holds
    // for them.
    CatalogueStatement{"kBsvMapQueued", stmt::kBsvMapQueued, 1, 2, kClient, kCursor, kNoBsvMap},
    CatalogueStatement{"kReadKstQueued", stmt::kReadKstQueued, 1, 2, kClient, kCursor},
    CatalogueStatement{"kReadKstKalQueued", stmt::kReadKstKalQueued, 1, 2, kClient, kCursor, nullptr,
                       kCalendarLookupVersion},
    CatalogueStatement{"kKst", stmt::kKst, 1, 0, kClient, kCursor},
    CatalogueStatement{"kFtg", stmt::kFtg, 2, 0, kClient, kCursor},
    CatalogueStatement{"kDi2Txt", stmt::kDi2Txt, 1, 3, kClient, kCursor, kNoTranslation},
    CatalogueStatement{"kMst", stmt::kMst, 4, 1, kClient, kCursor},
    CatalogueStatement{"kMdt", stmt::kMdt, 4, 0, kClient, kCursor},
    CatalogueStatement{"kFcd", stmt::kFcd, 1, 0, kClient, kCursor},
    CatalogueStatement{"kS20P", stmt::kS20P, 0, 0, kSystem, kCursor},
    CatalogueStatement{"kS20P_Sel", stmt::kS20P_Sel, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kS20PTagesPlan", stmt::kS20PTagesPlan, 0, 3, kSystem, kCursor},
    // The batched day plan of the time-zone plan walk, in its instance for
    // two rows; it stands for kS20PTagesPlan.
    CatalogueStatement{"kS20PTagesPlanBatch2", stmt::kS20PTagesPlanBatch2, 0, 6, kSystem, kCursor},
    CatalogueStatement{"kS20PUhrZeit", stmt::kS20PUhrZeit, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kS35P", stmt::kS35P, 0, 0, kSystem, kCursor},
    CatalogueStatement{"kS35P_Sel", stmt::kS35P_Sel, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kS41P", stmt::kS41P, 0, 0, kSystem, kCursor},
    CatalogueStatement{"kS41P_Sel", stmt::kS41P_Sel, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kAswBkl", stmt::kAswBkl, 0, 0, kSystem, kCursor},
    CatalogueStatement{"kAswBkl_Sel", stmt::kAswBkl_Sel, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kVlsAswDnl", stmt::kVlsAswDnl, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kZKOzurBKL", stmt::kZKOzurBKL, 0, 1, kSystem, kCursor},
    CatalogueStatement{"kGetSchema", stmt::kGetSchema, 0, 2, kSystem, kSingleRow},
};

}  // namespace

std::span<const CatalogueStatement> StatementCatalogue() { return kCatalogue; }
