# SPDX-License-Identifier: MIT
# Libraries of the document readers: ZIP packages, XML, compound files.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
pkg_check_modules(LIBGSF REQUIRED IMPORTED_TARGET GLOBAL libgsf-1)
target_link_libraries(lexivane_core PRIVATE PkgConfig::LIBZIP PkgConfig::EXPAT PkgConfig::LIBGSF)
