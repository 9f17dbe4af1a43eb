# The browser build of the game: whetstone.js and whetstone.wasm with the content and the font
# packed beside them in whetstone.data. ./whetstone web puts them in build/web with the page.

# The font the interface draws, cut down to the letters the game can show (Latin and its
# punctuation), at the path the desktop reads it from.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(font_root ${CMAKE_BINARY_DIR}/packed)
set(font_dir ${font_root}/usr/share/fonts/truetype/dejavu)
set(fonts "")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(font ${font_dir}/${face}.ttf)
  add_custom_command(
    OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${face}.ttf --output-file=${font}
            --unicodes=U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2190-2193,U+2212,U+2605-2606,U+2713-2714
            --layout-features=kern --no-hinting --desubroutinize
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf
    VERBATIM)
  list(APPEND fonts ${font})
endforeach()
add_custom_target(packed_fonts DEPENDS ${fonts})
add_dependencies(whetstone packed_fonts)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json)
set_property(TARGET whetstone APPEND PROPERTY LINK_DEPENDS ${content_files} ${fonts})
set_target_properties(whetstone PROPERTIES SUFFIX ".js")

target_link_options(whetstone PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_whetstone_state,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # The page's loader fetches the wasm and shows its progress.
  -sMODULARIZE=0 -sINVOKE_RUN=1
  -lopenal -fexceptions
  --exclude-file=*.md
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font_root}/usr@/usr")
