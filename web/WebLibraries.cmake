# The browser build's libraries, from the cache tools/web/build-libs.sh
# fills (it prints the folder; the "web" preset takes it from
# LUMIVALE_WEB_LIBS). They get the target names the native build's
# pkg-config look-ups give, so engine/ and src/ link the same way on both.
# Libraries are named by path: "-lSDL2_mixer" would make emcc pick its own
# (downloaded) port instead.
set(LUMIVALE_WEB_LIBS "$ENV{LUMIVALE_WEB_LIBS}" CACHE PATH "The browser libraries (tools/web/build-libs.sh)")
if(NOT EXISTS "${LUMIVALE_WEB_LIBS}/VERSIONS")
  message(FATAL_ERROR "LUMIVALE_WEB_LIBS='${LUMIVALE_WEB_LIBS}' holds no browser libraries: "
                      "build them with tools/web/build-libs.sh (./run --web does)")
endif()

function(lumivale_web_library target)
  set(paths "")
  foreach(item IN LISTS ARGN)
    if(item MATCHES "::")
      list(APPEND paths ${item})
    else()
      list(APPEND paths "${LUMIVALE_WEB_LIBS}/lib/${item}")
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LUMIVALE_WEB_LIBS}/include;${LUMIVALE_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()

lumivale_web_library(PkgConfig::SQLITE3 libsqlite3.a)
lumivale_web_library(PkgConfig::SDL2 libSDL2.a)
lumivale_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a PkgConfig::SDL2)
lumivale_web_library(PkgConfig::PNG libpng16.a libz.a)
lumivale_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a libz.a PkgConfig::SDL2)
lumivale_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)
# WebGL is emcc's own GL library; fonts come from a table (no fontconfig);
# the build has no threads (web/README.md says why).
lumivale_web_library(PkgConfig::GLESV2)
lumivale_web_library(PkgConfig::FONTCONFIG)
lumivale_web_library(Threads::Threads)

# C++ exceptions are used for loader errors; emcc turns them off unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
