# Installs the build into a scratch prefix and checks what lands where.
# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(installed bin/wickmaw share/applications/wickmaw.desktop share/icons/hicolor/256x256/apps/wickmaw.png
                  share/icons/hicolor/scalable/apps/wickmaw.svg)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/wickmaw --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^wickmaw [0-9]")
  message(FATAL_ERROR "the installed game does not run: ${result} ${version}")
endif()

file(READ ${PREFIX}/share/applications/wickmaw.desktop entry)
foreach(line "Exec=wickmaw" "Icon=wickmaw" "Type=Application")
  if(NOT entry MATCHES "${line}")
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# The icon is a 256 x 256 PNG: the signature, then the IHDR width and height.
file(READ ${PREFIX}/share/icons/hicolor/256x256/apps/wickmaw.png header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000100" OR NOT header MATCHES "00000100$")
  message(FATAL_ERROR "the icon is not a 256 x 256 PNG: ${header}")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/wickmaw.desktop RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refused the entry")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed and checked under a scratch prefix")
