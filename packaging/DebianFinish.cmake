# Run by CPack on the staged files of the Debian package just before they are
# packed: what Debian asks of a package beyond the install tree. The manual pages
# are compressed and the package's changelog is added (both with gzip -9n, so
# that the package's bytes do not depend on when it was built).

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

file(GLOB pages "${root}/share/man/man*/*.[1-9]")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not compress ${page}")
  endif()
endforeach()

execute_process(COMMAND gzip -9n -c "${CPACK_SUMTRACE_CHANGELOG}"
                OUTPUT_FILE "${root}/share/doc/sumtrace/changelog.gz" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not compress the changelog ${CPACK_SUMTRACE_CHANGELOG}")
endif()
