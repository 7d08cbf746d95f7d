# The Debian packages are built with Debian's own flags, as dpkg-buildflags
# gives them with every hardening feature: fortified functions, the stack
# protector, read-only relocations bound at start-up; PIE is GCC's default.
# -g is left out: the packages ship stripped executables and no debug-symbol
# package, so it would only cost build time.
find_program(TONGSHU_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TONGSHU_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "TONGSHU_DEBIAN_BUILDFLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
endif()
foreach(name CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${TONGSHU_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "(^| )-g( |$)" " " value "${value}")
  string(STRIP "${value}" deb_${name})
endforeach()
set(CMAKE_C_FLAGS "${deb_CPPFLAGS} ${deb_CFLAGS}")
set(CMAKE_CXX_FLAGS "${deb_CPPFLAGS} ${deb_CXXFLAGS}")
set(CMAKE_EXE_LINKER_FLAGS "${deb_LDFLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS "${deb_LDFLAGS}")
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
