# CPack's pre-build script, run on its staging folder before the package is made: the manual page gzipped as Debian
# wants it (-9n: no name, no time stamp), which `cmake --install` leaves as it is, and every folder 0755, which the
# folders CPack and the install make for the destinations' parents are not under a strict umask (077).
file(GLOB_RECURSE _pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/*.[1-9]")
if(NOT _pages)
  message(FATAL_ERROR "No manual page under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(_page IN LISTS _pages)
  execute_process(COMMAND gzip -9nf "${_page}" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "gzip ${_page}: ${_rc}")
  endif()
endforeach()
file(GLOB_RECURSE _entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(_entry IN LISTS _entries)
  if(IS_DIRECTORY "${_entry}" AND NOT IS_SYMLINK "${_entry}")
    file(CHMOD "${_entry}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                 WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
