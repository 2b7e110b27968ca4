# Form files linked into executables.
#
#   velskin_add_form_resource(target NAME file.vfm)
#
# links file.vfm into target as the form resource NAME (letters, digits and '_'; looked up without
# regard to case), which FindFormResource / ReadFormResource (platform/rtl/Loader.h) find at run time.
#
# - Windows: an RCDATA resource. A small .rc file naming the form file is generated and compiled by
#   the resource compiler (windres); the resource name is written in upper case.
# - Elsewhere: a generated C++ source holds the bytes and registers them with RegisterFormResource
#   when the program starts (this file, run as a script, writes that source at build time).
#
# Both are rebuilt when the form file changes. Include this file at directory scope (it enables the
# RC language on Windows) in the highest directory whose targets use the function.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: cmake -DFORM_NAME=... -DFORM_FILE=... -DOUT=... -P FormResources.cmake
  file(READ "${FORM_FILE}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes a line keeps the generated source readable for a compiler's error messages.
  string(REPEAT "0x..," 16 line_pattern)
  string(REGEX REPLACE "(${line_pattern})" "\\1\n    " bytes "${bytes}")
  file(WRITE "${OUT}.tmp"
    "// Generated from ${FORM_FILE} by cmake/FormResources.cmake; do not edit.\n"
    "#include \"platform/rtl/Loader.h\"\n\n"
    "namespace {\n"
    "const unsigned char kData[] = {\n    ${bytes}0};\n"
    "[[maybe_unused]] const bool kRegistered = (RegisterFormResource(\"${FORM_NAME}\", kData, ${size}), true);\n"
    "}  // namespace\n")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

if(WIN32)
  enable_language(RC)
endif()

set(VELSKIN_FORM_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(velskin_add_form_resource target name file)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "velskin_add_form_resource: '${name}' is not a valid form resource name")
  endif()
  get_filename_component(form_file "${file}" ABSOLUTE)
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/form_resources/${target})
  string(TOUPPER "${name}" upper_name)
  if(WIN32)
    set(rc_file ${gen_dir}/${name}.rc)
    file(MAKE_DIRECTORY ${gen_dir})
    file(CONFIGURE OUTPUT ${rc_file} CONTENT "${upper_name} RCDATA \"${form_file}\"\n")
    set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS ${form_file})
    target_sources(${target} PRIVATE ${rc_file})
  else()
    set(cpp_file ${gen_dir}/${name}_form.cpp)
    add_custom_command(
      OUTPUT ${cpp_file}
      COMMAND ${CMAKE_COMMAND} -DFORM_NAME=${upper_name} -DFORM_FILE=${form_file} -DOUT=${cpp_file}
              -P ${VELSKIN_FORM_RESOURCES_SCRIPT}
      DEPENDS ${form_file} ${VELSKIN_FORM_RESOURCES_SCRIPT}
      COMMENT "Embedding form file ${file} as ${name}"
      VERBATIM)
    target_sources(${target} PRIVATE ${cpp_file})
  endif()
endfunction()
