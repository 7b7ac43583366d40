#pragma once
// `wortquell export|import|pdf|stats …`: words in and out without a window. Runs on
// a QCoreApplication (a QGuiApplication on the offscreen platform for the
// sheet), made only after the arguments are read.

#include <QString>

namespace command_line {

// Whether the arguments ask for the command line: a command or a "--"
// option. No arguments, Qt's own single-dash options, or a file to open
// start the window.
bool wanted(int argc, char** argv);

// The file the window opens, absolute: the one argument, when it names an
// existing regular file and is none of the command line's words ("export",
// "--help", …); a name may begin with "-". Empty otherwise.
QString fileToOpen(int argc, char** argv);

// Exit codes: 0 done; 1 bad arguments, a missing or invalid file (nothing
// written); 2 no room in the lists (nothing written).
int run(int argc, char** argv);

}  // namespace command_line
