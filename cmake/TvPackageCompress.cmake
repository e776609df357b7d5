# CPack's pre-build script: the manual page of the staging folder gzipped as Debian wants it (-9n: no name, no
# time stamp), which `cmake --install` leaves as it is.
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
