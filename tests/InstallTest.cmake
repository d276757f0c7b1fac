# Installs the build into a scratch prefix and checks what lands where.
# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(installed bin/wickmaw share/applications/wickmaw.desktop share/icons/hicolor/48x48/apps/wickmaw.png
                  share/icons/hicolor/64x64/apps/wickmaw.png share/icons/hicolor/128x128/apps/wickmaw.png
                  share/icons/hicolor/256x256/apps/wickmaw.png share/icons/hicolor/scalable/apps/wickmaw.svg
                  share/metainfo/org.wickmaw.game.metainfo.xml share/man/man6/wickmaw.6.gz
                  share/doc/wickmaw/LICENSE share/doc/wickmaw/copyright share/doc/wickmaw/changelog.gz)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/wickmaw --version OUTPUT_VARIABLE version RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version MATCHES "^wickmaw [0-9]" OR NOT version MATCHES "Licence: MIT")
  message(FATAL_ERROR "the installed game does not run: ${result} ${version}")
endif()

file(READ ${PREFIX}/share/applications/wickmaw.desktop entry)
foreach(line "Exec=wickmaw" "Icon=wickmaw" "Type=Application")
  if(NOT entry MATCHES "${line}")
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()

# Each icon is a PNG of its size: the signature, then the IHDR width and height.
foreach(side 48 64 128 256)
  # The side as a big-endian 32-bit word in hex ("00000030" for 48).
  math(EXPR hex "${side}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex "${hex}")
  string(LENGTH "${hex}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  set(word "${zeros}${hex}")
  file(READ ${PREFIX}/share/icons/hicolor/${side}x${side}/apps/wickmaw.png header LIMIT 24 HEX)
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452${word}${word}$")
    message(FATAL_ERROR "the ${side} px icon is not a ${side} x ${side} PNG: ${header}")
  endif()
endforeach()

find_program(APPSTREAM appstreamcli)
if(APPSTREAM)
  execute_process(COMMAND ${APPSTREAM} validate --no-net ${PREFIX}/share/metainfo/org.wickmaw.game.metainfo.xml
                  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli refused the metainfo: ${report}")
  endif()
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
