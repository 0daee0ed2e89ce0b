# SPDX-License-Identifier: MIT
# The Dale-Chall familiar-word list under data/dale-chall/ (made by
# tools/gen-dale-chall.sh) is assembled into the core library as it stands.
set(LEXIVANE_DALE_CHALL_DIR ${CMAKE_SOURCE_DIR}/data/dale-chall)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/FamiliarWordData.cpp PROPERTIES
  OBJECT_DEPENDS "${LEXIVANE_DALE_CHALL_DIR}/familiar-words.txt"
  COMPILE_DEFINITIONS "LEXIVANE_DALE_CHALL_DIR=\"${LEXIVANE_DALE_CHALL_DIR}\"")
