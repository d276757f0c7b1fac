# The browser build (emscripten, scripts/web). The libraries come from WICKMAW_WEB_PREFIXES, a list of
# folders scripts/web built from Debian's source packages; each gets the target name the desktop build
# uses, so the folders' libraries link the same way in both builds.
set(WICKMAW_WEB_PREFIXES "" CACHE STRING "Folders of the libraries built for the browser")

# Sets <target as an identifier>_INCLUDE (SDL2__SDL2_INCLUDE) to the folder holding `header`.
function(wickmaw_web_library target header)
  string(MAKE_C_IDENTIFIER ${target} id)
  find_path(${id}_INCLUDE ${header} PATHS ${WICKMAW_WEB_PREFIXES} PATH_SUFFIXES include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(libs)
  foreach(name ${ARGN})
    find_library(${id}_${name}_LIB ${name} PATHS ${WICKMAW_WEB_PREFIXES} PATH_SUFFIXES lib
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND libs ${${id}_${name}_LIB})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${${id}_INCLUDE})
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()

wickmaw_web_library(SDL2::SDL2 SDL2/SDL.h SDL2)
target_include_directories(SDL2::SDL2 INTERFACE ${SDL2__SDL2_INCLUDE}/SDL2)
wickmaw_web_library(SQLite::SQLite3 sqlite3.h sqlite3)
wickmaw_web_library(Freetype::Freetype freetype2/ft2build.h freetype)
target_include_directories(Freetype::Freetype INTERFACE ${Freetype__Freetype_INCLUDE}/freetype2)
wickmaw_web_library(PkgConfig::BULLET bullet/btBulletDynamicsCommon.h BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET INTERFACE ${PkgConfig__BULLET_INCLUDE}/bullet)
wickmaw_web_library(WebRecast recastnavigation/Recast.h DetourCrowd Detour Recast)
foreach(part DetourCrowd Detour Recast)
  add_library(${part} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${part} INTERFACE WebRecast)
endforeach()
wickmaw_web_library(nlohmann_json::nlohmann_json nlohmann/json.hpp)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Every object is built with threads (the libraries are too), the coroutines from clang 14's
# experimental header, no debug info in what ships.
add_compile_options(-pthread -Wno-deprecated-experimental-coroutine)
set(WICKMAW_WEB_LINK_OPTIONS
    -pthread
    # Workers at once: the sound renderers (WorkerThreads::kBrowserMost) with the eight surface
    # textures or the navigation bake, and room to spare. A thread past the pool would start only once
    # the frame returns to the browser, which a join in that frame never lets happen.
    -sPTHREAD_POOL_SIZE=16
    # WebGL 2 without the client-side array emulation: every draw reads bound buffers, and the emulation
    # would cost a state query on each vertex array bind and a check on each draw.
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
    -sTOTAL_STACK=1048576 -sDEFAULT_PTHREAD_STACK_SIZE=1048576
    -sFETCH=1 -lidbfs.js
    # What SDL's browser backend calls in the runtime.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/WebRuntimeFunctions.json
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    -sENVIRONMENT=web,worker
    # The files the game reads, at the paths it reads them from.
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/src/content/materials.json@${CMAKE_SOURCE_DIR}/src/content/materials.json")

# A source `Name.web.cpp` stands in for `Name.cpp` in this build; src/platform/web/ is built only here.
function(wickmaw_backend_sources out)
  set(kept)
  foreach(file ${ARGN})
    string(REGEX REPLACE "\\.cpp$" ".web.cpp" twin "${file}")
    if(file MATCHES "\\.web\\.cpp$" OR NOT EXISTS "${twin}")
      list(APPEND kept ${file})
    endif()
  endforeach()
  list(FILTER kept EXCLUDE REGEX "${WICKMAW_DESKTOP_ONLY}")
  set(${out} ${kept} PARENT_SCOPE)
endfunction()
