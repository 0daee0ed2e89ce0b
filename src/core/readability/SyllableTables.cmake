# SPDX-License-Identifier: MIT
# The syllable tables under data/syllables/ (made by tools/gen-syllables.py)
# are assembled into the core library as they stand.
set(LEXIVANE_SYLLABLE_DIR ${CMAKE_SOURCE_DIR}/data/syllables)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SyllableData.cpp PROPERTIES
  OBJECT_DEPENDS "${LEXIVANE_SYLLABLE_DIR}/dictionary.txt;${LEXIVANE_SYLLABLE_DIR}/letter-rules.txt"
  COMPILE_DEFINITIONS "LEXIVANE_SYLLABLE_DIR=\"${LEXIVANE_SYLLABLE_DIR}\"")
