// The banner and usage text. The callers' scripts and operators know this
// text; it is kept byte for byte, including the blanks at some line ends.
#include "program/usage.h"

#include <string_view>

#include "program/dispatch.h"

namespace {

constexpr int kBoxWidth = 60;

// "** " + text filled with blanks + "**", 60 characters.
std::string BoxLine(std::string_view text) {
  std::string line = "** ";
  line += text;
  line.resize(kBoxWidth - 2, ' ');
  return line + "**";
}

constexpr const char* kCommandLines[] = {
    "Befehlsformat: ",
    "SSTRxk_<DBSys>.exe  <Dateiname> <Dateityp>  [/D] ",
    "DBSys     : Datenbanksystem",
    "Dateiname : vollst\xE4ndiger Pfad und Name der Schnittstellendatei ",
};

// After the file types of the dispatch table.
constexpr const char* kClosingLines[] = {
    "            xxx  (14 stellig) f. selektive Erstellung",
    "/D        : DebugFlag, optional, Ausgabe von Meldungen im DOS-Fenster",
    "",
    "SSTRxk.EXE ../Transfer/Portavis/mgsst35p.imp  35p  /D  ",
    "",
};

}  // namespace

std::string UsageText() {
  const std::string stars(kBoxWidth, '*');
  std::string text = "\n";
  text += stars + "\n";
  text += BoxLine("sstrxk - Export Velorium RXK nach Portavis") + "\n";
  text += BoxLine("Projekt     : Portavis") + "\n";
  text += BoxLine("Tool        : von RXK") + "\n";
  text += BoxLine("Beschreibung: Fuellt Schnittstellendatei xxxxxx.imp") + "\n";
  text += BoxLine("              mit Daten aus Velorium RXK") + "\n";
  text += stars + "\n";
  text += "\n";
  for (const char* line : kCommandLines) text += std::string(line) + "\n";
  const char* lead = "Dateityp  : ";
  for (const JobEntry& type : ProductionDispatch().jobs) {
    text += std::string(lead) + type.usage + "\n";
    lead = "            ";
  }
  for (const char* line : kClosingLines) text += std::string(line) + "\n";
  return text;
}
