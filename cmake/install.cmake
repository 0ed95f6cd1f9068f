# cmake --install: the program and everything it opens beside itself live in one folder of their
# own (the program looks for data.ign and the help documents in its own folder), with a link on
# the PATH, the simulated unit beside it, a desktop entry and the icon.
set(KORVANE_INSTALL_DIR lib/korvane)
set(KORVANE_HELP_DOCS "" CACHE STRING
    "Help documents to install beside the program (empty: every *.pdf beside the built program)")

install(TARGETS korvane RUNTIME DESTINATION ${KORVANE_INSTALL_DIR})
if(TARGET korvane-sim)
  install(TARGETS korvane-sim RUNTIME DESTINATION ${KORVANE_INSTALL_DIR})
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
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/korvane -> ../${KORVANE_INSTALL_DIR}/korvane\")
  file(CREATE_LINK ../${KORVANE_INSTALL_DIR}/korvane \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/korvane\" SYMBOLIC)

  # The desktop entry names the program by the prefix given to this install.
  set(KORVANE_INSTALL_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/korvane\")
  configure_file(\"${CMAKE_SOURCE_DIR}/cmake/korvane.desktop.in\" \"${CMAKE_BINARY_DIR}/korvane.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/korvane.desktop\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
")

install(FILES ${CMAKE_SOURCE_DIR}/forms/pictures/icon.png DESTINATION share/icons/hicolor/32x32/apps
        RENAME korvane.png)
