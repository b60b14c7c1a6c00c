# The layouts of the win32 build, made by install rules, each laid out as the Torvane program's
# folder (its contents go beside the program):
#   Release    what a Windows user gets (scripts/package; CPack zips it):
#                Plugins\Tickwell.dll        stripped, linked by name to its debug information
#                Plugins\Tickwell.dll.debug
#                Plugins\ENGLISH.Talk, Plugins\RUSSIAN.Talk
#                Skins\Default\
#                USER-GUIDE.txt              docs/user-guide.md with Windows line ends
#   Run        the stand-in shell around it and the taskbar skin (scripts/run adds it)
#   TestSkins  Skins\Default\ and Skins\Taskbar\ beside the test programs
#   TestVoice  Plugins\ENGLISH.Talk beside the test programs
#   TestPacks  Plugins\ENGLISH.Talk and Plugins\RUSSIAN.Talk, for the runs that change language
# A file may be in more than one of them.
set(TW_RELEASE_STAGE ${CMAKE_BINARY_DIR}/release-stage)
# The build's own layouts are quiet; the scripts say where they laid a layout out.
set(CMAKE_INSTALL_MESSAGE NEVER)
set(TW_SKINS ${CMAKE_BINARY_DIR}/skins)
set(TW_BIN ${CMAKE_BINARY_DIR}/bin)

# The debug information apart, then the stripped DLL pointing at it.
set(TW_STRIPPED_DLL ${TW_RELEASE_STAGE}/Tickwell.dll)
set(TW_DLL_DEBUG ${TW_RELEASE_STAGE}/Tickwell.dll.debug)
add_custom_command(OUTPUT ${TW_STRIPPED_DLL} ${TW_DLL_DEBUG}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${TW_RELEASE_STAGE}
                   COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:Tickwell> ${TW_DLL_DEBUG}
                   COMMAND ${CMAKE_OBJCOPY} --strip-debug --strip-unneeded $<TARGET_FILE:Tickwell>
                           ${TW_STRIPPED_DLL}
                   COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=Tickwell.dll.debug Tickwell.dll
                   WORKING_DIRECTORY ${TW_RELEASE_STAGE}
                   DEPENDS Tickwell $<TARGET_FILE:Tickwell>
                   COMMENT "Tickwell.dll stripped, its debug information beside it" VERBATIM)

# The user guide with Windows line ends, made again when the page changes.
set(TW_USER_GUIDE ${TW_RELEASE_STAGE}/USER-GUIDE.txt)
add_custom_command(OUTPUT ${TW_USER_GUIDE}
                   COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/docs/user-guide.md
                           -DTO=${TW_USER_GUIDE} -P ${PROJECT_SOURCE_DIR}/cmake/windows_line_ends.cmake
                   DEPENDS ${PROJECT_SOURCE_DIR}/docs/user-guide.md
                           ${PROJECT_SOURCE_DIR}/cmake/windows_line_ends.cmake
                   COMMENT "USER-GUIDE.txt with Windows line ends" VERBATIM)
add_custom_target(release_files ALL DEPENDS ${TW_STRIPPED_DLL} ${TW_DLL_DEBUG} ${TW_USER_GUIDE})
add_dependencies(release_files voice_packs default_skin taskbar_skin)

install(FILES ${TW_STRIPPED_DLL} ${TW_DLL_DEBUG} ${TW_BIN}/ENGLISH.Talk ${TW_BIN}/RUSSIAN.Talk
        DESTINATION Plugins COMPONENT Release)
install(DIRECTORY ${TW_SKINS}/Default DESTINATION Skins COMPONENT Release
        PATTERN preview.png EXCLUDE)
install(FILES ${TW_USER_GUIDE} DESTINATION . COMPONENT Release)

install(FILES $<TARGET_FILE:Torvane> $<TARGET_FILE:starter> $<TARGET_FILE:drawpng> DESTINATION .
        COMPONENT Run)
install(DIRECTORY ${TW_SKINS}/Taskbar DESTINATION Skins COMPONENT Run)

install(DIRECTORY ${TW_SKINS}/Default ${TW_SKINS}/Taskbar DESTINATION Skins COMPONENT TestSkins
        PATTERN preview.png EXCLUDE)
install(FILES ${TW_BIN}/ENGLISH.Talk DESTINATION Plugins COMPONENT TestVoice)
install(FILES ${TW_BIN}/ENGLISH.Talk ${TW_BIN}/RUSSIAN.Talk DESTINATION Plugins COMPONENT TestPacks)

# Lays one component out under `prefix` at build time, through its install rules. `key` (under
# `prefix`) is touched when done, so removing it lays the component out again; the other
# arguments are the files the component is made from.
function(tw_install_layout target component prefix key)
  add_custom_command(OUTPUT ${prefix}/${key}
                     COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${prefix}
                             --component ${component}
                     COMMAND ${CMAKE_COMMAND} -E touch ${prefix}/${key}
                     DEPENDS ${ARGN}
                     COMMENT "Laying out ${component} in ${prefix}" VERBATIM)
  add_custom_target(${target} DEPENDS ${prefix}/${key})
endfunction()

# The zip of the Release layout: cpack --config build/win32/CPackConfig.cmake (scripts/package).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tickwell)
set(CPACK_PACKAGE_VERSION ${TW_VERSION_FOUR})
set(CPACK_PACKAGE_FILE_NAME Tickwell-${TW_VERSION_FOUR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Tickwell;Release;/")
include(CPack)
