# Cross build for arm64 (the phone's processor) against the Debian sysroot that
# scripts/arm64-sysroot.sh makes. Used by scripts/test-arm64.sh:
#   cmake -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# The sysroot is build/arm64-sysroot unless BABY_ARM64_SYSROOT names another. The compiler
# is Debian's GCC cross compiler (g++-aarch64-linux-gnu, the same GCC as the amd64 build),
# or clang with lld when BABY_ARM64_COMPILER is clang.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT BABY_ARM64_SYSROOT)
  if(DEFINED ENV{BABY_ARM64_SYSROOT})
    set(BABY_ARM64_SYSROOT $ENV{BABY_ARM64_SYSROOT})
  else()
    get_filename_component(BABY_ARM64_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot ABSOLUTE)
  endif()
endif()
# try_compile projects see the toolchain file again: hand the sysroot on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BABY_ARM64_SYSROOT)

if(NOT BABY_ARM64_COMPILER)
  set(BABY_ARM64_COMPILER $ENV{BABY_ARM64_COMPILER})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BABY_ARM64_COMPILER)

set(triple aarch64-linux-gnu)
set(CMAKE_SYSROOT ${BABY_ARM64_SYSROOT})
if(BABY_ARM64_COMPILER STREQUAL "clang")
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${triple})
  set(CMAKE_CXX_COMPILER_TARGET ${triple})
  # GCC's arm64 C++ library and start files come from the sysroot; lld links for any target.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "-fuse-ld=lld")
else()
  set(CMAKE_C_COMPILER ${triple}-gcc)
  set(CMAKE_CXX_COMPILER ${triple}-g++)
endif()

set(CMAKE_FIND_ROOT_PATH ${BABY_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the arm64 libraries only.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${BABY_ARM64_SYSROOT}/usr/lib/${triple}/pkgconfig:${BABY_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${BABY_ARM64_SYSROOT})

# Programs built here run under qemu-user with the sysroot's loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${BABY_ARM64_SYSROOT})
