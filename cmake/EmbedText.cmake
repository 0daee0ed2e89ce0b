# SPDX-License-Identifier: MIT
# Builds a data file into a target as read-only data, so that no data file can
# go missing at run time and no multi-megabyte literal slows the compiler.
#
#   lexivane_embed_text(TARGET target FUNCTION name FILE path HEADER header)
#
# defines `std::string_view name()`, declared in `header`, which returns the
# file's bytes as they are (a NUL follows them). `name` may be qualified with
# the namespace that `header` declares it in.
function(lexivane_embed_text)
  cmake_parse_arguments(ARG "" "TARGET;FUNCTION;FILE;HEADER" "" ${ARGN})
  string(MAKE_C_IDENTIFIER "lexivane_embedded_${ARG_FUNCTION}" LEXIVANE_EMBED_SYMBOL)
  set(LEXIVANE_EMBED_FUNCTION ${ARG_FUNCTION})
  set(LEXIVANE_EMBED_FILE ${ARG_FILE})
  set(LEXIVANE_EMBED_HEADER ${ARG_HEADER})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded/${LEXIVANE_EMBED_SYMBOL}.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/EmbeddedText.cpp.in ${source} @ONLY)
  target_sources(${ARG_TARGET} PRIVATE ${source})
  set_source_files_properties(${source} TARGET_DIRECTORY ${ARG_TARGET} PROPERTIES OBJECT_DEPENDS ${ARG_FILE})
endfunction()
