# The browser build's page: apps/keepfire_web into build/web/ as keepfire.html (renamed
# index.html by scripts/web.sh), .js, .wasm and .data (the content pack, preloaded at /content).
file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/keepfire_web/*.cpp)
add_executable(keepfire_web ${web_srcs})
set_target_properties(keepfire_web PROPERTIES OUTPUT_NAME keepfire SUFFIX ".html")
target_link_libraries(keepfire_web PRIVATE keepfire_game engine_platform)
target_compile_definitions(keepfire_web PRIVATE KF_VERSION="${PROJECT_VERSION}")
# SHELL: keeps each repeated option whole (CMake would merge the repeated --preload-file).
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
target_link_options(keepfire_web PRIVATE
  ${preload}
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  -sMINIFY_HTML=0            # Debian's emcc fails to minify the page at -O2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864  # the content and a level fit without growing during play
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
  -sEXPORTED_FUNCTIONS=[_main,_kf_button_point,_kf_screen_point,_kf_print,_kf_stats]
  -lidbfs.js)
set_property(TARGET keepfire_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
