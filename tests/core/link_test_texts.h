#pragma once
#include "lang/text_table.h"

// The English status texts the link writes, as the language pass fills them.
inline void FillEnglish(korvane::TextTable& t)
{
    using namespace korvane;
    t.set(TextRead, "Read:");
    t.set(TextVerify, "Verify:");
    t.set(TextProgramDevice, "Program device:");
    t.set(TextReadError, "Read error!");
    t.set(TextVerifyError, "Verify error!");
    t.set(TextProgramError, "Program error!");
    t.set(TextNoReading, "No reading!");
    t.set(TextVersionMismatch, "Unmatched version of PC and Ignition programs!");
    t.set(TextComOpenError, "Com opening error!");
    t.set(TextSaving, "Saving:");
}
