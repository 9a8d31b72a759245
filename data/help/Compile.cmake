# Compiles the help project; a warning of the compiler (a link to a page or
# picture that is not there) fails the build, since it would fail the reader.
get_filename_component(dir ${PROJECT} DIRECTORY)
execute_process(COMMAND ${CHMCMD} ${PROJECT}
  WORKING_DIRECTORY ${dir}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "Warning|Error")
  message(FATAL_ERROR "chmcmd failed:\n${out}")
endif()
file(COPY_FILE ${dir}/Horavell.chm ${OUTPUT})
