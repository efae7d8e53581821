@echo off
rem Writes the configuration file of an sstrxk installation on Windows: the
rem database alias (NET8), the user (LOGIN) and the password (PASS), each
rem enciphered by sstrxk-ini.exe, into <root>\Files\Velorium.Ini, and creates
rem the log directory <root>\Velorium_php\log. The exporter runs in a working
rem directory two levels below <root> (for example <root>\work\run) and
rem finds both there. sstrxk-ini.exe is taken from this script's directory.
rem
rem   setup-velorium-ini.cmd <root> <alias> <login>
rem
rem The password is asked for by sstrxk-ini.exe and not shown as it is typed
rem (not given as an argument, where the task list would show it); on a
rem pipe it is read as the first line. By hand:
rem   sstrxk-ini.exe set <root>\Files\Velorium.Ini PASS -
rem
rem Aliases (NET8):
rem   RXK                      an Oracle net service name (tnsnames.ora)
rem   dbhost:1521/RXK          an Oracle Easy Connect string
rem   odbc:VELORIUM            an ODBC data source (odbcad32.exe)
rem
rem and then, in the working directory:
rem   sstrxk-ini.exe check ..\..\Files\Velorium.Ini
setlocal
if "%~3"=="" (
  echo usage: %~nx0 ^<root^> ^<alias^> ^<login^> 1>&2
  exit /b 2
)
set "root=%~1"
set "ini=%root%\Files\Velorium.Ini"
set "tool=%~dp0sstrxk-ini.exe"
if not exist "%root%\Files" mkdir "%root%\Files"
if not exist "%root%\Velorium_php\log" mkdir "%root%\Velorium_php\log"
if not exist "%root%\Velorium_php\log" exit /b 1

rem Each step checked on a line of its own: "|| exit" after a quoted
rem program is not read alike by every cmd.
"%tool%" set "%ini%" NET8 -- "%~2"
if errorlevel 1 exit /b 1
"%tool%" set "%ini%" LOGIN -- "%~3"
if errorlevel 1 exit /b 1
"%tool%" set "%ini%" PASS -
if errorlevel 1 exit /b 1
"%tool%" list "%ini%"
echo check it from the exporter's working directory: sstrxk-ini.exe check ..\..\Files\Velorium.Ini
