# Two Debian packages from one build (cd build/package && cpack):
#   tongshu-cli  the command line and the data files; no Qt, no fonts
#   tongshu      the windows, their desktop files; takes the data from tongshu-cli
# The Debian revision is that of packaging/changelog's last entry.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tongshu)
set(CPACK_PACKAGE_VENDOR "示例软件工作室")
set(CPACK_PACKAGE_CONTACT "Packager <packager@example.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.com/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli app)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^tongshu \\(${PROJECT_VERSION}-([0-9A-Za-z.+~]+)\\) ")
  message(FATAL_ERROR "packaging/changelog's last entry is not of version ${PROJECT_VERSION}: ${latest}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows read the data files of tongshu-cli, of the same version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_APP_DEPENDS cli)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME tongshu-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION [[almanac, lunar calendar and number readings from the command line
tongshu-cli answers the lookups of the 吉星通书 almanac from a shell or a
script, as tab-separated text or JSON: the lunar date of a day with its
zodiac year, solar term, festivals, star sign and the public holidays of
mainland China; the daily almanac with its suitable and unsuitable
activities; the perpetual calendar's month grid; number readings by the
eighty-one number table; a nickname's pinyin initials and reading.

Beyond that it searches good days for an activity over a range of dates,
writes iCalendar files of solar terms, festivals, holidays and lunar
birthdays, turns a written lunar date back into its day, and reads the
State Council's holiday notice of a new year.

This package also holds the data files that the desktop program tongshu
reads: the almanac of 1901 to 2050, the number readings and the holidays.]])

set(CPACK_DEBIAN_APP_PACKAGE_NAME tongshu)
# Libraries are found by dpkg-shlibdeps; the plugins and fonts the program
# loads at run time are not, so they are named here.
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-noto-cjk, fonts-arphic-ukai, fonts-liberation2, fonts-lato")
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "qt6-wayland, fonts-arphic-uming, xdg-utils")
set(CPACK_DEBIAN_APP_DESCRIPTION [[desktop almanac, lunar calendar and fortune-telling tools
吉星通书 is a desktop almanac for Chinese-speaking users. Its main window
opens small tool windows:
 - a daily almanac read from a bundled database, with the day's
   auspicious and inauspicious activities;
 - a perpetual lunar calendar for 1901 to 2050 with solar terms,
   festivals, zodiac years and star signs;
 - number readings for mobile, QQ and any other numbers;
 - a nickname reading through a Chinese-to-pinyin converter;
 - omens by the double hour, and information windows.

The data files come with the command-line companion, package tongshu-cli.]])
include(CPack)
