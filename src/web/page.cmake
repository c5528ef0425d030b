# The browser build's page: the game as WebAssembly with the desktop front end's drawing, sound
# and input pieces, the content and fonts packed beside it, and the page's own files.
set(BAY_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")

# The sounds come in a package of their own, loaded once the first frame is shown: the first frame
# needs none of them, and they are a fifth of the content's bytes (the music does not compress).
# The content carries an empty stand-in for each (the screens are checked at the start for the
# sounds they name); the program puts the real files in their place when they come.
file(GLOB BAY_WEB_SOUNDS CONFIGURE_DEPENDS ${BAY_CONTENT_DIR}/Sounds/*)
set(BAY_WEB_SOUND_STANDINS "${CMAKE_CURRENT_BINARY_DIR}/sound-stand-ins")
file(REMOVE_RECURSE ${BAY_WEB_SOUND_STANDINS})
foreach(sound ${BAY_WEB_SOUNDS})
  get_filename_component(name ${sound} NAME)
  file(WRITE ${BAY_WEB_SOUND_STANDINS}/${name} "")
endforeach()

# What the page shares with the window: drawing, labels, pictures, sound, keys, pointer, the
# stand-in video. The window itself, its settings, the device watch and fontconfig stay desktop's.
file(GLOB BAY_WEB_DESKTOP_SOURCES CONFIGURE_DEPENDS src/desktop/*.cpp)
list(FILTER BAY_WEB_DESKTOP_SOURCES EXCLUDE REGEX "/(window|window_settings|device_watch|font_search)\\.cpp$")
# The launch pieces every front end shares (the store, the services, the game).
set(BAY_WEB_APP_SOURCES src/app/launch.cpp src/app/save_journal.cpp src/app/store_listing.cpp
  src/app/system_language.cpp)
file(GLOB BAY_WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
list(FILTER BAY_WEB_SOURCES EXCLUDE REGEX "/(date_text|culture_dates|picture_worker)\\.cpp$")

add_executable(doubloon-bay-web ${BAY_WEB_SOURCES} ${BAY_WEB_DESKTOP_SOURCES} ${BAY_WEB_APP_SOURCES})
# The site folder holds exactly what a static host serves.
set(BAY_WEB_SITE "${CMAKE_CURRENT_BINARY_DIR}/site")
set_target_properties(doubloon-bay-web PROPERTIES OUTPUT_NAME "doubloon-bay" SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${BAY_WEB_SITE}")
# EM_ASM's JavaScript names its arguments $0, $1...
target_compile_options(doubloon-bay-web PRIVATE ${BAY_WARNINGS} -Wno-dollar-in-identifier-extension
  -Wno-gnu-zero-variadic-macro-arguments)
# The page has no documents of its own; the messages that name one point into its site.
target_compile_definitions(doubloon-bay-web PRIVATE BAY_INSTALLED_CONTENT="/content" BAY_VERSION="${PROJECT_VERSION}"
  BAY_INSTALLED_DOCS_BESIDE="docs" BAY_INSTALLED_DOCS="/docs")
target_link_libraries(doubloon-bay-web PRIVATE bay_game bay_web_sdl)
target_link_options(doubloon-bay-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
  -fexceptions -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  # SDL's audio calls back into the program through dynCall (named in a file: CMake would
  # double the dollar of its name on the command line).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/src/web/page_library_functions.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--preload-file ${BAY_CONTENT_DIR}@/content" "SHELL:--exclude-file */content/Sounds"
  "SHELL:--preload-file ${BAY_WEB_SOUND_STANDINS}@/content/Sounds"
  "SHELL:--preload-file ${BAY_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${BAY_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")

# The page's picture worker: a web worker that rasterises pictures off the page's own thread. It
# shares the window's picture making and needs nothing else of the game.
add_executable(doubloon-bay-picture-worker src/web/picture_worker.cpp src/web/picture_message.cpp
  src/desktop/picture_jobs.cpp src/desktop/picture_size.cpp src/desktop/pixel_cache.cpp)
set_target_properties(doubloon-bay-picture-worker PROPERTIES OUTPUT_NAME "picture-worker" SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${BAY_WEB_SITE}")
target_include_directories(doubloon-bay-picture-worker PRIVATE src)
target_compile_options(doubloon-bay-picture-worker PRIVATE ${BAY_WARNINGS})
target_link_libraries(doubloon-bay-picture-worker PRIVATE bay_web_sdl PkgConfig::PUGIXML)
target_link_options(doubloon-bay-picture-worker PRIVATE -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB -fexceptions
  "-sEXPORTED_FUNCTIONS=['_bay_make_picture']"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/src/web/picture_worker_pre.js")
set_property(TARGET doubloon-bay-picture-worker APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/web/picture_worker_pre.js)
add_dependencies(doubloon-bay-web doubloon-bay-picture-worker)

# The sounds' package: sounds.js adds them under /sound-files when sounds.data has come.
add_custom_command(OUTPUT ${BAY_WEB_SITE}/sounds.data ${BAY_WEB_SITE}/sounds.js
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${BAY_WEB_SITE}/sounds.data
          --preload ${BAY_CONTENT_DIR}/Sounds@/sound-files --js-output=${BAY_WEB_SITE}/sounds.js --no-node
  DEPENDS ${BAY_WEB_SOUNDS} VERBATIM)
add_custom_target(bay_web_sounds DEPENDS ${BAY_WEB_SITE}/sounds.data ${BAY_WEB_SITE}/sounds.js)
add_dependencies(doubloon-bay-web bay_web_sounds)

# The page's own files beside the program: the page, its script, the manifest, the service worker,
# the icon and the game's own pages (the credits' artwork page).
set(BAY_WEB_PAGE_FILES index.html page.js manifest.webmanifest)
foreach(name ${BAY_WEB_PAGE_FILES})
  configure_file(src/web/page/${name} ${BAY_WEB_SITE}/${name} COPYONLY)
endforeach()
configure_file(content/Sprites/UI/app_icon.svg ${BAY_WEB_SITE}/icon.svg COPYONLY)
file(COPY content/docs/ DESTINATION ${BAY_WEB_SITE}/docs)

# The icon for home screens that want pictures of fixed sizes.
find_program(BAY_RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 192 512)
  add_custom_command(OUTPUT ${BAY_WEB_SITE}/icon-${size}.png
    COMMAND ${BAY_RSVG_CONVERT} -w ${size} -h ${size} -o ${BAY_WEB_SITE}/icon-${size}.png
            ${CMAKE_CURRENT_SOURCE_DIR}/content/Sprites/UI/app_icon.svg
    DEPENDS content/Sprites/UI/app_icon.svg VERBATIM)
endforeach()
add_custom_target(bay_web_icons DEPENDS ${BAY_WEB_SITE}/icon-192.png ${BAY_WEB_SITE}/icon-512.png)
add_dependencies(doubloon-bay-web bay_web_icons)
# Every build: cheap, and a changed page file counts as much as a changed program.
add_custom_target(bay_web_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${BAY_WEB_SITE} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/src/web/page/service-worker.js
          -P ${CMAKE_CURRENT_SOURCE_DIR}/src/web/service_worker.cmake
  VERBATIM)
add_dependencies(bay_web_service_worker doubloon-bay-web)

# bench/web.sh: the bare SDL2 page the game's page is measured against, built the same way, in a
# folder of its own (never part of the site).
option(BAY_WEB_BENCH "Build the bare SDL2 page of bench/web" OFF)
if(BAY_WEB_BENCH)
  add_executable(bench-bare-page bench/web/bare_page.cpp)
  set_target_properties(bench-bare-page PROPERTIES OUTPUT_NAME "bare" SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/bench-site")
  target_link_libraries(bench-bare-page PRIVATE bay_web_sdl)
  target_link_options(bench-bare-page PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1 -fexceptions -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/src/web/page_library_functions.json")
  configure_file(bench/web/bare.html ${CMAKE_CURRENT_BINARY_DIR}/bench-site/index.html COPYONLY)
endif()
