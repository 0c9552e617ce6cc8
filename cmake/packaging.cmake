# The installed layout (programs in bin/, the help file in share/zorbel/, documents in
# share/doc/zorbel/, manual pages in share/man/man1/) and the Debian package built from it.
set(ZORBEL_VERSION "1.5" CACHE STRING "Version of the installed programs and the package")
set(ZORBEL_MAINTAINER "Zorbel developers <zorbel@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

# zorbel finds its help file in ../share/zorbel/ from its own folder: these two stay fixed.
set(zorbel_bin_dir bin)
set(zorbel_data_dir share/zorbel)
set(zorbel_doc_dir share/doc/zorbel)
set(zorbel_man_dir share/man/man1)

install(TARGETS zorbel exminst RUNTIME DESTINATION ${zorbel_bin_dir})
install(FILES ${CMAKE_SOURCE_DIR}/help/ZORBEL.HLP DESTINATION ${zorbel_data_dir})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/debian/copyright
  DESTINATION ${zorbel_doc_dir})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples DESTINATION ${zorbel_doc_dir})
# The shells' completions, in the vendor folders where each shell looks for them.
set(completion ${CMAKE_SOURCE_DIR}/cli/completion)
install(FILES ${completion}/zorbel.bash DESTINATION share/bash-completion/completions
  RENAME zorbel)
install(FILES ${completion}/_zorbel DESTINATION share/zsh/vendor-completions)
install(FILES ${completion}/zorbel.fish DESTINATION share/fish/vendor_completions.d)

# Manual pages and the changelog are installed compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(zorbel_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
  set(output ${copy}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -n -9 -f ${copy}
    DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY zorbel_compressed_files ${output})
  install(FILES ${output} DESTINATION ${destination})
endfunction()

file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
foreach(page ${man_pages})
  zorbel_compressed(${page} ${zorbel_man_dir})
endforeach()
zorbel_compressed(${CMAKE_SOURCE_DIR}/cmake/debian/changelog ${zorbel_doc_dir})
get_property(compressed_files GLOBAL PROPERTY zorbel_compressed_files)
add_custom_target(compressed_documents ALL DEPENDS ${compressed_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbel)
set(CPACK_PACKAGE_VERSION ${ZORBEL_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${ZORBEL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZORBEL_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries (cairo, pango, ncursesw) come from dpkg-shlibdeps; the PDF bills' font is
# looked up by name at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven time log and billing tool")
# The summary is the synopsis; CPack indents these lines as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zorbel keeps a plain-text log of work periods for up to eight projects on a
40x16 text screen, sums the hours per billing period with an hourly rate and
VAT, and prints bills through a template of your own, also as PDF. exminst registers
palmtop applications in the application manager's list.")
include(CPack)

if(ZORBEL_TESTS AND NOT ZORBEL_SANITIZE)
  add_test(NAME package_debian
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/test_debian_package.sh
      ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(package_debian PROPERTIES TIMEOUT 300 LABELS package)
endif()
