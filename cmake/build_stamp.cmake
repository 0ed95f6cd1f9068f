# Writes the build stamp header: the date and time of this build in the compiler's own form
# ("Mmm dd yyyy" with a one-digit day padded by a blank, "hh:mm:ss"). SOURCE_DATE_EPOCH fixes it
# for a reproducible build.
string(TIMESTAMP month "%b")
string(TIMESTAMP day "%d")
string(TIMESTAMP year "%Y")
string(TIMESTAMP clock "%H:%M:%S")
string(REGEX REPLACE "^0" " " day "${day}")
file(WRITE "${OUT}.tmp" "#define KORVANE_BUILD_DATE \"${month} ${day} ${year}\"\n#define KORVANE_BUILD_TIME \"${clock}\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
