# cmake --install: the program and everything it opens beside itself live in one folder of their
# own (the program looks for data.ign and the help documents in its own folder), with the simulated
# unit beside it, a link to each on the PATH, a desktop entry and the icon.
set(KORVANE_INSTALL_DIR lib/korvane)
set(KORVANE_HELP_DOCS "" CACHE STRING
    "Help documents to install beside the program (empty: every *.pdf beside the built program)")

install(TARGETS korvane RUNTIME DESTINATION ${KORVANE_INSTALL_DIR})
set(_korvane_linked korvane)
if(TARGET korvane-sim)
  install(TARGETS korvane-sim RUNTIME DESTINATION ${KORVANE_INSTALL_DIR})
  list(APPEND _korvane_linked korvane-sim)
endif()

# The help documents and data.ign are picked up when the install runs, so documents made by the
# build (or a data.ign put beside the program) go along without naming them here.
install(CODE "
  set(_dest \"\${CMAKE_INSTALL_PREFIX}/${KORVANE_INSTALL_DIR}\")
  set(_docs \"${KORVANE_HELP_DOCS}\")
  if(NOT _docs)
    file(GLOB _docs \"$<TARGET_FILE_DIR:korvane>/*.pdf\")
  endif()
  if(EXISTS \"$<TARGET_FILE_DIR:korvane>/data.ign\")
    list(APPEND _docs \"$<TARGET_FILE_DIR:korvane>/data.ign\")
  endif()
  if(_docs)
    file(INSTALL \${_docs} DESTINATION \"\${_dest}\")
  endif()
  # Links on the PATH, listed in the install manifest like the files, so removing what the
  # manifest lists leaves no dangling link.
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  foreach(_prog ${_korvane_linked})
    set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/\${_prog}\")
    message(STATUS \"Installing: \${_link} -> ../${KORVANE_INSTALL_DIR}/\${_prog}\")
    file(CREATE_LINK ../${KORVANE_INSTALL_DIR}/\${_prog} \"\${_link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/bin/\${_prog}\")
  endforeach()

  # The desktop entry names the program by the prefix given to this install.
  set(KORVANE_INSTALL_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/korvane\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/korvane.desktop.in\" \"${CMAKE_BINARY_DIR}/korvane.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/korvane.desktop\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
")

install(FILES ${CMAKE_SOURCE_DIR}/forms/pictures/icon.png DESTINATION share/icons/hicolor/32x32/apps
        RENAME korvane.png)
