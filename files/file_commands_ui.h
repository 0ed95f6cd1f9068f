#pragma once
// The File menu's save and open commands for keyword parameter files.

class TFormHlav;

namespace korvane {

// Registers MenuSaveClick, MenuSaveExeDirClick, MenuOpenClick, MenuOpenExeDirClick and
// MenuOpenActPageClick with the window's handler table.
void RegisterFileCommands(TFormHlav& w);

// The commands themselves; `pageOnly` takes only the active page's sections.
void SaveParamFile(TFormHlav& w);
void OpenParamFile(TFormHlav& w, bool pageOnly);

} // namespace korvane
