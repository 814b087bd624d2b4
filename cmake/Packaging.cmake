# The installed layout and the Debian package (scripts/package.sh).
#
# The program keeps the layout the build lays out, so that its folder rules
# hold unchanged; the shipped data lies in share/ and is linked in:
#   /usr/lib/santei/app/      santei, santei-cli, santei-register, the modules,
#                             system-install.txt (the program only reads here),
#                             btext, bdata, help, santei.INI -> /usr/share/santei/...
#   /usr/lib/santei/TolvikData -> /usr/share/santei/TolvikData
#   /usr/bin/santei, santei-cli -> /usr/lib/santei/app/...
#   the desktop entry, icons, AppStream metainfo, manual pages, copyright
include(GNUInstallDirs)

set(program_dir lib/santei/app)
set(share_dir ${CMAKE_INSTALL_DATADIR}/santei)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(desktop_id jp.tolvik.Santei)
set(staging ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${staging}/links ${staging}/man)

install(TARGETS santei santei-cli santei-register RUNTIME DESTINATION ${program_dir})
install(TARGETS santei_sound santei_xlsx santei_charts LIBRARY DESTINATION ${program_dir})
install(FILES ${packaging}/system-install.txt DESTINATION ${program_dir})

# The shipped data, as the build lays it out beside the program.
foreach(folder btext bdata help)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/${folder} DESTINATION ${share_dir}
          PATTERN README.md EXCLUDE)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/TolvikData DESTINATION ${share_dir}
        PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/santei.INI DESTINATION ${share_dir})

# Relative links, so that the tree works wherever it is unpacked.
function(santei_install_link name target destination)
  file(MAKE_DIRECTORY ${staging}/links/${destination})
  file(CREATE_LINK ${target} ${staging}/links/${destination}/${name} SYMBOLIC)
  install(FILES ${staging}/links/${destination}/${name} DESTINATION ${destination})
endfunction()
foreach(entry btext bdata help santei.INI)
  santei_install_link(${entry} ../../../${share_dir}/${entry} ${program_dir})
endforeach()
santei_install_link(TolvikData ../../${share_dir}/TolvikData lib/santei)
foreach(program santei santei-cli)
  santei_install_link(${program} ../${program_dir}/${program} ${CMAKE_INSTALL_BINDIR})
endforeach()

# The desktop's menu entry, icon and software centre description.
install(FILES ${packaging}/${desktop_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging}/${desktop_id}.metainfo.xml ${staging}/${desktop_id}.metainfo.xml @ONLY)
install(FILES ${staging}/${desktop_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/icons/${desktop_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/${desktop_id}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${desktop_id}.png)
endforeach()

# Copyright and change log, as Debian keeps them.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/santei)
configure_file(${packaging}/changelog.in ${staging}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${staging}/changelog)
install(FILES ${packaging}/copyright ${staging}/changelog.gz DESTINATION ${doc_dir})

# Manual pages made from the programs' own --help and --version.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(pages "")
  foreach(program santei santei-cli)
    if(program STREQUAL "santei")
      set(what "dietary reference intake calculator for dietitians")
    else()
      set(what "command-line dietary reference intake calculator")
    endif()
    set(page ${staging}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              ${HELP2MAN} --no-info --no-discard-stderr --name=${what} --output=${page}
              $<TARGET_FILE:${program}>
      COMMAND gzip -9nf ${page}
      DEPENDS ${program}
      COMMENT "Manual page of ${program}"
      VERBATIM)
    list(APPEND pages ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(manual_pages ALL DEPENDS ${pages})
else()
  message(STATUS "help2man not found: no manual pages (scripts/deps.sh installs it)")
endif()

# The Debian package: build/package/santei_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME santei)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tolvik santei developers <santei@tolvik.jp>")
set(CPACK_PACKAGE_VENDOR Tolvik)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs and modules link (dpkg-shlibdeps), and what
# they load by name: the register's SQL drivers, Japanese fonts and Qt's
# Japanese dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dietary reference intake calculator for dietitians")
# CPack writes the summary as the synopsis line and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"From a person's sex or life stage, age, activity level, height and weight
the program works out the estimated energy requirement and the reference
values of 34 nutrients of the Japanese dietary reference intakes (2010
edition), and the same for a group as means weighted by the number of
persons. It derives a food composition plan for twelve food groups, checks
it against a weighted-average composition table, translates the energy into
food balance guide servings, keeps a register of persons and groups, and
prints calculation and meal survey sheets. santei-cli does the calculations
from the command line and prints JSON.")
include(CPack)
