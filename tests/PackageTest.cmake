# Builds the Debian package into a scratch folder, unpacks it into a clean tree, runs the game from there and
# has lintian (when present) look at it.
# cmake -DBUILD_DIR=... -DSCRATCH=... -P PackageTest.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs ${SCRATCH}/wickmaw_*.deb)
if(NOT result EQUAL 0 OR NOT debs)
  message(FATAL_ERROR "cpack made no package: ${out}")
endif()

execute_process(COMMAND dpkg-deb -x ${debs} ${SCRATCH}/root RESULT_VARIABLE result)
foreach(installed usr/games/wickmaw usr/share/applications/wickmaw.desktop usr/share/metainfo/org.wickmaw.game.metainfo.xml
                  usr/share/man/man6/wickmaw.6.gz usr/share/doc/wickmaw/copyright usr/share/doc/wickmaw/changelog.gz
                  usr/share/doc/wickmaw/LICENSE usr/share/icons/hicolor/48x48/apps/wickmaw.png)
  if(NOT EXISTS ${SCRATCH}/root/${installed})
    message(FATAL_ERROR "not in the package: ${installed}")
  endif()
endforeach()
execute_process(COMMAND file ${SCRATCH}/root/usr/games/wickmaw OUTPUT_VARIABLE kind)
if(NOT kind MATCHES "stripped" OR kind MATCHES "not stripped")
  message(FATAL_ERROR "the packaged game is not stripped: ${kind}")
endif()
execute_process(COMMAND ${SCRATCH}/root/usr/games/wickmaw --version RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^wickmaw [0-9]")
  message(FATAL_ERROR "the packaged game does not run: ${result} ${version}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} ${debs} OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(report MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian finds errors:\n${report}")
  endif()
endif()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "packaged, unpacked and checked")
