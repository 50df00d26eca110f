# `format` rewrites every C++ source by the root .clang-format; `format-check` fails when one
# differs from it. scripts/test runs the check.
add_custom_target(format
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/format
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Formatting the sources with clang-format"
    VERBATIM)
add_custom_target(format-check
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/format --check
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Checking the sources' format"
    VERBATIM)
