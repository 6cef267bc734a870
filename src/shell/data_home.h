// Where kelvo plays: the current directory when it holds any of the
// program's SOLK.* files (as the program always did), else -- for an
// installed kelvo, or with --data-dir -- the user's data folder, which is
// made and supplied on the first start: the shipped SOLK.BIB and SOLK.OVR,
// an empty games file, and settings whose language follows the locale.
// An installed kelvo playing in a folder of the user's own reads the
// shipped files that folder lacks where they are installed, and begins
// without SOLK.CFG as a first start does.
#pragma once

#include <string>

#include "files/settings.h"

namespace kelvo {

// The data folder the XDG rules name: $XDG_DATA_HOME/kelvo when that is an
// absolute path, else HOME/.local/share/kelvo; "" without a home.
std::string dataHomeFolder(const std::string& xdgDataHome, const std::string& home);

// Whether the locale the variables name (LC_ALL, else LC_MESSAGES, else
// LANG: the first that is set and not empty) is French.
bool frenchLocale(const std::string& lcAll, const std::string& lcMessages, const std::string& lang);

// Whether the current directory holds SOLK.CFG, SOLK.BIB, SOLK.PAR or SOLK.OVR.
bool currentFolderHoldsDataFiles();

// Makes `folder` ready to play in: made with mode 0700 (and its missing
// parents) when it is not there; SOLK.BIB and SOLK.OVR copied from
// `shippedFolder` when missing or older than the shipped ones; an empty
// SOLK.PAR and a SOLK.CFG of the defaults (graphics on, the language
// `french` or English) made when missing. The user's SOLK.PAR and SOLK.CFG
// are never replaced. Returns "" when done, else the error line.
std::string prepareDataFolder(const std::string& folder, const std::string& shippedFolder,
                              bool french);

// The settings of a first start: the defaults, graphics on (so that the
// window opens wherever a display is reachable) and the language `french`
// or English.
Settings firstStartSettings(bool french);

// For a folder of the user's own (the current directory): each of SOLK.BIB
// and SOLK.OVR that it lacks is read from `shippedFolder` in place, and
// without SOLK.CFG the program begins with the first start's settings.
// Nothing is made or copied in the folder.
void lendShippedFiles(const std::string& shippedFolder, bool french);

// The folder the installed program's shipped files lie in, next to the
// program ("" when the program is not installed, as in the build tree).
std::string shippedDataFolder();

// Chooses where to play and goes there (see the top of this file):
// `dataFolderOption` is --data-dir's folder or "". Returns "" when the
// program can start, else the line to print on the error output.
std::string enterDataFolder(const std::string& dataFolderOption);

} // namespace kelvo
