# The browser build (preset `web`, emscripten's toolchain): the libraries scripts/web_deps.sh
# built from Debian source packages, under the target names the desktop's find_package calls
# give, so the modules below link the same names on both. Header-only libraries are the
# machine's Debian ones (the same versions as the desktop's).
set(KF_WEB_DEPS "" CACHE PATH "The folder scripts/web_deps.sh printed")
if(NOT EXISTS "${KF_WEB_DEPS}/done")
  message(FATAL_ERROR "KF_WEB_DEPS='${KF_WEB_DEPS}' is not a finished scripts/web_deps.sh folder: "
                      "run scripts/web.sh, or pass -DKF_WEB_DEPS=$(scripts/web_deps.sh)")
endif()

# Exceptions are part of the engine's error handling (JSON parsing, file system): on for every
# translation unit and at the link. The compat folder stands in for the standard headers this
# libc++ lacks (see web/compat).
# The compat <coroutine> uses the experimental coroutine names on purpose.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

function(kf_web_target name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${A_LIBS})
    list(APPEND libs "${KF_WEB_DEPS}/lib/lib${l}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs};${A_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${A_DEFINES}")
endfunction()

set(hdr ${KF_WEB_DEPS}/hdr)
kf_web_target(nlohmann_json::nlohmann_json INCLUDES ${hdr})
kf_web_target(Boost::headers INCLUDES ${hdr})
kf_web_target(fmt::fmt INCLUDES ${hdr} DEFINES FMT_HEADER_ONLY)
kf_web_target(spdlog::spdlog INCLUDES ${hdr} DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY LINK fmt::fmt)
kf_web_target(CLI11::CLI11 INCLUDES ${hdr})
kf_web_target(PkgConfig::BULLET INCLUDES ${KF_WEB_DEPS}/include/bullet LIBS BulletDynamics BulletCollision LinearMath)
kf_web_target(SQLite::SQLite3 INCLUDES ${KF_WEB_DEPS}/include LIBS sqlite3)
kf_web_target(SDL2::SDL2 INCLUDES ${KF_WEB_DEPS}/include LIBS SDL2)
kf_web_target(PkgConfig::SDL2TTF INCLUDES ${KF_WEB_DEPS}/include LIBS SDL2_ttf freetype LINK SDL2::SDL2)
kf_web_target(PkgConfig::SDL2IMAGE INCLUDES ${KF_WEB_DEPS}/include LIBS SDL2_image LINK SDL2::SDL2)
kf_web_target(PkgConfig::SNDFILE INCLUDES ${KF_WEB_DEPS}/include LIBS sndfile)
# No system fonts in a page: the pack carries its font (ui_font.cpp asks fontconfig on the desktop only).
kf_web_target(PkgConfig::FONTCONFIG)
kf_web_target(PNG::PNG INCLUDES ${KF_WEB_DEPS}/include LIBS png z)
# Built into emscripten (no download): OpenAL over Web Audio, GL ES 3 over WebGL 2.
kf_web_target(OpenAL::OpenAL LINK -lopenal)
kf_web_target(PkgConfig::GLES LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
