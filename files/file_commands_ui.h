#pragma once
// The File menu's save and open commands for keyword parameter files, and the Help menu's
// document.
#include <QString>
#include <functional>

#include "files/param_file.h"

class TFormHlav;

namespace korvane {

// What a written parameter file says of the unit and of this program's build.
ParamFileVersions VersionTexts(TFormHlav& w);

// Registers MenuSaveClick, MenuSaveExeDirClick, MenuOpenClick, MenuOpenExeDirClick and
// MenuOpenActPageClick and MenuContensClick with the window's handler table.
void RegisterFileCommands(TFormHlav& w);

// The commands themselves; `pageOnly` takes only the active page's sections.
void SaveParamFile(TFormHlav& w);
void OpenParamFile(TFormHlav& w, bool pageOnly);

// The message for a parameter file that has the key but does not read cleanly, in the current
// language.
QString DamagedFileMessage(TFormHlav& w, const ParamFileFault& fault);

// Opens the help document of the current language from the program's folder.
void OpenHelp(TFormHlav& w);

// Hands a document to the desktop; false when it could not be opened. Replaceable so that tests
// never start a viewer; an empty function puts the desktop's back.
using DocumentOpener = std::function<bool(const QString& path)>;
void SetDocumentOpener(DocumentOpener opener);

} // namespace korvane
